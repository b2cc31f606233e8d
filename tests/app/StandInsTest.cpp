// Stand-in screens of subsystems that are not built yet: each opens with its title and
// the not-built-yet line, and keeps what its opener handed it.
#include <gtest/gtest.h>

#include <functional>

#include "screens/StandInPage.h"
#include "personal/MyFeedbackViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ScreenDriver.h"

using namespace pf::test;

namespace {

class StandInsTest : public UiTest {
protected:
    // Pushes the screen over a plain root, as an opener would.
    void open(std::shared_ptr<pf::ViewController> screen) {
        auto root = std::make_shared<pf::ViewController>();
        nav = pf::NavigationController::initWithRootViewController(root);
        // The stacks of the custom-bar screens keep their own bar hidden.
        nav->setNavigationBarHidden(dynamic_cast<QRBCustomNavigationViewController*>(screen.get()) != nullptr);
        setRootViewController(window(), nav);
        drain();
        nav->pushViewController(std::move(screen), true);
        drain();
    }
    std::shared_ptr<pf::NavigationController> nav;
};

struct Case {
    const char* className;
    const char* title;
    // Makes the screen and sets what its opener sets; the check reads it back.
    std::function<std::shared_ptr<pf::ViewController>()> make;
    std::function<bool(pf::ViewController&)> keeps;
};

template <class Screen>
Screen& as(pf::ViewController& vc) {
    return dynamic_cast<Screen&>(vc);
}

TEST_F(StandInsTest, EachOpensWithItsTitleTheNoticeAndWhatItWasHanded) {
    const Case cases[] = {
        {"MyFeedbackViewController", "建议反馈", [] { return std::make_shared<MyFeedbackViewController>(); }, {}},
    };
    for (const auto& c : cases) {
        open(c.make());
        auto* front = visibleController(window());
        ASSERT_NE(front, nullptr) << c.className;
        EXPECT_EQ(front->className(), c.className);
        EXPECT_EQ(navigationStackTitles(window()).back(), c.title) << c.className;
        EXPECT_NE(findByText(window(), c.title), nullptr) << c.className << ": title not shown";
        EXPECT_NE(findByText(window(), StandInPage::kNotice), nullptr) << c.className << ": no notice";
        if (c.keeps) {
            EXPECT_TRUE(c.keeps(*front)) << c.className;
        }
    }
}

}  // namespace
