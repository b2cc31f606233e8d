#pragma once
// The member's health plans and their alarm clocks, in "planDatabase.db" of the documents
// folder: the only code that touches that file. Two tables, planTable (planId, img, title,
// tag, info) and clockTable (clockId, planId, ring, clockType, clockTime, clockM,
// clockTagInfo); every value travels as text and integers read back as decimal text.
//
// Each operation is one turn of the store's serial queue and the caller waits for it. A
// write runs in one transaction: committed ("成功" on the console) when every statement
// ran, rolled back ("失败") otherwise. A store whose file cannot be opened answers every
// write NO and every read with an empty list ("打开数据库失败!" on the console).
//
// Deleting a clock or a plan also withdraws the clocks' scheduled reminders, after the
// commit and only then: a rolled-back delete leaves every reminder in place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plans/QRBHealthySelfTestModle.h"

class SqliteConnection;
class SqliteDatabaseQueue;

class MyhealthDataBase {
public:
    using Models = std::vector<std::shared_ptr<QRBHealthySelfTestModle>>;
    // The two tables, made exactly so.
    static constexpr const char* kCreatePlanTable =
        "CREATE TABLE IF NOT EXISTS planTable (planId INTEGER PRIMARY KEY AUTOINCREMENT, img TEXT, title TEXT, "
        "tag TEXT, info TEXT);";
    static constexpr const char* kCreateClockTable =
        "CREATE TABLE IF NOT EXISTS clockTable(clockId INTEGER PRIMARY KEY AUTOINCREMENT, planId INTEGER "
        "REFERENCES planTable(planId) NOT NULL, ring TEXT, clockType TEXT, clockTime TEXT, clockM TEXT, "
        "clockTagInfo TEXT);";

    // The outcome of an insert that makes a clock: whether it was committed, and the new
    // clock's number (0 when nothing was stored).
    struct AddedClock {
        bool ok = false;
        std::int64_t clockId = 0;
        explicit operator bool() const { return ok; }
    };

    // The one store, made on first use (the tables made with it).
    static MyhealthDataBase& shareDataBase();
    static void resetForTesting();

    explicit MyhealthDataBase(const std::string& path);
    ~MyhealthDataBase();
    MyhealthDataBase(const MyhealthDataBase&) = delete;
    MyhealthDataBase& operator=(const MyhealthDataBase&) = delete;

    // Every plan in plan-number order, with its number of clocks in hplanNum.
    Models selectALL();
    // The clocks of one plan number, in clock-number order (also those of a plan number
    // without a plan row).
    Models selectALLClock(const std::string& planId);
    Models selectTotalClock();
    // Whether a clock of any plan, switched on or off, is set at the time (as stored, "07:00"),
    // the clock numbered exceptClockId left out: the rows of selectTotalClock read one by
    // one, up to the first such clock, and no record made.
    bool hasClockAtTime(const std::string& time, const std::string& exceptClockId = {});
    // The clock added last / the plan with the highest number: zero or one record (the
    // plan record has only hplanId).
    Models selectTopClock();
    Models selectTopPlan();

    // A plan row; NO when the plan number is taken.
    bool addPlan(const std::string& planId, const std::string& img, const std::string& title, const std::string& tag,
                 const std::string& info);
    // A clock of a plan.
    AddedClock addPlan(const std::string& planId, const std::string& ring, const std::string& clockType,
                       const std::string& clockTime, const std::string& clockM, const std::string& tagInfo);
    // A plan and its first clock (labelled with the plan's tag) together, or neither.
    AddedClock addPlan(const std::string& planId, const std::string& img, const std::string& title,
                       const std::string& tag, const std::string& info, const std::string& ring,
                       const std::string& clockType, const std::string& clockTime, const std::string& clockM);

    // The rows of a first-run seeding.
    struct PlanRow {
        std::string planId, img, title, tag, info;
    };
    struct ClockRow {
        std::string planId, ring, clockType, clockTime, clockM, tagInfo;
    };
    // Stores each plan whose number is free (a taken number is passed over) and, only when
    // the last plan was newly stored, the clocks: all in one transaction, so an application
    // ended half-way through leaves none of it and the next seeding starts afresh, and a
    // store holding the last plan always holds the clocks seeded with it. True when
    // committed; a clock that cannot be stored rolls everything back.
    bool seedPlans(const std::vector<PlanRow>& plans, const std::vector<ClockRow>& clocks);

    // Removes the clock, then withdraws its reminders; YES also when no row had the number.
    bool deleteClock(const std::string& clockId);
    bool updateClockType(const std::string& clockType, const std::string& clockId);
    // Every field of the clock named by its number (the first argument).
    bool updateClockMessageWithPlan(const std::string& clockId, const std::string& ring, const std::string& clockType,
                                    const std::string& clockTime, const std::string& clockM,
                                    const std::string& clockTag);
    bool updatePlanMessageWithPlanID(const std::string& planId, const std::string& title, const std::string& info);
    // Removes the plan and its clocks in one transaction, then withdraws the clocks' reminders.
    bool deletePlan(const std::string& planId);

    const std::string& path() const { return path_; }

private:
    // A turn of the queue; false (the work not run) without the file.
    bool inDatabase(const std::function<void(SqliteConnection&)>& work);
    bool inTransaction(const std::function<void(SqliteConnection&, bool&)>& work);
    Models readClocks(const std::string& sql, const std::vector<std::string>& values);
    bool write(const std::string& sql, const std::vector<std::string>& values);
    std::string path_;
    std::unique_ptr<SqliteDatabaseQueue> queue_;
};
