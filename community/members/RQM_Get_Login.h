#pragma once
// Reading the community server's replies for the member screens: a reply's bytes are
// GB 18030 JSON (anylysisWithResponsObj), and the community login reply gives the member's
// community user id and nickname (anylysisGetLoginData), kept in ShareData for the member
// number the login was made for. A login reply without data.userId (or one that does not
// decode) is a failed sign-in: nothing is stored, so no action is ever sent under another
// member's id. Values are kept as texts: a number in decimal, a null or missing value "".
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

class RQM_Get_Login {
public:
    // The JSON value the GB 18030 bytes hold; null when they are not GB 18030 or not JSON.
    static pf::Value anylysisWithResponsObj(const pf::Bytes& reply);
    // Keeps the login reply's data.userId and data.nickName for that member number; false
    // (nothing kept) when the reply has no usable userId or the account has changed since.
    static bool anylysisGetLoginData(const pf::Value& reply, const std::optional<std::string>& member);
    // A reply value as the member screens show it: "" for a missing key or a null.
    static std::string text(const pf::Value& record, std::string_view key);
};
