#pragma once
// How the diet home's pages tell of a load that failed. The home shows one of its three
// pages at a time and the others lie beside the screen, so what a page says stands in the
// middle of the screen it is on, never over its own frame, where no one would see it.
#include <string>

namespace pf {
class View;
}

namespace diet {

// What the catalogue and the day record say of a failed load.
inline constexpr const char* kLoadFailure = "网络异常";

// A toast in the middle of the screen the page lies on (over the page itself while it is
// in no window).
void toastOnScreen(pf::View& page, const std::string& text);
// The alert "提示" / "网络异常" / "确定".
void showLoadFailureAlert();
// A failed exchange told: by the alert when it is due and alertShown is not set yet (it is
// set then: the alert shows once in the life of the process), else by the toast
// "网络异常" on the screen.
void tellLoadFailure(pf::View& page, bool alertDue, bool& alertShown);

}  // namespace diet
