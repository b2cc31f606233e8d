#!/usr/bin/env bash
# The reply-key check refuses a screen that names a key of a reply, and a line of the list of
# allowed reads that no longer matches one; it passes the readers, notifications' payloads,
# the listed reads, and the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/check-reply-keys.py"
# shellcheck source=cases.sh
source "$here/cases.sh"
expect() {  # expect EXIT-CODE TEXT-IN-OUTPUT ROOT
    local out code=0
    out=$("$python" "$check" "$3") || code=$?
    judge "$1" "$2" "$code" "$out"
}

mkdir -p "$root/account" "$root/family" "$root/services" "$root/scripts"
# The readers and services read replies; a screen takes the answer; a notification is no reply.
cat >"$root/account/AccountRequests.cpp" <<'CPP'
    const auto known = reply.get("IsRegisterByMobileResult")->text("ReturnValue");
CPP
printf 'auto v = reply.text("ReturnMsg");\n' >"$root/services/Soap.cpp"
cat >"$root/account/MobileNoViewController.cpp" <<'CPP'
    if (check.value()->unregistered()) pushCodeScreen(sent.value()->XTBH);
    const pf::Value* d = note.userInfo.get("UIKeyboardAnimationDurationUserInfoKey");
    // reply.get("ReturnMsg") in a comment is no code
CPP
expect 0 "no screen names a reply key" "$root"

# A screen by its name, and by the class its header declares, each way of naming a key.
cat >"$root/account/RegisterViewController.cpp" <<'CPP'
    const bool sent = result && result->text("ReturnMsg") == "已发验证码";
    if (!succeeded(*view(), reply, "GetVerifyCodeResult")) return;
    const auto judged = SoapReply::blocking(result, "Status");
CPP
printf 'class Members final : public BasesViewController {};\n' >"$root/family/Members.h"
printf 'for (auto& row : rows) label->setText(row["YYMC"].description());\n' >"$root/family/Members.cpp"
expect 1 'account/RegisterViewController.cpp:1: names the reply key "ReturnMsg"' "$root"
expect 1 'account/RegisterViewController.cpp:2: names the reply key "GetVerifyCodeResult"' "$root"
expect 1 'account/RegisterViewController.cpp:3: names the reply key "Status"' "$root"
expect 1 'family/Members.cpp:1: names the reply key "YYMC"' "$root"
expect 1 "reply keys: 4 refused" "$root"

# A listed read stands; a list line that matches no read, or gives no known reason, does not.
cat >"$root/scripts/reply-keys-allowed.txt" <<'TXT'
# FILE KEY REASON
account/RegisterViewController.cpp ReturnMsg payload
account/RegisterViewController.cpp GetVerifyCodeResult payload
account/RegisterViewController.cpp Status payload
family/Members.cpp YYMC payload
TXT
expect 0 "no screen names a reply key but those listed" "$root"
rm "$root/family/Members.cpp"
printf 'account/LoginVC.cpp HYBH because\n' >>"$root/scripts/reply-keys-allowed.txt"
expect 1 "scripts/reply-keys-allowed.txt: family/Members.cpp YYMC matches no read; remove the line" "$root"
expect 1 "scripts/reply-keys-allowed.txt:6: not FILE KEY REASON" "$root"

# The same keys spelt another way: in a constant (the file's own, its header's, the records'),
# through a dictionary's find, over two lines, and in a screen of the application's own.
mkdir -p "$root/records" "$root/app" "$root/personal"
printf 'struct ReplyKeys {\n    static constexpr const char* kName = "XM";\n};\n' >"$root/records/ReplyKeys.h"
printf 'class Info final : public BasesViewController {\n    static constexpr const char* kPhotoKey = "ZPURL";\n};\n' \
    >"$root/personal/InfoVC.h"
cat >"$root/personal/InfoVC.cpp" <<'CPP'
namespace { constexpr const char* kSexKey = "XB"; }
void Info::show(const pf::Value& reply) {
    name_->setText(reply.text(ReplyKeys::kName).value_or(""));
    photo_->setUrl(reply.get(kPhotoKey));
    sex_->setText(reply[kSexKey].description());
    const pf::Value* id = reply.dict()->find("HYBH");
    const auto age = reply.text(
        "NL");
    // What is no read of a reply: a text's finds, the settings, a value stored under a key.
    if (address.find("http") != std::string::npos) return;
    const auto at = title.find("abc");
    if (at == std::string::npos) return;
    year_ = title.substr(0, title.find("年"));
    host_ = Configuration::shared().string(ConfigKey::kApiHost);
    info[kSexKey] = this;
}
CPP
printf 'void WebPage::opened(const pf::Value& reply) { open(reply.text("URL")); }\n' >"$root/app/WebPageViewController.cpp"
rm "$root/scripts/reply-keys-allowed.txt" "$root/account/RegisterViewController.cpp"
expect 1 'personal/InfoVC.cpp:3: names the reply key "XM"' "$root"
expect 1 'personal/InfoVC.cpp:4: names the reply key "ZPURL"' "$root"
expect 1 'personal/InfoVC.cpp:5: names the reply key "XB"' "$root"
expect 1 'personal/InfoVC.cpp:6: names the reply key "HYBH"' "$root"
expect 1 'personal/InfoVC.cpp:7: names the reply key "NL"' "$root"
expect 1 'app/WebPageViewController.cpp:1: names the reply key "URL"' "$root"
expect 1 "reply keys: 6 refused" "$root"
rm "$root/personal/InfoVC.cpp" "$root/app/WebPageViewController.cpp"

expect 0 "no screen names a reply key" "$here/../.."

finish "reply-key check"
