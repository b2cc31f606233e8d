#pragma once
// The news category subscription screen (我的订阅), opened from the news tab's plus button
// for a signed-in member.
//
// Stand-in until the subscription screen is built: the right class and title, an empty
// page and a line saying the feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class NewsCateViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "我的订阅";
    NewsCateViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "NewsCateViewController"; }
    void buildViews() override;
};
