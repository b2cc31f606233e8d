/*
 * Answers the demo's request to open a consultation and serves the pictures of chat messages. An
 * opening goes through checks that can refuse it, then takes its number from a process-wide map
 * guarded by a mutex; the pictures share none of that state.
 */
#include "tools/ChatDemoReplies.h"

#include <map>
#include <mutex>

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "tools/DemoData.h"
#include "tools/DemoMessagingPeer.h"
#include "tools/PictureConsultDemoReplies.h"
#include "tools/WebApiReplies.h"

namespace chat_demo {

namespace {

constexpr const char* kPictures = "/demo/chat/";
constexpr const char* kClosedDoctor = "D13";

struct Records {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::string> numbers;  // (member, doctor) -> ZXBH
};

Records& records() {
    static Records r;
    return r;
}

// The opening's answers, by the case (ReturnSuccess and ReturnMsg), are the reply
// catalogue's part "chat-opening".
std::string answer(const char* which, const std::string& value = "") {
    const pf::Value& found = demo_data::member(demo_data::part("chat-opening"), which);
    // A catalogue entry without its first element is answered with code 1.
    return webapi_replies::reply(static_cast<int>(found.at(0) ? found.at(0)->intValue() : 1), demo_data::textAt(found, 1),
                                 pf::Dict{{"ReturnValue", pf::Value(value)}});
}

}  // namespace

std::optional<std::string> webApi(const pf::test::RecordedRequest& r) {
    if (r.queryItem("type") != "27") return std::nullopt;
    const pf::Value p = picture_consult_demo::params(r, ConfigKey::kCipherConsultIM);
    const std::string member = p.text("HYBH").value_or(""), doctor = p.text("YSBH").value_or("");
    // The text "(null)" counts as absent. The member is checked first, so a request lacking both
    // gets "signedOut".
    if (member.empty() || member == "(null)") return answer("signedOut");
    if (doctor.empty() || doctor == "(null)") return answer("noDoctor");
    if (doctor == kClosedDoctor) return answer("closed");
    auto& all = records();
    std::lock_guard lock(all.mutex);
    auto& number = all.numbers[{member, doctor}];
    // The lookup above has already added the entry, hence the minus one: the first pair gets
    // IM20260001, the second IM20260002. Refusals return earlier and use up no number.
    if (number.empty()) number = "IM" + std::to_string(20260001 + all.numbers.size() - 1);
    return answer("opened", number);
}

std::optional<pf::test::LoopbackAnswer> picture(const pf::test::RecordedRequest& r) {
    const auto at = r.path.find(kPictures);
    if (at == std::string::npos) return std::nullopt;
    const pf::Bytes bytes = DemoMessagingPeer::pictureFor(r.path.substr(at + std::string(kPictures).size()));
    pf::test::LoopbackAnswer a;
    a.contentType = "image/png";
    a.body.assign(bytes.begin(), bytes.end());
    return a;
}

}  // namespace chat_demo
