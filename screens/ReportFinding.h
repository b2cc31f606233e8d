#pragma once
// The steps the find-report screens share: the signed-in account, storing the records a
// report search answered (mapped to report-store rows), reading a third service's status,
// and going home to the report tab when a search has found reports.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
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
// Leaves the screen after a successful search: dismissed without animation when it was
// presented for a push, else back to the root of its stack; then the report tab shows.
void goHome(pf::ViewController& screen, bool presentedForPush);

}  // namespace report_finding
