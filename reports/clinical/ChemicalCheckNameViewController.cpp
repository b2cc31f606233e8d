/*
 * Replaces the base screen's name field and turns the typed name into a search at the hospital
 * services. Both searches take the name from typedName, stop when it is empty, and pass everything
 * that touches the screen through handles_. The reply of a lab-sheet search is first stored and
 * judged by sheetsFound, which needs no screen, and the resulting Outcome is then shown.
 */
#include "reports/clinical/ChemicalCheckNameViewController.h"

#include "foundation/AppendString.h"
#include "foundation/ui/TypedTextLimits.h"
#include "doors/ArchiveDoors.h"
#include "records/HReportSql3.h"

using namespace clinical_finding;

// The base call has to come first, because it makes the field whose frame the new one takes over.
// setNameTextField then registers the new field, which is the one typedName reads.
void ChemicalCheckNameViewController::addNavBarBelowView() {
    HealthCheckNameViewController::addNavBarBelowView();
    const auto& old = nameTextField();
    const pf::Rect frame = old->frame();
    old->removeFromSuperview();
    auto field = std::make_shared<OBTextField>(frame, kPlaceholder, pf::KeyboardType::Default, 16,
                                               pf::TextBorderStyle::None, pf::Color::black(), false,
                                               pf::ReturnKeyType::Go);
    field->obTextField()->setTextLimit(typed_limits::kPersonName);
    field->setBackgroundColor(pf::Color::whiteColor());
    field->layer().setCornerRadius(5);
    contentView()->addSubview(field);
    setNameTextField(field);
    setLableStr(kPlaceholder);
    desLable()->setText(kPlaceholder);
}

// An empty return means the member has already been asked for the name, so callers just return.
std::string ChemicalCheckNameViewController::typedName() {
    view()->endEditing(true);
    const std::string name = AppendString::appendStringEncodeURLWithString(nameTextField()->obTextField()->text());
    if (name.empty()) toast("请输入姓名");
    return name;
}

void ChemicalCheckNameViewController::findPartnerVisits(
    const char* noVisits, std::function<void(const std::vector<clinical_calls::PartnerVisit>&)> download) {
    const std::string name = typedName();
    if (name.empty()) return;
    showBusy();
    // Both handles are bound here, while the screen exists, because the reply's lambda holds no
    // pointer to the screen.
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    auto found = handles_.bind(std::move(download));
    clinical_calls::partnerVisits(
        mobile(), name, [ui, found, noVisits](ServiceResult<std::vector<clinical_calls::PartnerVisit>> result) {
            Outcome outcome;
            // Set before any check, so that each failure path below takes the indicator down. A
            // successful search calls `found` without this outcome, so the indicator is still up
            // when the download begins.
            outcome.hideBusy = true;
            if (result.transportError()) return ui(outcome.say(BaseScreen::kNetworkFailure, kLongToast));
            markReplied();
            if (!result.ok()) return ui(outcome.say(result.failureText()));
            if (result.value()->empty()) return ui(outcome.say(noVisits));
            found(*result.value());
        });
}

void ChemicalCheckNameViewController::checkLoginOrRegister() {
    // Read at the tap and captured by value, so the sheets are stored under the account that
    // searched even if it has changed when the reply comes.
    const std::string who = account();
    const std::string name = typedName();
    if (name.empty()) return;
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    clinical_calls::labSheetsByName(
        mobile(), who, name, [ui, who](ServiceResult<clinical_calls::LabSheetsFound> result) {
            // sheetsFound runs before ui is entered, so the sheets are stored even when the screen
            // has gone.
            ui(sheetsFound(result, who, "未能添加化验单,请检查姓名是否输入正确"));
        });
}

Outcome ChemicalCheckNameViewController::sheetsFound(const ServiceResult<clinical_calls::LabSheetsFound>& result,
                                                     const std::string& account, const char* notFound) {
    Outcome outcome;
    if (result.transportError()) return outcome.say(BaseScreen::kNetworkFailure);
    // Any reply gets this far, a refusal included; only a transport error does not.
    markReplied();
    if (!result.ok()) return outcome.say(result.failureText());
    const clinical_calls::LabSheetsFound& found = *result.value();
    // Every sheet in one transaction; a sheet without a number, which the update leaves out,
    // is stored by a plain insert (the store's key refuses one stored already).
    for (const HRInfo& row : storeRows(found.rows, account))
        if (row.BGBH().value_or("").empty()) HReportSql3::hReportSaveSql3().addHRInfo(row);
    // A found sheet's reply may say something of its own.
    if (found.message) outcome.say(*found.message);
    // Judged by what the reply listed, not by the number of rows stored.
    if (!found.listed) return outcome.say(notFound);
    outcome.openSheet = Outcome::Sheet{found.first.YYBH, found.first.JYH, found.first.CXMM};
    return outcome;
}
