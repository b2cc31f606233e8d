#pragma once
// Signing the account in to the community server: getUserId_User.do with the account's
// member number, keeping the community user id and nickname in ShareData. A reply without
// a community user is a failed sign-in, never a user "(null)"; a reply for a member number
// that is no longer the account's belongs to nobody and is dropped.
#include <functional>

#include "platform/net/Http.h"

class CommunitySignIn {
public:
    enum class Outcome { SignedIn, Failed, Stale };
    // Starts the sign-in; done runs on the main thread with the outcome (the caller binds it
    // to its screen).
    static void start(std::function<void(Outcome)> done);
    // Whether a community action may be sent: an account is signed in and the community
    // user id is set and other than "0".
    static bool canAct();
};
