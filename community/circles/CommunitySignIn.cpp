#include "community/circles/CommunitySignIn.h"

#include "doors/AccountDoors.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/CommunityRecordText.h"
#include "community/circles/ShareData.h"
#include "foundation/SignedInAccount.h"

void CommunitySignIn::start(std::function<void(Outcome)> done) {
    const std::optional<std::string> member = SignedInAccount::memberNumber();
    pf::Dict query{{"uuid", pf::Value(member.value_or(""))}};
    CommunityNetWork::shareCommunityNetWork().getUUIDWithNewDict(
        query, [member, done](ServiceResult<pf::Value> result) {
            const pf::Value* data = result.value() ? result.value()->get("data") : nullptr;
            const pf::Value* userId = data ? data->get("userId") : nullptr;
            if (!userId || !(userId->isString() || userId->isNumber())) return done(Outcome::Failed);
            if (!ShareData::sharedData().storeSignIn(member, community_text::of(userId),
                                                     community_text::of(*data, "nickName")))
                return done(Outcome::Stale);
            done(Outcome::SignedIn);
        });
}

bool CommunitySignIn::canAct() {
    if (!AccountDoors::installed().isSignedIn()) return false;
    const std::optional<std::string>& id = ShareData::sharedData().userId();
    return id && !id->empty() && *id != "0";
}
