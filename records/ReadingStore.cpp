/*
 * Keeps one kind of reading in an SQLite table laid out by its Columns type, beside a second table
 * holding the row ids of readings marked as sent. Writes go through change, which wraps them in
 * one transaction on the store's queue; reads go through query, which runs there too and builds
 * models with readRow. Both first check usable_, set by the constructor. A pending reading has
 * keyID "0" until changeItemKeyID gives it another id; until then its _id, carried as the model's
 * mainKey, tells it apart. Voiding a reading keeps its row and sets iseffective to "N".
 */
#include "records/ReadingStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "foundation/SqliteDataReader.h"
#include "records/ReadingColumns.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

// An absent text becomes SQL NULL, and a comparison with NULL is never true, so a look-up by an
// absent id or member finds no rows.
pf::Value bound(const std::optional<std::string>& text) { return text ? pf::Value(*text) : pf::Value(); }

// Pending readings all share keyID "0", so a single one has to be found by its _id. An absent
// keyID does not count as pending.
bool isPending(const std::optional<std::string>& keyID) { return keyID && *keyID == "0"; }

// One prepared statement on the store's open connection, bound afresh and run again and
// again. Texts are bound without a copy: they must stay as they are until step() is done.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return stmt_ != nullptr; }
    // An absent text binds as NULL.
    bool bind(int at, const std::optional<std::string>& text) {
        return (text ? sqlite3_bind_text64(stmt_, at, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8)
                     : sqlite3_bind_null(stmt_, at)) == SQLITE_OK;
    }
    // SQLITE_ROW while rows come, SQLITE_DONE at the end; the statement is reset once it
    // answers anything but a row.
    int step() {
        const int rc = sqlite3_step(stmt_);
        // SQLite refuses to bind to a statement that was stepped but not reset, so this reset is
        // what lets the next run bind new values.
        if (rc != SQLITE_ROW) sqlite3_reset(stmt_);
        return rc;
    }
    bool run() { return step() == SQLITE_DONE; }
    std::string text(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return data ? std::string(data, std::size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    bool bindInteger(int at, std::int64_t value) { return sqlite3_bind_int64(stmt_, at, value) == SQLITE_OK; }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

template <class Columns>
std::string keyIndex() {
    // addItemsWithModels drops this index by its spelled-out name, so the two places must change
    // together; the same holds for memberIndex.
    return std::string("create index if not exists ") + Columns::kTable + "_keyID on " + Columns::kTable + "(keyID)";
}

template <class Columns>
std::string memberIndex() {
    // With personID first and checkTime second, one index both finds a member's rows and delivers
    // them in time order.
    return std::string("create index if not exists ") + Columns::kTable + "_personID on " + Columns::kTable +
           "(personID,checkTime)";
}

template <class Columns>
std::string selectColumns() {
    // _id comes first and the columns follow in kColumns order; readRow reads by position and
    // relies on this.
    std::string sql = "select _id";
    for (const auto& c : Columns::kColumns) sql += std::string(",") + c.name;
    return sql + " from " + Columns::kTable + " ";
}

// "yyyy-MM-01T00:00:00" of a month; month 13 is January of the next year.
std::string monthStart(int year, int month) {
    if (month > 12) {
        year += 1;
        month = 1;
    }
    // Zero padding lets a plain text comparison follow time order. For December 2023 the upper
    // bound is asked as month 13 and becomes "2024-01-01T00:00:00".
    return pf::format("%d-%02d-01T00:00:00", year, month);
}

}  // namespace

template <class Columns>
ReadingStore<Columns>::ReadingStore(const std::string& path) : queue_(Columns::kQueueName), database_(path) {
    pf::Log::write(pf::format(Columns::kPathLog, path));
    queue_.sync([this] {
        if (database_.open() != 0) return;
        // The look-ups by server id and by member would otherwise scan the whole table.
        usable_ = database_.executeNonQuery(createReadingTable<Columns>(), false, nullptr) == 0 &&
                  database_.executeNonQuery(keyIndex<Columns>(), false, nullptr) == 0 &&
                  database_.executeNonQuery(memberIndex<Columns>(), false, nullptr) == 0 &&
                  database_.executeNonQuery("create table if not exists " + sentTable() +
                                                "(rowID integer primary key)",
                                            false, nullptr) == 0;
        // When one of the tables or indexes cannot be made, the file is closed again, and the
        // false usable_ keeps change and query away from it.
        if (!usable_) database_.close();
    });
}

template <class Columns>
ReadingStore<Columns>::~ReadingStore() {
    queue_.sync([this] { database_.close(); });
}

template <class Columns>
bool ReadingStore<Columns>::run(const std::string& sql, const pf::Array& values) {
    return database_.executeNonQuery(sql, values, false, nullptr) == 0;
}

template <class Columns>
bool ReadingStore<Columns>::change(const std::function<bool()>& statements) {
    if (!usable_) return false;
    bool ok = false;
    queue_.sync([&] {
        // Taking the write lock at the start makes a busy database fail here, before any statement
        // has run. SQLite does not nest transactions, so the statements may use helpers such as
        // insert and stampCreateTime but not another method built on change.
        if (database_.executeNonQuery("begin immediate", false, nullptr) != 0) return;
        ok = statements();
        database_.executeNonQuery(ok ? "commit" : "rollback", false, nullptr);
    });
    return ok;
}

template <class Columns>
pf::Value ReadingStore<Columns>::rowId(const Model& model) {
    const auto& key = model.mainKey();
    // Only plain digits count as a row id. An empty key or the "(null)" that readRow can produce
    // gives NULL, which matches no row in an update or delete.
    if (!key || key->empty() || key->find_first_not_of("0123456789") != std::string::npos) return pf::Value();
    return pf::Value(pf::Text::integerValue(*key));
}

template <class Columns>
bool ReadingStore<Columns>::stampCreateTime(const Model& model) {
    const std::string table = Columns::kTable;
    if (isPending(model.keyID())) {
        return run("update " + table + " set createTime=? where _id=?", {bound(model.createTime()), rowId(model)});
    }
    return run("update " + table + " set createTime=? where keyID=?",
               {bound(model.createTime()), bound(model.keyID())});
}

template <class Columns>
bool ReadingStore<Columns>::insert(const Model& model) {
    // Pending readings skip the delete, since removing keyID "0" would wipe every reading still
    // waiting for its id.
    if (model.keyID() && !isPending(model.keyID())) {
        // A server id stands on one row at most: the copy stored before is replaced.
        if (!run(std::string("delete from ") + Columns::kTable + " where keyID=?", {bound(model.keyID())})) {
            return false;
        }
    }
    pf::Array values;
    values.reserve(Columns::kColumns.size());
    for (const auto& c : Columns::kColumns) values.push_back(bound((model.*c.get)()));
    return run(insertReadingRow<Columns>(), values);
}

template <class Columns>
bool ReadingStore<Columns>::addItemWithModel(const Model& model) {
    return change([&] { return insert(model); });
}

template <class Columns>
bool ReadingStore<Columns>::addItemsWithModels(const std::vector<Model>& models) {
    // A downloaded page holds up to 5000 readings. It ends as adding them one by one ends
    // (the same rows with the same row ids), in fewer steps:
    //   - the rows a reading replaces are deleted first, by row id: the stored rows with a
    //     server id the list brings, and, after the inserts, a row of the list whose id comes
    //     again further down;
    //   - the readings go in many to a statement (the table's row counter is written once per
    //     statement instead of once per row);
    //   - when the list is at least as large as the table was, the indexes are built once
    //     after the rows are in, from sorted keys, instead of growing by one key per reading.
    return change([&] {
        sqlite3* db = database_.database();
        const std::string table = Columns::kTable;
        // The server ids of the list; a reading whose id comes again later is superseded.
        std::unordered_map<std::string_view, std::size_t> lastWithId;
        lastWithId.reserve(models.size());
        std::vector<std::size_t> superseded;
        for (std::size_t i = 0; i < models.size(); ++i) {
            const auto& key = models[i].keyID();
            if (!key || isPending(key)) continue;
            // With ids A, B, A, A the entry for A moves from 0 to 2 to 3 and superseded becomes 0,
            // 2, so the last A survives.
            auto [at, added] = lastWithId.try_emplace(*key, i);
            if (!added) {
                superseded.push_back(at->second);
                at->second = i;
            }
        }
        std::vector<std::int64_t> doomed;
        std::int64_t rows = 0;
        {
            // A NULL keyID fails this test as well, so stored rows that are pending or have no id
            // are not marked for deletion.
            Statement ids(db, "select _id,keyID from " + table + " where keyID<>'0'");
            Statement count(db, "select count(*) from " + table);
            if (!ids.ok() || !count.ok()) return false;
            int rc;
            while ((rc = ids.step()) == SQLITE_ROW) {
                if (lastWithId.contains(ids.text(1))) doomed.push_back(ids.integer(0));
            }
            if (rc != SQLITE_DONE || count.step() != SQLITE_ROW) return false;
            rows = count.integer(0);
            // Stepping past the single row ends the count. Both reads must be over before the
            // indexes are dropped, because SQLite will not drop one while a read is active on the
            // connection.
            count.step();
        }
        // rows is the table's size before any deletion: 200 readings against 150 rows rebuild the
        // indexes, 100 against 150 keep them. The empty check stops a pointless rebuild when list
        // and table are both empty.
        const bool rebuildIndexes = !models.empty() && std::int64_t(models.size()) >= rows;
        if (rebuildIndexes && !(run("drop index if exists " + table + "_keyID", {}) &&
                                run("drop index if exists " + table + "_personID", {}))) {
            return false;
        }
        Statement remove(db, "delete from " + table + " where _id=?");
        if (!remove.ok()) return false;
        // Runs twice, first for the stored rows being replaced and then for superseded rows of the
        // list; clearing doomed separates the two passes.
        const auto removeAll = [&] {
            for (const std::int64_t id : doomed) {
                if (!(remove.bindInteger(1, id) && remove.run())) return false;
            }
            doomed.clear();
            return true;
        };
        if (!removeAll()) return false;
        {
            // A batch binds 600 values for the 12 blood sugar columns and 650 for the 13 of blood
            // pressure, which stays under the 999 parameters older SQLite builds allow by default.
            constexpr std::size_t kBatch = 50;
            constexpr int kColumns = int(Columns::kColumns.size());
            const std::string one = insertReadingRow<Columns>();
            // The last "(" opens the group of question marks, so this is the part to repeat for
            // each further row.
            const std::string values = one.substr(one.rfind('('));
            std::string many = one;
            for (std::size_t i = 1; i < kBatch; ++i) many += "," + values;
            Statement addOne(db, one), addMany(db, many);
            if (!addOne.ok() || !addMany.ok()) return false;
            std::size_t next = 0;  // the next of superseded, in list order
            // Ids A, B, B, A push 1 and then 0, while the loop below walks the list with one
            // forward cursor and needs ascending positions.
            std::sort(superseded.begin(), superseded.end());
            for (std::size_t from = 0; from < models.size();) {
                // 120 readings go in as two batches of 50 and then 20 single inserts.
                const std::size_t n = models.size() - from >= kBatch ? kBatch : 1;
                Statement& add = n == kBatch ? addMany : addOne;
                for (std::size_t j = 0; j < n; ++j) {
                    // Parameters count from 1: with 12 columns, reading 0 of a batch starts at 1
                    // and reading 2 at 25.
                    int at = 1 + int(j) * kColumns;
                    for (const auto& c : Columns::kColumns) {
                        if (!add.bind(at++, (models[from + j].*c.get)())) return false;
                    }
                }
                if (!add.run()) return false;
                // The rows of one statement take consecutive ids, the last one's known.
                const std::int64_t first = sqlite3_last_insert_rowid(db) - std::int64_t(n - 1);
                // If a batch of 50 ends at row id 150, first is 101 and a superseded reading at
                // from + 3 is row 104. Such readings are inserted and then deleted, not skipped,
                // because skipping them would shift the ids of the rows after them.
                for (; next < superseded.size() && superseded[next] < from + n; ++next) {
                    doomed.push_back(first + std::int64_t(superseded[next] - from));
                }
                from += n;
            }
        }
        if (!removeAll()) return false;
        // The rebuild belongs to the same transaction as the drop, so a failure rolls both back
        // and the earlier indexes remain.
        return !rebuildIndexes || (run(keyIndex<Columns>(), {}) && run(memberIndex<Columns>(), {}));
    });
}

template <class Columns>
typename ReadingStore<Columns>::Model ReadingStore<Columns>::readRow(const SqliteDataReader& reader) const {
    Model m;
    // A NULL column comes back as the text "(null)", not as an absent value, so a reading stored
    // with a missing field does not read back as missing.
    auto text = [&](int i) -> std::string { return reader.stringValueForColumnIndex(i).value_or("(null)"); };
    m.setMainKey(text(0));
    int i = 1;
    for (const auto& c : Columns::kColumns) (m.*c.set)(text(i++));
    return m;
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::readRows(const std::string& where,
                                                                                  const pf::Array& values) {
    std::vector<Model> rows;
    // Must run on the queue, as query arranges. A query that cannot start gives an empty list,
    // just like one without matches.
    auto reader = database_.executeQuery(selectColumns<Columns>() + where, values);
    if (!reader) return rows;
    while (reader->read()) rows.push_back(readRow(*reader));
    reader->close();
    return rows;
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::query(const std::string& where,
                                                                               const pf::Array& values) {
    std::vector<Model> rows;
    if (!usable_) return rows;
    queue_.sync([&] { rows = readRows(where, values); });
    return rows;
}

template <class Columns>
typename ReadingStore<Columns>::Model ReadingStore<Columns>::selectItemWithkeyID(
    const std::optional<std::string>& keyID) {
    // Several rows can match when keyID is "0"; the one with the highest _id wins. No match gives
    // a default Model.
    auto rows = query("where keyID=? order by _id", {bound(keyID)});
    return rows.empty() ? Model() : rows.back();
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::selectAllDataWithCYBH(
    const std::optional<std::string>& CYBH) {
    return query("where personID=? order by checkTime desc", {bound(CYBH)});
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::selectOneMonthDataWithCYBH(
    const std::optional<std::string>& CYBH, int year, int month) {
    // The bounds are our own numbers, written into the text; the member is bound.
    return query(pf::format("where (checkTime BETWEEN '%@' and '%@') and personID=? order by checkTime desc",
                            monthStart(year, month), monthStart(year, month + 1)),
                 {bound(CYBH)});
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::selectOneMonthEffectiveDataWithCYBH(
    const std::optional<std::string>& CYBH, int year, int month) {
    // The same month bounds as the query above, but voided readings are left out.
    return query(pf::format("where (checkTime BETWEEN '%@' and '%@') and personID=? and iseffective=? order by "
                            "checkTime desc",
                            monthStart(year, month), monthStart(year, month + 1)),
                 {bound(CYBH), "Y"});
}

template <class Columns>
typename ReadingStore<Columns>::Model ReadingStore<Columns>::selectLastItemWithCYBH(
    const std::optional<std::string>& CYBH) {
    auto rows = query("where personID=? and iseffective=? order by checkTime desc limit 0,1", {bound(CYBH), "Y"});
    return rows.empty() ? Model() : rows.front();
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::selectLastNineItemsWithCYBH(
    const std::optional<std::string>& CYBH) {
    return query("where personID=? and iseffective=? order by checkTime desc limit 0,9", {bound(CYBH), "Y"});
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::selectAllUnloadDataCYBH(
    const std::optional<std::string>& CYBH) {
    // Ordering by _id returns the readings in the order they were stored, whatever their check
    // times.
    return query("where personID=? and keyID=? and iseffective=? order by _id", {bound(CYBH), "0", "Y"});
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::selectEquipmentUploadDadat(
    const std::optional<std::string>& CYBH) {
    // Rows with a NULL equipmentID drop out too, because the test is not true for NULL. No order
    // is given, so which matching row comes back is left to SQLite.
    return query("where personID=? and equipmentID not like '0'  limit 0,1", {bound(CYBH)});
}

template <class Columns>
bool ReadingStore<Columns>::singleItemUneffective(const Model& model) {
    const std::string table = Columns::kTable;
    return change([&] {
        const bool voided =
            isPending(model.keyID())
                ? run("update " + table + " set iseffective=? where _id=?", {"N", rowId(model)})
                : run("update " + table + " set iseffective=? where keyID=?", {"N", bound(model.keyID())});
        // The time is stamped only once the voiding succeeded, and a failure of either undoes
        // both.
        return voided && stampCreateTime(model);
    });
}

template <class Columns>
bool ReadingStore<Columns>::changeItemKeyID(const Model& model) {
    const std::string table = Columns::kTable;
    return change([&] {
        // The order matters: the row is still found by _id here, but stampCreateTime looks up a
        // non-pending model by keyID and so finds the row only after the new id is written. The
        // sent mark goes because the reading is no longer pending.
        return run("update " + table + " set keyID=? where _id=?", {bound(model.keyID()), rowId(model)}) &&
               run("delete from " + sentTable() + " where rowID=?", {rowId(model)}) && stampCreateTime(model);
    });
}

template <class Columns>
bool ReadingStore<Columns>::markSent(const std::vector<Model>& models) {
    return change([&] {
        for (const auto& m : models) {
            // The null check is essential: SQLite fills a NULL integer primary key with a number
            // of its own choosing, which would mark some unrelated row as sent. Marking a row
            // twice is harmless because the insert ignores duplicates.
            if (!isPending(m.keyID()) || rowId(m).isNull()) continue;
            if (!run("insert or ignore into " + sentTable() + "(rowID) values(?)", {rowId(m)})) return false;
        }
        return true;
    });
}

template <class Columns>
bool ReadingStore<Columns>::clearSent(const std::vector<Model>& models) {
    return change([&] {
        for (const auto& m : models) {
            if (!run("delete from " + sentTable() + " where rowID=?", {rowId(m)})) return false;
        }
        return true;
    });
}

template <class Columns>
std::vector<typename ReadingStore<Columns>::Model> ReadingStore<Columns>::selectSentUnloadDataCYBH(
    const std::optional<std::string>& CYBH) {
    // A mark alone is not enough: the row must still be pending and effective, so a reading voided
    // after it was marked is left out.
    return query("where personID=? and keyID=? and iseffective=? and _id in (select rowID from " + sentTable() +
                     ") order by _id",
                 {bound(CYBH), "0", "Y"});
}

template <class Columns>
bool ReadingStore<Columns>::changeItemCreateTime(const Model& model) {
    return change([&] { return stampCreateTime(model); });
}

template <class Columns>
bool ReadingStore<Columns>::deleteOneItemWithModel(const Model& model) {
    return change([&] {
        // The mark is removed together with its row, so none is left pointing at a deleted
        // reading.
        return run(std::string("delete from ") + Columns::kTable + " where _id=?", {rowId(model)}) &&
               run("delete from " + sentTable() + " where rowID=?", {rowId(model)});
    });
}

template <class Columns>
bool ReadingStore<Columns>::deleteAllData() {
    // SQLite keeps its autoincrement counter when rows are deleted, so readings added later do not
    // reuse the old ids.
    return change([&] { return run(std::string("delete from ") + Columns::kTable, {}) && run("delete from " + sentTable(), {}); });
}

// The member definitions live in this source file, so each layout needs its own instantiation
// here; a new Columns type without one would fail to link.
template class ReadingStore<BloodSugarColumns>;
template class ReadingStore<BloodPressureColumns>;
