#pragma once
// The whole application on the demo operator's services, driven as a person drives it:
// launched, signed in through the form, tabs opened through the tab bar, screens read by
// what they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/AppDelegate.h"
#include "personal/shop/GoodsDetailVC.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/ShopWebKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "screens/IntroduceView.h"
#include "tests/support/AppTest.h"
#include "tests/support/Gallery.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"
#include "tools/DemoOperatorService.h"
#include "tools/OperatorReplies.h"

namespace pf::test {

class WholeAppTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        demo_ = std::make_unique<DemoOperatorService>();
        demo_->configure();
        kit_ = pf::InProcessShopWebKit::installed();
        auto& d = pf::UserDefaults::standard();
        d.setObject(pf::Value("37"), "Local_Verson_Code");  // past the guide
        for (const char* hint : {IntroduceView::kReportListKey, IntroduceView::kNewsListKey}) d.setBool(true, hint);
    }
    void TearDown() override {
        pf::Application::shared().setDelegate(nullptr);
        delegate_.reset();
        AppTest::TearDown();
    }

    void launch() {
        pf::Application::resetForTesting();
        delegate_ = std::make_unique<AppDelegate>();
        pf::Application::shared().setDelegate(delegate_.get());
        pf::Application::shared().launch({});
        drain();
    }
    pf::Window& win() { return *delegate_->window(); }
    template <class T>
    T& root(int tab) {
        auto* nav = dynamic_cast<pf::NavigationController*>(delegate_->tabBarController()->viewControllers()[std::size_t(tab)].get());
        return dynamic_cast<T&>(*nav->viewControllers().front());
    }
    pf::NavigationController& stack(int tab) {
        return dynamic_cast<pf::NavigationController&>(*delegate_->tabBarController()->viewControllers()[std::size_t(tab)]);
    }
    // A finger on the tab bar's button (from 商城, which covers the tab bar, by its 首页 first).
    void openTab(int tab) {
        if (delegate_->customTabBar()->isHidden()) {
            tap(*root<GoodsDetailVC>(2).rightBarButton());
            drain();
            ASSERT_FALSE(delegate_->customTabBar()->isHidden()) << describe(win());
        }
        auto* button = delegate_->customTabBar()->viewWithTag(100 + tab);
        ASSERT_TRUE(button && tap(*button)) << tab << describe(win());
        drain();
    }
    bool tapShown(const std::string& text) {
        win().layoutIfNeeded();
        // The front-most view showing the text that a finger reaches (its label, say, whose
        // button takes the touch).
        pf::View* v = frontMostShowing(win(), text, true);
        if (!v) return false;
        tap(*v);
        drain();
        return true;
    }
    pf::TextField* field(const std::string& placeholder) {
        return static_cast<pf::TextField*>(findView(win(), [&](const pf::View& v) {
            auto* f = dynamic_cast<const pf::TextField*>(&v);
            return f && f->placeholder() == placeholder;
        }, true));
    }
    // What the window shows now: the texts of every view that is not hidden.
    std::set<std::string> shownTexts() {
        win().layoutIfNeeded();
        std::set<std::string> texts;
        for (pf::View* v : findViews(win(), [](const pf::View&) { return true; }, true))
            for (std::string& t : v->displayedTexts())
                if (!t.empty()) texts.insert(std::move(t));
        return texts;
    }
    // The news tab's first page has come or failed: its list shows what it will show (a
    // failed page shows the articles kept on the device, which anybody is shown).
    bool newsSettled() { return !shows("正在努力加载"); }
    // Shown once the loads under way have come (bounded wait).
    bool showsSoon(const std::string& part) {
        return waitFor([&] {
            drain();
            return shows(part);
        });
    }
    // Launched, signed in through the form, and on 我的 with his name.
    void signedInOnMine() {
        launch();
        signInThroughTheForm(operator_replies::kMobile, operator_replies::kPassword);
        openTab(4);
        ASSERT_TRUE(showsSoon("张伟"));
    }
    bool shows(const std::string& part) {
        for (const auto& t : shownTexts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // Each tab in turn, as a person taps through the tab bar, each left to load (until
    // ready() says so); what every tab showed.
    std::set<std::string> everyTab(const std::function<bool(int)>& ready, const std::string& shots = "") {
        std::set<std::string> all;
        for (int tab = 0; tab < 5; ++tab) {
            openTab(tab);
            EXPECT_TRUE(waitFor([&] {
                drain();
                return ready(tab);
            }, 15)) << "tab " << tab;
            const auto texts = shownTexts();
            all.insert(texts.begin(), texts.end());
            if (!shots.empty()) screenshot(win(), galleryPath(shots + std::to_string(tab)));
        }
        return all;
    }
    void signInThroughTheForm(const std::string& mobile, const std::string& password) {
        openTab(0);
        ASSERT_TRUE(tapShown("登录 / 注册"));
        auto* number = field("请输入手机号码");
        ASSERT_TRUE(number);
        ASSERT_TRUE(tap(*number));
        deleteBackward(*number, 0, true);
        ASSERT_TRUE(type(*number, mobile));
        auto* secret = field("请输入密码");
        ASSERT_TRUE(secret);
        ASSERT_TRUE(tap(*secret));
        ASSERT_TRUE(type(*secret, password));
        tapShown("完成");  // the keyboard's bar
        auto* signIn = findView(win(), [](const pf::View& v) {
            const auto texts = v.displayedTexts();
            return dynamic_cast<const pf::Button*>(&v) && std::find(texts.begin(), texts.end(), "登录") != texts.end();
        }, true);
        ASSERT_TRUE(signIn);
        tap(*signIn);
        drain();
        ASSERT_TRUE(waitFor([&] {
            drain();
            // Signed in, back on 首页, and the sign-in's busy cover gone from the tab bar (it
            // goes after a while when nothing removes it).
            advance(0.5);
            return pf::UserDefaults::standard().stringForKey("SQL__LOCAL_HYBH").has_value() &&
                   stack(0).viewControllers().size() == 1 && frontMostShowing(win(), "我的", true);
        }));
        drain();
    }

    std::unique_ptr<DemoOperatorService> demo_;
    std::shared_ptr<pf::InProcessShopWebKit> kit_;
    std::unique_ptr<AppDelegate> delegate_;
};

}  // namespace pf::test
