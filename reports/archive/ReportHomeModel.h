#pragma once
// What the report home lists for one family member, read from the stores: the member's
// newest blood-pressure reading, then the newest blood-sugar reading (each a blank reading,
// with an empty mainKey, when the member has none), then the member's reports of every kind
// from the report store as row dictionaries in the server's key names, newest exam date
// first, with XB set to "男" or "女", NL to the member's age and, where a row names nobody
// (typed-in and photographed reports), XM to the member's name.
//
// The account holder's list also holds the rows stored without a member (the reports found
// by mobile and name or by the hospital's account) and rows under a member number that is
// no longer one of the account's members, so that no report of the account is out of
// reach; every other member sees exactly the rows filed under his number. The holder's list
// also holds the demo archive the account added, in date order among his own rows, each
// demo row naming its own person.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doors/FamilyDoors.h"
#include "platform/core/Value.h"
#include "services/records/BloodSugarModel.h"
#include "services/records/BloodpressureModel.h"

// One row of the list: a reading row holds its reading (a blank one when the member has
// none), a report row its dictionary's texts and nothing else, so that a long list holds each
// report once and no empty readings beside it. The texts are packed in one block (each name
// and text after its length): the list's cells, the kind icons, opening and deleting read its
// texts by name, and it is made a dictionary again only for a door of another feature that
// takes the report's dictionary or its store row (an absent text stays absent there, not "":
// those screens tell the two apart). A list of thousands of reports keeps each in a few
// hundred bytes, not in the members of a dictionary.
struct ReportHomeRow {
    enum class Kind { Pressure, Sugar, Report };
    Kind kind = Kind::Report;
    std::shared_ptr<const BloodpressureModel> pressure;
    std::shared_ptr<const BloodSugarModel> sugar;

    // A report row of the dictionary's text members, in their order (members of any other
    // type are left out: a report row holds texts only).
    static ReportHomeRow ofReport(const pf::Dict& report);
    // The report's dictionary: its texts under their names, in their order.
    pf::Dict report() const;
    // The text under the name; "" when absent (as a view into the row, or a copy).
    std::string_view text(std::string_view name) const;
    std::string string(std::string_view name) const { return std::string(text(name)); }
    // The report's account (HYBH), number (BGBH), place (TJDW), date (TJRQ) and kind (YLZD4).
    std::string_view HYBH() const { return text("HYBH"); }
    std::string_view BGBH() const { return text("BGBH"); }
    std::string_view TJDW() const { return text("TJDW"); }
    std::string_view TJRQ() const { return text("TJRQ"); }
    std::string_view YLZD4() const { return text("YLZD4"); }

private:
    std::string packed_;
};

class ReportHomeModel {
public:
    using Text = std::optional<std::string>;

    // The rows of the member of the account; otherMemberIds are the numbers of the account's
    // other members (used for the holder's list only).
    static std::vector<ReportHomeRow> rowsForMember(const Text& account, const PersonInfo& member, bool isHolder,
                                                    const std::vector<std::string>& otherMemberIds);
    // The two blank readings (what a member without readings, or no member, sees).
    static std::vector<ReportHomeRow> blankReadings();
    // The report rows filed under the kind (as the kind icon sends it).
    static std::vector<ReportHomeRow> filtered(const std::vector<ReportHomeRow>& rows, const std::string& kind);
    // The hospital numbers of the hospital exam reports among the rows, each once (the demo
    // archive's hospital is no real one).
    static std::vector<std::string> hospitalNumbers(const std::vector<ReportHomeRow>& rows);
};
