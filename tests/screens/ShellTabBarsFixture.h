#pragma once
// An application delegate with the shell's two tab bars, for tests of screens that hide
// or show them: a custom tab bar view laid over a tab controller whose own bar is hidden.
#include <memory>

#include "screens/ShellTabBars.h"
#include "platform/ui/Application.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"

class FakeShell : public pf::ApplicationDelegate, public ShellTabBars {
public:
    FakeShell() {
        customBar->setHidden(false);
        pf::Application::shared().setDelegate(this);
    }
    ~FakeShell() override {
        if (pf::Application::shared().delegate() == this) pf::Application::shared().setDelegate(nullptr);
    }
    pf::View* shellCustomTabBar() const override { return customBar.get(); }
    pf::TabBarController* shellTabBarController() const override { return tabs.get(); }

    std::shared_ptr<pf::View> customBar = std::make_shared<pf::View>(pf::Rect(0, 519, 320, 49));
    std::shared_ptr<pf::TabBarController> tabs = std::make_shared<pf::TabBarController>();
};
