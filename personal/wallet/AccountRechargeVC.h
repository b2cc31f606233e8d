#pragma once
// The 衡豆 recharge screen ("充值"): pushed when a booking is refused for a balance that is
// too low. It needs no input.
//
// Stand-in until its subsystem is built: the right title, an empty page and a line saying
// the feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class AccountRechargeVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "充值";
    AccountRechargeVC() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "AccountRechargeVC"; }
    void buildViews() override;
};
