#pragma once
// The list of doctors for a report: the opener sets the list kind BHType (6: the doctors of
// a report's department), reportDetailArray (department name, doctor name) and the report's
// hospital number YYBH, then pushes it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/QRBCustomNavigationViewController.h"

class ExpertAListVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "推荐医生";
    ExpertAListVC() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "ExpertAListVC"; }
    void viewDidLoad() override;

    std::int64_t BHType() const { return BHType_; }
    void setBHType(std::int64_t v) { BHType_ = v; }
    const std::vector<std::string>& reportDetailArray() const { return reportDetailArray_; }
    void setReportDetailArray(std::vector<std::string> v) { reportDetailArray_ = std::move(v); }
    const std::string& YYBH() const { return YYBH_; }
    void setYYBH(std::string v) { YYBH_ = std::move(v); }

private:
    std::int64_t BHType_ = 0;
    std::vector<std::string> reportDetailArray_;
    std::string YYBH_;
};
