#pragma once
// The archive picker for report comparison. The opener sets the report kind BGLX ("(null)" selects
// the hospital exam reports) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "app/QRBCustomNavigationViewController.h"

class BGCollectionViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "档案选择";
    BGCollectionViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "BGCollectionViewController"; }
    void viewDidLoad() override;

    const std::string& BGLX() const { return BGLX_; }
    void setBGLX(std::string v) { BGLX_ = std::move(v); }

private:
    std::string BGLX_;
};
