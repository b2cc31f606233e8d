#pragma once
// The photographed report. Made with initWithReport (the stored report); the opener sets type (the row's kind text) before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "reports/archive/PersonPhysicalReportInfo.h"

class VKNImgReportViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "图片报告";
    VKNImgReportViewController() { setTitle(std::string(kTitle)); }
    // Keeps the report (nothing: a new report).
    static std::shared_ptr<VKNImgReportViewController> initWithReport(std::shared_ptr<PersonPhysicalReportInfo> report) {
        auto screen = std::make_shared<VKNImgReportViewController>();
        screen->reportInfo_ = std::move(report);
        return screen;
    }
    std::string className() const override { return "VKNImgReportViewController"; }
    void viewDidLoad() override;

    const std::shared_ptr<PersonPhysicalReportInfo>& reportInfo() const { return reportInfo_; }
    void setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { reportInfo_ = std::move(v); }
    const std::string& type() const { return type_; }
    void setType(std::string v) { type_ = std::move(v); }

private:
    std::shared_ptr<PersonPhysicalReportInfo> reportInfo_;
    std::string type_;
};
