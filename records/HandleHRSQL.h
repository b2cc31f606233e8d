#pragma once
// The mapping between server report records and report-store rows, the insert-or-update
// rule and the deletions by report number or by list.
//
// Server record -> row: the fields of the same name, and FMIF -> FMDZ, YYLOGO -> SCSJ,
// YYJKDZ -> YLZD1, BGZSF -> YLZD2, DABH -> YLZD3, YLZD4 -> YLZD4, CYBH -> YLZD5 (the cached
// detail is never taken from a record). Row -> dictionary: the same keys back, but the change
// marker stays under "SCSJ" and the detail is never copied.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "records/HRInfo.h"

// Views of records' texts (a member's text, or the decimal text of a number), valid while
// the records and this holder, which keeps the number texts, live.
class RecordTexts {
public:
    std::optional<std::string_view> get(const pf::Value& record, std::string_view key);

private:
    std::deque<std::string> numbers_;
};

class HandleHRSQL {
public:
    using Text = std::optional<std::string>;

    static HRInfo HRSQLInitHRInfoUseDictionary(const pf::Value& record);
    // The same mapping as views into the record.
    static HRInfo::Views HRSQLViewsOfDictionary(const pf::Value& record, RecordTexts& texts);
    static pf::Dict HRSQLInitDictionaryUseHRInfo(const HRInfo& row);
    static pf::Array HRSQLInitDictionaryArrayUseHRInfoArray(const std::vector<HRInfo>& rows);

    // Stores the row by the store's insert-or-update rule (a row without report number is
    // skipped); the list form writes every row in one transaction.
    static void HRSQLUpateWithHRInfo(const HRInfo& row);
    static bool HRSQLUpateWithHRInfos(const std::vector<HRInfo>& rows);

    // Deletes the rows of that report number under the signed-in account
    // (SignedInAccount::kMemberNumberKey) only; nothing when no account is signed in.
    static void delete_SingleReport_WithBGBH(const Text& BGBH);
    // Deletes the account's rows whose pair (YYBH, BGBH) is (word "") or is not (word "NOT")
    // one of the listed dictionaries' pairs. Any other word deletes nothing.
    static void deleteLocalOverdueHReportUseHYBH(const Text& HYBH, const pf::Array& reports, const Text& word);
    // The same among the rows whose outside-service flag (YLZD2) is the given value.
    static void deleteLocal_HealthRepor__In_Third_Services__OverdueHReportUseHYBH(const Text& HYBH,
                                                                                 const Text& ThirdReortSing,
                                                                                 const pf::Array& reports,
                                                                                 const Text& word);

    // Whether the whole store should be refreshed from the server.
    static bool HRSQLNeedUpdate();
    // Stamps "HRSQL_Update_Time_Str" with the current time.
    static void setLocalSqlite3UpdateTime();

private:
    static void deleteListed(const Text& HYBH, const std::optional<Text>& flag, const pf::Array& reports,
                             const Text& word);
};
