#include "reports/clinical/ClinicalFinding.h"

#include "doors/FamilyDoors.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "doors/ClinicalDoors.h"
#include "screens/BasesViewController.h"
#include "platform/core/UserDefaults.h"

namespace clinical_finding {

std::string account() { return SignedInAccount::memberNumber().value_or(""); }

std::string mobile() { return SignedInAccount::mobile().value_or(""); }

std::string holder() {
    const auto members = MoreMembersManager::sharedManager().allMembersCYBHArray();
    return members.empty() ? "0" : members.front();
}

void markReplied() { pf::UserDefaults::standard().setBool(false, "RELATE_REPORT_IDENTIFY"); }

bool typedAccount(SearchReportViewController& screen, std::string& hospital, std::string& account,
                  std::string& password) {
    screen.resumeViews();
    hospital = screen.userSelectYYBH().value_or("");
    account = screen.userName()->obTextField()->text();
    password = screen.passWord()->obTextField()->text();
    if (hospital.empty()) screen.toast("请选择医院");
    else if (account.empty()) screen.toast("请输入账号");
    else if (password.empty()) screen.toast("请输入密码");
    else return true;
    return false;
}

pf::Array recordsOf(const pf::Value& result, const char* list, const char* record) {
    const pf::Value* holder = result.get(list);
    const pf::Value* found = holder ? holder->get(record) : nullptr;
    if (!found) return {};
    if (const pf::Array* many = found->array()) return *many;
    if (found->isDict()) return pf::Array{*found};
    return {};
}

std::string textOf(const pf::Value& record, const char* key) {
    const pf::Value* field = record.get(key);
    return field ? field->description() : "";
}

std::vector<HRInfo> storeRows(const pf::Array& records, const std::string& account, HRInfo (*row)(const pf::Value&)) {
    std::vector<HRInfo> rows;
    rows.reserve(records.size());
    for (const pf::Value& record : records) {
        if (!record.isDict()) continue;
        rows.push_back(row(record));
        rows.back().setHYBH(account);  // whatever the server sent
    }
    HandleHRSQL::HRSQLUpateWithHRInfos(rows);  // one transaction
    return rows;
}

PartnerReply readPartner(const pf::Value& reply) {
    PartnerReply read;
    const pf::Value* status = reply.get("Status");
    read.found200 = status && (status->isNumber() || status->string()) && status->intValue() == 200;
    const pf::Value* data = reply.get("Data");
    const pf::Array* list = data ? data->array() : nullptr;
    if (read.found200 && list && !list->empty() && list->front().isDict()) read.item = list->front();
    return read;
}

void storePartnerRow(const pf::Value& item, const std::string& ZHID, const std::string& account,
                     const std::string& member, HRInfo (*row)(const pf::Value&), bool keepRecord) {
    const pf::Dict* fields = item.dict();
    if (!fields) return;
    pf::Dict copy = *fields;
    copy.set("HYBH", pf::Value(account));
    copy.set("YYBH", pf::Value(ZHID));
    copy.set("YYJKDZ", pf::Value(kPartnerMark));
    copy.set("CYBH", pf::Value(member));
    HRInfo made = row(pf::Value(std::move(copy)));
    std::optional<std::string> record;
    if (keepRecord) {
        record = pf::Json::write(item);
        made.setBGXQ(record);
    }
    HandleHRSQL::HRSQLUpateWithHRInfo(made);
    // A record found again replaces the cached copy the update kept.
    if (record) HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(record, made.YYBH(), made.BGBH(), made.HYBH());
}

void show(BaseScreen& screen, const Outcome& outcome) {
    if (outcome.hideBusy) screen.hideBusy();
    for (const auto& [text, seconds] : outcome.toasts) screen.toast(text, seconds);
    auto* nav = screen.navigationController();
    if (outcome.openSheet && nav) {
        clinical_doors::installed().openLabSheet(*nav, account(), outcome.openSheet->YYBH, outcome.openSheet->JYDH,
                                     outcome.openSheet->CXMM);
    }
    if (outcome.backToRoot) {
        std::weak_ptr<pf::ViewController> weak = screen.weak_from_this();
        pf::dispatchAfter(kBackToRootDelay, [weak] {
            if (auto alive = weak.lock())
                if (auto* stack = alive->navigationController()) stack->popToRootViewControllerAnimated(true);
        });
    }
}

}  // namespace clinical_finding
