#include "services/MemberSignature.h"

#include "foundation/HashObject.h"
#include "platform/core/Text.h"

std::string MemberSignature::encryptPwd(const Text& member, const Text& password, const Text& randomCode) {
    return HashObject::returnMD5Hash(pf::format("%@%@%@", member, HashObject::returnMD5Hash(password), randomCode));
}

void MemberSignature::add(QueryItems& items, const std::string& memberKey, const std::string& prefix,
                          const Text& member, const Text& password, const Text& randomCode) {
    items.add(memberKey, member);
    items.add(prefix + "EncryptPwd", encryptPwd(member, password, randomCode));
    items.add(prefix + "VerifyCode", randomCode);
}

void MemberSignature::addUser(QueryItems& items, const Text& member, const Text& password, const Text& randomCode) {
    add(items, "user.UserID", "user.", member, password, randomCode);
}

void MemberSignature::addPush(QueryItems& items, const Text& member, const Text& password, const Text& randomCode) {
    add(items, "u.HYBH", "u.", member, password, randomCode);
}
