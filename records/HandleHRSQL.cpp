/*
 * Carries report heads between the server's records and the store's rows, and deletes rows that a
 * list does or doesn't name. One key table drives both directions: records are read into text
 * views that become rows, and rows go back out as dictionaries for display. Writes and deletions
 * go through the shared store. The refresh check reads the same time stamp that the last function
 * writes, so the two must keep using one key.
 */
#include "records/HandleHRSQL.h"

#include <utility>

#include "foundation/CountTimeInterval.h"
#include "foundation/NSDate_Utils.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Date.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "records/CustomBase64.h"
#include "records/HReportSql3.h"

namespace {

// (row field, record key) pairs of the record -> row mapping; the row -> dictionary mapping
// uses the same pairs except for the change marker, which goes out as "SCSJ".
constexpr std::pair<std::size_t, const char*> kRecordKeys[] = {
    {HRInfo::kHYBH, "HYBH"},   {HRInfo::kYYBH, "YYBH"},   {HRInfo::kBGBH, "BGBH"},    {HRInfo::kYYMC, "YYMC"},
    {HRInfo::kTJRQ, "TJRQ"},   {HRInfo::kJCYS, "JCYS"},   {HRInfo::kCXMM, "CXMM"},    {HRInfo::kTJDW, "TJDW"},
    {HRInfo::kXM, "XM"},       {HRInfo::kXB, "XB"},       {HRInfo::kNL, "NL"},        {HRInfo::kYYDH, "YYDH"},
    {HRInfo::kFMDZ, "FMIF"},   {HRInfo::kSCSJ, "YYLOGO"}, {HRInfo::kYLZD1, "YYJKDZ"}, {HRInfo::kYLZD2, "BGZSF"},
    {HRInfo::kYLZD3, "DABH"},  {HRInfo::kYLZD4, "YLZD4"}, {HRInfo::kYLZD5, "CYBH"}};

// Scrambles a value as the store holds it, so that it can be compared with stored columns. A
// missing text still gives a string, so no SQL NULL is ever bound through here.
std::string encodedText(const std::optional<std::string>& text) { return CustomBase64::customEncodeWithString(text); }

pf::UserDefaults& reportDefaults() { return pf::UserDefaults::standard(); }

}  // namespace

std::optional<std::string_view> RecordTexts::get(const pf::Value& record, std::string_view key) {
    const pf::Value* value = record.get(key);
    if (!value) return std::nullopt;
    if (const std::string* text = value->string()) return *text;
    auto number = record.text(key);
    if (!number) return std::nullopt;
    // The view returned points into the deque. Adding to a deque's end leaves its older elements
    // in place, so views given out earlier stay valid; a vector would move short texts as it grows
    // and break them.
    return numbers_.emplace_back(std::move(*number));
}

HRInfo HandleHRSQL::HRSQLInitHRInfoUseDictionary(const pf::Value& record) {
    // Must live until fromViews has returned: the views of number members point into it, not into
    // the record.
    RecordTexts texts;
    return HRInfo::fromViews(HRSQLViewsOfDictionary(record, texts));
}

HRInfo::Views HandleHRSQL::HRSQLViewsOfDictionary(const pf::Value& record, RecordTexts& texts) {
    HRInfo::Views row;
    for (const auto& [field, key] : kRecordKeys) row[field] = texts.get(record, key);
    return row;
}

pf::Dict HandleHRSQL::HRSQLInitDictionaryUseHRInfo(const HRInfo& row) {
    pf::Dict dict;
    // Room for every field (a list row sets its sex, age and name among them) at once: a list
    // of thousands of rows holds no room left behind by growing.
    dict.reserve(std::size(kRecordKeys));
    for (const auto& [field, key] : kRecordKeys) {
        // A missing field leaves its key out of the dictionary, while an empty text is kept as an
        // empty text.
        if (!row.field(field)) continue;
        // The marker is read from "YYLOGO" but written as "SCSJ", so a dictionary made here and
        // mapped back to a row loses its marker.
        dict.set(field == HRInfo::kSCSJ ? "SCSJ" : key, pf::Value(*row.field(field)));
    }
    return dict;
}

pf::Array HandleHRSQL::HRSQLInitDictionaryArrayUseHRInfoArray(const std::vector<HRInfo>& rows) {
    pf::Array out;
    out.reserve(rows.size());
    for (const HRInfo& row : rows) out.push_back(pf::Value(HRSQLInitDictionaryUseHRInfo(row)));
    return out;
}

void HandleHRSQL::HRSQLUpateWithHRInfo(const HRInfo& row) { HRSQLUpateWithHRInfos({row}); }

bool HandleHRSQL::HRSQLUpateWithHRInfos(const std::vector<HRInfo>& rows) {
    return HReportSql3::hReportSaveSql3().upsertHRInfos(rows) == 0;
}

void HandleHRSQL::delete_SingleReport_WithBGBH(const Text& BGBH) {
    // Without an account there is nothing to limit the deletion to, so it stops before the store
    // is opened.
    const auto account = SignedInAccount::memberNumber();
    if (!account || account->empty()) return;
    HReportSql3::hReportSaveSql3().deleteReportWithBGBH(BGBH, account);
}

void HandleHRSQL::deleteLocalOverdueHReportUseHYBH(const Text& HYBH, const pf::Array& reports, const Text& word) {
    deleteListed(HYBH, std::nullopt, reports, word);
}

void HandleHRSQL::deleteLocal_HealthRepor__In_Third_Services__OverdueHReportUseHYBH(const Text& HYBH,
                                                                                    const Text& ThirdReortSing,
                                                                                    const pf::Array& reports,
                                                                                    const Text& word) {
    // The flag is always passed on as present, even when it holds no text: then only rows whose
    // flag was stored as missing are matched, not rows of every flag.
    deleteListed(HYBH, ThirdReortSing, reports, word);
}

// Builds one DELETE from up to three conditions: the account, the flag when the outer optional is
// set, and the pair list. With an empty list, word "" deletes nothing, but "NOT" deletes all the
// account's rows (or all those with the flag), so a caller must not pass a failed reply as an
// empty list.
void HandleHRSQL::deleteListed(const Text& HYBH, const std::optional<Text>& flag, const pf::Array& reports,
                               const Text& word) {
    // The word becomes part of the SQL text, as a keyword cannot be bound, so only these two
    // spellings may pass. A missing word counts as "".
    const std::string negation = word.value_or("");
    if (negation != "" && negation != "NOT") {
        pf::Log::write("listed report deletion refused: unknown word");
        return;
    }
    // The listed pairs travel as one bound JSON list of [YYBH, BGBH] pairs, scrambled as stored.
    pf::Array pairs;
    pairs.reserve(reports.size());
    // Both halves are scrambled texts even when the record lacks them. A JSON null here would turn
    // into an SQL NULL, and one such entry can stop NOT IN from matching rows it should.
    for (const pf::Value& report : reports)
        pairs.push_back(pf::Value(pf::Array{pf::Value(encodedText(report.text("YYBH"))), pf::Value(encodedText(report.text("BGBH")))}));
    std::string sql = "DELETE FROM HRSql3 WHERE HYBH=?";
    // Values are bound by position: account, then flag if there is one, then the list. A new
    // condition must add its value at the same point as its "?".
    pf::Array values{pf::Value(encodedText(HYBH))};
    if (flag) {
        sql += " AND YLZD2=?";
        values.push_back(pf::Value(encodedText(*flag)));
    }
    sql += " AND (YYBH,BGBH) " + negation +
           " IN (SELECT json_extract(value,'$[0]'),json_extract(value,'$[1]') FROM json_each(?))";
    // The whole list takes a single placeholder, so its length does not run into SQLite's limit on
    // bound values.
    values.push_back(pf::Value(pf::Json::write(pf::Value(std::move(pairs)))));
    HReportSql3::hReportSaveSql3().deleteLocalOverdueHReportUseSqlWithSqlString(sql, values);
}

// Answers true with no account, or when the account has no rows and "YHNL_Auto_popNameView" was
// never set. Otherwise the stamp decides, and only while "isload" is "1".
bool HandleHRSQL::HRSQLNeedUpdate() {
    const auto account = SignedInAccount::memberNumber();
    if (!account || account->empty()) return true;
    if (HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(account).empty() &&
        !reportDefaults().objectForKey("YHNL_Auto_popNameView"))
        return true;
    const bool signedIn = reportDefaults().stringForKey("isload").value_or("") == "1";
    return signedIn && CountTimeInterval::countTimeInterValUseLastTime(reportDefaults().stringForKey("HRSQL_Update_Time_Str"));
}

// Call it once a refresh has finished, since HRSQLNeedUpdate measures from this moment.
void HandleHRSQL::setLocalSqlite3UpdateTime() {
    reportDefaults().setObject(pf::Value(NSDate_Utils::stringWithFormat(pf::Date::now(), "yyyy-MM-dd HH:mm:ss")),
                         "HRSQL_Update_Time_Str");
    reportDefaults().synchronize();
}
