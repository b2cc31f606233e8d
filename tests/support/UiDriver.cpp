/*
 * Puts a visible white key window around each test, made after AppTest's set-up and released
 * before its tear-down.
 */
#include "tests/support/UiDriver.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace pf::test {

void UiTest::SetUp() {
    AppTest::SetUp();
    window_ = std::make_shared<Window>();
    window_->setBackgroundColor(Color::whiteColor());
    window_->makeKeyAndVisible();
}

void UiTest::TearDown() {
    // Focus is given up while the window still exists.
    if (View* fr = View::currentFirstResponder()) fr->resignFirstResponder();
    window_.reset();
    AppTest::TearDown();
}

}  // namespace pf::test
