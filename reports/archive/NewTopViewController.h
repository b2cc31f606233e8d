#pragma once
// The report home, root of tab 首页: the member cover, readings and reports of the selected member.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty list and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "app/QRBCustomNavigationViewController.h"

class NewTopViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "首页";
    NewTopViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "NewTopViewController"; }
    void viewDidLoad() override;
    // Shows the shell's custom tab bar again after the base hid it.
    void viewWillAppear(bool animated) override;

};
