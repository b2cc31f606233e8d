#pragma once
// The diet home "个人饮食": three pages side by side; the opener may set contentOffsetX (the
// page to open on, in points; 0 is the first page) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <cstdint>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class HomeViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "个人饮食";
    HomeViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "HomeViewController"; }
    void viewDidLoad() override;

    std::int64_t contentOffsetX() const { return contentOffsetX_; }
    void setContentOffsetX(std::int64_t v) { contentOffsetX_ = v; }

private:
    std::int64_t contentOffsetX_ = 0;
};
