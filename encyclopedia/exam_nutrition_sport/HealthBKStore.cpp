#include "encyclopedia/exam_nutrition_sport/HealthBKStore.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string_view>

#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"

namespace {

std::string member(const pf::Value& entry, const char* key) {
    const pf::Value* v = entry.get(key);
    if (!v) return {};
    if (const std::string* s = v->string()) return *s;
    if (v->isNull()) return {};
    return pf::Json::write(*v);
}

std::string createStatement(const std::string& table) {
    return "CREATE TABLE IF NOT EXISTS " + table + "(ID text,Name text,JP text,QP text,Time text);";
}

pf::Array values(const TTJJBKInfo& i) {
    return {pf::Value(i.ID), pf::Value(i.Name), pf::Value(i.JP), pf::Value(i.QP), pf::Value(i.Time)};
}

// Orders the rows as "ORDER BY JP DESC" orders the table's texts: byte by byte from the
// highest, a text after the longer ones that start with it, rows of the same JP in their
// stored order. Sorting here rather than in SQLite spares it a sorted copy of every row.
void sortByJPDescending(std::vector<TTJJBKInfo>& rows) {
    std::vector<std::size_t> from(rows.size());
    std::iota(from.begin(), from.end(), std::size_t{0});
    std::stable_sort(from.begin(), from.end(), [&](std::size_t a, std::size_t b) { return rows[b].JP < rows[a].JP; });
    // Row from[i] goes to place i: each cycle of places is moved round once.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (from[i] == i) continue;
        TTJJBKInfo first = std::move(rows[i]);
        std::size_t at = i;
        while (from[at] != i) {
            const std::size_t next = from[at];
            rows[at] = std::move(rows[next]);
            from[at] = at;
            at = next;
        }
        rows[at] = std::move(first);
        from[at] = at;
    }
}

// The entries of the list, each ID once (its first entry), in order.
std::vector<const TTJJBKInfo*> firstOfEachID(const std::vector<TTJJBKInfo>& list) {
    std::vector<const TTJJBKInfo*> once;
    once.reserve(list.size());
    // The IDs taken so far, in an open-addressed table of places in the list (0: free), at
    // most half full: no allocation for each entry.
    std::size_t size = 16;
    while (size < list.size() * 2) size *= 2;
    std::vector<std::uint32_t> taken(size, 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& ID = list[i].ID;
        std::size_t slot = std::hash<std::string_view>{}(ID) & (size - 1);
        while (taken[slot] && list[taken[slot] - 1].ID != ID) slot = (slot + 1) & (size - 1);
        if (taken[slot]) continue;
        taken[slot] = std::uint32_t(i + 1);
        once.push_back(&list[i]);
    }
    return once;
}

}  // namespace

TTJJBKInfo TTJJBKInfo::fromEntry(const pf::Value& entry) {
    return {member(entry, "Name"), member(entry, "ID"), member(entry, "JP"), member(entry, "QP"), member(entry, "Time")};
}

pf::Value TTJJBKInfo::toEntry() const {
    return pf::Value(pf::Dict{{"ID", pf::Value(ID)}, {"Name", pf::Value(Name)}, {"JP", pf::Value(JP)},
                              {"QP", pf::Value(QP)}, {"Time", pf::Value(Time)}});
}

HealthBKStore::HealthBKStore(int kind)
    : kind_(kind), table_(kind == 2 ? "jjbk" : "ttbk"), file_(kind == 2 ? "jjbk.sqlite3" : "ttbk.sqlite3") {}

HealthBKStore::~HealthBKStore() = default;

std::string HealthBKStore::filename() const { return (pf::AppHome::documents() / file_).string(); }

bool HealthBKStore::exists() const { return std::filesystem::exists(filename()); }

SqliteDatabaseQueue& HealthBKStore::queue() {
    if (!queue_ || queue_->path() != filename()) queue_ = std::make_unique<SqliteDatabaseQueue>(filename());
    return *queue_;
}

bool HealthBKStore::writeList(const std::vector<TTJJBKInfo>& list) {
    return queue().replaceWhole([&](SqliteConnection& db, bool& rollback) {
        // An entry listed under "#" and under its letter is written once, where it first stands.
        const std::vector<const TTJJBKInfo*> once = firstOfEachID(list);
        rollback = !db.executeStatements(createStatement(table_)) ||
                   !db.insertTexts(table_, {"ID", "Name", "JP", "QP", "Time"}, once.size(),
                                   [&](std::size_t row, std::string_view* texts) {
                                       const TTJJBKInfo& info = *once[row];
                                       texts[0] = info.ID;
                                       texts[1] = info.Name;
                                       texts[2] = info.JP;
                                       texts[3] = info.QP;
                                       texts[4] = info.Time;
                                   });
    });
}

std::vector<TTJJBKInfo> HealthBKStore::selectAll() {
    std::vector<TTJJBKInfo> rows;
    if (!exists()) return rows;
    queue().inDatabase([&](SqliteConnection& db) {
        // Room for every row first: the list is read in one go, without growing it row by row.
        if (auto count = db.executeQuery("SELECT count(*) AS n FROM " + table_); count && count->next())
            rows.reserve(std::size_t(std::max(0, count->intForColumn("n"))));
        auto set = db.executeQuery("SELECT ID,Name,JP,QP,Time FROM " + table_);
        if (!set) return;
        while (set->next()) {
            rows.push_back({set->stringForColumnIndex(1).value_or(""), set->stringForColumnIndex(0).value_or(""),
                            set->stringForColumnIndex(2).value_or(""), set->stringForColumnIndex(3).value_or(""),
                            set->stringForColumnIndex(4).value_or("")});
        }
        sortByJPDescending(rows);
    });
    return rows;
}

bool HealthBKStore::insert(const TTJJBKInfo& info) {
    bool ok = false;
    queue().inDatabase([&](SqliteConnection& db) {
        ok = db.executeStatements(createStatement(table_)) &&
             db.executeUpdate("INSERT INTO " + table_ + "(ID,Name,JP,QP,Time) VALUES(?,?,?,?,?)", values(info));
    });
    return ok;
}

bool HealthBKStore::remove(const TTJJBKInfo& info) {
    bool ok = false;
    queue().inDatabase([&](SqliteConnection& db) {
        ok = db.executeUpdate("DELETE FROM " + table_ + " WHERE ID=?", {pf::Value(info.ID)});
    });
    return ok;
}

HealthBKStore& TTBKSql3::TTBKSql3SaveSql3() {
    static HealthBKStore* store = new HealthBKStore(1);
    return *store;
}

HealthBKStore& JJBKSql3::JJBKSql3SaveSql3() {
    static HealthBKStore* store = new HealthBKStore(2);
    return *store;
}

HealthBKStore& healthBKStore(int kind) { return kind == 2 ? JJBKSql3::JJBKSql3SaveSql3() : TTBKSql3::TTBKSql3SaveSql3(); }
