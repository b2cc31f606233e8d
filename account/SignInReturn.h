#pragma once
// Where the sign-in screens go after a successful sign-in, by the code the opener left
// under "LoginAccount_Success_Back": 1 the report home (the platform bar hidden), 3 stay,
// 4 the report linking, 5 the doctor consultation, 6 the archive picker of hospital exam
// reports. Code 2 and every other code are the calling screen's own. Pushes are animated.
//
// The screens of codes 1, 4, 5 and 6 belong to other subsystems: the application installs
// their makers at start-up (setScreenForCode). A code whose maker is not installed is
// still acted on, and pushes nothing.
#include <cstdint>
#include <functional>
#include <memory>

namespace pf {
class NavigationController;
class ViewController;
}  // namespace pf

namespace sign_in_return {

// The code stored under "LoginAccount_Success_Back" (0 when absent).
std::int64_t storedCode();
// Acts on codes 1, 3, 4, 5 and 6 and answers true; any other code does nothing and
// answers false.
bool goOnByCode(pf::ViewController& screen, std::int64_t code);
// A new report home pushed onto the stack.
void pushReportHome(pf::NavigationController& nav);
// Back to the screen third from the top of the stack (the one that opened the screen
// below the caller); with fewer than three screens, back to the root.
void popToThirdFromTop(pf::NavigationController& nav);

// Installs the maker of the screen that code 1, 4, 5 or 6 pushes (replacing an earlier one).
using ScreenMaker = std::function<std::shared_ptr<pf::ViewController>()>;
void setScreenForCode(std::int64_t code, ScreenMaker make);

}  // namespace sign_in_return
