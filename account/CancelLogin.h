#pragma once
// Signing the member out on this device. No server call: the sign-in keys are reset, the
// push registration's alias and tags are cleared, the instant-messaging sign-in ends, and
// "Notification_User_LoginOut" then "YOUZAN_User_LoginOut" are posted (the shop tab signs
// its pages out on the second). Local databases, the web-service login key ("GUID") and
// the random tag ("Rand") stay, so the next anonymous call still has a key.
//
// didCancelLogin, in this order:
//   "isload" := "0"; remove the sign-in reply, the member number (SignedInAccount's keys),
//   the stored password (secure store), the mobile, "LoginAccount_Success_Back"; "MY_Account_Money" := "0";
//   remove "IS_ThirdLogin" and the social access token; clear push tags and alias;
//   "MObile_number_Resign" := "1", "YHNL_Auto_popNameView" := "nil",
//   "HRSQL_Update_Time_Str" := "2010-11-14 16:26:36"; remove "AllMember_UpdateTime_List";
//   synchronise; post the two notifications; "MObile_number_Resign" := "1" again and
//   synchronise; sign out of instant messaging (its completion posts, on the main thread,
//   AccountDoors::kMessagingDidSignOutNotification, on which the chat forgets its identity).
//
// The gesture lock and the personal-information screen sign out with their own variants
// of the sequence (signOut with their Variant); every variant ends the push and the
// instant-messaging identities too, so nothing acts as the previous member.
// Main thread only; returns before the instant-messaging sign-out completes.
#include <string>

class CancelLogin {
public:
    struct Variant {
        // Remove "IS_ThirdLogin" right after SignedInAccount::kSignInReplyKey (else after "MY_Account_Money").
        bool thirdLoginFirst = false;
        // "local_HYBH" := the member number held just before it is removed (removed when none).
        bool keepLocalHYBH = false;
        // Sign out of instant messaging right after "IS_ThirdLogin" (else as the last step).
        bool imAfterThirdLogin = false;
        // Console line with "AllMember_UpdateTime_List" after the first synchronisation.
        bool logUpdateTimes = false;
        // "MObile_number_Resign" := "1" and synchronise again after the notifications.
        bool resignAgain = true;
    };

    static void didCancelLogin();
    // The gesture lock's variant (forgotten or too many wrong patterns).
    static Variant gestureLockVariant();
    // The personal-information screen's logout button.
    static Variant personalInformationVariant();
    static void signOut(const Variant& variant);

    // Posted by every variant once the keys are cleared: screens showing member data go back
    // to their signed-out state at once.
    static constexpr const char* kDidSignOutNotification = "Notification_User_LoginOut";

    // The fixed past time that forces a full report refresh.
    static constexpr const char* kNeverUpdated = "2010-11-14 16:26:36";
};
