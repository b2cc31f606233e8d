#include "foundation/SignedInAccount.h"

#include "platform/core/UserDefaults.h"

std::optional<std::string> SignedInAccount::memberNumber() {
    return pf::UserDefaults::standard().stringForKey(kMemberNumberKey);
}

std::optional<std::string> SignedInAccount::mobile() { return pf::UserDefaults::standard().stringForKey(kMobileKey); }

bool SignedInAccount::isSignedIn() { return pf::UserDefaults::standard().integerForKey(kSignedInFlagKey) == 1; }

std::optional<pf::Value> SignedInAccount::signInReply() {
    return pf::UserDefaults::standard().objectForKey(kSignInReplyKey);
}

pf::Value SignedInAccount::signInReplyOrNull() { return signInReply().value_or(pf::Value()); }

void SignedInAccount::setSignInReply(const pf::Value& reply) {
    pf::UserDefaults::standard().setObject(reply, kSignInReplyKey);
}

void SignedInAccount::removeSignInReply() { pf::UserDefaults::standard().removeObjectForKey(kSignInReplyKey); }
