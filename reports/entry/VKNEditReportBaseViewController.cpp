/*
 * Carries a prepared report from the save tap to the server, then into the report table, the
 * report store and the reading screen. doSaveButtionClik copies the header form into
 * editReportInfo_, checks it and branches on the report type: type 1 sends its item values itself,
 * other types go through saveImageReport. Both roads end in storeLocally, which needs the member
 * number settled beforehand and settles the report number before reportRow reads both back from
 * editReportInfo_. A failed or refused server call returns ahead of that, so row and store stay
 * untouched.
 */
#include "reports/entry/VKNEditReportBaseViewController.h"

#include "doors/FamilyDoors.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "doors/EntryDoors.h"
#include "reports/entry/EntryCalls.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "reports/entry/VKNImgReportViewController.h"
#include "services/ClientXMLObject.h"
#include "services/SoapParams.h"

namespace {

using namespace soap_params;

// Texts of a null value count as missing too, so that "(null)" in a reply is not kept as a report
// number: storeLocally then falls back to the old report's number. "0" is not blank here;
// updateSelfHYBHWithSeverRetunCYBH tests for it separately.
bool blank(const std::optional<std::string>& t) {
    return !t || t->empty() || *t == "(null)" || *t == "<null>";
}

}  // namespace

// The mode is fixed here by whether a report was passed, and a later setOldReportInfo does not
// change it. isCreateReport_ must stay declared before oldReportInfo_: members are initialised in
// declaration order, and after the move report is null, which would read as creating.
VKNEditReportBaseViewController::VKNEditReportBaseViewController(std::shared_ptr<PersonPhysicalReportInfo> report)
    : VKNNaviBaseViewController(ScreenBar{.title = report ? "编辑报告" : "添加报告", .rightTitle = "保存"}),
      isCreateReport_(report == nullptr),
      oldReportInfo_(std::move(report)) {
    setMy_Retrun_Type(1);
}

void VKNEditReportBaseViewController::buildViews() {
    view()->setBackgroundColor(pf::Color::rgb(242, 242, 242));
    contentView()->setBackgroundColor(pf::Color::rgb(242, 242, 242));
}

void VKNEditReportBaseViewController::viewWillAppear(bool animated) {
    VKNNaviBaseViewController::viewWillAppear(animated);
}

// Does nothing until a derived editor has set its header form, so that editor must call
// setHeaderView before this runs. A new report's blank handed over by setOldReportInfo fills the
// form by the same road.
void VKNEditReportBaseViewController::refreshReportData() {
    if (!oldReportInfo_ || !headerView_) return;
    headerView_->setPerson(oldReportInfo_->person());
    const std::string date = oldReportInfo_->physicalDate().value_or("");
    // A stored date may carry a time, and the first ten characters are its day: "2015-03-08
    // 10:20:00" is parsed as "2015-03-08". A missing date is parsed as empty text.
    headerView_->setPhysicalDate(VKNCommonUtil::dateYYMMDDWithStringEx(date.size() > 10 ? date.substr(0, 10) : date));
    // An institution the report lacks is not passed on, so the form keeps what it shows.
    if (oldReportInfo_->medicalInstitutions()) headerView_->setInsitution(oldReportInfo_->medicalInstitutions());
}

void VKNEditReportBaseViewController::alert(const std::string& message) {
    pf::AlertView::create(std::string("提示"), message, nullptr, std::string("确定"))->show();
}

// The form is copied into editReportInfo_ before the checks, so an alert leaves the values there
// while nothing has been sent. Without a prepared report or a header form the tap has no effect.
void VKNEditReportBaseViewController::doSaveButtionClik() {
    if (!editReportInfo_ || !headerView_) return;
    // Editing ends before the values are read, so that a field which hands over its text at the
    // end of editing has done so by then.
    headerView_->endEditing(true);
    const auto account = SignedInAccount::memberNumber();
    const auto& person = headerView_->person();
    const auto& date = headerView_->physicalDate();
    const std::string day = date ? VKNCommonUtil::stringYYMMDDWithDateEx(*date) : "";
    editReportInfo_->setMedicalInstitutions(headerView_->insitution());
    editReportInfo_->setPerson(person);
    editReportInfo_->setPhysicalDate(day);
    // The number comes from the old report because a derived editor may prepare a fresh object for
    // the save, which has none yet.
    editReportInfo_->setReportId(oldReportInfo_ ? oldReportInfo_->reportId() : std::nullopt);
    editReportInfo_->setPersonId(person ? person->personId() : std::nullopt);
    editReportInfo_->setReportHYBH(account);
    // The checks return at the first one that fails, so one alert shows at a time. An empty day
    // means that the form has no date.
    if (!person || person->name().value_or("").empty()) return alert("请选择体检人");
    if (day.empty()) return alert("请选择出生日期");
    if (headerView_->type().value_or("").empty()) return alert("请选择报告类型");
    // Every type but 1 is treated as photographed, here and in the branch below.
    const bool photographed = editReportInfo_->reportType() != 1;
    if (photographed && (!editReportInfo_->imageReport() || editReportInfo_->imageReport()->thumbList().empty()))
        return alert("请最少上传或保留一张图片");
    addOrUpdate_ = isCreateReport_ ? "Add" : "Update";
    if (photographed) {
        // "Add" sends an empty TJPH and learns the number from the reply; "Update" names the
        // existing report, both in the model and as an argument.
        const std::string TJPH = isCreateReport_ ? "" : editReportInfo_->reportId().value_or("");
        const XmlFragment model = el(
            "model", el("TJPH", TJPH) + el("TJRQ", day) + el("TJYY", headerView_->insitution()) +
                         num("TJNL", person->age()) + el("CYBH", person->personId()) + el("LB", "图片") + el("SM", "") +
                         el("BGLX", headerView_->type()));
        return saveImageReport(model, TJPH);
    }

    std::vector<std::optional<std::string>> values;
    const auto& txt = editReportInfo_->txtReport();
    // Each item keeps its place in the list: a missing item becomes empty text instead of being
    // skipped, and without a text part kItemCount empty texts are sent.
    for (std::size_t i = 0; i < PhysicalTxtInfo::kItemCount; ++i)
        values.push_back(txt ? txt->item(i).value_or("") : "");
    // Update mode relies on oldReportInfo_ being present, as it was when the constructor chose the
    // mode.
    const std::string TJPH = isCreateReport_ ? "" : oldReportInfo_->reportId().value_or("");
    const XmlFragment model =
        el("model", el("TJPH", TJPH) + el("TJRQ", day) + el("TJYY", headerView_->insitution()) +
                        num("TJNL", person->age()) + el("CYBH", person->personId()) + el("LB", "录入") + el("SM", ""));
    const pf::Array& reply = ClientXMLObject::clientxmlObject().Personal_AddReport_WithHYBH(
        account, model, values, person->sex(), addOrUpdate_, TJPH);
    const auto result = entry_calls::readSavedReport(reply);
    // Both failures are ruled out before result.value() is read below.
    if (result.transportError()) return toast(kNetworkFailure);
    if (result.refusal()) return toast(result.failureText());
    // Left empty for an update, which makes storeLocally take the old report's number.
    std::optional<std::string> number;
    if (isCreateReport_) {
        number = result.value()->TJPH;
        // The member number is adopted before storeLocally, because reportRow writes personId into
        // the row.
        updateSelfHYBHWithSeverRetunCYBH(result.value()->CYBH);
    }
    storeLocally(number);
}

// Saves the photographed report's model and picture list, then joins the fixed-item road in
// storeLocally. addOrUpdate_ must already be set by doSaveButtionClik.
void VKNEditReportBaseViewController::saveImageReport(const XmlFragment& model, const std::string& TJPH) {
    const pf::Array& reply = ClientXMLObject::clientxmlObject().Personal_Add_Image_ReportWithTJPH(
        TJPH, editReportInfo_->imageReport()->thumbList(), model, addOrUpdate_);
    const auto result = entry_calls::readSavedImageReport(reply);
    if (result.transportError()) return toast(kNetworkFailure);
    if (result.refusal()) return toast(result.failureText());
    const entry_calls::SavedImageReport& saved = *result.value();
    std::optional<std::string> number;
    if (isCreateReport_) {
        number = saved.last.TJPH;
        // The last reply row's number is preferred, and the one beside the status serves when that
        // row has none.
        if (blank(number)) number = saved.statusTJPH;
        updateSelfHYBHWithSeverRetunCYBH(saved.last.CYBH);
    } else {
        saveData();
    }
    // Uploads are given the member number after any adoption above, so a holder who has just
    // received one is uploaded under it.
    if (!saved.toUpload.empty()) uploadImageWithModel(saved.toUpload, editReportInfo_->personId());
    storeLocally(number);
}

// The old row is removed by its report number and a row without TJDW is written. storeLocally
// writes the row again afterwards, this time with the institution in TJDW.
void VKNEditReportBaseViewController::saveData() {
    HandleHRSQL::delete_SingleReport_WithBGBH(editReportInfo_->reportId());
    HRInfo row = reportRow();
    row.setTJDW(std::nullopt);
    HandleHRSQL::HRSQLUpateWithHRInfo(row);
}

// A missing number or "0" changes nothing, and neither does a member whose personGXBH is other
// than "0". With personGXBH "0" and CYBH "1234", the edited report, its person object and the
// person manager all take "1234"; with personGXBH "3" all three keep their numbers.
void VKNEditReportBaseViewController::updateSelfHYBHWithSeverRetunCYBH(const std::optional<std::string>& CYBH) {
    if (blank(CYBH) || *CYBH == "0") return;
    const auto& person = editReportInfo_->person();
    if (!person || person->personGXBH().value_or("") != "0") return;
    editReportInfo_->setPersonId(CYBH);
    person->setPersonId(CYBH);
    PersonManager::sharedManager().updatePersonWithPersonGXBH(std::string("0"), CYBH, SignedInAccount::memberNumber());
}

void VKNEditReportBaseViewController::storeLocally(std::optional<std::string> TJPH) {
    if (blank(TJPH)) TJPH = oldReportInfo_ ? oldReportInfo_->reportId() : std::nullopt;
    editReportInfo_->setReportId(TJPH);
    // The row of the same report is brought up to date, a new report's row inserted.
    HandleHRSQL::HRSQLUpateWithHRInfo(reportRow());
    pf::UserDefaults::standard().removeObjectForKey("Return_Report_Number");
    pf::UserDefaults::standard().synchronize();
    // The report store: the stored report of the same number and account is brought up to
    // date, else the report added.
    auto& store = PhysicalReportManager::sharedManager();
    const auto account = SignedInAccount::memberNumber();
    // A creation date already set is kept, and an empty one becomes today.
    if (editReportInfo_->createDate().value_or("").empty())
        editReportInfo_->setCreateDate(VKNCommonUtil::stringYYMMDDWithDateEx(pf::Date::now()));
    // A head from the report list without items yet takes them as a new report would.
    const auto kept = store.CheckIDExistInPhysicalReportsWithID(TJPH, account)
                          ? store.physicalReportWithReportId(TJPH, account)
                          : nullptr;
    // kept is null for a number the store does not know, and the test on it guards the read of
    // txtReport. A photographed report counts as filled once it is stored; a type 1 head with no
    // text part goes to addPhysicalReportInfo.
    const bool filled = kept && (editReportInfo_->reportType() == 1 ? kept->txtReport() != nullptr : true);
    stored(filled ? store.updatePhysicalReportInfo(editReportInfo_) : store.addPhysicalReportInfo(editReportInfo_));
}

// Names, sex, institution and kind come from the form, but numbers and date from editReportInfo_,
// so those must be final before the call.
HRInfo VKNEditReportBaseViewController::reportRow() const {
    const auto& person = headerView_->person();
    const std::string institution = headerView_->insitution().value_or("");
    HRInfo row;
    row.setHYBH(SignedInAccount::memberNumber());
    row.setYLZD4(std::string(editReportInfo_->reportType() == 1 ? "文本报告" : "图片报告"));
    row.setYLZD5(editReportInfo_->personId());
    row.setYYMC(institution);
    row.setTJDW(institution);
    row.setXM(person ? person->name() : std::nullopt);
    row.setCXMM(headerView_->type());
    // Sex 1 gives "女"; any other value, and a missing person, gives "男".
    row.setXB(std::string(person && person->sex() == 1 ? "女" : "男"));
    row.setTJRQ(editReportInfo_->physicalDate());
    row.setBGBH(editReportInfo_->reportId());
    return row;
}

// A null report means that the store kept nothing: the toast shows, and neither the pick list, the
// screen nor the delegate is touched.
void VKNEditReportBaseViewController::stored(const std::shared_ptr<PersonPhysicalReportInfo>& report) {
    if (!report) return toast(kStoreFailed);
    family_doors::installed().addInstitutionToPickList(report->medicalInstitutions());
    // The saved report's reading screen (its back button returns to the root, past the editor).
    if (auto* nav = navigationController()) {
        if (report->reportType() == 1) {
            entry_doors::installed().openFixedItemReport(*nav, report, headerView_->type().value_or(""));
        } else {
            auto screen = VKNImgReportViewController::initWithReport(report);
            screen->setType(headerView_->type().value_or(""));
            // Kept so that upload answers arriving later can be handed to the screen through
            // imageReportVC().
            imageReportVC_ = screen;
            nav->pushViewController(screen, true);
        }
    }
    if (auto* d = delegate()) d->sucessfullEditReportViewController(report);
}
