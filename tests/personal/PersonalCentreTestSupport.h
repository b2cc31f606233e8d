#pragma once
// 我的's fixture: the personal centre shown as the root of a stack, the shell's tab bars and
// 我的 dot as the centre speaks to them, the pushes it makes and a member signed in.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "personal/PersonalCenterVC.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "screens/ShellTabBars.h"
#include "tests/support/ScreenTest.h"

namespace personaltest {

using namespace pf::test;

// Records whether each push was animated.
struct PushRecorder : pf::NavigationControllerDelegate {
    std::vector<std::pair<std::string, bool>> shown;
    void willShowViewController(pf::NavigationController&, pf::ViewController& vc, bool animated) override {
        shown.emplace_back(vc.className(), animated);
    }
};

// The shell as far as 我的 speaks to it: its tab bars and the dot of its 我的 button.
struct Shell : pf::ApplicationDelegate, ShellTabBars {
    std::shared_ptr<pf::View> customBar = std::make_shared<pf::View>();
    std::vector<std::pair<int, bool>> dots;
    std::function<void()> onDot;
    pf::View* shellCustomTabBar() const override { return customBar.get(); }
    void shellShowTabDot(int tag, bool shown) override {
        dots.emplace_back(tag, shown);
        if (onDot) onDot();
    }
};

class PersonalCentreTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        pf::Application::shared().setDelegate(&shell);
    }
    void TearDown() override {
        pf::Application::shared().setDelegate(nullptr);
        ScreenTest::TearDown();
    }
    std::shared_ptr<PersonalCenterVC> open() {
        auto centre = std::make_shared<PersonalCenterVC>();
        showAsRoot(centre);
        nav->setDelegate(&pushes);
        pushes.shown.clear();
        return centre;
    }
    pf::View& entry(PersonalCenterVC& centre, int tag) { return *centre.itemViewArray().at(std::size_t(tag - 867)); }
    // The member scrolls the entry into view and taps it.
    bool tapEntry(PersonalCenterVC& centre, int tag) {
        centre.scrollView()->scrollRectToVisible(entry(centre, tag).frame(), false);
        const bool ok = tap(entry(centre, tag));
        drain();
        return ok;
    }
    bool feedbackDotShown(PersonalCenterVC& centre) { return !entry(centre, 876).viewWithTag(532)->isHidden(); }
    void signIn(const std::string& photo = "") {
        signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"XM", pf::Value("林晓")}, {"ZPURL", pf::Value(photo)}});
    }
    // Another screen comes and goes: 我的 appears again.
    void comeBack() {
        nav->pushViewController(std::make_shared<pf::ViewController>(), false);
        drain();
        ASSERT_TRUE(goBack(window()));
    }
    Shell shell;
    PushRecorder pushes;
};

}  // namespace personaltest
