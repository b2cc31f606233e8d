#pragma once
// What an encyclopedia screen tells of a request that failed. A reply that says the sign-in
// is lost (a refusal of that kind: BaiKeNetworkService::lostSignIn) is told first and alone,
// with the server's words or else "登录已失效，请重新登录", and the member is signed out
// once (the account's own notice of the loss then adds nothing, since what shows names 登录).
// While nobody is signed in (a guest) there is no session to end: such a reply is told as the
// screen's own failure, never as nothing.
// Any other failure tells the refusal's words where its reply's contract gives it words, else
// the screen's own text.
#include <functional>
#include <string>

#include "doors/AccountDoors.h"
#include "foundation/SignedInAccount.h"
#include "screens/BasesViewController.h"
#include "services/ServiceResult.h"

namespace ency_failure {

// Whether result is a lost sign-in.
template <class T>
bool signInLost(const ServiceResult<T>& result) {
    return result.refusedAs(ServiceRefusal::Kind::SignInLost);
}

// Tells result's failure through say (a toast of the screen), with screenText where it has no
// words; a lost sign-in then signs the member out.
template <class T>
void tell(const ServiceResult<T>& result, const std::string& screenText,
          const std::function<void(const std::string&)>& say) {
    if (!signInLost(result)) return say(result.failureText(screenText));
    // Without a member there is nobody to sign out (the account's notice holds to the same
    // test): the load failed, and the screen says so in its own words.
    if (!SignedInAccount::memberNumber() && !SignedInAccount::signInReply()) return say(screenText);
    say(result.failureTextSigningOut(screenText));
    AccountDoors::installed().signOut();
}

// The same as a toast of screen, whose failure text is "网络不给力".
template <class T>
void tell(BaseScreen& screen, const ServiceResult<T>& result) {
    tell(result, BaseScreen::kNetworkFailure, [&screen](const std::string& text) { screen.toast(text); });
}

// The failures of one load whose requests go out together, and so fail together: told once.
class LoadFailures {
public:
    template <class T>
    void tell(BaseScreen& screen, const ServiceResult<T>& result) {
        if (told_) return;
        told_ = true;
        ency_failure::tell(screen, result);
    }

private:
    bool told_ = false;
};

}  // namespace ency_failure
