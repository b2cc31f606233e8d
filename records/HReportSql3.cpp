#include "records/HReportSql3.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "foundation/PersistentStoreCoordinator.h"
#include "foundation/SqliteDataReader.h"
#include "foundation/SqliteStatement.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"
#include "records/CustomBase64.h"
#include "records/PhysicalReportManager.h"

namespace {

// The table as the application has always made it.
constexpr const char* kTable =
    "HRSql3(HYBH text,YYBH text,BGBH text,YYMC text,TJRQ text,JCYS text,CXMM text,TJDW text,XM "
    "text,XB text,NL text,YYDH text,FMDZ text,BGXQ text,SCSJ text,YLZD1 text,YLZD2 text,YLZD3 text,YLZD4 "
    "text,YLZD5 TEXT,PRIMARY KEY (YYBH,BGBH,HYBH));";
constexpr const char* kListColumns =
    "HYBH,YYBH,BGBH,YYMC,TJRQ,JCYS,CXMM,TJDW,XM,XB,NL,YYDH,FMDZ,SCSJ,YLZD1,YLZD2,YLZD3,YLZD4,YLZD5";

std::string enc(const std::optional<std::string>& text) { return CustomBase64::customEncodeWithString(text); }
pf::Value bound(const std::optional<std::string>& text) { return pf::Value(enc(text)); }

// The account's rows that readers take for hospital exam reports: no kind, "(null)" or "<null>".
// Written as comparisons: SQLite evaluates an IN list of three or more through a temporary
// table, which costs more than the whole scan of a synchronisation's rows.
constexpr const char* kExamKindCondition = "(YLZD4=? OR YLZD4=? OR YLZD4=?)";
void appendExamKinds(pf::Array& values) {
    values.push_back(bound(std::nullopt));
    values.push_back(bound(std::string()));
    values.push_back(bound(std::string("<null>")));
}

bool isBlankNumber(const std::optional<std::string>& text) {
    return !text || text->empty() || *text == "(null)" || *text == "<null>";
}

// The values a server list gives under one key (entries without it add nothing).
std::vector<std::string> textsOf(const pf::Array& list, const std::string& key) {
    std::vector<std::string> out;
    for (const pf::Value& entry : list)
        if (auto text = entry.text(key)) out.push_back(std::move(*text));
    return out;
}

// The numbers a server list names, each once, to be looked up.
std::set<std::string> numberSet(const std::vector<std::string>& numbers) {
    return std::set<std::string>(numbers.begin(), numbers.end());
}

// The insert-or-update rule in two statements: rows whose keys are new are inserted; for a
// key already stored nothing happens, and the update (prepared only when one is needed)
// rewrites every field but the cached detail, which stays only while the change marker
// stays the same. The update's markers are numbered after the insert's 20 fields (its key
// and fields are the same texts), then ?21 the missing marker and ?22 the empty text.
std::string insertNewStatement(std::size_t rows) {
    std::string columns;
    std::string markers = "(";
    for (std::size_t i = 0; i < HRInfo::kFieldCount; ++i) {
        columns += (i ? "," : "") + std::string(HRInfo::kColumns[i]);
        markers += i ? ",?" : "?";
    }
    markers += ")";
    std::string sql = "INSERT INTO HRSql3(" + columns + ") VALUES ";
    for (std::size_t r = 0; r < rows; ++r) sql += (r ? "," : "") + markers;
    return sql + " ON CONFLICT(YYBH,BGBH,HYBH) DO NOTHING";
}

// Rows per insert statement for a write of `rows` rows. A statement of more rows runs each
// row faster, but every row of its text costs more to prepare; the sum is least near the
// square root of rows / 5.
std::size_t rowsPerStatement(std::size_t rows) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::sqrt(static_cast<double>(rows) / 5.0)), 1, 40);
}

std::string updateStoredStatement() {
    auto marker = [](std::size_t field) { return "?" + std::to_string(field + 1); };
    std::string assignments;
    for (std::size_t i = 0; i < HRInfo::kFieldCount; ++i)
        if (i != HRInfo::kBGXQ) assignments += std::string(HRInfo::kColumns[i]) + "=" + marker(i) + ",";
    const std::string scsj = marker(HRInfo::kSCSJ);
    return "UPDATE HRSql3 SET " + assignments + "BGXQ=CASE WHEN SCSJ=" + scsj + " OR (SCSJ IN (?21,?22) AND " + scsj +
           " IN (?21,?22)) THEN BGXQ ELSE ?21 END WHERE YYBH=" + marker(HRInfo::kYYBH) + " AND BGBH=" +
           marker(HRInfo::kBGBH) + " AND HYBH=" + marker(HRInfo::kHYBH);
}

}  // namespace

std::string HReportSql3::hReportSql3filename() { return (pf::AppHome::documents() / "HRSql3.sqlite3").string(); }

void HReportSql3::createHReportSql3DatabaseIfNotExists() {
    std::error_code ec;
    const std::string path = hReportSql3filename();
    if (std::filesystem::exists(path, ec)) return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    SqliteDatabase db(path);
    SqliteError error;
    if (db.executeNonQuery(std::string("CREATE TABLE ") + kTable, &error) != 0) pf::Log::write("HRSql3 create failed: " + error.localizedDescription);
}

namespace {
std::unique_ptr<HReportSql3>& hReportSql3Slot() {
    static std::unique_ptr<HReportSql3> slot;
    return slot;
}
}  // namespace

HReportSql3& HReportSql3::hReportSaveSql3() {
    auto& slot = hReportSql3Slot();
    if (!slot) slot.reset(new HReportSql3());
    return *slot;
}

void HReportSql3::resetForTesting() { hReportSql3Slot().reset(); }

HReportSql3::HReportSql3() : db_(hReportSql3filename()) { connect(); }

bool HReportSql3::connect() {
    if (db_.database()) return true;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(db_.filename()).parent_path(), ec);
    // The store is used on the main thread only.
    if (db_.open(true) != 0) return false;
    // A write-ahead log synced at every commit and kept between starts, as the object stores
    // keep theirs: a synchronisation's commit costs one disk sync where the rollback journal
    // cost four. It is set before a new file's table is made, so the log holds a commit from
    // the start and the first synchronisation appends to it.
    useWriteAheadLog(db_.database());
    SqliteError error;
    // SQLite's own page cache (about 2 MB): a larger one stays filled with the pages of the
    // last synchronisation or list for as long as the store is open, and lets a sort of the
    // whole list keep all its rows in memory.
    if (db_.executeNonQuery(std::string("CREATE TABLE IF NOT EXISTS ") + kTable, false, &error) != 0)
        pf::Log::write("HRSql3 create failed: " + error.localizedDescription);
    return true;
}

int HReportSql3::run(const std::string& sql, const pf::Array& values, SqliteError* error) {
    if (!connect()) {
        if (error) error->localizedDescription = "open database failed";
        return SQLITE_CANTOPEN;
    }
    return db_.executeNonQuery(sql, values, false, error);
}

bool HReportSql3::performInTransaction(const std::function<bool()>& body) {
    if (transactionDepth_ > 0) return body();
    if (!connect()) return false;
    bool ok = db_.executeNonQuery("BEGIN IMMEDIATE", false, nullptr) == 0;
    if (ok) {
        ++transactionDepth_;
        ok = body();
        --transactionDepth_;
        if (ok) ok = db_.executeNonQuery("COMMIT", false, nullptr) == 0;
        if (!ok) db_.executeNonQuery("ROLLBACK", false, nullptr);
    }
    return ok;
}

int HReportSql3::addHRInfo(const HRInfo& row, SqliteError* error) {
    std::string columns;
    std::string markers;
    pf::Array values;
    for (std::size_t i = 0; i < HRInfo::kFieldCount; ++i) {
        columns += (i ? "," : "") + std::string(HRInfo::kColumns[i]);
        markers += i ? ",?" : "?";
        values.push_back(bound(row.field(i)));
    }
    return run("INSERT INTO HRSql3(" + columns + ") VALUES(" + markers + ")", values, error);
}

int HReportSql3::updateHRInfo(const HRInfo& row, SqliteError* error) {
    std::string assignments;
    pf::Array values;
    for (std::size_t i = 0; i < HRInfo::kFieldCount; ++i) {
        if (i == HRInfo::kBGXQ) continue;
        assignments += (values.empty() ? "" : ",") + std::string(HRInfo::kColumns[i]) + "=?";
        values.push_back(bound(row.field(i)));
    }
    values.push_back(bound(row.YYBH()));
    values.push_back(bound(row.BGBH()));
    values.push_back(bound(row.HYBH()));
    return run("UPDATE HRSql3 SET " + assignments + " WHERE YYBH=? AND BGBH=? AND HYBH=?", values, error);
}

int HReportSql3::OnlyUpdateHRBGXQWith(const Text& BGXQ, const Text& YYBH, const Text& BGBH, const Text& HYBH) {
    return run("UPDATE HRSql3 SET BGXQ=? WHERE YYBH=? AND BGBH=? AND HYBH=?",
               pf::Array{bound(BGXQ), bound(YYBH), bound(BGBH), bound(HYBH)});
}

std::optional<std::string> HReportSql3::selectFirstText(const std::string& sql, const pf::Array& values) {
    if (!connect()) return std::nullopt;
    std::optional<std::string> out;
    if (auto reader = db_.executeQuery(sql, values)) {
        if (reader->read()) out = CustomBase64::customDecodeWithString(reader->stringValueForColumnIndex(0));
        reader->close();
    }
    return out;
}

std::optional<std::string> HReportSql3::onlySelectBGXQByYYBH(const Text& YYBH, const Text& BGBH, const Text& HYBH) {
    return selectFirstText("SELECT BGXQ FROM HRSql3 WHERE YYBH=? AND BGBH=? AND HYBH=?",
                           pf::Array{bound(YYBH), bound(BGBH), bound(HYBH)});
}

std::optional<std::string> HReportSql3::onlySelectSCSJByYYBH(const Text& YYBH, const Text& BGBH, const Text& HYBH) {
    return selectFirstText("SELECT SCSJ FROM HRSql3 WHERE YYBH=? AND BGBH=? AND HYBH=?",
                           pf::Array{bound(YYBH), bound(BGBH), bound(HYBH)});
}

void HReportSql3::eachRow(const std::string& where, const pf::Array& values, const std::function<void(HRInfo&&)>& visit) {
    if (!connect()) return;
    if (auto reader = db_.executeQuery(std::string("SELECT ") + kListColumns + " FROM HRSql3 WHERE " + where +
                                           " ORDER BY TJRQ DESC",
                                       values)) {
        while (reader->read()) {
            HRInfo row;
            int column = 0;
            for (std::size_t i = 0; i < HRInfo::kFieldCount; ++i) {
                if (i == HRInfo::kBGXQ) continue;
                row.setField(i, CustomBase64::customDecodeWithString(reader->stringValueForColumnIndex(column++)));
            }
            visit(std::move(row));
        }
        reader->close();
    }
}

std::vector<HRInfo> HReportSql3::selectRows(const std::string& where, const pf::Array& values) {
    std::vector<HRInfo> rows;
    eachRow(where, values, [&rows](HRInfo&& row) { rows.push_back(std::move(row)); });
    return rows;
}

void HReportSql3::eachRowWithHYBH(const Text& HYBH, const std::function<void(HRInfo&&)>& visit) {
    eachRow("HYBH=?", pf::Array{bound(HYBH)}, visit);
}

int HReportSql3::reportCountWithHYBH(const Text& HYBH) {
    return selectCount("SELECT COUNT(*) AS COUNT FROM HRSql3 WHERE HYBH=?", pf::Array{bound(HYBH)});
}

std::vector<HRInfo> HReportSql3::selectAllHReportSql3WithHYBH(const Text& HYBH) {
    return selectRows("HYBH=?", pf::Array{bound(HYBH)});
}

std::vector<HRInfo> HReportSql3::healthReportDetailWithHYBH(const Text& HYBH, const Text& ReportType,
                                                            const Text& CYBH) {
    return selectRows("YLZD4=? AND HYBH=? AND YLZD5=?", pf::Array{bound(ReportType), bound(HYBH), bound(CYBH)});
}

std::vector<HRInfo> HReportSql3::imageReportDetailWithHYBH(const Text& HYBH, const Text& ReportType,
                                                           const Text& CYBH, const Text& CXMM) {
    return selectRows("YLZD4=? AND HYBH=? AND YLZD5=? AND CXMM=?",
                      pf::Array{bound(ReportType), bound(HYBH), bound(CYBH), bound(CXMM)});
}

int HReportSql3::selectCount(const std::string& sql, const pf::Array& values) {
    if (!connect()) return 0;
    int count = 0;
    if (auto reader = db_.executeQuery(sql, values)) {
        if (reader->read()) {
            const std::string text = reader->stringValueForColumnIndex(0).value_or("0");
            std::from_chars(text.data(), text.data() + text.size(), count);
        }
        reader->close();
    }
    return count;
}

int HReportSql3::selectHealthReportWithHYBH(const Text& HYBH, const Text& ReportType, const Text& CYBH) {
    return selectCount("SELECT COUNT(*) AS COUNT FROM HRSql3 WHERE YLZD4=? AND HYBH=? AND YLZD5=?",
                       pf::Array{bound(ReportType), bound(HYBH), bound(CYBH)});
}

bool HReportSql3::hasReportsWithHYBH(const Text& HYBH) {
    return selectCount("SELECT COUNT(*) AS COUNT FROM (SELECT 1 FROM HRSql3 WHERE HYBH=? LIMIT 1)",
                       pf::Array{bound(HYBH)}) > 0;
}

int HReportSql3::selectImageReportCountWithHYBH(const Text& HYBH, const Text& ReportType, const Text& CYBH,
                                                const Text& CXMM) {
    return selectCount("SELECT COUNT(*) AS COUNT FROM HRSql3 WHERE YLZD4=? AND HYBH=? AND YLZD5=? AND CXMM=?",
                       pf::Array{bound(ReportType), bound(HYBH), bound(CYBH), bound(CXMM)});
}

std::vector<std::string> HReportSql3::selectOnlyHospitalNumberWithHYBH(const Text& HYBH) {
    std::vector<std::string> out;
    if (!connect()) return out;
    if (auto reader = db_.executeQuery("SELECT YYBH FROM HRSql3 WHERE YLZD4=? AND HYBH=? AND YLZD5=? ORDER BY TJRQ DESC",
                                       pf::Array{bound(std::nullopt), bound(HYBH), bound(std::nullopt)})) {
        while (reader->read()) out.push_back(CustomBase64::customDecodeWithString(reader->stringValueForColumnIndex(0)));
        reader->close();
    }
    return out;
}

void HReportSql3::deleteLocalOverdueHReportUseSqlWithSqlString(const std::string& sql, const pf::Array& values) {
    SqliteError error;
    if (run(sql, values, &error) != 0) pf::Log::write("HRSql3 delete failed: " + error.localizedDescription);
}

int HReportSql3::deleteReportWithBGBH(const Text& BGBH, const Text& HYBH) {
    return run("DELETE FROM HRSql3 WHERE BGBH=? AND HYBH=?", pf::Array{bound(BGBH), bound(HYBH)});
}

void HReportSql3::deleteSqliteReportWithCYBH(const Text&, const Text& HYBH, const pf::Array& serverReports) {
    deleteSqliteReportWithCYBH(HYBH, ListedReports{serverReports.size(), textsOf(serverReports, "BGBH")});
}

void HReportSql3::deleteSqliteReportWithCYBH(const Text& HYBH, const ListedReports& server) {
    pf::Array values{bound(HYBH)};
    appendExamKinds(values);
    const std::string where = std::string("HYBH=? AND ") + kExamKindCondition;
    // Only a server list shorter than the local exam rows deletes anything.
    if (static_cast<int>(server.count) >= selectCount("SELECT COUNT(*) FROM HRSql3 WHERE " + where, values))
        return;
    const std::set<std::string> listed = numberSet(server.numbers);
    if (listed.empty()) return;
    const std::vector<HRInfo> local = selectRows(where, values);
    std::set<std::string> done;
    for (const HRInfo& row : local) {
        const std::string number = row.BGBH().value_or("");
        if (listed.count(number) || isBlankNumber(number) || !done.insert(number).second) continue;
        // The first local row of that number decides: a report held by an outside service stays.
        for (const HRInfo& first : local) {
            if (first.BGBH().value_or("") != number) continue;
            if (first.YLZD2().value_or("") != "Y") deleteReportWithBGBH(number, HYBH);
            break;
        }
    }
}

void HReportSql3::deleteTheTrashyReportWithCYBH(const Text& CYBH, const Text& HYBH, const pf::Array& serverReports) {
    deleteTheTrashyReportWithCYBH(CYBH, HYBH, ListedReports{serverReports.size(), textsOf(serverReports, "TJPH")});
}

void HReportSql3::deleteTheTrashyReportWithCYBH(const Text& CYBH, const Text& HYBH, const ListedReports& server) {
    deleteTheTrashyReportWithCYBH(HYBH, server,
                                  PhysicalReportManager::sharedManager().getPhysicalReportWithPersonId(CYBH, HYBH));
}

void HReportSql3::deleteTheTrashyReportWithCYBH(const Text& HYBH, const pf::Array& serverReports,
                                               const std::vector<std::shared_ptr<PersonPhysicalReportInfo>>& local) {
    deleteTheTrashyReportWithCYBH(HYBH, ListedReports{serverReports.size(), textsOf(serverReports, "TJPH")}, local);
}

void HReportSql3::deleteTheTrashyReportWithCYBH(const Text& HYBH, const ListedReports& server,
                                               const std::vector<std::shared_ptr<PersonPhysicalReportInfo>>& local) {
    auto& manager = PhysicalReportManager::sharedManager();
    if (server.count >= local.size()) return;
    const std::set<std::string> listed = numberSet(server.numbers);
    if (listed.empty()) return;
    for (const auto& report : local) {
        const auto& id = report->reportId();
        if (isBlankNumber(id) || listed.count(*id)) continue;
        manager.deletePhysicalReportInfoWithBGBH(id, HYBH);
        // Its row on the report home goes with it: a row whose head is gone cannot open.
        deleteReportWithBGBH(id, HYBH);
    }
}

int HReportSql3::upsertHRInfos(const std::vector<HRInfo>& rows) {
    std::vector<HRInfo::Views> views;
    views.reserve(rows.size());
    for (const HRInfo& row : rows) views.push_back(row.views());
    return upsertRows(views);
}

int HReportSql3::upsertRows(std::span<const HRInfo::Views> rows, std::size_t totalRows) {
    std::vector<const HRInfo::Views*> kept;
    kept.reserve(rows.size());
    for (const HRInfo::Views& row : rows)
        if (row[HRInfo::kBGBH] && !row[HRInfo::kBGBH]->empty()) kept.push_back(&row);
    if (kept.empty()) return 0;
    const std::string missing = enc(std::nullopt);
    std::string scrambled;  // a batch's scrambled fields side by side, bound where they are
    std::vector<std::string_view> texts;
    int result = 0;
    SqliteError error;
    auto execute = [&](SqliteStatement& statement, std::span<const std::string_view> values) {
        std::string message;
        result = bindSqliteTexts(statement.statement(), values, &message);
        if (result != 0) fillSqliteError(&error, result, message);
        else result = statement.execute(&error);
        return result == 0;
    };
    auto write = [&] {
        // Whole batches, then what is left row by row.
        const std::size_t batch = rowsPerStatement(std::max(kept.size(), totalRows));
        // Each statement is prepared at its first use: the rows may all go in whole batches.
        std::unique_ptr<SqliteStatement> insertRow;
        std::unique_ptr<SqliteStatement> insertBatch;
        auto inserting = [&](std::size_t count) -> SqliteStatement* {
            auto& slot = count == 1 ? insertRow : insertBatch;
            if (!slot) slot = SqliteStatement::prepare(db_, insertNewStatement(count), &error);
            return slot.get();
        };
        std::unique_ptr<SqliteStatement> update;  // prepared at the first key already stored
        std::vector<std::string_view> updateTexts;
        for (std::size_t start = 0; start < kept.size();) {
            const std::size_t count = kept.size() - start >= batch ? batch : 1;
            std::size_t size = 0;
            for (std::size_t r = start; r < start + count; ++r)
                for (const auto& field : *kept[r]) size += CustomBase64::encodedSize(field);
            if (scrambled.size() < size) scrambled.resize(size);
            texts.clear();
            char* at = scrambled.data();
            for (std::size_t r = start; r < start + count; ++r)
                for (const auto& field : *kept[r]) {
                    char* end = CustomBase64::encodeTo(field, at);
                    texts.emplace_back(at, static_cast<std::size_t>(end - at));
                    at = end;
                }
            start += count;
            SqliteStatement* insert = inserting(count);
            if (!insert) return (result = error.code), false;
            if (!execute(*insert, texts)) return false;
            if (sqlite3_changes(db_.database()) == static_cast<int>(count)) continue;
            // Some keys were stored already: every row of the batch goes through the update (a
            // row the batch has just inserted is left as it is by it).
            for (std::size_t r = 0; r < count; ++r) {
                const std::span<const std::string_view> row(texts.data() + r * HRInfo::kFieldCount, HRInfo::kFieldCount);
                if (!update) update = SqliteStatement::prepare(db_, updateStoredStatement(), &error);
                if (!update) return (result = error.code), false;
                updateTexts.assign(row.begin(), row.end());
                updateTexts.insert(updateTexts.end(), {missing, ""});
                if (!execute(*update, updateTexts)) return false;
            }
        }
        return true;
    };
    if (!performInTransaction(write) && result == 0)
        result = SQLITE_ERROR;  // not opened or not committed
    if (result != 0) pf::Log::write("HRSql3 upsert failed: " + error.localizedDescription);
    return result;
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kHReportSql3Reset = pf::TestResets::add([] { HReportSql3::resetForTesting(); });
}  // namespace
