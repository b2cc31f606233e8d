/*
 * Lets a member type in a medical report, or change one already stored, and saves it on the server
 * and then locally. buildViews chooses between adding and updating by whether oldReportInfo_ is
 * set, and fills the head view to match. Saving turns the head view and the entered items into two
 * XML fragments; either step can stop the save with an alert. After the server's answer, saved
 * settles the report's and the member's numbers, writes the local records and opens the report.
 * reportInfo_ and kind_ carry the values from the check to the local save.
 */
#include "reports/entry/EnteringInfoViewController.h"

#include "doors/FamilyDoors.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "reports/entry/EntryCalls.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "doors/ReadingDoors.h"
#include "screens/Theme.h"
#include "services/SoapParams.h"

namespace {

using namespace soap_params;

constexpr double kButtonWidth = 100, kButtonHeight = 30, kButtonBottom = 40;
constexpr const char* kExamReport = "体检报告";
constexpr const char* kLabSheet = "化验单";

// A member number the server gave that may replace the holder's "0".
bool usableNumber(const std::optional<std::string>& number) {
    // The texts "0" and "(null)" count as no number, just like an empty or missing one.
    return number && !number->empty() && *number != "0" && *number != "(null)";
}

// A missing personGXBH does not count as the holder; only the text "0" does.
bool isHolder(const PersonInfo& person) { return person.personGXBH().value_or("") == "0"; }


}  // namespace

// Builds one TJ_TJBG_LR_XM element per item, each repeating the report's TJPH. A missing value
// becomes an empty element, so each item has the same nine fields in the same order. The map's key
// is not sent, and an empty map gives an empty fragment.
XmlFragment EnteringInfoViewController::itemsFragment(const std::string& TJPH, const EnteredItems& entered) {
    XmlFragment items;
    for (const auto& [key, item] : entered) {
        auto text = [](const std::optional<std::string>& value) { return value.value_or(""); };
        items += el("TJ_TJBG_LR_XM",
                    el("TJPH", TJPH) + el("XMBH", text(item.XMBH)) + el("XMMC", text(item.XMMC)) +
                        el("JGZ", text(item.JGZ)) + el("JLDW", text(item.JLDW)) + el("CKXX", text(item.CKXX)) +
                        el("CKSX", text(item.CKSX)) + el("TS", "") + el("SJLX", text(item.SJLX)));
    }
    return items;
}

void EnteringInfoViewController::buildViews() {
    contentView()->setBackgroundColor(pf::Color::rgb(220, 220, 220));
    view()->setBackgroundColor(pf::Color::rgb(220, 220, 220));
    reportInfo_ = std::make_shared<PersonPhysicalReportInfo>();
    // An existing report keeps its number and is sent as "Update". A new one goes out with an
    // empty number, and the server's reply supplies it.
    if (oldReportInfo_) {
        TJPH_ = oldReportInfo_->reportId().value_or("");
        reportType_ = "Update";
    } else {
        TJPH_.clear();
        reportType_ = "Add";
    }
    createHeadView();
    saveButton_ = std::make_shared<pf::Button>();
    saveButton_->setTitle(std::string("保存"), pf::ControlState::Normal);
    saveButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    saveButton_->setBackgroundColor(theme::kAccent);
    saveButton_->layer().setCornerRadius(8);
    saveButton_->addTarget(this, [this](pf::Control&) { doSaveReport(); }, pf::ControlEvents::TouchUpInside);
    const pf::Rect area = contentView()->bounds();
    // Centred, with its lower edge 40 points above the bottom: in an area of 320 by 480 the button
    // sits at x 110, y 410.
    saveButton_->setFrame(pf::Rect((area.width() - kButtonWidth) / 2, area.height() - kButtonBottom - kButtonHeight,
                                   kButtonWidth, kButtonHeight));
    // The margins flex and the size does not, so the button stays centred and at the same distance
    // from the bottom when the area is resized.
    saveButton_->setAutoresizingMask(pf::Autoresizing::FlexibleTopMargin | pf::Autoresizing::FlexibleLeftMargin |
                                     pf::Autoresizing::FlexibleRightMargin);
    contentView()->addSubview(saveButton_);
}

void EnteringInfoViewController::createHeadView() {
    headerView_ = ExpandReportHeadView::initWithName("录入");
    headerView_->setFrame(pf::Rect(0, 0, contentView()->bounds().width(), ExpandReportHeadView::kHeight));
    headerView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    contentView()->addSubview(headerView_);
    if (oldReportInfo_) {
        headerView_->setPerson(oldReportInfo_->person());
        const auto date = oldReportInfo_->physicalDate();
        // The text "(null)" is treated as no date. Otherwise only the first ten characters, the
        // length of yyyy-MM-dd, are read, which drops a time that follows the day.
        if (date && !date->empty() && *date != "(null)")
            headerView_->setPhysicalDate(VKNCommonUtil::dateYYMMDDWithStringEx(date->substr(0, 10)));
        else
            headerView_->setPhysicalDate(std::nullopt);
        headerView_->setInsitution(oldReportInfo_->medicalInstitutions());
        // Type 1 is the examination report and each other number shows as a laboratory sheet;
        // createModelStr maps back to 1 or 3.
        headerView_->setType(std::string(oldReportInfo_->reportType() == 1 ? kExamReport : kLabSheet));
    } else {
        headerView_->setPerson(person_);
        // A new report starts with today's date; no type is set here, and createModelStr refuses
        // an empty one.
        headerView_->setPhysicalDate(pf::Date::now());
    }
}

void EnteringInfoViewController::leftBarButtonClick(pf::Button& button) {
    view()->endEditing(true);
    QRBCustomNavigationViewController::leftBarButtonClick(button);
}

void EnteringInfoViewController::alert(const std::string& title) {
    pf::AlertView::create(title, std::string(kFillMessage), nullptr, std::string("确定"))->show();
}

// Checks the date, then the member, then the report type. The first one missing raises its alert
// and ends the save with nullopt. The institution may be empty. reportInfo_ is filled before the
// last two checks, so a refused attempt leaves values in it that the next attempt overwrites.
std::optional<XmlFragment> EnteringInfoViewController::createModelStr() {
    const auto& date = headerView_->physicalDate();
    if (!date) {
        alert("您还没填写体检日期");
        return std::nullopt;
    }
    const std::string day = VKNCommonUtil::stringYYMMDDWithDateEx(*date);
    const auto& person = headerView_->person();
    kind_ = headerView_->type().value_or("");
    reportInfo_->setPerson(person);
    reportInfo_->setPhysicalDate(day);
    reportInfo_->setPersonId(person ? person->personId() : std::nullopt);
    reportInfo_->setReportHYBH(SignedInAccount::memberNumber());
    reportInfo_->setMedicalInstitutions(headerView_->insitution());
    // An empty kind_ gives 3 here as well, but the check below stops the save before that is used.
    reportInfo_->setReportType(kind_ == kExamReport ? 1 : 3);
    reportInfo_->setCreateDate(VKNCommonUtil::stringYYMMDDWithDateEx(pf::Date::now()));
    if (!person) {
        alert("您还没选择成员");
        return std::nullopt;
    }
    if (kind_.empty()) {
        alert("您还没选择报告类型");
        return std::nullopt;
    }
    return el("TJPH", TJPH_) + el("TJRQ", day) + el("TJYY", headerView_->insitution().value_or("")) +
           num("TJNL", person->age()) + el("CYBH", person->personId()) + el("LB", "录入") + el("SM", "") +
           el("BGLX", kind_);
}

std::optional<XmlFragment> EnteringInfoViewController::createModelListStr() {
    if (dataSource_.empty()) {
        alert("您还没填写任何信息呢");
        return std::nullopt;
    }
    return itemsFragment(TJPH_, dataSource_);
}

// The busy display goes up first, so each early return has to take it down again. Editing ends
// before the values are read. The items are built only after the head data has passed, so the
// member sees one alert at a time.
void EnteringInfoViewController::doSaveReport() {
    showBusy();
    view()->endEditing(true);
    const auto model = createModelStr();
    if (!model) return hideBusy();
    const auto items = createModelListStr();
    if (!items) return hideBusy();
    entry_calls::saveTypedReport(
        SignedInAccount::memberNumber(), *model, *items, reportType_,
        handles_.bind([this](ServiceResult<entry_calls::SavedReport> result) {
            const entry_calls::SavedReport* value = result.value();
            // On failure nothing is written locally, and the typed values stay on the screen for
            // another try.
            if (!value) return showFailure(result);
            hideBusy();
            saved(*value);
        }));
}

// Runs only after the server has accepted the report. The numbers are settled first, because the
// local row, the stored report and the screen opened at the end all use them.
void EnteringInfoViewController::saved(const entry_calls::SavedReport& result) {
    const auto account = SignedInAccount::memberNumber();
    const auto replyNumber = result.CYBH;
    const auto& person = reportInfo_->person();
    std::string number;
    if (reportType_ == "Add") {
        // Only the account holder's local number "0" is replaced by the one the server gave.
        if (person && isHolder(*person) && (!person->personId() || person->personId() == "0") &&
            usableNumber(replyNumber)) {
            // The stored person and the object in memory both get the new number, so the
            // comparisons further down already see it.
            PersonManager::sharedManager().updatePersonWithPersonGXBH(std::string("0"), replyNumber, account);
            person->setPersonId(replyNumber);
        }
        number = result.TJPH.value_or("");
    } else {
        number = oldReportInfo_->reportId().value_or("");
        // The old local row is removed because saveDataToSql writes a fresh one under the same
        // number.
        HandleHRSQL::delete_SingleReport_WithBGBH(number);
    }
    reportInfo_->setReportId(number);
    // The reply's number is taken for the holder, for a report without a person, or when it
    // matches the person's own. For example, with a reply of "8123" the holder's report gets
    // "8123", while a relative numbered "55" keeps "55".
    if (usableNumber(replyNumber) && (!person || isHolder(*person) || person->personId() == replyNumber))
        reportInfo_->setPersonId(replyNumber);
    else if (person)
        reportInfo_->setPersonId(person->personId());
    // Reads the report and member numbers from reportInfo_, so it must follow the lines that set
    // them.
    saveDataToSql();
    auto stored = PhysicalReportManager::sharedManager().updatePhysicalReportInfo(reportInfo_);
    // If the manager hands back nothing, the report in memory is opened instead.
    if (!stored) stored = reportInfo_;
    family_doors::installed().addInstitutionToPickList(reportInfo_->medicalInstitutions());
    // Without a navigation stack the report is still saved, just not opened.
    if (auto* nav = navigationController())
        reading_doors::installed().openTypedReport(*nav, account.value_or(""), number, stored, false);
}

// Flattens reportInfo_ and kind_ into one local row. The institution goes into both TJDW and YYMC,
// as empty text when there is none.
void EnteringInfoViewController::saveDataToSql() {
    HRInfo row;
    row.setHYBH(SignedInAccount::memberNumber());
    row.setYLZD4(kind_);
    row.setYLZD5(reportInfo_->personId());
    row.setTJDW(reportInfo_->medicalInstitutions().value_or(""));
    row.setYYMC(reportInfo_->medicalInstitutions().value_or(""));
    row.setBGBH(reportInfo_->reportId());
    const auto& person = reportInfo_->person();
    row.setXM(person ? person->name() : std::nullopt);
    row.setXB(std::string(person && person->sex() == 1 ? "女" : "男"));
    row.setTJRQ(reportInfo_->physicalDate());
    pf::DateFormatter marker("yyyy-MM-dd HH:mm:ss");
    // The time of saving is written in UTC, so it does not depend on the device's time zone.
    marker.setTimeZone(pf::TimeZone::named("UTC"));
    row.setSCSJ(marker.stringFromDate(pf::Date::now()));
    HandleHRSQL::HRSQLUpateWithHRInfo(row);
}
