/*
 * Runs each read and write as a closure on the store's queue, and hands results back through
 * locals the closure captures. Reads pass through inDatabase and copy rows into fresh model
 * records; writes pass through inTransaction, where settle turns the statements' result into the
 * rollback flag. Both helpers share queue_, which is null once opening has failed; they then
 * return false and the closure never runs. The two deletes touch the reminders only after their
 * transaction has reported success.
 */
#include "plans/MyhealthDataBase.h"

#include <mutex>

#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "foundation/ui/QRBTools.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/TestResets.h"

namespace {

// The count is a subquery per plan, so a plan without clocks still appears, with clockSum 0, where
// an inner join would drop it. No order is stated: plan-number order rests on SQLite scanning by
// rowid, which planId aliases.
constexpr const char* kSelectPlans =
    "SELECT A.*,(SELECT COUNT(B.clockId) FROM clockTable B WHERE B.planId=A.planId) AS clockSum FROM planTable A";
constexpr const char* kSelectPlanClocks = "select * from clockTable  where planId = ?";
constexpr const char* kSelectAllClocks = "select * from clockTable";
constexpr const char* kSelectTopClock = "select * from clockTable order by clockId desc limit 1";
constexpr const char* kSelectTopPlan = "select * from planTable order by planId desc limit 1";
// No columns are named, so the five values must follow the table's order: planId, img, title, tag,
// info. The caller supplies planId, and a number already taken fails on the primary key.
constexpr const char* kInsertPlan = "insert into planTable values(?,?,?,?,?)";
// The leading null makes SQLite choose the clockId. The six values follow in table order: planId,
// ring, clockType, clockTime, clockM, clockTagInfo.
constexpr const char* kInsertClock = "insert into clockTable values(null,?,?,?,?,?,?)";
constexpr const char* kDeleteClock = "delete from clockTable where clockId=?";
constexpr const char* kUpdateClockType = "update clockTable set clockType = ? where clockId=?";
constexpr const char* kUpdateClock =
    "update clockTable set ring=?,clockType=?,clockTime=?,clockM=?,clockTagInfo=? where clockId=?";
// SQLite ignores case in column names, so planID here matches the planId column.
constexpr const char* kUpdatePlan = "update planTable set title=?,info=? where planID=?";
constexpr const char* kDeletePlan = "delete from planTable where planId=?";
constexpr const char* kDeletePlanClocks = "delete from clockTable where planId=?";

std::mutex gSharedLock;
std::unique_ptr<MyhealthDataBase> gShared;

// The constant exists for its initializer, which registers the reset while the program's statics
// are set up.
[[maybe_unused]] const bool kMyhealthDataBaseReset = pf::TestResets::add([] { MyhealthDataBase::resetForTesting(); });

// Numbers are bound as text too; the INTEGER columns' affinity converts them, so planId "12" is
// stored and compared as 12.
pf::Array bound(const std::vector<std::string>& values) {
    pf::Array out;
    out.reserve(values.size());
    for (const auto& v : values) out.push_back(pf::Value(v));
    return out;
}

// A column without a value reads as "", so callers cannot tell NULL from an empty text.
std::string column(const SqliteResultSet& rs, const char* name) { return rs.stringForColumn(name).value_or(""); }

// Writes the outcome of a write's statements and tells the queue whether to commit.
void settle(bool ok, bool& rollback) {
    pf::Log::write(ok ? "成功" : "失败");
    rollback = !ok;
}

// The off form of the scheduler: every reminder of the clock goes.
void withdrawReminders(const std::string& clockId) {
    QRBTools::postLocalNotification(clockId, "", "", "", "", false);
}

}  // namespace

MyhealthDataBase& MyhealthDataBase::shareDataBase() {
    // The lock covers both the test and the creation, so two threads cannot make two stores. The
    // returned reference is used outside the lock, so a reset must not run while anyone still uses
    // the store.
    std::lock_guard<std::mutex> lock(gSharedLock);
    if (!gShared) gShared = std::make_unique<MyhealthDataBase>((pf::AppHome::documents() / "planDatabase.db").string());
    return *gShared;
}

void MyhealthDataBase::resetForTesting() {
    std::lock_guard<std::mutex> lock(gSharedLock);
    gShared.reset();
}

MyhealthDataBase::MyhealthDataBase(const std::string& path) : path_(path) {
    pf::Log::write(path_);
    // If the file cannot be made, queue_ stays null and the inDatabase call below returns false,
    // so both kinds of failure end in the same check.
    if (pf::AppHome::makePrivateFile(path_)) queue_ = std::make_unique<SqliteDatabaseQueue>(path_);
    const bool made = inDatabase([](SqliteConnection& db) {
        db.executeStatements(kCreatePlanTable);
        db.executeStatements(kCreateClockTable);
    });
    // Without the file nothing may report success: every later turn answers NO or nothing.
    if (!made) {
        pf::Log::write("打开数据库失败!");
        queue_.reset();
    }
}

bool MyhealthDataBase::inDatabase(const std::function<void(SqliteConnection&)>& work) {
    return queue_ && queue_->inDatabase(work);
}

bool MyhealthDataBase::inTransaction(const std::function<void(SqliteConnection&, bool&)>& work) {
    return queue_ && queue_->inTransaction(work);
}

// Defined here because the header only forward-declares SqliteDatabaseQueue, and unique_ptr needs
// the complete type to delete it.
MyhealthDataBase::~MyhealthDataBase() = default;

MyhealthDataBase::Models MyhealthDataBase::selectALL() {
    Models list;
    inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery(kSelectPlans);
        // A failed query gives a null rs and ends the loop at once, so it looks the same to the
        // caller as an empty table.
        while (rs && rs->next()) {
            auto m = std::make_shared<QRBHealthySelfTestModle>();
            m->hplanTitle = column(*rs, "title");
            m->hplanTag = column(*rs, "tag");
            m->himgUrl = column(*rs, "img");
            m->hplanId = column(*rs, "planId");
            m->hplanNum = column(*rs, "clockSum");
            m->hplanInfo = column(*rs, "info");
            list.push_back(std::move(m));
        }
    });
    return list;
}

// Gives each row its own record with one clock added, which callers read at index 0. The sql must
// select whole clockTable rows, because six columns are fetched by name.
MyhealthDataBase::Models MyhealthDataBase::readClocks(const std::string& sql, const std::vector<std::string>& values) {
    Models list;
    inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery(sql, bound(values));
        while (rs && rs->next()) {
            auto m = std::make_shared<QRBHealthySelfTestModle>();
            m->hclockModel->add(column(*rs, "clockId"), column(*rs, "ring"), column(*rs, "clockType"),
                                column(*rs, "clockTime"), column(*rs, "clockM"), column(*rs, "clockTagInfo"));
            list.push_back(std::move(m));
        }
    });
    return list;
}

MyhealthDataBase::Models MyhealthDataBase::selectALLClock(const std::string& planId) {
    return readClocks(kSelectPlanClocks, {planId});
}

MyhealthDataBase::Models MyhealthDataBase::selectTotalClock() { return readClocks(kSelectAllClocks, {}); }

bool MyhealthDataBase::hasClockAtTime(const std::string& time, const std::string& exceptClockId) {
    bool found = false;
    inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery(kSelectAllClocks);
        while (!found && rs && rs->next()) {
            // Times are compared as exact text, so "7:00" does not match a stored "07:00".
            if (rs->stringForColumn("clockTime").value_or("") != time) continue;
            // Meeting the excluded clock does not end the search. With clocks 3 and 8 both at
            // "07:00" and "3" excluded, row 3 leaves found false and row 8 sets it.
            found = exceptClockId.empty() || column(*rs, "clockId") != exceptClockId;
        }
    });
    return found;
}

MyhealthDataBase::Models MyhealthDataBase::selectTopClock() { return readClocks(kSelectTopClock, {}); }

MyhealthDataBase::Models MyhealthDataBase::selectTopPlan() {
    Models list;
    inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery(kSelectTopPlan);
        if (rs && rs->next()) {
            auto m = std::make_shared<QRBHealthySelfTestModle>();
            m->hplanId = column(*rs, "planId");
            list.push_back(std::move(m));
        }
    });
    return list;
}

// Runs a single statement as its own transaction. An update or delete that matches no row is no
// error to SQLite, so it also counts as success.
bool MyhealthDataBase::write(const std::string& sql, const std::vector<std::string>& values) {
    return inTransaction([&](SqliteConnection& db, bool& rollback) {
        settle(db.executeUpdate(sql, bound(values)), rollback);
    });
}

bool MyhealthDataBase::addPlan(const std::string& planId, const std::string& img, const std::string& title,
                               const std::string& tag, const std::string& info) {
    return write(kInsertPlan, {planId, img, title, tag, info});
}

MyhealthDataBase::AddedClock MyhealthDataBase::addPlan(const std::string& planId, const std::string& ring,
                                                       const std::string& clockType, const std::string& clockTime,
                                                       const std::string& clockM, const std::string& tagInfo) {
    AddedClock added;
    added.ok = inTransaction([&](SqliteConnection& db, bool& rollback) {
        const bool ok = db.executeUpdate(kInsertClock, bound({planId, ring, clockType, clockTime, clockM, tagInfo}));
        // Read inside the transaction, before another turn of the queue can insert a row and
        // change the last id.
        if (ok) added.clockId = db.lastInsertRowId();
        settle(ok, rollback);
    });
    // The id was taken before the commit, so it is cleared in case the transaction did not go
    // through.
    if (!added.ok) added.clockId = 0;
    return added;
}

MyhealthDataBase::AddedClock MyhealthDataBase::addPlan(const std::string& planId, const std::string& img,
                                                       const std::string& title, const std::string& tag,
                                                       const std::string& info, const std::string& ring,
                                                       const std::string& clockType, const std::string& clockTime,
                                                       const std::string& clockM) {
    AddedClock added;
    added.ok = inTransaction([&](SqliteConnection& db, bool& rollback) {
        bool ok = db.executeUpdate(kInsertPlan, bound({planId, img, title, tag, info}));
        // The && skips the clock when the plan was refused. The plan's tag is bound a second time
        // here as the clock's label.
        ok = ok && db.executeUpdate(kInsertClock, bound({planId, ring, clockType, clockTime, clockM, tag}));
        // The clock was inserted last, so this is its number and not the plan's.
        if (ok) added.clockId = db.lastInsertRowId();
        settle(ok, rollback);
    });
    if (!added.ok) added.clockId = 0;
    return added;
}

bool MyhealthDataBase::seedPlans(const std::vector<PlanRow>& plans, const std::vector<ClockRow>& clocks) {
    return inTransaction([&](SqliteConnection& db, bool& rollback) {
        bool lastStored = false;
        // Each pass overwrites lastStored, so only the final plan decides. With plans 1, 2, 3 and
        // only 3 already stored, 1 and 2 are inserted, 3 is refused, the clocks are skipped and
        // the transaction still commits. An empty list skips the clocks too.
        for (const PlanRow& p : plans)
            lastStored = db.executeUpdate(kInsertPlan, bound({p.planId, p.img, p.title, p.tag, p.info}));
        bool ok = true;
        if (lastStored) {
            // The first clock that fails stops further inserts through the && and rolls back the
            // plans inserted above as well.
            for (const ClockRow& c : clocks)
                ok = ok && db.executeUpdate(kInsertClock,
                                            bound({c.planId, c.ring, c.clockType, c.clockTime, c.clockM, c.tagInfo}));
        }
        settle(ok, rollback);
    });
}

bool MyhealthDataBase::deleteClock(const std::string& clockId) {
    const bool ok = write(kDeleteClock, {clockId});
    if (ok) withdrawReminders(clockId);
    return ok;
}

bool MyhealthDataBase::updateClockType(const std::string& clockType, const std::string& clockId) {
    return write(kUpdateClockType, {clockType, clockId});
}

bool MyhealthDataBase::updateClockMessageWithPlan(const std::string& clockId, const std::string& ring,
                                                  const std::string& clockType, const std::string& clockTime,
                                                  const std::string& clockM, const std::string& clockTag) {
    // The values follow the placeholders, not the parameters: clockId comes first in the call but
    // last in the SQL. updatePlanMessageWithPlanID moves planId in the same way.
    return write(kUpdateClock, {ring, clockType, clockTime, clockM, clockTag, clockId});
}

bool MyhealthDataBase::updatePlanMessageWithPlanID(const std::string& planId, const std::string& title,
                                                   const std::string& info) {
    return write(kUpdatePlan, {title, info, planId});
}

bool MyhealthDataBase::deletePlan(const std::string& planId) {
    std::vector<std::string> clockIds;
    const bool ok = inTransaction([&](SqliteConnection& db, bool& rollback) {
        // The plan row goes while its clocks still refer to it. SQLite allows this only with
        // foreign key enforcement off, its default; with it on, this delete would fail for a plan
        // that has clocks.
        bool flag = db.executeUpdate(kDeletePlan, bound({planId}));
        // The clock numbers must be collected before the rows are deleted, since the reminders are
        // withdrawn by number afterwards.
        auto rs = db.executeQuery(kSelectPlanClocks, bound({planId}));
        while (rs && rs->next()) {
            clockIds.push_back(column(*rs, "clockId"));
            pf::Log::write(clockIds.back());
        }
        // Ends the read before the same table is deleted from.
        if (rs) rs->close();
        flag = flag && db.executeUpdate(kDeletePlanClocks, bound({planId}));
        settle(flag, rollback);
    });
    if (ok) for (const auto& id : clockIds) withdrawReminders(id);
    return ok;
}
