#pragma once
// The promotion-code page: the member enters an experience or invitation code.
//
// Stand-in until its subsystem is built: the right title, an empty page and a line saying
// the feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class InputCodeViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "输入邀请码";
    InputCodeViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "InputCodeViewController"; }
    void buildViews() override;
};
