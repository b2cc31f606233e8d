/*
 * Keeps report rows in one SQLite table whose fields are scrambled with CustomBase64 before they
 * are bound and unscrambled as they are read, so a search compares scrambled text with scrambled
 * text. A call outside a transaction has the connection opened and closed for itself;
 * performInTransaction holds it open and raises transactionDepth_, which tells the calls in its
 * body to leave the connection alone. Server lists are written in batches by upsertRows, while the
 * two clean-up calls compare such a list with what is stored locally and delete reports it no
 * longer names.
 */
#include "reports/archive/HReportSql3.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "foundation/SqliteDataReader.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "reports/archive/CustomBase64.h"
#include "reports/archive/PhysicalReportManager.h"

namespace {

// The primary key is also the conflict target of upsertStatement, so the two must name the same
// columns. There is no IF NOT EXISTS: running this on a file that has the table fails.
constexpr const char* kCreate =
    "CREATE TABLE HRSql3(HYBH text,YYBH text,BGBH text,YYMC text,TJRQ text,JCYS text,CXMM text,TJDW text,XM "
    "text,XB text,NL text,YYDH text,FMDZ text,BGXQ text,SCSJ text,YLZD1 text,YLZD2 text,YLZD3 text,YLZD4 "
    "text,YLZD5 TEXT,PRIMARY KEY (YYBH,BGBH,HYBH));";
// Leaves out BGXQ and keeps the order of HRInfo's fields, because selectRows assigns the results
// by position.
constexpr const char* kListColumns =
    "HYBH,YYBH,BGBH,YYMC,TJRQ,JCYS,CXMM,TJDW,XM,XB,NL,YYDH,FMDZ,SCSJ,YLZD1,YLZD2,YLZD3,YLZD4,YLZD5";

// A missing value becomes a text too, not an SQL NULL. That lets "=?" find rows stored without a
// value, and lets the primary key recognise them as equal, neither of which NULL would do.
std::string enc(const std::optional<std::string>& text) { return CustomBase64::customEncodeWithString(text); }
pf::Value bound(const std::optional<std::string>& text) { return pf::Value(enc(text)); }

// The account's rows that readers take for hospital exam reports: no kind, "(null)" or "<null>".
constexpr const char* kExamKindCondition = "YLZD4 IN (?,?,?)";
// Fills the three markers of kExamKindCondition. Markers are bound by position, so values for
// earlier markers must already be in the array.
void appendExamKinds(pf::Array& values) {
    values.push_back(bound(std::nullopt));
    values.push_back(bound(std::string()));
    values.push_back(bound(std::string("<null>")));
}

// Such numbers identify no report, so the clean-up calls never delete by them.
bool isBlankNumber(const std::optional<std::string>& text) {
    return !text || text->empty() || *text == "(null)" || *text == "<null>";
}

// The values a server list gives under one key (entries without it add nothing).
std::set<std::string> textsOf(const pf::Array& list, const std::string& key) {
    std::set<std::string> out;
    for (const pf::Value& entry : list)
        if (auto text = entry.text(key)) out.insert(*text);
    return out;
}

// Rows per upsert statement for a write of `rows` rows. A statement of more rows runs each
// row faster (about 7k fewer instructions per run it saves), but every row of its text costs
// about 34k to prepare, and the connection, with what it prepared, lasts one write: the sum
// is least near the square root of rows / 5.
std::size_t rowsPerStatement(std::size_t rows) {
    // For 500 rows the root of 100 gives 10 rows a statement; for 4 rows the root of 0.8 truncates
    // to 0 and is raised to 1. From 8000 rows on the result stays at 40, which with the table's 20
    // columns makes 40 * 20 + 5 = 805 bound values.
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::sqrt(static_cast<double>(rows) / 5.0)), 1, 40);
}

// The text expects the fields of each row in HRInfo's order, then five more values for the rule on
// BGXQ: two that stand for no SCSJ, the same two again, and the text that replaces an outdated
// detail. On a conflict the incoming BGXQ is not used; it is stored only when the row is new.
std::string upsertStatement(std::size_t rows) {
    std::string columns;
    std::string markers = "(";
    std::string assignments;
    for (std::size_t i = 0; i < HRInfo::kFieldCount; ++i) {
        const std::string column = HRInfo::kColumns[i];
        columns += (i ? "," : "") + column;
        markers += i ? ",?" : "?";
        // BGXQ gets its own CASE instead of a plain assignment. SQLite evaluates the right-hand
        // sides before it assigns, so that CASE still sees the stored SCSJ although SCSJ is
        // assigned earlier in the list. The trailing comma joins the two parts.
        if (i != HRInfo::kBGXQ) assignments += column + "=excluded." + column + ",";
    }
    markers += ")";
    std::string sql = "INSERT INTO HRSql3(" + columns + ") VALUES ";
    for (std::size_t r = 0; r < rows; ++r) sql += (r ? "," : "") + markers;
    // The cached detail stays only while the change marker stays the same.
    sql += " ON CONFLICT(YYBH,BGBH,HYBH) DO UPDATE SET " + assignments +
           "BGXQ=CASE WHEN HRSql3.SCSJ=excluded.SCSJ OR (HRSql3.SCSJ IN (?,?) AND excluded.SCSJ IN (?,?)) "
           "THEN HRSql3.BGXQ ELSE ? END";
    return sql;
}

}  // namespace

std::string HReportSql3::hReportSql3filename() { return (pf::AppHome::documents() / "HRSql3.sqlite3").string(); }

void HReportSql3::createHReportSql3DatabaseIfNotExists() {
    std::error_code ec;
    const std::string path = hReportSql3filename();
    // The file's presence stands for the table's: an existing file is left as it is, whatever it
    // holds.
    if (std::filesystem::exists(path, ec)) return;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    SqliteDatabase db(path);
    SqliteError error;
    if (db.executeNonQuery(kCreate, &error) != 0) pf::Log::write("HRSql3 create failed: " + error.localizedDescription);
}

namespace {
std::unique_ptr<HReportSql3>& sharedSlot() {
    static std::unique_ptr<HReportSql3> slot;
    return slot;
}
}  // namespace

// Built on first use, when the path is worked out and the file created if needed.
HReportSql3& HReportSql3::hReportSaveSql3() {
    auto& slot = sharedSlot();
    if (!slot) slot.reset(new HReportSql3());
    return *slot;
}

// The next hReportSaveSql3 call builds a new object and works out the path again. References
// handed out before this call are dangling afterwards.
void HReportSql3::resetForTesting() { sharedSlot().reset(); }

HReportSql3::HReportSql3() : db_(hReportSql3filename()) { createHReportSql3DatabaseIfNotExists(); }

// Returns 0 on success. The flag is true outside a transaction; inside one it is false, since
// performInTransaction has opened the connection and will close it.
int HReportSql3::run(const std::string& sql, const pf::Array& values, SqliteError* error) {
    return db_.executeNonQuery(sql, values, transactionDepth_ == 0, error);
}

// Runs body between BEGIN and COMMIT and rolls back when it returns false. A nested call just
// joins the running transaction: its false undoes nothing by itself, so the outer body has to
// return false as well.
bool HReportSql3::performInTransaction(const std::function<bool()>& body) {
    if (transactionDepth_ > 0) return body();
    if (db_.open() != 0) return false;
    // IMMEDIATE takes the write lock at once, so a database locked by another writer fails here,
    // before body has done any work.
    if (db_.executeNonQuery("BEGIN IMMEDIATE", false, nullptr) != 0) {
        db_.close();
        return false;
    }
    ++transactionDepth_;
    bool ok = body();
    --transactionDepth_;
    if (ok) ok = db_.executeNonQuery("COMMIT", false, nullptr) == 0;
    // Needed after a failed COMMIT too, because SQLite can leave the transaction open then.
    if (!ok) db_.executeNonQuery("ROLLBACK", false, nullptr);
    db_.close();
    return ok;
}

// A plain INSERT: a row whose YYBH, BGBH and HYBH are already stored is refused, where
// upsertHRInfos would update it. BGXQ is written along with the other fields.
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
        // The cached detail survives this update even when SCSJ changes, unlike in the upsert.
        if (i == HRInfo::kBGXQ) continue;
        // The comma depends on the values so far, not on i, so skipping a field cannot leave a
        // stray one.
        assignments += (values.empty() ? "" : ",") + std::string(HRInfo::kColumns[i]) + "=?";
        values.push_back(bound(row.field(i)));
    }
    // The key follows the assignments, in the order of the WHERE markers.
    values.push_back(bound(row.YYBH()));
    values.push_back(bound(row.BGBH()));
    values.push_back(bound(row.HYBH()));
    return run("UPDATE HRSql3 SET " + assignments + " WHERE YYBH=? AND BGBH=? AND HYBH=?", values, error);
}

// A result of 0 means the statement ran, not that a row was found: an UPDATE matching nothing
// succeeds as well.
int HReportSql3::OnlyUpdateHRBGXQWith(const Text& BGXQ, const Text& YYBH, const Text& BGBH, const Text& HYBH) {
    return run("UPDATE HRSql3 SET BGXQ=? WHERE YYBH=? AND BGBH=? AND HYBH=?",
               pf::Array{bound(BGXQ), bound(YYBH), bound(BGBH), bound(HYBH)});
}

// Gives nothing when the connection does not open, the query fails or no row matches; callers
// cannot tell these apart. A row that is found always gives a text, even for a field stored as
// missing.
std::optional<std::string> HReportSql3::selectFirstText(const std::string& sql, const pf::Array& values) {
    // Only the call that opened the connection closes it; closing it inside a transaction would
    // end the caller's work.
    const bool mine = transactionDepth_ == 0;
    if (mine && db_.open() != 0) return std::nullopt;
    std::optional<std::string> out;
    if (auto reader = db_.executeQuery(sql, values)) {
        if (reader->read()) out = CustomBase64::customDecodeWithString(reader->stringValueForColumnIndex(0));
        reader->close();
    }
    if (mine) db_.close();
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

// The condition goes into the SQL as it stands, so it must be fixed text with markers, and
// anything variable belongs in values. A failure gives an empty list, like a search without
// matches. BGXQ is not set in the rows returned; onlySelectBGXQByYYBH fetches it.
std::vector<HRInfo> HReportSql3::selectRows(const std::string& where, const pf::Array& values) {
    std::vector<HRInfo> rows;
    const bool mine = transactionDepth_ == 0;
    if (mine && db_.open() != 0) return rows;
    if (auto reader = db_.executeQuery(std::string("SELECT ") + kListColumns + " FROM HRSql3 WHERE " + where +
                                           " ORDER BY TJRQ DESC",
                                       values)) {
        while (reader->read()) {
            HRInfo row;
            // Counts result columns apart from i, which runs one ahead once BGXQ has been skipped.
            int column = 0;
            for (std::size_t i = 0; i < HRInfo::kFieldCount; ++i) {
                if (i == HRInfo::kBGXQ) continue;
                row.setField(i, CustomBase64::customDecodeWithString(reader->stringValueForColumnIndex(column++)));
            }
            rows.push_back(std::move(row));
        }
        reader->close();
    }
    if (mine) db_.close();
    return rows;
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

// A failure counts as 0. In deleteSqliteReportWithCYBH that stops the clean-up, since no server
// list is shorter than 0.
int HReportSql3::selectCount(const std::string& sql, const pf::Array& values) {
    const bool mine = transactionDepth_ == 0;
    if (mine && db_.open() != 0) return 0;
    int count = 0;
    if (auto reader = db_.executeQuery(sql, values)) {
        if (reader->read()) {
            // The count is SQLite's own number, not a stored field, so it is not unscrambled. Text
            // that is no number leaves count at 0.
            const std::string text = reader->stringValueForColumnIndex(0).value_or("0");
            std::from_chars(text.data(), text.data() + text.size(), count);
        }
        reader->close();
    }
    if (mine) db_.close();
    return count;
}

int HReportSql3::selectHealthReportWithHYBH(const Text& HYBH, const Text& ReportType, const Text& CYBH) {
    return selectCount("SELECT COUNT(*) AS COUNT FROM HRSql3 WHERE YLZD4=? AND HYBH=? AND YLZD5=?",
                       pf::Array{bound(ReportType), bound(HYBH), bound(CYBH)});
}

int HReportSql3::selectImageReportCountWithHYBH(const Text& HYBH, const Text& ReportType, const Text& CYBH,
                                                const Text& CXMM) {
    return selectCount("SELECT COUNT(*) AS COUNT FROM HRSql3 WHERE YLZD4=? AND HYBH=? AND YLZD5=? AND CXMM=?",
                       pf::Array{bound(ReportType), bound(HYBH), bound(CYBH), bound(CXMM)});
}

// Takes only rows where both YLZD4 and YLZD5 were stored as missing, which is narrower than
// kExamKindCondition. A hospital appears once per row, so numbers can repeat.
std::vector<std::string> HReportSql3::selectOnlyHospitalNumberWithHYBH(const Text& HYBH) {
    std::vector<std::string> out;
    const bool mine = transactionDepth_ == 0;
    if (mine && db_.open() != 0) return out;
    if (auto reader = db_.executeQuery("SELECT YYBH FROM HRSql3 WHERE YLZD4=? AND HYBH=? AND YLZD5=? ORDER BY TJRQ DESC",
                                       pf::Array{bound(std::nullopt), bound(HYBH), bound(std::nullopt)})) {
        while (reader->read()) out.push_back(CustomBase64::customDecodeWithString(reader->stringValueForColumnIndex(0)));
        reader->close();
    }
    if (mine) db_.close();
    return out;
}

void HReportSql3::deleteLocalOverdueHReportUseSqlWithSqlString(const std::string& sql, const pf::Array& values) {
    SqliteError error;
    if (run(sql, values, &error) != 0) pf::Log::write("HRSql3 delete failed: " + error.localizedDescription);
}

// YYBH is not part of the condition: reports of this account that share the number go together,
// whichever hospital they come from.
int HReportSql3::deleteReportWithBGBH(const Text& BGBH, const Text& HYBH) {
    return run("DELETE FROM HRSql3 WHERE BGBH=? AND HYBH=?", pf::Array{bound(BGBH), bound(HYBH)});
}

void HReportSql3::deleteSqliteReportWithCYBH(const Text&, const Text& HYBH, const pf::Array& serverReports) {
    // HYBH first, then the three kinds, as the markers stand in the condition. The same array
    // serves the count and the selection.
    pf::Array values{bound(HYBH)};
    appendExamKinds(values);
    const std::string where = std::string("HYBH=? AND ") + kExamKindCondition;
    // Only a server list shorter than the local exam rows deletes anything.
    if (static_cast<int>(serverReports.size()) >= selectCount("SELECT COUNT(*) FROM HRSql3 WHERE " + where, values))
        return;
    const std::set<std::string> listed = textsOf(serverReports, "BGBH");
    // Without this, a list whose entries carry no BGBH would make each local report look unlisted
    // and delete it.
    if (listed.empty()) return;
    const std::vector<HRInfo> local = selectRows(where, values);
    std::set<std::string> done;
    for (const HRInfo& row : local) {
        const std::string number = row.BGBH().value_or("");
        // The insert into done comes last, so only unlisted, usable numbers are recorded, and each
        // is decided once although several rows may share it.
        if (listed.count(number) || isBlankNumber(number) || !done.insert(number).second) continue;
        // The first local row of that number decides: a report held by an outside service stays.
        for (const HRInfo& first : local) {
            if (first.BGBH().value_or("") != number) continue;
            // The delete covers the rows of that number together. If the first of two rows has "Y"
            // and the second has not, both stay; the other way round, both go.
            if (first.YLZD2().value_or("") != "Y") deleteReportWithBGBH(number, HYBH);
            break;
        }
    }
}

void HReportSql3::deleteTheTrashyReportWithCYBH(const Text& CYBH, const Text& HYBH, const pf::Array& serverReports) {
    auto& manager = PhysicalReportManager::sharedManager();
    const auto local = manager.getPhysicalReportWithPersonId(CYBH, HYBH);
    // Same guard as for the exam rows: with 3 local reports, a server list of 2 goes on to the
    // comparison and a list of 3 changes nothing.
    if (serverReports.size() >= local.size()) return;
    const std::set<std::string> listed = textsOf(serverReports, "TJPH");
    if (listed.empty()) return;
    for (const auto& report : local) {
        const auto& id = report->reportId();
        // The blank check must come first, as it also catches a missing id, which *id could not
        // read.
        if (isBlankNumber(id) || listed.count(*id)) continue;
        manager.deletePhysicalReportInfoWithBGBH(id, HYBH);
    }
}

// The views point into the given rows, which stay alive until the write is over.
int HReportSql3::upsertHRInfos(const std::vector<HRInfo>& rows) {
    std::vector<HRInfo::Views> views;
    views.reserve(rows.size());
    for (const HRInfo& row : rows) views.push_back(row.views());
    return upsertRows(views);
}

// Writes the rows in one transaction and returns 0 or an error code. Rows without a BGBH are
// passed over and do not count as a failure.
int HReportSql3::upsertRows(std::span<const HRInfo::Views> rows) {
    std::vector<const HRInfo::Views*> kept;
    kept.reserve(rows.size());
    for (const HRInfo::Views& row : rows)
        if (row[HRInfo::kBGBH] && !row[HRInfo::kBGBH]->empty()) kept.push_back(&row);
    if (kept.empty()) return 0;
    // A batch's scrambled fields side by side in one buffer, bound where they are.
    const std::string missing = enc(std::nullopt);
    std::string scrambled;  // grows to the largest batch, never shrinks
    std::vector<std::string_view> texts;
    int result = 0;
    // Whole batches, then what is left row by row (one more short text to prepare).
    const std::size_t batch = rowsPerStatement(kept.size());
    const std::string batchStatement = upsertStatement(batch);
    const std::string rowStatement = batch == 1 ? batchStatement : upsertStatement(1);
    auto write = [&] {
        for (std::size_t start = 0; start < kept.size();) {
            const std::size_t count = kept.size() - start >= batch ? batch : 1;
            std::size_t size = 0;
            for (std::size_t r = start; r < start + count; ++r)
                for (const auto& field : *kept[r]) size += CustomBase64::encodedSize(field);
            // The buffer is sized for the whole batch before anything is encoded. Growing it later
            // could move it and leave the views in texts pointing at freed memory.
            if (scrambled.size() < size) scrambled.resize(size);
            texts.clear();
            char* at = scrambled.data();
            for (std::size_t r = start; r < start + count; ++r)
                for (const auto& field : *kept[r]) {
                    char* end = CustomBase64::encodeTo(field, at);
                    texts.emplace_back(at, static_cast<std::size_t>(end - at));
                    at = end;
                }
            // The markers of the cached-detail rule: missing, empty (twice), then missing.
            texts.insert(texts.end(), {missing, "", missing, "", missing});
            SqliteError error;
            // The transaction is already running here, so the flag is false and the connection
            // stays open between batches.
            result = db_.executeNonQuery(count == batch ? batchStatement : rowStatement, texts, transactionDepth_ == 0,
                                         &error);
            start += count;
            if (result != 0) {
                pf::Log::write("HRSql3 upsert failed: " + error.localizedDescription);
                // Undoes the earlier batches too when this call began the transaction. Inside an
                // outer one, the caller has to fail its own body on the non-zero result.
                return false;
            }
        }
        return true;
    };
    if (!performInTransaction(write) && result == 0) result = 1;  // SQLITE_ERROR: not opened or not committed
    return result;
}
