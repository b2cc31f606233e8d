/*
 * Sends each request through the shared XML client, waits for its reply array and has SoapReply
 * judge it under a named key. The value of a successful reply is dropped, so callers learn only
 * that it was accepted or why it was not.
 */
#include "family/FamilyCalls.h"

#include "platform/core/Text.h"
#include "services/ClientXMLObject.h"
#include "services/LoginParameter.h"
#include "services/SoapReply.h"

namespace family_calls {

ServiceResult<Accepted> deleteMember(const PersonInfo& person, const std::optional<std::string>& HYBH) {
    pf::Array& result = ClientXMLObject::clientxmlObject().Personal_AddMember_WithCYBH(
        person.personId(), person.name(), HYBH, pf::Text::integerValue(person.personCYXH().value_or("")),
        person.relation(), person.personGXBH(), pf::Text::integerValue(person.personCSNY().value_or("")),
        std::to_string(person.sex()), std::string("Delete"));
    return SoapReply::blocking(result, "Status").map([](const pf::Value&) { return Accepted{}; });
}

ServiceResult<Accepted> sendVerifyCode(const std::string& number) {
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("GetVerifyCode");
    pf::Array& result = ClientXMLObject::clientxmlObject().GetVerifyCodeWithGUID(
        auth[0], auth[1], auth[2], auth[3], std::string("1"), std::string(""), number, std::string(""));
    // The emptiness test must come first, as there is no element 0 to look into otherwise. A reply
    // without the method's own result is judged by its "Status".
    const bool inResult = !result.empty() && result[0].get("GetVerifyCodeResult");
    return SoapReply::blocking(result, inResult ? "GetVerifyCodeResult" : "Status").map([](const pf::Value&) {
        return Accepted{};
    });
}

}  // namespace family_calls
