#pragma once
// The application delegate the runner starts until the application shell exists: one
// window with a navigation stack whose first screen shows the application's name and a
// button that greets the member with an alert.
#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

namespace pf {
class Window;
}

class PlaceholderHomeViewController : public pf::ViewController {
public:
    std::string className() const override { return "PlaceholderHomeViewController"; }
    void viewDidLoad() override;
};

class PlaceholderAppDelegate : public pf::ApplicationDelegate {
public:
    ~PlaceholderAppDelegate() override;
    bool didFinishLaunching(pf::Application& app, const pf::Dict& launchOptions) override;
    pf::Window* window() const { return window_.get(); }

private:
    std::shared_ptr<pf::Window> window_;
};
