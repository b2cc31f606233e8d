/*
 * Makes two blocking calls in the same three steps: get the four login values for the method's
 * name, send them ahead of the call's own arguments, and let SoapReply turn the reply array into a
 * ServiceResult. The calls differ in what they make of the value: one fills a record from it, the
 * other needs only the success.
 */
#include "personal/ShareCodeCalls.h"

#include "foundation/KeyValueFiller.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "services/SoapReply.h"

namespace share_code_calls {

namespace {

// Nested as the reply is: the outer fields names the inner record, whose fields names the text.
struct CodeReply {
    struct Result {
        std::string ReturnValue;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("ReturnValue", ReturnValue);
        }
    } GetMemberRegCodeResult;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("GetMemberRegCodeResult", GetMemberRegCodeResult);
    }
};

}  // namespace

ServiceResult<std::string> memberCode(const std::string& member) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetMemberRegCode");
    const pf::Array& reply =
        ClientXMLObject::clientxmlObject().GetMemberRegCodeWithGUID(auth[0], auth[1], auth[2], auth[3], member);
    return SoapReply::blocking(reply, "GetMemberRegCodeResult").map([](const pf::Value& value) {
        return KeyValueFiller::fill<CodeReply>(value).GetMemberRegCodeResult.ReturnValue;
    });
}

ServiceResult<Accepted> useCode(const std::string& member, const std::string& code) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("MemberUseRegCode");
    const pf::Array& reply =
        ClientXMLObject::clientxmlObject().MemberUseRegCodeWithGUID(auth[0], auth[1], auth[2], auth[3], member, code);
    // The value holds nothing the caller uses, so success becomes an empty Accepted.
    return SoapReply::blocking(reply, "Status").map([](const pf::Value&) { return Accepted{}; });
}

}  // namespace share_code_calls
