// Where the account screens put what they show: below their bar, in the base screen's
// content view, and nowhere else; the gesture lock, which has no bar, over the whole view.
// Each screen is also rendered into the gallery ("account-layout-<screen>").
#include <functional>

#include "account/BindingPhoneViewController.h"
#include "account/GetbackPasswordViewController.h"
#include "account/LoginIphoneVC.h"
#include "account/LoginViewController.h"
#include "account/MobileNoViewController.h"
#include "account/ModifyPasswordViewController.h"
#include "account/NoMes2ViewController.h"
#include "account/NoMessageViewController.h"
#include "account/PersonalInformation.h"
#include "account/ReSetPwdViewController.h"
#include "account/Register2ViewController.h"
#include "account/RegisterViewController.h"
#include "account/RegisteredViewController.h"
#include "account/SudokuLockViewController.h"
#include "account/UserLoginViewController.h"
#include "platform/core/UserDefaults.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/Theme.h"
#include "tests/account/AccountScreenTest.h"

using namespace pf::test;

namespace {

// Pushes account screens one by one onto a navigation stack and checks where their views ended up:
// the content view has to start right under the bar, and nothing but that view and the bar may sit
// directly in the screen's own view. SetUp stores a mobile number and a signed-in member before a
// screen is built. Both tests share strayViews, which lists the views found outside the permitted
// places. The gesture lock is presented over the stack instead of pushed, and its content view
// must equal the full bounds.
class AccountContentViewTest : public accounttest::AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        auto& d = pf::UserDefaults::standard();
        d.setObject("13900001111", "APP_Mobile_Number");
        signInAs(pf::Dict{{"HYBH", "HY1"}, {"XM", "张伟"}, {"XB", "男"}, {"SJHM", "13900001111"},
                          {"CSRQ", "1981-04-12 00:00:00"}, {"ZPURL", ""}});
    }

    // The views of the screen's own view that the screen, not the base, put there.
    static std::vector<std::string> strayViews(BaseScreen& screen) {
        // Collects descriptions instead of a count, so a failed comparison with the empty vector
        // prints the class and y position of each misplaced view.
        std::vector<std::string> stray;
        const auto* custom = dynamic_cast<QRBCustomNavigationViewController*>(&screen);
        for (const auto& v : screen.view()->subviews()) {
            // The bar is exempt only if the cast succeeded; for a screen of another kind custom is
            // null and the content view is the sole exemption.
            if (v == screen.contentView() || (custom && v == custom->navigationView())) continue;
            stray.push_back(v->className() + " at y " + std::to_string(v->frame().y()));
        }
        return stray;
    }
};

}  // namespace

TEST_F(AccountContentViewTest, EveryScreenLaysItsViewsOutBelowItsBar) {
    const struct {
        const char* name;
        // A factory, not a ready screen: each one is built inside the loop, after SetUp has stored
        // the account, and not all at once with the table.
        std::function<std::shared_ptr<BaseScreen>()> make;
    } screens[] = {
        {"register-code", [] { return std::make_shared<RegisterViewController>(); }},
        {"report-query-registration", [] { return std::make_shared<Register2ViewController>(); }},
        {"reset-password", [] { return std::make_shared<ReSetPwdViewController>(); }},
        {"mobile-number", [] { return std::make_shared<MobileNoViewController>(); }},
        {"no-message", [] { return std::make_shared<NoMessageViewController>(); }},
        {"no-message-reset", [] { return std::make_shared<NoMes2ViewController>(); }},
        {"password-sign-in", [] { return std::make_shared<LoginViewController>(); }},
        {"change-number", [] { return std::make_shared<LoginIphoneVC>(); }},
        {"register", [] { return std::make_shared<RegisteredViewController>(); }},
        {"binding-phone", [] { return std::make_shared<BindingPhoneViewController>(); }},
        {"getback-password", [] { return std::make_shared<GetbackPasswordViewController>(); }},
        {"modify-password", [] { return std::make_shared<ModifyPasswordViewController>(); }},
        {"sign-in", [] { return std::make_shared<UserLoginViewController>(); }},
        {"personal-information", [] { return std::make_shared<PersonalInformation>(); }},
    };
    for (const auto& c : screens) {
        SCOPED_TRACE(c.name);
        auto screen = c.make();
        push(screen);
        // Runs after the animated push and before the picture and the frame checks, so that they
        // see the screen once pending work is done.
        drain();
        shoot(std::string("account-layout-") + c.name);
        // ASSERT, because the lines below dereference the content view; a failure here ends the
        // test, so later screens in the table are not visited.
        ASSERT_TRUE(screen->contentView());
        EXPECT_EQ(screen->contentView()->frame().y(), theme::kTopBarHeight);
        EXPECT_EQ(strayViews(*screen), std::vector<std::string>{});
        // An empty content view would pass both checks above, so the screen must also have put
        // something in it.
        EXPECT_FALSE(screen->contentView()->subviews().empty());
    }
}

TEST_F(AccountContentViewTest, TheGestureLockHasNoBarAndTakesTheWholeView) {
    showAsRoot(std::make_shared<accounttest::OpenerScreen>());
    // The lock needs a navigation controller to be presented over; showAsRoot above supplies it as
    // nav.
    auto lock = SudokuLockViewController::presentOver(*nav, SudokuLockViewController::kCreate);
    ASSERT_TRUE(lock);
    drain();
    shoot("account-layout-gesture-lock");
    ASSERT_TRUE(lock->contentView());
    EXPECT_EQ(lock->contentView()->frame(), lock->view()->bounds());
    EXPECT_EQ(strayViews(*lock), std::vector<std::string>{});
    // Nothing of a bar: no title, no back arrow.
    EXPECT_EQ(lock->title(), std::nullopt);
    EXPECT_EQ(lock->backButton(), nullptr);
}
