#pragma once
// The medicine encyclopedia: its categories, an A-Z index of every medicine and a search.
//
// Stand-in until its subsystem is built: the right title, an empty page and a line saying
// the feature is not built yet.
#include "screens/QRBCustomNavigationViewController.h"

class YPBKViewController : public QRBCustomNavigationViewController {
public:
    YPBKViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "药品百科", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "YPBKViewController"; }
    void buildViews() override;
};
