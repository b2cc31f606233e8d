#pragma once
// The steps the find-report screens share: the signed-in account, reading what a report
// search answered (the report service's list, a third service's answer, the records and the
// hospital chosen) so that no screen names a key of it, storing the records found (mapped to
// report-store rows), and going home to the report tab when a search has found reports.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "services/ServiceResult.h"
#include "platform/ui/ViewController.h"

namespace report_finding {

// "HYBH" of the stored sign-in reply.
std::optional<std::string> accountNumber();
// Maps the record and stores it under the account with the outside-service flag.
void storeRecord(pf::Dict record, const std::optional<std::string>& account, const char* flag);
// "Web_Service_Status" of a third-service reply dictionary ("" when none).
std::string status(const pf::Value& reply);
// What a third service's failure is told with: its "error" when that says something, else
// fallback (ServiceResult::failureText).
std::string failureText(const pf::Value& reply, const std::string& fallback);
// The reports of a blocking report query (its RepList; none when it gave no list), judged by
// its "Status" (a refusal carries that status's ReturnMsg).
ServiceResult<pf::Array> reportList(const pf::Array& result);
// Whether a report search's judged reply says the sign-in is lost (the blocking client's
// refusal verdict: ReturnSuccess -1, or a login key the server no longer knows). Then the
// member is signed out once, as his own sign-out does, and told once: a toast over the
// screen (the server's words where they say so, else "登录已失效，请重新登录": signedOutText),
// never an alert beside it.
bool endedSignIn(const ServiceResult<pf::Array>& judged, pf::ViewController& screen);
// A third service's answer: its status (see `status`), whether it said success, its "error"
// and its reports ("data"; none when it gave no list).
struct OutsideAnswer {
    std::string status;
    bool success = false;
    std::optional<std::string> error;
    pf::Array reports;
};
OutsideAnswer readOutside(const pf::Value& reply);
// A report record of the list: kept by the report service itself (BGZSF "N"), or else held by
// its hospital's own service at an address (YYJKDZ; none when empty).
bool keptByService(const pf::Value& record);
std::optional<std::string> outsideAddress(const pf::Value& record);
// A record a hospital's own service found: its address (YYJKDZ) set in, and the hospital
// chosen (YYBH) where the record names none.
pf::Dict foundOutside(pf::Dict record, const std::string& service, const std::optional<std::string>& hospital);
// A hospital entry: its number (YYBH), name (YYMC, "" when none) and own report service
// (BGCXWZ; none when empty or "(null)").
std::optional<std::string> hospitalNumber(const pf::Value& hospital);
std::string hospitalName(const pf::Value& hospital);
std::optional<std::string> hospitalService(const pf::Value& hospital);

// Leaves the screen after a successful search: dismissed without animation when it was
// presented for a push, else back to the root of its stack; then the report tab shows.
void goHome(pf::ViewController& screen, bool presentedForPush);

}  // namespace report_finding
