#pragma once
// The server searches of the disease and medicine encyclopedias, opened by the keyboard's
// search key in their browsers with the keyword as typed, which titles the screen.
//
// Stand-ins until the server search is built: the keyword as the title and the notice that
// the feature is not built yet.
#include <string>

#include "screens/BasesViewController.h"

class BaiKeSearchStandIn : public BasesViewController {
public:
    const std::string& gjz() const { return gjz_; }
    void setGjz(std::string gjz) { gjz_ = std::move(gjz); }

protected:
    BaiKeSearchStandIn() : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

private:
    void buildViews() override;
    std::string gjz_;
};

class JBBKSearchViewController : public BaiKeSearchStandIn {
public:
    std::string className() const override { return "JBBKSearchViewController"; }
};

class YPBKSearchViewController : public BaiKeSearchStandIn {
public:
    std::string className() const override { return "YPBKSearchViewController"; }
};
