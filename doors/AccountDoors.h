#pragma once
// What other subsystems use of the account, in one place: whether a member is signed in,
// signing out on this device, the notices of signing in and out, and the account screens they
// open (sign-in, registration by mobile number, personal information, the gesture lock's
// settings). Each opener pushes the screen onto the stack of the screen it is given
// (nothing happens when that screen is on no stack); what the sign-in goes on to is the
// code the caller left under "LoginAccount_Success_Back".
#include <functional>
#include <memory>
#include <string>

#include "records/LoginSuccessDelegate.h"

namespace pf {
class ViewController;
}

class AccountDoors {
public:
    // Posted by every sign-out once the sign-in keys are cleared.
    static constexpr const char* kDidSignOutNotification = "Notification_User_LoginOut";
    // Posted by the sign-in screen when the member just signed in is to be signed in to the
    // messaging service as well (the chat does so with the signed-in account's number).
    static constexpr const char* kDidSignInNotification = "Notification_User_Login";
    // Posted on the main thread once the messaging service has ended a sign-out's session,
    // whatever its outcome: the messaging identity is to be forgotten then.
    static constexpr const char* kMessagingDidSignOutNotification = "Notification_User_IMLoginOut";
    // Posted on the main thread once the service has taken the signed-in member's new name or
    // portrait (the signed-in member's record already holds it); its userInfo holds the one
    // that changed, under kProfileNameKey (the name) or kProfilePortraitKey (the portrait's
    // address). Whoever shows the member's name or portrait elsewhere (the messaging identity,
    // the screens showing SignedInMember) takes it from there.
    static constexpr const char* kProfileDidChangeNotification = "Notification_User_ProfileChanged";
    // The keys of kProfileDidChangeNotification's userInfo: the new name, the new portrait's address.
    static constexpr const char* kProfileNameKey = "XM";
    static constexpr const char* kProfilePortraitKey = "ZPURL";
    // Posted on the main thread by the sign-in screen once a sign-in is stored, before the
    // screen that asked for it hears of it: whoever keeps his own copy of the signed-in
    // member (the shop's member) takes it from the account then.
    static constexpr const char* kSignInStoredNotification = "Notification_User_SignInStored";
    // Posted on the main thread when a sign-in has the account's members in hand and one
    // member's reports are to be brought up to date now (the account signed in again: its
    // first member; a new one: its holder, once the member list is stored). Its userInfo
    // holds the account ("HYBH") and the member ("CYBH"). The report archive downloads the
    // member's report list then, blocking, and tells the member when it could not.
    static constexpr const char* kMemberReportsDueNotification = "Notification_User_MemberReportsDue";

    // What the account answers to these doors; app/ installs it at start-up.
    struct Doors {
        virtual ~Doors() = default;
        // Whether a member is signed in ("isload" is 1).
        virtual bool isSignedIn() = 0;
        // Signs the member out on this device (no server call).
        virtual void signOut() = 0;
        // "登录": sign-in with mobile number and password.
        virtual void openSignIn(pf::ViewController& from) = 0;
        // The sign-in, telling it where the member goes on once signed in: returnCode under
        // "LoginAccount_Success_Back" (the codes of sign_in_return).
        virtual void openSignIn(pf::ViewController& from, const std::string& returnCode) = 0;
        // The same, telling the delegate (held weakly) once the member has signed in.
        virtual void openSignIn(pf::ViewController& from, std::weak_ptr<LoginSuccessDelegate> loginDelegate) = 0;
        // The same, calling done once the member has signed in (after kSignInStoredNotification),
        // before the sign-in screen closes; no return code is stored.
        virtual void openSignInThen(pf::ViewController& from, std::function<void()> done) = 0;
        // The mobile-number step that leads to the password or to registration.
        virtual void openMobileEntry(pf::ViewController& from) = 0;
        // The signed-in member's personal information.
        virtual void openPersonalInformation(pf::ViewController& from) = 0;
        // The gesture lock's settings (create, modify, clear).
        virtual void openGestureLockSettings(pf::ViewController& from) = 0;
        // Whether the signed-in mobile is the number confirmed as this telephone's.
        virtual bool judgePhone() = 0;
        // The signed-in account's member list asked again when its last request failed
        // (member_list_awaited::hasFailed); its answer is synchronised as after a sign-in.
        virtual void askForMemberListAgain() = 0;
        // The screen that changes the account's mobile number (tag 1).
        virtual void openMobileChange(pf::ViewController& from) = 0;
    };
    static void install(Doors& doors);
    // The doors installed (the start-up installs them before any is used).
    static Doors& installed();
};
