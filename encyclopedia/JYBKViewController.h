#pragma once
// The gene encyclopedia: gene diseases by category and popular-science articles.
//
// Stand-in until its subsystem is built: the right title, an empty page and a line saying
// the feature is not built yet.
#include "screens/QRBCustomNavigationViewController.h"

class JYBKViewController : public QRBCustomNavigationViewController {
public:
    JYBKViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "基因百科", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "JYBKViewController"; }
    void buildViews() override;
};
