// How a screen is tested: as a person uses it, through the drivers. A list screen opens
// a small form (a phone number and a submit button); a short number gets a toast, a
// good one an alert whose button returns to the list.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/Toast.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"

using namespace pf;
using namespace pf::test;

namespace {

// One value serves both the submit button and the navigation bar's tint, so the picture check at
// the end compares against the colour that was set.
const Color kBlue = Color::rgb(36, 157, 216);

// Typing is filtered by the text field delegate, and submit_ then checks the length. Only the
// alert's button leaves the screen, so a short number keeps the person on the form with the text
// intact.
class PhoneFormScreen : public ViewController, public TextFieldDelegate, public AlertViewDelegate {
public:
    std::string className() const override { return "PhoneFormScreen"; }
    void viewDidLoad() override {
        setTitle("绑定手机");
        view()->setBackgroundColor(Color::rgb(240, 240, 240));
        field_ = std::make_shared<TextField>(Rect(15, 80, 290, 40));
        field_->setPlaceholder("请输入手机号");
        field_->setKeyboardType(KeyboardType::NumberPad);
        field_->setBackgroundColor(Color::whiteColor());
        field_->setDelegate(this);
        view()->addSubview(field_);
        auto submit = std::make_shared<Button>(Rect(15, 140, 290, 44));
        submit->setTitle("提交", ControlState::Normal);
        submit->setBackgroundColor(kBlue);
        // The handler captures a plain this, so the button must not fire once the screen is gone.
        submit->addTarget(this, [this](Control&) { submit_(); }, ControlEvents::TouchUpInside);
        view()->addSubview(submit);
    }
    // At most eleven digits.
    bool shouldChangeCharactersInRange(TextField& f, TextRange range, const std::string& s) override {
        // The limit applies to the text as it would become, not to what is typed: with eleven
        // digits in place, replacing one by another passes, while adding a twelfth is refused. A
        // deletion passes too, since an empty string holds no character outside the digits. No
        // result from the replacement also refuses the edit.
        auto next = TextField::stringByReplacingCharacters(f.text(), range, s);
        return next && Text::utf16Length(*next) <= 11 && s.find_first_not_of("0123456789") == std::string::npos;
    }
    void clickedButtonAtIndex(AlertView&, int index) override {
        // Index 0 is the alert's one button. The controller is checked because the alert can
        // answer after the screen has left its stack.
        if (index == 0 && navigationController()) navigationController()->popViewControllerAnimated(true);
    }

private:
    void submit_() {
        view()->endEditing(true);
        // size() counts bytes, which equals the digit count here because the delegate lets only
        // ASCII digits be typed.
        if (field_->text().size() != 11) {
            Toast::makeToast(*view(), "请输入正确的手机号", 2, ToastPosition::Center);
            return;
        }
        // Created without a delegate, which is set below before the alert shows. shared_from_this
        // needs the screen to be owned by a shared_ptr, as it is when the list pushes it.
        auto alert = AlertView::create("提示", "验证码已发送至" + field_->text(), nullptr, "确定");
        // The alert may outlive the screen: it holds the screen weakly.
        alert->setDelegate(std::weak_ptr<AlertViewDelegate>(
            std::dynamic_pointer_cast<AlertViewDelegate>(shared_from_this())));
        alert->show();
    }
    // Empty until viewDidLoad runs; kept as a member because submit_ reads the text later.
    std::shared_ptr<TextField> field_;
};

class ListScreen : public ViewController {
public:
    std::string className() const override { return "ListScreen"; }
    void viewDidLoad() override {
        setTitle("我的");
        auto open = std::make_shared<Button>(Rect(0, 300, 320, 44));
        open->setTitle("绑定手机号", ControlState::Normal);
        open->setTitleColor(Color::black(), ControlState::Normal);
        open->addTarget(this, [this](Control&) {
            // Each tap builds a new form, so an earlier number is never carried over.
            navigationController()->pushViewController(std::make_shared<PhoneFormScreen>(), true);
        }, ControlEvents::TouchUpInside);
        view()->addSubview(open);
    }
};

class ScreenExampleTest : public UiTest {};

}  // namespace

TEST_F(ScreenExampleTest, APersonFillsInTheFormAndIsSentBackToTheList) {
    auto nav = NavigationController::initWithRootViewController(std::make_shared<ListScreen>());
    nav->navigationBar().setBarTintColor(kBlue);
    setRootViewController(window(), nav);
    drain();

    ASSERT_TRUE(tap(*findByText(window(), "绑定手机号")));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"ListScreen", "PhoneFormScreen"}));
    EXPECT_EQ(navigationStackTitles(window()).back(), "绑定手机");

    // Looked up by placeholder while still empty, then the pointer is reused for the second entry.
    // The cast gives null for a missing view as well as for another type.
    auto* field = dynamic_cast<TextField*>(findByText(window(), "请输入手机号"));
    ASSERT_NE(field, nullptr);
    // Seven digits remain, which shows the characters are offered one by one: offered whole, the
    // string would be refused for its letter.
    ASSERT_TRUE(type(*field, "138a0013"));  // the letter is refused
    EXPECT_EQ(field->text(), "1380013");
    ASSERT_TRUE(tap(*findByText(window(), "提交")));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(visibleToastTexts(), (std::vector<std::string>{"请输入正确的手机号"}));
    EXPECT_EQ(visibleDialog(), nullptr);

    // The seven digits 1380013 take 8000 to reach eleven; 1234 is then refused.
    ASSERT_TRUE(type(*field, "80001234"));  // stops at eleven digits
    EXPECT_EQ(field->text(), "13800138000");
    ASSERT_TRUE(tap(*findByText(window(), "提交")));
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogMessage(), "验证码已发送至13800138000");
    // This pops the form, so field must not be used from here on.
    ASSERT_TRUE(tapDialogButton("确定"));
    EXPECT_EQ(visibleDialog(), nullptr);
    EXPECT_EQ(navigationStackClassNames(window()), (std::vector<std::string>{"ListScreen"}));

    advance(2.5);  // the toast's two seconds and its fade
    EXPECT_TRUE(visibleToastTexts().empty());
    // toastTexts still lists the message after it has left the screen, unlike visibleToastTexts.
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"请输入正确的手机号"}));

    auto path = (home() / "list.png").string();
    ASSERT_TRUE(screenshot(window(), path));
    auto shot = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    Rect bar = nav->navigationBar().convertRect_toView(nav->navigationBar().bounds(), nullptr);
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(bar.maxX() - 4, bar.midY()), kBlue)) << "the bar in its tint";
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(160, 250), Color::whiteColor())) << "the list, no toast left over";
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(5, 322), Color::whiteColor())) << "the row button's clear background";
}
