#pragma once
// The member signature of the JSON API: the member number, MD5(member number +
// MD5(password argument) + random code) and the random code, with MD5 as 32 upper-case
// hexadecimal digits (the digest of an empty text is the empty text). Callers pass the
// account's mobile number as the password argument and the stored "Rand" as the code.
#include <optional>
#include <string>

#include "services/QueryItems.h"

class MemberSignature {
public:
    using Text = std::optional<std::string>;

    static std::string encryptPwd(const Text& member, const Text& password, const Text& randomCode);
    // Appends <memberKey>=member, <prefix>EncryptPwd=..., <prefix>VerifyCode=randomCode.
    static void add(QueryItems& items, const std::string& memberKey, const std::string& prefix, const Text& member,
                    const Text& password, const Text& randomCode);
    // The "user." form: user.UserID, user.EncryptPwd, user.VerifyCode.
    static void addUser(QueryItems& items, const Text& member, const Text& password, const Text& randomCode);
    // The "u." form: u.HYBH, u.EncryptPwd, u.VerifyCode.
    static void addPush(QueryItems& items, const Text& member, const Text& password, const Text& randomCode);
};
