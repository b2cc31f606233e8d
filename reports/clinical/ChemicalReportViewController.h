#pragma once
// The lab-sheet detail. The opener sets HYBH (the account), YYBH (the hospital), JYDH (the lab sheet's number) and CXMM (its query password) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class ChemicalReportViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "检验单";
    ChemicalReportViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "ChemicalReportViewController"; }
    void viewDidLoad() override;

    const std::string& HYBH() const { return HYBH_; }
    void setHYBH(std::string v) { HYBH_ = std::move(v); }
    const std::string& YYBH() const { return YYBH_; }
    void setYYBH(std::string v) { YYBH_ = std::move(v); }
    const std::string& JYDH() const { return JYDH_; }
    void setJYDH(std::string v) { JYDH_ = std::move(v); }
    const std::string& CXMM() const { return CXMM_; }
    void setCXMM(std::string v) { CXMM_ = std::move(v); }

private:
    std::string HYBH_;
    std::string YYBH_;
    std::string JYDH_;
    std::string CXMM_;
};
