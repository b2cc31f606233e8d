#pragma once
// The demo archive a member can add from the report hub (查看示范报告) to try the application
// before his own reports exist: two hospital exam reports, a typed-in report of the 13 fixed
// items ("NL718850484439755152"), a photographed exam report ("VM943027407353298120"), a lab
// sheet, a medical record and a prescription, read from the bundled sample files
// ("SampleReport1" to "SampleReport6") and stored under the account holder of the signed-in
// account. Adding them again replaces the same rows; nothing is sent to a server.
#include <optional>
#include <string>

class DemoReports {
public:
    static constexpr const char* kTypedInReportId = "NL718850484439755152";
    static constexpr const char* kPhotoReportId = "VM943027407353298120";

    // Stores the demo reports under the account, filed under the member number; answers how
    // many rows were stored (0 when the sample files are missing or no account is given).
    static int addToAccount(const std::optional<std::string>& account, const std::optional<std::string>& memberId);
};
