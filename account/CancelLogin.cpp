/*
 * Signs the member out by clearing the stored sign-in data, resetting the push tags, logging out
 * of messaging and notifying the rest of the app. All of it runs through signOut, and a Variant
 * chooses the order of some steps and the optional ones. State lives in the user defaults and the
 * secure store, with flags kept as text such as "0" and "1".
 */
#include "account/CancelLogin.h"

#include <set>

#include "account/LoginAccount.h"
#include "doors/AccountDoors.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "platform/sdk/PushClient.h"

namespace {

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
void set(const char* key, const char* text) { defaults().setObject(pf::Value(text), key); }

void removeThirdLogin() {
    defaults().removeObjectForKey("IS_ThirdLogin");
    pf::SecureStore::shared().remove(SignInKey::kAccessToken);
}

void resetPush() {
    if (auto push = pf::PushClient::shared())
        push->setTags(std::set<std::string>{}, std::string(), [](int, const auto&, const auto&) {});
}

void signOutOfMessaging() {
    auto im = pf::InstantMessagingClient::shared();
    // The client answers on its own thread; the record is touched on the main thread only.
    auto reset = [](const pf::ImError&) {
        pf::dispatchMainAsync(
            [] { pf::NotificationCenter::defaultCenter().post(AccountDoors::kMessagingDidSignOutNotification); });
    };
    // The notification is posted with or without a client, and the logout's error is ignored, so
    // listeners hear of the sign-out even when the logout failed.
    if (im) im->logout(reset);
    else reset(pf::ImError{});
}

}  // namespace

CancelLogin::Variant CancelLogin::gestureLockVariant() {
    Variant v;
    v.thirdLoginFirst = true;
    v.keepLocalHYBH = true;
    v.logUpdateTimes = true;
    v.resignAgain = false;
    return v;
}

CancelLogin::Variant CancelLogin::personalInformationVariant() {
    Variant v;
    v.keepLocalHYBH = true;
    v.imAfterThirdLogin = true;
    v.logUpdateTimes = true;
    return v;
}

void CancelLogin::didCancelLogin() { signOut(Variant{}); }

void CancelLogin::signOut(const Variant& variant) {
    set("isload", "0");
    SignedInAccount::removeSignInReply();
    if (variant.thirdLoginFirst) removeThirdLogin();
    // The number is read before kMemberNumberKey is removed below. When there is none, the old
    // copy is removed so that it cannot pass for this member's.
    if (variant.keepLocalHYBH) {
        if (auto hybh = SignedInAccount::memberNumber()) defaults().setObject(pf::Value(*hybh), "local_HYBH");
        else defaults().removeObjectForKey("local_HYBH");
    }
    defaults().removeObjectForKey(SignedInAccount::kMemberNumberKey);
    pf::SecureStore::shared().remove(SignInKey::kPassword);
    defaults().removeObjectForKey(SignedInAccount::kMobileKey);
    defaults().removeObjectForKey("LoginAccount_Success_Back");
    set("MY_Account_Money", "0");
    // The flag decides only the position: the social sign-in is cleared once, either above or
    // here.
    if (!variant.thirdLoginFirst) removeThirdLogin();
    if (variant.imAfterThirdLogin) signOutOfMessaging();
    resetPush();
    set("MObile_number_Resign", "1");
    set("YHNL_Auto_popNameView", "nil");
    set("HRSQL_Update_Time_Str", kNeverUpdated);
    defaults().removeObjectForKey("AllMember_UpdateTime_List");
    defaults().synchronize();
    // Logged after the removal, so "(null)" is the expected text.
    if (variant.logUpdateTimes) {
        const auto times = defaults().objectForKey("AllMember_UpdateTime_List");
        pf::Log::write("AllMember_UpdateTime_List is " + (times ? times->description() : std::string("(null)")));
    }

    auto& center = pf::NotificationCenter::defaultCenter();
    // Posted after the defaults are written, so observers reading them find the signed-out state.
    center.post(kDidSignOutNotification);
    center.post("YOUZAN_User_LoginOut");
    // Writes the flag once more after the notifications, so it ends as "1" even if an observer
    // changed it.
    if (variant.resignAgain) {
        set("MObile_number_Resign", "1");
        defaults().synchronize();
    }
    if (!variant.imAfterThirdLogin) signOutOfMessaging();
}
