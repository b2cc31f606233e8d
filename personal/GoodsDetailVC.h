#pragma once
// The shop tab root (tab 商城): the shop pages in a web view.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty list and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class GoodsDetailVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "商城";
    GoodsDetailVC() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "GoodsDetailVC"; }
    void viewDidLoad() override;
    // Shows the shell's custom tab bar again after the base hid it.
    void viewWillAppear(bool animated) override;

};
