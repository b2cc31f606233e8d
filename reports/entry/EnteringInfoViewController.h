#pragma once
// "报告信息", the second screen of typing a report in: the report header form (member,
// kind "体检报告" or "化验单", exam date, institution) over a "保存" button. The template
// entry screen hands over the entered items (by item number, each with its result JGZ), the member of a new report or the report being edited.
//
// "保存" checks the date, the member, the kind and that a value was entered (each an alert),
// then sends the whole report with OperateReport ("Add", or "Update" with the report's
// number). When the server accepts it, the report is stored in the report table (a new
// change marker, so a cached detail is dropped) and in the typed-in report store, the
// account holder's member number "0" is replaced by the one the server gives, and the
// reading screen of the report is pushed. A refusal shows the server's message and a
// network failure the network-failure text; nothing is stored then and the save can be repeated.
#include <memory>
#include <optional>
#include <string>

#include "reports/entry/EntryCalls.h"
#include "records/ReportTemplate.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "doors/ArchiveDoors.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/SoapEnvelope.h"

class ExpandReportHeadView;

class EnteringInfoViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "报告信息";
    static constexpr const char* kFillMessage = "去填写信息，悠衡家园会对您的健康信息做最好的管理";

    EnteringInfoViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {}
    std::string className() const override { return "EnteringInfoViewController"; }

    const EnteredItems& dataSource() const { return dataSource_; }
    void setDataSource(EnteredItems v) { dataSource_ = std::move(v); }
    const std::shared_ptr<PersonInfo>& person() const { return person_; }
    void setPerson(std::shared_ptr<PersonInfo> v) { person_ = std::move(v); }
    const std::shared_ptr<PersonPhysicalReportInfo>& oldReportInfo() const { return oldReportInfo_; }
    void setOldReportInfo(std::shared_ptr<PersonPhysicalReportInfo> v) { oldReportInfo_ = std::move(v); }
    const std::shared_ptr<ExpandReportHeadView>& headerView() const { return headerView_; }
    const std::string& TJPH() const { return TJPH_; }
    const std::string& reportType() const { return reportType_; }

    void doSaveReport();
    void leftBarButtonClick(pf::Button& button) override;

    // The report's items as OperateReport's modelList carries them, one TJ_TJBG_LR_XM per
    // entered item in the order given; a missing value is an empty element.
    static XmlFragment itemsFragment(const std::string& TJPH, const EnteredItems& entered);

private:
    void buildViews() override;
    void createHeadView();
    std::optional<XmlFragment> createModelStr();
    std::optional<XmlFragment> createModelListStr();
    void alert(const std::string& title);
    void saved(const entry_calls::SavedReport& result);
    void saveDataToSql();

    EnteredItems dataSource_;
    std::shared_ptr<PersonInfo> person_;
    std::shared_ptr<PersonPhysicalReportInfo> oldReportInfo_;
    std::shared_ptr<PersonPhysicalReportInfo> reportInfo_;
    std::shared_ptr<ExpandReportHeadView> headerView_;
    std::shared_ptr<pf::Button> saveButton_;
    std::string TJPH_;
    std::string reportType_;
    std::string kind_;
    pf::WeakHandles handles_{this};
};
