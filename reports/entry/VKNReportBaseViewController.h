#pragma once
// The base of the reading screens of typed-in (fixed-item) and photographed reports: the
// report shown, its information header (made here, placed by the screen), the title (the
// kind the opener passes), and "编辑" (not on the two demo reports), which opens the
// editor of the report's type with this screen as its delegate, so that the screen shows
// the saved report when the member comes back to it; a photographed report's editor also
// hands it the answers of its picture uploads.
#include <memory>
#include <string>

#include "doors/ArchiveDoors.h"
#include "reports/entry/VKNEditReportBaseViewController.h"
#include "reports/entry/VKNNaviBaseViewController.h"

class VKNInfoHeaderView;

class VKNReportBaseViewController : public VKNNaviBaseViewController, public VKNEditReportBaseDelegate {
public:
    explicit VKNReportBaseViewController(std::shared_ptr<PersonPhysicalReportInfo> report);
    std::string className() const override { return "VKNReportBaseViewController"; }

    const std::shared_ptr<PersonPhysicalReportInfo>& reportInfo() const { return reportInfo_; }
    // Replaces the report and makes a new header for it; screens place it and refresh.
    virtual void setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> report);
    const std::shared_ptr<VKNInfoHeaderView>& headerView() const { return headerView_; }
    const std::string& type() const { return type_; }
    void setType(std::string v) { type_ = std::move(v); }
    bool isEditable() const;

    void viewDidLoad() override;
    void rightBarButtonClick(pf::Button& button) override { (void)button, editButtionClik(); }
    void editButtionClik();
    void sucessfullEditReportViewController(const std::shared_ptr<PersonPhysicalReportInfo>& report) override;
    // An upload answer of the edited report's picture (MD5, reply text) reaches the screen.
    void returnImageMD5(const std::string& md5, const std::string& reply) { ReloadStatusWithImageMD5(md5, reply); }
    virtual void ReloadStatusWithImageMD5(const std::string& md5, const std::string& reply) { (void)md5, (void)reply; }

private:
    std::shared_ptr<PersonPhysicalReportInfo> reportInfo_;
    std::shared_ptr<VKNInfoHeaderView> headerView_;
    std::string type_;
};
