#include "tools/PersonalDemoReplies.h"

#include <string>

#include "tools/DemoData.h"

namespace personal_demo {

namespace {

using Request = pf::test::RecordedRequest;
using Answer = pf::test::LoopbackAnswer;

// The help site's pages by key, the page for an unknown key and the registration agreement
// are the reply catalogue's part "help".
const pf::Value& data() { return demo_data::part("help"); }

std::string page(const pf::Value& topic) { return demo_data::reply("help-page", topic); }

Answer html(std::string body) { return {200, "text/html; charset=utf-8", std::move(body), {}, 0}; }

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::optional<Answer> answer(const Request& request) {
    if (endsWith(request.path, "/web/help.aspx")) {
        const pf::Value* found = demo_data::member(data(), "topics").get(request.queryItem("type").value_or(""));
        return html(page(found ? *found : demo_data::member(data(), "unknown")));
    }
    if (endsWith(request.path, "/apk/yhnl_agreement.html")) return html(page(demo_data::member(data(), "agreement")));
    return std::nullopt;
}

}  // namespace personal_demo
