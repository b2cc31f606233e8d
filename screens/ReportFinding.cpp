#include "screens/ReportFinding.h"

#include "foundation/SignedInMember.h"
#include "screens/ShellTabBars.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "records/HandleHRSQL.h"
#include "services/ServiceResult.h"

namespace report_finding {

std::optional<std::string> accountNumber() {
    return SignedInMember::stored().memberNumber;
}

void storeRecord(pf::Dict record, const std::optional<std::string>& account, const char* flag) {
    record.set("HYBH", account.value_or(""));
    if (flag) record.set("BGZSF", flag);
    HandleHRSQL::HRSQLUpateWithHRInfo(HandleHRSQL::HRSQLInitHRInfoUseDictionary(pf::Value(std::move(record))));
}

std::string status(const pf::Value& reply) { return reply.text("Web_Service_Status").value_or(""); }

std::string failureText(const pf::Value& reply, const std::string& fallback) {
    return ServiceResult<pf::Value>(ServiceRefusal::refused(reply.text("error"), reply)).failureText(fallback);
}

void goHome(pf::ViewController& screen, bool presentedForPush) {
    if (presentedForPush) {
        screen.dismissViewControllerAnimated(false);
    } else if (auto* nav = screen.navigationController()) {
        nav->popToRootViewControllerAnimated(true);
    }
    if (auto* tabs = ShellTabBars::current() ? ShellTabBars::current()->shellTabBarController() : nullptr)
        tabs->setSelectedIndex(0);
    // The shell's own tab bar follows: its first button (tag 100) is pressed for the home tab.
    if (auto* shell = ShellTabBars::current()) shell->shellPressTabButton(100);
}

}  // namespace report_finding
