#include "encyclopedia/exam_nutrition_sport/HealthBKStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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
    const std::string part = filename() + ".part";
    std::error_code ec;
    std::filesystem::remove(part, ec);
    bool committed = false;
    {
        SqliteDatabaseQueue writer(part);
        committed = writer.inTransaction([&](SqliteConnection& db, bool& rollback) {
            if (!db.executeStatements(createStatement(table_))) {
                rollback = true;
                return;
            }
            const std::string insert = "INSERT INTO " + table_ + "(ID,Name,JP,QP,Time) VALUES(?,?,?,?,?)";
            for (const TTJJBKInfo& info : list) {
                if (!db.executeUpdate(insert, values(info))) {
                    rollback = true;
                    return;
                }
            }
        });
        writer.close();
    }
    if (committed) {
        // Readers of the old file let go of it on the store's own queue first.
        queue().close();
        std::filesystem::rename(part, filename(), ec);
        committed = !ec;
    }
    if (!committed) std::filesystem::remove(part, ec);
    return committed;
}

std::vector<TTJJBKInfo> HealthBKStore::selectAll() {
    std::vector<TTJJBKInfo> rows;
    if (!exists()) return rows;
    queue().inDatabase([&](SqliteConnection& db) {
        // Room for every row first: the list is read in one go, without growing it row by row.
        if (auto count = db.executeQuery("SELECT count(*) AS n FROM " + table_); count && count->next())
            rows.reserve(std::size_t(std::max(0, count->intForColumn("n"))));
        auto set = db.executeQuery("SELECT ID,Name,JP,QP,Time FROM " + table_ + " ORDER BY JP DESC");
        if (!set) return;
        while (set->next()) {
            rows.push_back({set->stringForColumnIndex(1).value_or(""), set->stringForColumnIndex(0).value_or(""),
                            set->stringForColumnIndex(2).value_or(""), set->stringForColumnIndex(3).value_or(""),
                            set->stringForColumnIndex(4).value_or("")});
        }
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
