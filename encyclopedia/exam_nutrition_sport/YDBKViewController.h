#pragma once
// The sport encyclopedia.
//
// Stand-in until its subsystem is built: the right title, an empty page and a line saying
// the feature is not built yet.
#include "screens/QRBCustomNavigationViewController.h"

class YDBKViewController : public QRBCustomNavigationViewController {
public:
    YDBKViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "运动百科", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "YDBKViewController"; }
    void buildViews() override;
};
