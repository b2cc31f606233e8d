#include "reports/clinical/ChemicalCheckNameViewController.h"

#include "foundation/AppendString.h"
#include "foundation/ui/TypedTextLimits.h"
#include "doors/ArchiveDoors.h"
#include "records/ClinicalRows.h"
#include "services/HealthNetworkService.h"
#include "services/TxtReportNetService.h"

using namespace clinical_finding;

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

std::string ChemicalCheckNameViewController::typedName() {
    view()->endEditing(true);
    const std::string name = AppendString::appendStringEncodeURLWithString(nameTextField()->obTextField()->text());
    if (name.empty()) toast("请输入姓名");
    return name;
}

void ChemicalCheckNameViewController::findPartnerVisits(const char* noVisits,
                                                        std::function<void(const pf::Array&)> download) {
    const std::string name = typedName();
    if (name.empty()) return;
    showBusy();
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    auto found = handles_.bind(std::move(download));
    HealthNetworkService::shareHealthNetworkService().getDZBLListForQinglangWithSJHM(
        mobile(), name, [ui, found, noVisits](ServiceResult<pf::Value> result) {
            Outcome outcome;
            outcome.hideBusy = true;
            if (result.transportError()) return ui(outcome.say(BaseScreen::kNetworkFailure, kLongToast));
            markReplied();
            if (!result.ok()) return ui(outcome.say(result.failureText()));
            const pf::Array visits = recordsOf(*result.value(), "Items", "DZBLLSHInfo");
            if (visits.empty()) return ui(outcome.say(noVisits));
            found(visits);
        });
}

void ChemicalCheckNameViewController::checkLoginOrRegister() {
    const std::string who = account();
    const std::string name = typedName();
    if (name.empty()) return;
    auto ui = handles_.bind([this](const Outcome& outcome) { show(*this, outcome); });
    TxtReportNetService::shareTxtReportNetworkService().getChemicalListWithTele(
        mobile(), who, name, std::string(), [ui, who](ServiceResult<pf::Value> result) {
            ui(sheetsFound(result, who, "未能添加化验单,请检查姓名是否输入正确"));
        });
}

Outcome ChemicalCheckNameViewController::sheetsFound(const ServiceResult<pf::Value>& result,
                                                     const std::string& account, const char* notFound) {
    Outcome outcome;
    if (result.transportError()) return outcome.say(BaseScreen::kNetworkFailure);
    markReplied();
    if (!result.ok()) return outcome.say(result.failureText());
    const pf::Value& reply = *result.value();
    const pf::Array sheets = recordsOf(reply, "ModelList", "JYDInfo");
    // Every sheet in one transaction; a sheet without a number, which the update leaves out,
    // is stored by a plain insert (the store's key refuses one stored already).
    for (const HRInfo& row : storeRows(sheets, account, clinical_rows::sortDataForChemicalList))
        if (row.BGBH().value_or("").empty()) HReportSql3::hReportSaveSql3().addHRInfo(row);
    const pf::Value* status = reply.get("Status");
    outcome.say(status ? status->text("ReturnMsg").value_or("") : "");
    const pf::Value* list = reply.get("ModelList");
    const bool content = list && ((list->dict() && !list->dict()->empty()) || (list->array() && !list->array()->empty()) ||
                                  (list->string() && !list->string()->empty()));
    if (!content) return outcome.say(notFound);
    Outcome::Sheet first;
    if (!sheets.empty()) {
        first.YYBH = sheets.front().text("YYBH").value_or("");
        first.JYDH = sheets.front().text("JYH").value_or("");
        first.CXMM = sheets.front().text("CXMM").value_or("");
    }
    outcome.openSheet = first;
    return outcome;
}
