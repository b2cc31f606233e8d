#include "community/circles/CommunitySignIn.h"

#include "doors/AccountDoors.h"
#include "community/circles/CommunityCalls.h"
#include "community/circles/ShareData.h"
#include "foundation/SignedInAccount.h"

void CommunitySignIn::start(std::function<void(Outcome)> done) {
    const std::optional<std::string> member = SignedInAccount::memberNumber();
    community_calls::signIn(member, [member, done](ServiceResult<community_calls::SignInReply> result) {
        const community_calls::SignInReply* reply = result.value();
        if (!reply || !reply->userId) return done(Outcome::Failed);
        if (!ShareData::sharedData().storeSignIn(member, *reply->userId, reply->nickName)) return done(Outcome::Stale);
        done(Outcome::SignedIn);
    });
}

bool CommunitySignIn::canAct() {
    if (!AccountDoors::installed().isSignedIn()) return false;
    const std::optional<std::string>& id = ShareData::sharedData().userId();
    return id && !id->empty() && *id != "0";
}
