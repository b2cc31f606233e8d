#pragma once
// The base of the report editors: the form state (the header form's member, exam date,
// institution and kind), and everything from the tap on "保存" on. The editor prepares
// editReportInfo (report type and content) and calls doSaveButtionClik of the base, which
// checks the form ("请选择体检人", "请选择出生日期", "请选择报告类型" alerts), saves the report
// on the server (a fixed-item report with OperateReport), adopts the member number the
// server gives the account holder, updates or inserts the report's row in the report table,
// stores the report, puts its institution first in the pick list, pushes the report's
// reading screen (its back button returns to the root) and tells the delegate.
//
// A network failure shows the network-failure text, a refusal the server's message (also a reply whose
// status is none the client knows); nothing is stored then and the form stays filled. A
// photographed report (type 2) needs at least one picture ("请最少上传或保留一张图片"); it is
// saved with OperateImageReport, the pictures the server still wants (Upload "Y") go to
// uploadImageWithModel, and its reading screen is the photographed report's. When
// the local store keeps nothing, nothing is pushed and "操作不成功，请稍后再试" is shown.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/WeakHandles.h"
#include "doors/ArchiveDoors.h"
#include "reports/entry/EntryCalls.h"
#include "reports/entry/VKNNaviBaseViewController.h"
#include "services/SoapEnvelope.h"

class ExpandReportHeadView;

class VKNEditReportBaseDelegate {
public:
    virtual ~VKNEditReportBaseDelegate() = default;
    virtual void sucessfullEditReportViewController(const std::shared_ptr<PersonPhysicalReportInfo>& report) {
        (void)report;
    }
};

class VKNEditReportBaseViewController : public VKNNaviBaseViewController {
public:
    static constexpr const char* kStoreFailed = "操作不成功，请稍后再试";

    explicit VKNEditReportBaseViewController(std::shared_ptr<PersonPhysicalReportInfo> report);
    std::string className() const override { return "VKNEditReportBaseViewController"; }

    bool isCreateReport() const { return isCreateReport_; }
    const std::shared_ptr<PersonPhysicalReportInfo>& oldReportInfo() const { return oldReportInfo_; }
    // A new report's blank (member and exam date) the form starts from; creating stays on.
    void setOldReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { oldReportInfo_ = std::move(v); }
    const std::shared_ptr<PersonPhysicalReportInfo>& editReportInfo() const { return editReportInfo_; }
    const std::shared_ptr<ExpandReportHeadView>& headerView() const { return headerView_; }
    VKNEditReportBaseDelegate* delegate() const { return delegate_.lock().get(); }
    void setDelegate(std::weak_ptr<VKNEditReportBaseDelegate> d) { delegate_ = std::move(d); }
    const std::string& type() const { return type_; }
    void setType(std::string v) { type_ = std::move(v); }
    const std::string& addOrUpdate() const { return addOrUpdate_; }

    void viewWillAppear(bool animated) override;
    // Fills the header form from the report being edited.
    virtual void refreshReportData();
    // The save road; the editor has prepared editReportInfo.
    virtual void doSaveButtionClik();
    void rightBarButtonClick(pf::Button& button) override { (void)button, doSaveButtionClik(); }

    // The pictures the server still wants (its reply rows with Upload "Y", in reply order)
    // for the member CYBH; the photo report editor sends them.
    virtual void uploadImageWithModel(const std::vector<entry_calls::PictureRow>& rows,
                                      const std::optional<std::string>& CYBH) {
        (void)rows, (void)CYBH;
    }
    // A photographed report's reading screen pushed after its save.
    const std::shared_ptr<pf::ViewController>& imageReportVC() const { return imageReportVC_; }

    // Adopts the server's member number for the account holder.
    void updateSelfHYBHWithSeverRetunCYBH(const std::optional<std::string>& CYBH);

protected:
    void setEditReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { editReportInfo_ = std::move(v); }
    void setHeaderView(std::shared_ptr<ExpandReportHeadView> v) { headerView_ = std::move(v); }
    void buildViews() override;

private:
    void alert(const std::string& message);
    void storeLocally(std::optional<std::string> TJPH);
    void saveImageReport(const XmlFragment& model, const std::string& TJPH);
    // The photographed report's rows are replaced by one for the edited report.
    void saveData();
    HRInfo reportRow() const;
    void stored(const std::shared_ptr<PersonPhysicalReportInfo>& report);

    bool isCreateReport_;
    std::shared_ptr<PersonPhysicalReportInfo> oldReportInfo_;
    std::shared_ptr<PersonPhysicalReportInfo> editReportInfo_;
    std::shared_ptr<ExpandReportHeadView> headerView_;
    std::weak_ptr<VKNEditReportBaseDelegate> delegate_;
    std::string type_;
    std::string addOrUpdate_;
    std::shared_ptr<pf::ViewController> imageReportVC_;
    pf::WeakHandles handles_{this};
};
