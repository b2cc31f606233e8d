/*
 * Turns a sign-in request into one outcome for the caller and keeps the shared record in step with
 * it. Cases that can be settled without the service complete before the call returns; the others
 * complete later, from the main queue.
 */
#include "chat/IMSignIn.h"

#include "doors/AccountDoors.h"
#include "chat/IMGlobalInfo.h"
#include "foundation/Configuration.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "platform/core/RunLoop.h"

namespace {

void finish(const IMSignIn::Completion& completion, IMSignIn::Outcome outcome) {
    // The completion may be empty, as it is by default.
    if (completion) completion(outcome);
}

}  // namespace

pf::ImLoginInfo IMSignIn::loginRecord() {
    auto& config = Configuration::shared();
    pf::ImLoginInfo info;
    // A missing member number becomes an empty user name, which signInIfNeeded takes as signed
    // out.
    info.userName = SignedInAccount::memberNumber().value_or("");
    info.appKey = config.string(ConfigKey::kIMAppKey);
    info.appToken = config.string(ConfigKey::kIMAppToken);
    info.authType = 1;
    info.mode = 1;
    return info;
}

void IMSignIn::signInIfNeeded(Completion completion) {
    if (IMGlobalInfo::sharedLoginInfo().isAutoLogin()) return finish(completion, Outcome::SignedIn);
    if (!AccountDoors::installed().isSignedIn() || loginRecord().userName.empty()) return finish(completion, Outcome::SignedOut);
    signIn(std::move(completion));
}

void IMSignIn::signIn(Completion completion) {
    const pf::ImLoginInfo info = loginRecord();
    auto client = pf::InstantMessagingClient::shared();
    if (!client) {
        IMGlobalInfo::sharedLoginInfo().setIsAutoLogin(false);
        return finish(completion, Outcome::Refused);
    }
    client->setServerEnvironment(0);
    client->login(info, [completion = std::move(completion)](const pf::ImError& error) {
        // The client answers on its own thread; the record and the caller live on the main one.
        pf::dispatchMainAsync([completion, ok = error.ok()] {
            auto& record = IMGlobalInfo::sharedLoginInfo();
            // The record is written before the completion runs, so the caller already sees the new
            // state. A refusal leaves the earlier name and picture in place.
            record.setIsAutoLogin(ok);
            if (ok) {
                const SignedInMember member = SignedInMember::stored();
                record.setUserName(member.name);
                record.setUserIcon(member.portrait);
            }
            finish(completion, ok ? Outcome::SignedIn : Outcome::Refused);
        });
    });
}
