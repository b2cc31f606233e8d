#pragma once
// Screens the community centre opens that are not built yet: each shows its title and a
// line saying the feature is not built yet, and keeps what its opener handed it.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

// A member's full list of topics ("1") or replies ("0").
class QDAllTopicsOrReplyViewController : public QRBCustomNavigationViewController {
public:
    QDAllTopicsOrReplyViewController() : QRBCustomNavigationViewController(ScreenBar{.title = "全部话题"}) {}
    std::string className() const override { return "QDAllTopicsOrReplyViewController"; }
    void buildViews() override;
    std::string userIDString, allType;
};

// The members one follows (isFocus) or one's fans.
class QDFocusOrFansViewController : public QRBCustomNavigationViewController {
public:
    QDFocusOrFansViewController() : QRBCustomNavigationViewController(ScreenBar{.title = "关注"}) {}
    std::string className() const override { return "QDFocusOrFansViewController"; }
    void buildViews() override;
    std::string userIDString;
    bool isFocus = false;
};
