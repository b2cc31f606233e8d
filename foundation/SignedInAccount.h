#pragma once
// The signed-in account as the stores keep it in the user defaults: its member number,
// its mobile number and the sign-in reply it was signed in with. Every reader goes
// through here; the sign-in and sign-out steps write under the same key names.
#include <optional>
#include <string>

#include "platform/core/Value.h"

class SignedInAccount {
public:
    // The account's member number (HYBH).
    static constexpr const char* kMemberNumberKey = "SQL__LOCAL_HYBH";
    // The sign-in reply, as stored at sign-in and changed by the account screens since.
    static constexpr const char* kSignInReplyKey = "DoctorDict";
    // The mobile number the account signed in with.
    static constexpr const char* kMobileKey = "APP_Mobile_Number";
    // The sign-in flag: 1 while an account is signed in (the sign-in sets it, a sign-out or
    // the server's end of the session sets it to 0).
    static constexpr const char* kSignedInFlagKey = "isload";

    // Whether an account is signed in, by the sign-in flag.
    static bool isSignedIn();

    // Nothing when no account is signed in (or the entry is not a text).
    static std::optional<std::string> memberNumber();
    static std::optional<std::string> mobile();
    // The stored sign-in reply; nothing when none is stored.
    static std::optional<pf::Value> signInReply();
    // The stored sign-in reply, or a null value when none is stored.
    static pf::Value signInReplyOrNull();
    static void setSignInReply(const pf::Value& reply);
    static void removeSignInReply();
};
