#pragma once
// Deleting one report row of the report home: first on the server, by the request of its
// kind, then, only when the server confirmed, locally. A failure changes nothing local and
// answers the reason to show.
//
//   the request of each kind is its ReportKinds row's `deletion`:
//   typed-in and photographed reports: OperateReport / OperateImageReport with type Delete
//       (naming the row's `deletedAs`); then the row and the typed-in report of that number
//       under the account;
//   hospital exam reports, gene reports and other hospital kinds: DeleteReport, or for a
//       report held by an outside service that service's delete; then the row by hospital
//       and number;
//   hospital lab sheets: SCJYD;   medical records: DeleteDZBL;   prescriptions: DeleteCFXX;
//   rows of the partner system ("qin" as the outside-service address): the phone only.
#include <functional>
#include <optional>
#include <string>


struct ReportHomeRow;

class ReportDeleter {
public:
    // ok, or the reason it failed. Runs on the main queue, at once or when the reply came.
    using Done = std::function<void(bool ok, const std::string& reason)>;

    static void deleteReport(const ReportHomeRow& row, const std::optional<std::string>& account, Done done);
};
