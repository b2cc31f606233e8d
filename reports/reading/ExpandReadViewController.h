#pragma once
// The reading screen of a typed-in report. The opener sets HYBH (the account's member number), TJPH
// (the report number) and reportInfo (the stored report); its back button returns to the root of
// the stack unless popLastVC is set.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "app/QRBCustomNavigationViewController.h"
#include "reports/archive/PersonPhysicalReportInfo.h"

class ExpandReadViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "报告解读";
    ExpandReadViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "ExpandReadViewController"; }
    void viewDidLoad() override;
    // Back to the root of the stack, or one screen when popLastVC is set.
    void leftBarButtonClick(pf::Button& button) override;

    const std::string& HYBH() const { return HYBH_; }
    void setHYBH(std::string v) { HYBH_ = std::move(v); }
    const std::string& TJPH() const { return TJPH_; }
    void setTJPH(std::string v) { TJPH_ = std::move(v); }
    const std::shared_ptr<PersonPhysicalReportInfo>& reportInfo() const { return reportInfo_; }
    void setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { reportInfo_ = std::move(v); }
    bool popLastVC() const { return popLastVC_; }
    void setPopLastVC(bool v) { popLastVC_ = v; }

private:
    std::string HYBH_;
    std::string TJPH_;
    std::shared_ptr<PersonPhysicalReportInfo> reportInfo_;
    bool popLastVC_ = false;
};
