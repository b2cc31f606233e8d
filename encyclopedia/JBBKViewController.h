#pragma once
// The disease encyclopedia: its categories, an A-Z index of every disease and a search.
//
// Stand-in until its subsystem is built: the right title, an empty page and a line saying
// the feature is not built yet.
#include "screens/QRBCustomNavigationViewController.h"

class JBBKViewController : public QRBCustomNavigationViewController {
public:
    JBBKViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "疾病百科", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "JBBKViewController"; }
    void buildViews() override;
};
