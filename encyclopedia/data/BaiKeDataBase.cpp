/*
 * Runs the SQL behind the five entry stores. A traits struct for each record type names its table
 * and pairs each column with a record field, and from that one list the create, insert and read
 * code is built, so the SQL and the records stay in step. Each table operation first asks isReady,
 * which creates the table if needed, and then runs its statement in a block on the one shared
 * queue. The queue and a generation counter are the shared state; a reset drops the first and
 * advances the second, which makes isReady create the tables again.
 */
#include "encyclopedia/data/BaiKeDataBase.h"

#include <mutex>
#include <utility>

#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "platform/core/TestResets.h"

// Takes the column name from the member's own name, so the two cannot drift apart. Renaming a
// member therefore renames its column, and a table already on disk would still have the old one.
#define YH_BAIKE_COLUMN(R, name) std::pair<const char*, BaiKeText R::*>{#name, &R::name}

template <>
struct BaiKeTableTraits<ZZBKItemModel> {
    static constexpr const char* table = "ZZBK_TABLE";
    static std::vector<std::pair<const char*, BaiKeText ZZBKItemModel::*>> columns() {
        return {YH_BAIKE_COLUMN(ZZBKItemModel, ZZBH), YH_BAIKE_COLUMN(ZZBKItemModel, MC),
                YH_BAIKE_COLUMN(ZZBKItemModel, JP), YH_BAIKE_COLUMN(ZZBKItemModel, QP)};
    }
};
// The columns follow the member names, not the reply's keys: the reply's YPBH is held in YPXXBH
// and stored under that name.
template <>
struct BaiKeTableTraits<YPBKItemModel> {
    static constexpr const char* table = "YPBK_TABLE";
    static std::vector<std::pair<const char*, BaiKeText YPBKItemModel::*>> columns() {
        return {YH_BAIKE_COLUMN(YPBKItemModel, YPXXBH), YH_BAIKE_COLUMN(YPBKItemModel, YPXXMC),
                YH_BAIKE_COLUMN(YPBKItemModel, JP), YH_BAIKE_COLUMN(YPBKItemModel, QP),
                YH_BAIKE_COLUMN(YPBKItemModel, YPXXFLBH)};
    }
};
template <>
struct BaiKeTableTraits<JBBKItemModel> {
    static constexpr const char* table = "JBBK_TABLE";
    static std::vector<std::pair<const char*, BaiKeText JBBKItemModel::*>> columns() {
        return {YH_BAIKE_COLUMN(JBBKItemModel, JBBH), YH_BAIKE_COLUMN(JBBKItemModel, JBMC),
                YH_BAIKE_COLUMN(JBBKItemModel, JP), YH_BAIKE_COLUMN(JBBKItemModel, QP),
                YH_BAIKE_COLUMN(JBBKItemModel, JBFLBH)};
    }
};
// The picture is stored as TPLJ, although the reply spells its key TBLJ.
template <>
struct BaiKeTableTraits<JBBKFLItemModel> {
    static constexpr const char* table = "JBBKFL_TABLE";
    static std::vector<std::pair<const char*, BaiKeText JBBKFLItemModel::*>> columns() {
        return {YH_BAIKE_COLUMN(JBBKFLItemModel, JBFLBH), YH_BAIKE_COLUMN(JBBKFLItemModel, JBFLMC),
                YH_BAIKE_COLUMN(JBBKFLItemModel, TPLJ)};
    }
};
template <>
struct BaiKeTableTraits<JYBKItemModel> {
    static constexpr const char* table = "JYBK_TABLE";
    static std::vector<std::pair<const char*, BaiKeText JYBKItemModel::*>> columns() {
        return {YH_BAIKE_COLUMN(JYBKItemModel, JYJBBH), YH_BAIKE_COLUMN(JYBKItemModel, JYJBMC),
                YH_BAIKE_COLUMN(JYBKItemModel, JYJBFLBH)};
    }
};

#undef YH_BAIKE_COLUMN

namespace {

// Guards the making and dropping of the queue; the statements themselves are put in order by the
// queue.
std::mutex queueMutex;
std::unique_ptr<SqliteDatabaseQueue> queue;
unsigned generation = 0;  // moves on with every reset, so the tables are made again

[[maybe_unused]] const bool kBaiKeDataBaseReset = pf::TestResets::add([] { BaiKeDataBaseQueue::resetForTesting(); });

// The first column of the traits becomes the primary key. For JYBKItemModel this gives "create
// table if not exists JYBK_TABLE(JYJBBH text primary key, JYJBMC text, JYJBFLBH text)".
template <class Record>
std::string createStatement() {
    using T = BaiKeTableTraits<Record>;
    std::string sql = std::string("create table if not exists ") + T::table + "(";
    bool first = true;
    for (const auto& [name, field] : T::columns()) {
        sql += std::string(first ? "" : ", ") + name + (first ? " text primary key" : " text");
        first = false;
    }
    return sql + ")";
}

// Writes one mark for each column, in the order in which valuesOf lists the values. For
// JBBKFLItemModel the result is "insert into JBBKFL_TABLE(JBFLBH, JBFLMC, TPLJ) values(?, ?, ?)";
// replaceRows passes another verb.
template <class Record>
std::string insertStatement(const char* verb = "insert") {
    using T = BaiKeTableTraits<Record>;
    std::string names, marks;
    for (const auto& [name, field] : T::columns()) {
        names += std::string(names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
    }
    return std::string(verb) + " into " + T::table + "(" + names + ") values(" + marks + ")";
}

template <class Record>
pf::Array valuesOf(const Record& record) {
    pf::Array values;
    for (const auto& [name, field] : BaiKeTableTraits<Record>::columns()) {
        const BaiKeText& v = record.*field;
        // An absent field becomes a null value, while an empty text stays a text, so the two
        // remain distinct in the table.
        values.push_back(v ? pf::Value(*v) : pf::Value());
    }
    return values;
}

// Steps through the open result set, so its callers run it inside the queue's block. Columns are
// found by name, so their order in the file does not matter.
template <class Record>
std::vector<Record> recordsOf(SqliteResultSet& rows) {
    std::vector<Record> out;
    // Each column is looked up by name once, not once a row.
    std::vector<std::pair<int, BaiKeText Record::*>> columns;
    for (const auto& [name, field] : BaiKeTableTraits<Record>::columns()) columns.emplace_back(rows.columnIndex(name), field);
    while (rows.next()) {
        Record record;
        for (const auto& [index, field] : columns) record.*field = rows.stringForColumnIndex(index);
        out.push_back(std::move(record));
    }
    return out;
}

}  // namespace

SqliteDatabaseQueue* BaiKeDataBaseQueue::shared() {
    std::lock_guard lock(queueMutex);
    if (!queue) {
        const auto file = pf::AppHome::documents() / "baike_database.db";
        pf::AppHome::makePrivateFile(file);
        queue = std::make_unique<SqliteDatabaseQueue>(file.string());
    }
    // The pointer stays owned here and is valid until the next reset, which is why the table
    // methods ask for it anew and do not keep it.
    return queue.get();
}

// The store objects themselves stay as they are: their tables have no fields, so a new generation
// is enough to make them start over.
void BaiKeDataBaseQueue::resetForTesting() {
    std::lock_guard lock(queueMutex);
    queue.reset();
    ++generation;
}

template <class Record>
bool BaiKeTable<Record>::isReady() {
    SqliteDatabaseQueue* q = BaiKeDataBaseQueue::shared();
    // Made once per queue: a reset (a test's fresh home) asks for the table again.
    static unsigned madeIn = ~0u;
    // madeIn exists once per record type, so each table is tracked by itself. It starts at ~0u,
    // which differs from generation 0 and so forces the first creation.
    if (madeIn == generation) return true;
    bool made = false;
    q->inDatabase([&](SqliteConnection& db) { made = db.executeStatements(createStatement<Record>()); });
    // Remembered only on success, so after a failed creation the next call tries again.
    if (made) madeIn = generation;
    return made;
}

// An empty list can mean an empty table, a table that could not be made or a failed query; the
// caller cannot tell which.
template <class Record>
typename BaiKeTable<Record>::List BaiKeTable<Record>::readAll() {
    if (!isReady()) return {};
    List out;
    BaiKeDataBaseQueue::shared()->inDatabase([&](SqliteConnection& db) {
        if (auto rows = db.executeQuery(std::string("select * from ") + BaiKeTableTraits<Record>::table))
            out = recordsOf<Record>(*rows);
    });
    return out;
}

// The column name is joined into the SQL, so it must be a column name fixed in the code, as the
// stores pass it; the value is bound. Rows whose column is NULL do not match, because SQL's = is
// not true for NULL.
template <class Record>
typename BaiKeTable<Record>::List BaiKeTable<Record>::readWhere(const std::string& column, const std::string& value) {
    if (!isReady()) return {};
    List out;
    BaiKeDataBaseQueue::shared()->inDatabase([&](SqliteConnection& db) {
        const std::string sql = std::string("select * from ") + BaiKeTableTraits<Record>::table + " where " + column +
                                " = ?";
        if (auto rows = db.executeQuery(sql, {pf::Value(value)})) out = recordsOf<Record>(*rows);
    });
    return out;
}

template <class Record>
bool BaiKeTable<Record>::insert(const Record& record) {
    if (!isReady()) return false;
    bool done = false;
    BaiKeDataBaseQueue::shared()->inDatabase(
        [&](SqliteConnection& db) { done = db.executeUpdate(insertStatement<Record>(), valuesOf(record)); });
    return done;
}

template <class Record>
bool BaiKeTable<Record>::insertRows(const List& list) {
    // The result of each insert is dropped, so the true below does not tell whether a row was
    // written.
    for (const Record& record : list) insert(record);
    return true;
}

template <class Record>
bool BaiKeTable<Record>::insertInTransaction(const List& list) {
    if (!isReady()) return false;
    const std::string sql = insertStatement<Record>();
    const auto columns = BaiKeTableTraits<Record>::columns();
    return BaiKeDataBaseQueue::shared()->inTransaction([&](SqliteConnection& db, bool&) {
        // One value array refilled for every row: the connection keeps the statement
        // prepared across the rows of the transaction.
        pf::Array values(columns.size());
        for (const Record& record : list) {
            // Every slot is written again for each record, with null for an absent field, so no
            // value of the row before remains.
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const BaiKeText& v = record.*(columns[c].second);
                values[c] = v ? pf::Value(*v) : pf::Value();
            }
            db.executeUpdate(sql, values);
        }
    });
}

// A replaced row is rewritten whole: a field absent from the new record becomes NULL and does not
// keep its stored text. An empty list gives true once the table is ready.
template <class Record>
bool BaiKeTable<Record>::replaceRows(const List& list) {
    if (!isReady()) return false;
    const std::string sql = insertStatement<Record>("insert or replace");
    bool all = true;
    for (const Record& record : list) {
        bool done = false;
        BaiKeDataBaseQueue::shared()->inDatabase(
            [&](SqliteConnection& db) { done = db.executeUpdate(sql, valuesOf(record)); });
        // The write has already run when the results are joined, so one failed row turns the
        // answer false but does not stop the rows after it.
        all = all && done;
    }
    return all;
}

template <class Record>
bool BaiKeTable<Record>::remove(const Record& record) {
    if (!isReady()) return false;
    // Only the key column decides which row goes; the record's other fields are not compared.
    const auto key = BaiKeTableTraits<Record>::columns().front();
    bool done = false;
    BaiKeDataBaseQueue::shared()->inDatabase([&](SqliteConnection& db) {
        const BaiKeText& v = record.*(key.second);
        done = db.executeUpdate(std::string("delete from ") + BaiKeTableTraits<Record>::table + " where " + key.first +
                                    " = ?",
                                {v ? pf::Value(*v) : pf::Value()});
    });
    return done;
}

// The member templates are defined in this source file, so each record type must be instantiated
// here for other sources to link. A new store needs its traits above and a line here.
template class BaiKeTable<ZZBKItemModel>;
template class BaiKeTable<YPBKItemModel>;
template class BaiKeTable<JBBKItemModel>;
template class BaiKeTable<JBBKFLItemModel>;
template class BaiKeTable<JYBKItemModel>;

// isReady runs on every access, not just the first, so the table is made again after a reset;
// otherwise it only compares two numbers. The other four stores work the same way.
ZZBKDataBase& ZZBKDataBase::sharedInstance() {
    static ZZBKDataBase instance;
    instance.table_.isReady();
    return instance;
}
YPBKDataBase& YPBKDataBase::sharedInstance() {
    static YPBKDataBase instance;
    instance.table_.isReady();
    return instance;
}
JBBKDataBase& JBBKDataBase::sharedInstance() {
    static JBBKDataBase instance;
    instance.table_.isReady();
    return instance;
}
JBBKFLDataBase& JBBKFLDataBase::sharedInstance() {
    static JBBKFLDataBase instance;
    instance.table_.isReady();
    return instance;
}
JYBKDataBase& JYBKDataBase::sharedInstance() {
    static JYBKDataBase instance;
    instance.table_.isReady();
    return instance;
}
