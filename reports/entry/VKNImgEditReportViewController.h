#pragma once
// The photo report editor (拍报告). Made with initWithReport (nothing for a new report); for a new report the opener then sets oldReportInfo, a blank report with the member and the exam date.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "reports/archive/PersonPhysicalReportInfo.h"

class VKNImgEditReportViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "添加报告";
    VKNImgEditReportViewController() { setTitle(std::string(kTitle)); }
    // Keeps the report (nothing: a new report).
    static std::shared_ptr<VKNImgEditReportViewController> initWithReport(std::shared_ptr<PersonPhysicalReportInfo> report) {
        auto screen = std::make_shared<VKNImgEditReportViewController>();
        screen->oldReportInfo_ = std::move(report);
        return screen;
    }
    std::string className() const override { return "VKNImgEditReportViewController"; }
    void viewDidLoad() override;

    const std::shared_ptr<PersonPhysicalReportInfo>& oldReportInfo() const { return oldReportInfo_; }
    void setOldReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { oldReportInfo_ = std::move(v); }

private:
    std::shared_ptr<PersonPhysicalReportInfo> oldReportInfo_;
};
