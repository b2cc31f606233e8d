#pragma once
// The nutrition encyclopedia.
//
// Stand-in until its subsystem is built: the right title, an empty page and a line saying
// the feature is not built yet.
#include "screens/QRBCustomNavigationViewController.h"

class FoodViewController : public QRBCustomNavigationViewController {
public:
    FoodViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "营养百科", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "FoodViewController"; }
    void buildViews() override;
};
