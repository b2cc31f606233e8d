/*
 * Carries the steps the clinical find screens share, from reading the typed account to storing
 * what was found and showing the result. Stored rows are stamped with the caller's account first,
 * so the server's own value never decides whose they are. Storing needs no screen; show() alone
 * turns an Outcome into toasts and navigation.
 */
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

// The three outputs are filled even when false is returned, so use them only after true. The else
// chain gives at most one toast, for the first missing entry.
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

std::vector<HRInfo> storeRows(std::vector<HRInfo> rows, const std::string& account) {
    for (HRInfo& row : rows) row.setHYBH(account);  // whatever the server sent
    HandleHRSQL::HRSQLUpateWithHRInfos(rows);      // one transaction
    return rows;
}

// An item that is not an object stores nothing. The four keys are set on a copy before mapping,
// because the row function sees only that value; the item itself stays as received.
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
        // Written from the untouched item, so the kept JSON lacks the four added keys.
        record = pf::Json::write(item);
        made.setBGXQ(record);
    }
    HandleHRSQL::HRSQLUpateWithHRInfo(made);
    // A record found again replaces the cached copy the update kept.
    if (record) HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(record, made.YYBH(), made.BGBH(), made.HYBH());
}

// Toasts are shown even without a navigation controller; only the sheet is skipped then.
void show(BaseScreen& screen, const Outcome& outcome) {
    if (outcome.hideBusy) screen.hideBusy();
    for (const auto& [text, seconds] : outcome.toasts) screen.toast(text, seconds);
    auto* nav = screen.navigationController();
    if (outcome.openSheet && nav) {
        clinical_doors::installed().openLabSheet(*nav, account(), outcome.openSheet->YYBH, outcome.openSheet->JYDH,
                                     outcome.openSheet->CXMM);
    }
    if (outcome.backToRoot) {
        // The delayed block holds the screen weakly and looks up its stack when it fires, so a
        // screen closed within the two seconds is neither kept alive nor popped.
        std::weak_ptr<pf::ViewController> weak = screen.weak_from_this();
        pf::dispatchAfter(kBackToRootDelay, [weak] {
            if (auto alive = weak.lock())
                if (auto* stack = alive->navigationController()) stack->popToRootViewControllerAnimated(true);
        });
    }
}

}  // namespace clinical_finding
