/*
 * Reads the food table from a SQLite file and hands its rows out as plain strings or as a
 * YYBKInfo. The selects go through query, which opens the database, binds the values, copies the
 * wanted columns and closes it again, so no connection stays open between calls. columnNames and
 * members are parallel lists that tie column positions to struct fields.
 * createYYBKSql3DatabaseIfNotExists works apart from the store object and builds a database file
 * from a script.
 */
#include "encyclopedia/exam_nutrition_sport/YYBKSql3.h"

#include <filesystem>

#include "foundation/SqliteDataReader.h"
#include "foundation/SqliteDatabase.h"
#include "platform/core/AppHome.h"

namespace {
constexpr const char* kFile = "yybk.sqlite3";
}

const std::array<const char*, YYBKInfo::kColumns>& YYBKSql3::columnNames() {
    static const std::array<const char*, YYBKInfo::kColumns> names = {
        "swmc", "swfl", "rl",  "dbz", "zf",  "tshhw", "ssqw", "wssA", "hlbs", "shcdl", "las", "hhs", "ys",
        "wssC", "wssE", "dgc", "Jia", "Na",  "Gai",   "Mei",  "Tie",  "Meng", "Xin",   "Tong", "Lin", "Xi"};
    return names;
}

namespace {
// Entry i belongs to name i of columnNames() and to column i of SELECT *. A swap here would put
// values into the wrong fields without any error, since all of them are strings.
std::array<std::string YYBKInfo::*, YYBKInfo::kColumns> members() {
    return {&YYBKInfo::swmc, &YYBKInfo::swfl, &YYBKInfo::rl,  &YYBKInfo::dbz,  &YYBKInfo::zf,   &YYBKInfo::tshhw,
            &YYBKInfo::ssqw, &YYBKInfo::wssA, &YYBKInfo::hlbs, &YYBKInfo::shcdl, &YYBKInfo::las, &YYBKInfo::hhs,
            &YYBKInfo::ys,   &YYBKInfo::wssC, &YYBKInfo::wssE, &YYBKInfo::dgc,  &YYBKInfo::Jia,  &YYBKInfo::Na,
            &YYBKInfo::Gai,  &YYBKInfo::Mei,  &YYBKInfo::Tie,  &YYBKInfo::Meng, &YYBKInfo::Xin,  &YYBKInfo::Tong,
            &YYBKInfo::Lin,  &YYBKInfo::Xi};
}
}  // namespace

const std::string& YYBKInfo::column(const std::string& name) const {
    // Static because a reference is returned, and the empty text for an unknown name has to
    // outlive the call.
    static const std::string none;
    const auto& names = YYBKSql3::columnNames();
    const auto fields = members();
    for (std::size_t i = 0; i < kColumns; ++i)
        if (name == names[i]) return this->*fields[i];
    return none;
}

std::string YYBKInfo::description() const {
    std::string out;
    const auto fields = members();
    // The comma goes before each value but the first, so an empty value keeps its place: "a", ""
    // and "b" give "a,,b".
    for (std::size_t i = 0; i < kColumns; ++i) out += (i ? "," : "") + this->*fields[i];
    return out;
}

std::string YYBKSql3::YYBKSql3filename() {
    const auto bundled = pf::AppHome::resources() / kFile;
    // The bundled file wins. The fallback path is returned unchecked and may name a file that does
    // not exist, which query answers with no rows.
    if (std::filesystem::exists(bundled)) return bundled.string();
    return (pf::AppHome::generatedResources() / kFile).string();
}

YYBKSql3& YYBKSql3::YYBKSql3SaveSql3() {
    // Made on the first call, so the choice of file is settled once for the whole run.
    static YYBKSql3 shared(YYBKSql3filename());
    return shared;
}

bool YYBKSql3::createYYBKSql3DatabaseIfNotExists(const std::string& path, const std::string& script) {
    if (std::filesystem::exists(path)) return true;
    // The script works on a side file that gets the real name only after success. A run broken off
    // halfway thus leaves nothing at path that the check above would take for a finished database.
    const std::string part = path + ".part";
    // Removes what an interrupted run may have left, or the script would run on top of it.
    std::filesystem::remove(part);
    bool made = false;
    {
        // The inner block destroys the database object before its file is renamed or removed.
        SqliteDatabase database(part);
        // COMMIT follows the script directly, so the script has to end its last statement with a
        // semicolon.
        made = database.executeNonQuery("BEGIN;" + script + "COMMIT;") == 0;
    }
    std::error_code ec;
    if (made) std::filesystem::rename(part, path, ec);
    if (!made || ec) std::filesystem::remove(part);
    return made && !ec;
}

YYBKSql3::YYBKSql3(std::string path) : database_(std::make_unique<SqliteDatabase>(std::move(path))) {}
YYBKSql3::~YYBKSql3() = default;

// Copies the first `columns` columns of each result row. A missing file, a failed open and a query
// without a reader all give an empty list, which callers cannot tell from a search without
// matches.
std::vector<std::vector<std::string>> YYBKSql3::query(const std::string& sql, const std::vector<std::string>& values,
                                                      std::size_t columns) {
    std::vector<std::vector<std::string>> rows;
    // A missing file is not made here: the table only ever comes with the application.
    if (!std::filesystem::exists(database_->filename()) || database_->open() != 0) return rows;
    pf::Array bound;
    for (const auto& v : values) bound.push_back(pf::Value(v));
    if (auto reader = database_->executeQuery(sql, bound)) {
        while (reader->read()) {
            std::vector<std::string> row;
            row.reserve(columns);
            // A value that is absent becomes "", so each row has exactly `columns` entries and
            // callers can index it without a check.
            for (std::size_t i = 0; i < columns; ++i) row.push_back(reader->stringValueForColumnIndex(int(i)).value_or(""));
            rows.push_back(std::move(row));
        }
        reader->close();
    }
    database_->close();
    return rows;
}

std::vector<std::string> YYBKSql3::onlySelectAllYYFL() {
    std::vector<std::string> out;
    for (auto& r : query("SELECT distinct swfl FROM swyy512", {}, 1)) out.push_back(std::move(r[0]));
    return out;
}

std::vector<std::string> YYBKSql3::onlySelectModelsWithYYFLName(const std::string& category) {
    std::vector<std::string> out;
    for (auto& r : query("SELECT swmc FROM swyy512 WHERE swfl = ?", {category}, 1)) out.push_back(std::move(r[0]));
    return out;
}

std::vector<std::string> YYBKSql3::selectAllYYFLName() {
    std::vector<std::string> out;
    for (auto& r : query("SELECT swmc FROM swyy512", {}, 1)) out.push_back(std::move(r[0]));
    return out;
}

std::string YYBKSql3::onlySelectOneYYFLName(const std::string& category, int n) {
    std::string out;
    // The limit is written into the statement as a number, while the category is bound. A limit of
    // 0 gives an empty text, and SQLite takes a negative one as no limit.
    for (auto& r : query("SELECT swmc FROM swyy512 WHERE swfl = ? LIMIT " + std::to_string(n), {category}, 1)) out += r[0];
    return out;
}

std::optional<YYBKInfo> YYBKSql3::onlySelectModelsWithYYMCName(const std::string& name) {
    // SELECT * delivers the columns in table order, and the assignment by position below depends
    // on that order matching members().
    auto rows = query("SELECT * FROM swyy512 WHERE swmc = ?", {name}, YYBKInfo::kColumns);
    if (rows.empty()) return std::nullopt;
    YYBKInfo info;
    const auto fields = members();
    for (std::size_t i = 0; i < YYBKInfo::kColumns; ++i) info.*fields[i] = std::move(rows.back()[i]);
    return info;
}
