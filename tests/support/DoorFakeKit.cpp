/*
 * Replaces the doors between features with recorders for tests. A fake notes its call in one log
 * with the arguments as text, looks up a prepared answer by the door's name, or pushes a plain
 * page that bears that name. Log and answers are shared by the process without a lock and go back
 * to their defaults through a registered reset.
 */
#include "tests/support/DoorFakeKit.h"

#include <map>

#include "foundation/SignedInAccount.h"
#include "platform/core/TestResets.h"
#include "platform/net/Http.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "screens/StandInPage.h"

namespace door_fakes {

namespace {

// Built on first use, so code that runs during static initialisation in another source file finds
// it ready.
std::vector<Call>& doorCallLog() {
    static std::vector<Call> log;
    return log;
}

// The answers of the doors whose answer the floors hold.
std::map<std::string, Answer> defaultDoorAnswers() {
    // The answer is a function, not a stored value, so it follows the sign-in state at the moment
    // of asking.
    return {
        {"AccountDoors::isSignedIn", [] { return std::any(SignedInAccount::isSignedIn()); }},
    };
}

std::map<std::string, Answer>& doorAnswers() {
    static std::map<std::string, Answer> answers = defaultDoorAnswers();
    return answers;
}

[[maybe_unused]] const bool kDoorCallsReset = pf::TestResets::add([] {
    doorCallLog().clear();
    doorAnswers() = defaultDoorAnswers();
});

}  // namespace

const std::vector<Call>& calls() { return doorCallLog(); }

std::vector<Call> callsOf(const std::string& door) {
    std::vector<Call> found;
    for (const Call& call : doorCallLog())
        if (call.door == door) found.push_back(call);
    return found;
}

void record(std::string door, std::vector<std::string> arguments) {
    doorCallLog().push_back(Call{std::move(door), std::move(arguments)});
}

// Replaces a default answer too, until the next reset brings it back.
void answer(const std::string& door, Answer made) { doorAnswers()[door] = std::move(made); }

// An unknown door gives an empty Answer, which the caller must test for before using it. Looking
// up with find avoids adding an entry.
Answer answerOf(const std::string& door) {
    const auto found = doorAnswers().find(door);
    return found == doorAnswers().end() ? Answer{} : found->second;
}

// The base class is initialised before door_, so the title takes its copy before the name is moved
// away.
DoorStandIn::DoorStandIn(std::string door)
    : QRBCustomNavigationViewController(ScreenBar{.title = door}), door_(std::move(door)) {}

void DoorStandIn::buildViews() { StandInPage::buildCustomBarPage(*this); }

std::string screenName(const pf::ViewController* screen) {
    if (!screen) return "";
    if (const auto* standIn = dynamic_cast<const DoorStandIn*>(screen)) return standIn->door();
    return screen->className();
}

void openStandIn(pf::NavigationController& nav, const std::string& door) {
    nav.pushViewController(std::make_shared<DoorStandIn>(door), false);
}

void openStandIn(pf::ViewController& from, const std::string& door) {
    // A screen outside a navigation stack has nowhere to push, so nothing opens.
    if (pf::NavigationController* nav = from.navigationController()) openStandIn(*nav, door);
}

std::string printed(const std::string& text) { return text; }
// Without this overload a string literal would pick the bool one and print as true, since pointer
// to bool ranks above a conversion to std::string.
std::string printed(const char* text) { return text ? text : "(none)"; }
std::string printed(bool value) { return value ? "true" : "false"; }
std::string printed(const pf::HttpRequest& request) { return request.url; }

}  // namespace door_fakes
