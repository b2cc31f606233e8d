#pragma once
// The finance screen ("我的财务"): the signed-in member's 衡豆 account, its adverts and the
// entries to recharge, invitation and promotion codes and the transaction record.
//
// Stand-in until the wallet is built: the right title, an empty page and a line saying the
// feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class MyFinancialVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "我的财务";
    MyFinancialVC() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "MyFinancialVC"; }
    void buildViews() override;
};
