#pragma once
// The demo archive a member can add from the report hub (查看示范报告) to try the application
// before his own reports exist: two hospital exam reports, a typed-in report of the 13 fixed
// items ("NL718850484439755152"), a photographed exam report ("VM943027407353298120"), a lab
// sheet, a medical record and a prescription, read from the bundled sample files
// ("SampleReport1" to "SampleReport6", and the exam reports' details in resources/demo).
//
// The demo rows are kept apart from the account's own: they are filed under the account's
// demo number (demoAccount), which no server knows, so the report-list synchronisation of
// the account never deletes them and nothing of them is sent anywhere. Each row carries its
// bundled detail in its cache, so every demo report reads offline. The rows name their own
// person (示范用户), not the member who added them. Adding them again replaces the same rows;
// deleting one removes it from the phone only.
#include <memory>
#include <optional>
#include <string>

#include "doors/FamilyDoors.h"

struct ReportHomeRow;

class DemoReports {
public:
    static constexpr const char* kTypedInReportId = "NL718850484439755152";
    static constexpr const char* kPhotoReportId = "VM943027407353298120";

    // Stores the demo reports for the account, filed under the member number; answers how
    // many rows were stored (0 when the sample files are missing or no account is given).
    static int addToAccount(const std::optional<std::string>& account, const std::optional<std::string>& memberId);

    // The number the account's demo rows are stored under.
    static std::string demoAccount(const std::string& account);
    static bool isDemoAccount(const std::optional<std::string>& HYBH);
    // A report home row of the demo archive.
    static bool isDemoRow(const ReportHomeRow& row);
    // The person a demo row names (name, sex and age of the row).
    static std::shared_ptr<PersonInfo> personOf(const ReportHomeRow& row);
    // Removes one demo report from the phone.
    static void deleteRow(const ReportHomeRow& row);
};
