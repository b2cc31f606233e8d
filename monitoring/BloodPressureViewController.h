#pragma once
// The blood-pressure page of one family member. The opener sets info (the member), CYBH (its number)
// and GXBH (its relation number, "0" when the record has none) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "app/QRBCustomNavigationViewController.h"
#include "family/PersonInfo.h"

class BloodPressureViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "血压";
    BloodPressureViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "BloodPressureViewController"; }
    void viewDidLoad() override;

    const std::shared_ptr<PersonInfo>& info() const { return info_; }
    void setInfo(std::shared_ptr<PersonInfo> v) { info_ = std::move(v); }
    const std::string& CYBH() const { return CYBH_; }
    void setCYBH(std::string v) { CYBH_ = std::move(v); }
    const std::string& GXBH() const { return GXBH_; }
    void setGXBH(std::string v) { GXBH_ = std::move(v); }

private:
    std::shared_ptr<PersonInfo> info_;
    std::string CYBH_;
    std::string GXBH_;
};
