#include "foundation/SignedInMember.h"

#include "foundation/KeyValueFiller.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/UserDefaults.h"

SignedInMember SignedInMember::of(const pf::Value& reply) { return KeyValueFiller::fill<SignedInMember>(reply); }

SignedInMember SignedInMember::stored() { return of(SignedInAccount::signInReplyOrNull()); }

bool SignedInMember::save(const SignedInMember& member) {
    const std::optional<pf::Value> reply = SignedInAccount::signInReply();
    pf::Dict changed = reply && reply->dict() ? *reply->dict() : pf::Dict();
    const SignedInMember before = of(pf::Value(changed));
    for (const auto& [key, field] : kSignedInMemberFields)
        if (member.*field && member.*field != before.*field) changed.set(std::string(key), *(member.*field));
    SignedInAccount::setSignInReply(pf::Value(std::move(changed)));
    return pf::UserDefaults::standard().synchronize();
}
