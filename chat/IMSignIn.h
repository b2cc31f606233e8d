#pragma once
// Signing in to the instant-messaging service for the chat. The login record is the signed-in
// member's number with the operator account's key and token from the settings (never
// logged). Every outcome, and every write of IMGlobalInfo, happens on the main thread.
#include <functional>

#include "platform/sdk/InstantMessagingClient.h"

class IMSignIn {
public:
    enum class Outcome {
        SignedIn,   // already in, or the service answered 200
        Refused,    // the service answered another code: "即时通话现在不可用"
        SignedOut,  // no member signed in (or no member number): nothing was asked
    };
    using Completion = std::function<void(Outcome)>;

    // What screens run before a chat and the report home runs silently: nothing when already
    // signed in (the completion runs at once), "signed out" at once when no member is signed
    // in, otherwise a sign-in whose outcome arrives on the main queue.
    static void signInIfNeeded(Completion completion = {});
    // Signs in whatever the current state (the sign-in screen, as a member signs in).
    static void signIn(Completion completion = {});
    // The login record of the signed-in member.
    static pf::ImLoginInfo loginRecord();
};
