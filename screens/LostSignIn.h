#pragma once
// What a screen (or the shell's root) does with a reply that says the sign-in is lost
// (ReturnSuccess -1): the member is signed out once, told once. Several requests may come
// back so at once (a list and a strip of one screen, a screen and the account's own download):
// the first ends the session and tells it, a later one finds the member signed out already
// and adds nothing.
#include <functional>
#include <string>

#include "doors/AccountDoors.h"
#include "services/ServiceResult.h"

namespace lost_sign_in {

// Whether result says the sign-in is lost. Then, while the member is still signed in, say
// tells him (the refusal's words where they say so, else "登录已失效，请重新登录":
// ServiceResult::failureTextSigningOut) and he is signed out.
template <class T>
bool ended(const ServiceResult<T>& result, const std::function<void(const std::string&)>& say) {
    if (!result.refusedAs(ServiceRefusal::Kind::SignInLost)) return false;
    if (!AccountDoors::installed().isSignedIn()) return true;
    say(result.failureTextSigningOut());
    AccountDoors::installed().signOut();
    return true;
}

}  // namespace lost_sign_in
