#pragma once
// Every kind of report the report home lists, in one table: the kind text a row carries
// ("YLZD4"), its icon and badge, the screen it opens, how it is deleted, and the server list
// its rows arrive in. The list cells, opening, deleting and storing all read it, so a new
// kind is a new row of ReportKinds.cpp.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"
#include "records/ClinicalRows.h"

namespace pf {
class NavigationController;
}
class PersonPhysicalReportInfo;
struct ReportHomeRow;

// Opening a row: the row, the account its typed-in and photographed reports are stored
// under, and that stored report (read only when a kind needs it).
struct ReportOpening {
    const ReportHomeRow& row;
    std::string owner;
    std::function<std::shared_ptr<PersonPhysicalReportInfo>()> storedReport;
};

// The request that deletes a kind on the server before the phone forgets it.
enum class ReportDeletion {
    Hospital,       // DeleteReport, or the holding outside service's delete
    TypedIn,        // OperateReport with type Delete
    Photo,          // OperateImageReport with type Delete
    LabSheet,       // SCJYD
    MedicalRecord,  // DeleteDZBL
    Prescription,   // DeleteCFXX
};

// How a record of the kind's server list becomes a report row.
enum class ReportArrival {
    WithAnother,   // arrives in another kind's list (the typed-in list brings every typed-in kind)
    HospitalExam,  // the hospital report record, filed under the kind's text
    Fields,        // the record's keys per row field, in `fields`
    TypedIn,       // the typed-in report record, its kind from the record
};

struct ReportKind {
    std::string_view text;  // "" for the hospital exam report (any blank kind)
    // The kind icon and the kind a tap on it filters by; a photographed report the member
    // filed under this kind shows the same icon when `photoIcon`.
    std::string_view icon;
    std::string_view filedAs;
    bool photoIcon;
    // The badge beside the hospital, and whether the first line is the place the member
    // entered ("TJDW") rather than the hospital's name.
    std::string_view badge;
    bool enteredPlace;
    void (*open)(pf::NavigationController& nav, const ReportOpening& opening);
    ReportDeletion deletion;
    std::string_view deletedAs;  // the kind a typed-in or photographed delete request names
    // The server list (list element, record element) and how its records become rows.
    std::string_view list;
    std::string_view record;
    ReportArrival arrival;
    std::span<const ReportField> fields;
};

class ReportKinds {
public:
    // Every kind, the hospital exam report first and the typed-in ones after the hospital's.
    static std::span<const ReportKind> all();
    // The kind of a row's kind text: a blank one ("", "(null)", "<null>") is the hospital
    // exam report, an unknown one another hospital kind (opened and deleted as a hospital
    // report, with no icon).
    static const ReportKind& of(std::string_view text);
    // The icon a row shows and the kind a tap on it filters by: a photographed report's by
    // the kind the member chose.
    static std::pair<std::string, std::string> iconOf(const ReportHomeRow& row);
};
