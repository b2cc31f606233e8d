#!/usr/bin/env bash
# The failure-text check refuses every fallback of a message spelt outside
# ServiceResult::failureText, and reports each hit; it passes a tree without one, the
# repository included.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/check-failure-text.py"
# shellcheck source=cases.sh
source "$here/cases.sh"
expect() {  # expect EXIT-CODE TEXT-IN-OUTPUT ROOT
    local out code=0
    out=$("$python" "$check" "$3") || code=$?
    judge "$1" "$2" "$code" "$out"
}

mkdir -p "$root/account" "$root/services" "$root/tests/account" "$root/tools"
cat >"$root/account/Good.cpp" <<'CPP'
void f() {
    toast(reply.failureText(kNetworkWeak));
    const std::string said = result.failureText();
    label->setText(item.otitlestr.value_or(""));  // a title, not a message
    b->setText(convert(message->body->text).value_or(""));  // a message handed to a call
}
CPP
# What the tests and the demo operator say is the server's side.
printf 'auto m = r.text("ReturnMsg").value_or("");\n' >"$root/tests/account/T.cpp"
printf 'auto m = message.value_or("");\n' >"$root/tools/Demo.cpp"
expect 0 "every fallback is ServiceResult::failureText" "$root"

cat >"$root/account/Bad.cpp" <<'CPP'
void f() {
    toast(r ? r->text("ReturnMsg").value_or("") : "");
    page.message = ServiceReply::message(&reply).value_or("");
    toast(result.refusalMessage().value_or(kNetworkFailure));
    found.message = fill<Status>(*status).ReturnMsg.value_or("");
    said = ServiceReply::message(status).value_or(std::string());
    // toast(r->text("ReturnMsg").value_or("")); in a comment is no code
}
CPP
expect 1 "account/Bad.cpp:2: a message with a fallback of its own" "$root"
expect 1 "account/Bad.cpp:3: a message with a fallback of its own" "$root"
expect 1 "account/Bad.cpp:4: a message with a fallback of its own" "$root"
expect 1 "account/Bad.cpp:5: a message with a fallback of its own" "$root"
expect 1 "account/Bad.cpp:6: a message with a fallback of its own" "$root"
expect 1 "failure text: 5 fallback(s) spelt outside ServiceResult::failureText" "$root"
rm "$root/account/Bad.cpp"

# The same fallbacks spelt another way: under another name, as a ternary, over several lines.
cat >"$root/account/Spelt.cpp" <<'CPP'
void f() {
    const auto said = result.refusalMessage();
    toast(said.value_or(kNetworkFailure));
    std::optional<std::string> words = ServiceReply::message(&reply);
    auto shown = words;
    label->setText(shown.value_or(""));
    toast(said ? *said : kNetworkFailure);
    toast(!words->empty() ? *words : std::string());
    toast(ServiceReply::message(&reply)
              .value_or(""));
    toast(reply
              ->text("ReturnMsg")
              .value_or(kNetworkFailure));
    toast(words.has_value() ? words.value() : "报告获取失败");
    const std::string text = row->message()->strContent().value_or("");
    toast(flag ? kOne : kOther);
}
CPP
expect 1 "account/Spelt.cpp:3: a message with a fallback of its own" "$root"
expect 1 "account/Spelt.cpp:6: a message with a fallback of its own" "$root"
expect 1 "account/Spelt.cpp:7: a message with a fallback of its own" "$root"
expect 1 "account/Spelt.cpp:8: a message with a fallback of its own" "$root"
expect 1 "account/Spelt.cpp:10: a message with a fallback of its own" "$root"
expect 1 "account/Spelt.cpp:13: a message with a fallback of its own" "$root"
# A fallback of the screen's own words for a message that is no refusal's, a text of a chat
# message and a ternary of other things pass.
expect 1 "failure text: 6 fallback(s) spelt outside ServiceResult::failureText" "$root"
rm "$root/account/Spelt.cpp"

# The one line that reads a message for its words alone may stand.
printf '    const std::string said = message(status).value_or("");\n' >"$root/services/ServiceReply.cpp"
expect 0 "every fallback is ServiceResult::failureText" "$root"
printf '    const std::string shown = message(status).value_or("");\n' >"$root/services/Other.cpp"
expect 1 "services/Other.cpp:1: a message with a fallback of its own" "$root"
rm "$root/services/Other.cpp"

expect 0 "every fallback is ServiceResult::failureText" "$here/../.."

finish "failure-text check"
