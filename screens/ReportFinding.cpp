/*
 * Turns the loosely keyed replies of report searches into typed answers, and writes the records
 * found into the report store. A reply of the report service goes through reportList and then
 * endedSignIn, which needs the judged result; a hospital service's reply goes through readOutside,
 * and its records through foundOutside before storeRecord. Apart from storing, signing out and
 * going home, the functions only read what they are given and keep no state.
 */
#include "screens/ReportFinding.h"

#include "doors/AccountDoors.h"
#include "foundation/SignedInMember.h"
#include "screens/BasesViewController.h"
#include "screens/ShellTabBars.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "records/HandleHRSQL.h"
#include "services/ServiceResult.h"
#include "services/SoapReply.h"

namespace report_finding {

std::optional<std::string> accountNumber() {
    return SignedInMember::stored().memberNumber;
}

void storeRecord(pf::Dict record, const std::optional<std::string>& account, const char* flag) {
    record.set("HYBH", account.value_or(""));
    // Without a flag the record keeps the BGZSF it came with, which keptByService reads later.
    if (flag) record.set("BGZSF", flag);
    HandleHRSQL::HRSQLUpateWithHRInfo(HandleHRSQL::HRSQLInitHRInfoUseDictionary(pf::Value(std::move(record))));
}

std::string status(const pf::Value& reply) { return reply.text("Web_Service_Status").value_or(""); }

std::string failureText(const pf::Value& reply, const std::string& fallback) {
    return ServiceResult<pf::Value>(ServiceRefusal::refused(reply.text("error"), reply)).failureText(fallback);
}

ServiceResult<pf::Array> reportList(const pf::Array& result) {
    // An empty array is judged as a null reply, so it takes the same path as any other answer.
    const pf::Value reply = result.empty() ? pf::Value() : result[0];  // the shared array is refilled later
    return SoapReply::blocking(reply, "Status").map([](const pf::Value& answer) {
        const pf::Value* list = answer.get("RepList");
        // A missing or non-list RepList becomes an empty array, which callers tell apart from a
        // refusal.
        return list && list->array() ? *list->array() : pf::Array{};
    });
}

bool endedSignIn(const ServiceResult<pf::Array>& judged, pf::ViewController& screen) {
    // Other failures leave the sign-in alone and return false, so the caller still has to tell
    // them.
    if (!judged.refusedAs(ServiceRefusal::Kind::Refused)) return false;
    if (const auto& view = screen.view()) BasesViewController::toastOver(*view, signedOutText(judged.refusalMessage()));
    AccountDoors::installed().signOut();
    return true;
}

OutsideAnswer readOutside(const pf::Value& reply) {
    OutsideAnswer answer;
    answer.status = status(reply);
    const pf::Value* success = reply.get("success");
    answer.success = success && success->boolValue();
    answer.error = reply.text("error");
    if (const pf::Value* data = reply.get("data"); data && data->array()) answer.reports = *data->array();
    return answer;
}

bool keptByService(const pf::Value& record) { return record.text("BGZSF") == std::optional<std::string>("N"); }

std::optional<std::string> outsideAddress(const pf::Value& record) {
    auto address = record.text("YYJKDZ");
    if (!address || address->empty()) return std::nullopt;
    return address;
}

pf::Dict foundOutside(pf::Dict record, const std::string& service, const std::optional<std::string>& hospital) {
    record.set("YYJKDZ", service);
    // Only an absent YYBH is filled in; one that is present stays, even when empty.
    if (!record.contains("YYBH")) record.set("YYBH", hospital.value_or(""));
    return record;
}

std::optional<std::string> hospitalNumber(const pf::Value& hospital) { return hospital.text("YYBH"); }

std::string hospitalName(const pf::Value& hospital) { return hospital.text("YYMC").value_or(""); }

std::optional<std::string> hospitalService(const pf::Value& hospital) {
    auto address = hospital.text("BGCXWZ");
    // The literal text "(null)" counts as no address, like an empty one.
    if (!address || address->empty() || *address == "(null)") return std::nullopt;
    return address;
}

void goHome(pf::ViewController& screen, bool presentedForPush) {
    if (presentedForPush) {
        screen.dismissViewControllerAnimated(false);
    } else if (auto* nav = screen.navigationController()) {
        nav->popToRootViewControllerAnimated(true);
    }
    // The tab is selected even when there was nothing to dismiss or pop.
    if (auto* tabs = ShellTabBars::current() ? ShellTabBars::current()->shellTabBarController() : nullptr)
        tabs->setSelectedIndex(0);
    // The shell's own tab bar follows: its first button (tag 100) is pressed for the home tab.
    if (auto* shell = ShellTabBars::current()) shell->shellPressTabButton(100);
}

}  // namespace report_finding
