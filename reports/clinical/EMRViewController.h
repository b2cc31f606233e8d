#pragma once
// The medical-record detail. The opener sets HYBH, YYBH, CXMM, CXZH (the record's number) and qin (the partner system's address, or empty) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class EMRViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "电子病历";
    EMRViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "EMRViewController"; }
    void viewDidLoad() override;

    const std::string& HYBH() const { return HYBH_; }
    void setHYBH(std::string v) { HYBH_ = std::move(v); }
    const std::string& YYBH() const { return YYBH_; }
    void setYYBH(std::string v) { YYBH_ = std::move(v); }
    const std::string& CXMM() const { return CXMM_; }
    void setCXMM(std::string v) { CXMM_ = std::move(v); }
    const std::string& CXZH() const { return CXZH_; }
    void setCXZH(std::string v) { CXZH_ = std::move(v); }
    const std::string& qin() const { return qin_; }
    void setQin(std::string v) { qin_ = std::move(v); }

private:
    std::string HYBH_;
    std::string YYBH_;
    std::string CXMM_;
    std::string CXZH_;
    std::string qin_;
};
