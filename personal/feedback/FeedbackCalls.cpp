/*
 * Makes two blocking requests to the operator's platform and turns their raw replies into typed
 * results. Both functions fetch four login parameters for the method they name, send them with the
 * application number, and let SoapReply judge the reply before its content is used.
 */
#include "personal/feedback/FeedbackCalls.h"

#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "services/SoapReply.h"

namespace feedback_calls {

namespace {

constexpr const char* kApplicationNumber = "YHNL";

// Gives the filler a record whose key "List" holds the feedback records; fields() names that key
// for it.
struct FeedbackList {
    std::vector<FeedBackModel> List;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("List", List);
    }
};

}  // namespace

ServiceResult<std::vector<FeedBackModel>> page(const std::string& installation, const std::string& member, int page,
                                               int pageSize) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetUserfeedback");
    const pf::Array& reply = ClientXMLObject::clientxmlObject().GetUserfeedbackFromTJBWithGUID(
        auth[0], auth[1], auth[2], auth[3], kApplicationNumber, installation, member, page, pageSize, 0);
    const auto judged = SoapReply::blocking(reply, "Status");
    const pf::Value* answered = judged.value();
    // No value means the reply was judged a failure, which is handed on under this function's
    // result type.
    if (!answered) return judged.failureAs<std::vector<FeedBackModel>>();
    // The page is its "List", an empty one included; a reply without one brought no page,
    // whatever its status says.
    if (!answered->get("List")) return ServiceRefusal::unjudged(std::nullopt, *answered);
    return KeyValueFiller::fill<FeedbackList>(*answered).List;
}

ServiceResult<Accepted> send(const std::string& keyId, const std::string& text) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("CommitUserFeedback");
    const pf::Array& reply = ClientXMLObject::clientxmlObject().CommitUserFeedbackFromTJBWithGUID(
        auth[0], auth[1], auth[2], auth[3], kApplicationNumber, keyId, text);
    // The reply's content is not needed once it is judged a success, so map() replaces it with an
    // empty Accepted.
    return SoapReply::blocking(reply, "CommitUserFeedbackResult").map([](const pf::Value&) { return Accepted{}; });
}

}  // namespace feedback_calls
