#include "foundation/SqliteDatabaseQueue.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/SqliteResultSet.h"
#include "foundation/SqliteStatement.h"
#include "tests/support/AppTest.h"

namespace {

class SqliteDatabaseQueueTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(home() / "Documents");
        queue_ = std::make_unique<SqliteDatabaseQueue>((home() / "Documents" / "planDatabase.db").string());
        ASSERT_TRUE(queue_->inDatabase([](SqliteConnection& db) {
            ASSERT_TRUE(db.executeStatements(
                "create table if not exists clockTable(clockId integer primary key autoincrement, planId text unique,"
                " ring text, clockTime text, weight real, note text)"));
        }));
    }
    int count() {
        int n = -1;
        queue_->inDatabase([&](SqliteConnection& db) {
            auto rs = db.executeQuery("select count(*) as n from clockTable");
            if (rs && rs->next()) n = rs->intForColumn("n");
        });
        return n;
    }
    std::unique_ptr<SqliteDatabaseQueue> queue_;
};

TEST_F(SqliteDatabaseQueueTest, ReadsColumnsByNameWithBoundValues) {
    std::int64_t rowId = 0;
    queue_->inDatabase([&](SqliteConnection& db) {
        ASSERT_TRUE(db.executeUpdate(
            "insert into clockTable values(null,?,?,?,?,?)",
            {pf::Value("p1"), pf::Value("clockRing"), pf::Value("06:30"), pf::Value(1.5), pf::Value()}));
        rowId = db.lastInsertRowId();
        // A value holding quotes and comment marks is stored and matched literally.
        ASSERT_TRUE(db.executeUpdate("insert into clockTable(planId, ring) values(?,?)",
                                     {pf::Value("x'); drop table clockTable; --"), pf::Value("Msg")}));
    });
    EXPECT_EQ(rowId, 1);
    queue_->inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery("select * from clockTable where planId=?", {pf::Value("p1")});
        ASSERT_TRUE(rs);
        ASSERT_TRUE(rs->next());
        EXPECT_EQ(rs->intForColumn("CLOCKID"), 1);  // names compare case-insensitively
        EXPECT_EQ(rs->stringForColumn("ring"), "clockRing");
        EXPECT_EQ(rs->doubleForColumn("weight"), 1.5);
        EXPECT_TRUE(rs->columnIsNull("note"));
        EXPECT_EQ(rs->stringForColumn("note"), std::nullopt);
        EXPECT_EQ(rs->stringForColumn("noSuchColumn"), std::nullopt);
        EXPECT_EQ(rs->intForColumn("noSuchColumn"), 0);
        EXPECT_EQ(rs->resultDictionary().keys(),
                  (std::vector<std::string>{"clockId", "planId", "ring", "clockTime", "weight", "note"}));
        EXPECT_FALSE(rs->next());
        auto odd = db.executeQuery("select ring from clockTable where planId=?",
                                   {pf::Value("x'); drop table clockTable; --")});
        ASSERT_TRUE(odd && odd->next());
        EXPECT_EQ(odd->stringForColumn("ring"), "Msg");
        EXPECT_FALSE(db.executeQuery("select * from nowhere"));
        EXPECT_NE(db.lastError().code, 0);
    });
    EXPECT_EQ(count(), 2);
}

TEST_F(SqliteDatabaseQueueTest, TransactionsCommitOrRollBackAsAWhole) {
    EXPECT_TRUE(queue_->inTransaction([](SqliteConnection& db, bool& rollback) {
        rollback = !db.executeUpdate("insert into clockTable(planId) values(?)", {pf::Value("a")}) ||
                   !db.executeUpdate("insert into clockTable(planId) values(?)", {pf::Value("b")});
    }));
    EXPECT_EQ(count(), 2);
    // The second insert breaks the unique key: nothing of the transaction stays.
    EXPECT_FALSE(queue_->inTransaction([](SqliteConnection& db, bool& rollback) {
        rollback = !db.executeUpdate("insert into clockTable(planId) values(?)", {pf::Value("c")}) ||
                   !db.executeUpdate("insert into clockTable(planId) values(?)", {pf::Value("a")});
    }));
    EXPECT_EQ(count(), 2);
    // Calling the queue again from inside a turn runs in place instead of waiting on itself.
    bool inner = false;
    EXPECT_TRUE(queue_->inTransaction([&](SqliteConnection& db, bool&) {
        db.executeUpdate("insert into clockTable(planId) values(?)", {pf::Value("d")});
        queue_->inDatabase([&](SqliteConnection& again) { inner = again.inTransaction(); });
    }));
    EXPECT_TRUE(inner);
    EXPECT_EQ(count(), 3);
}

TEST_F(SqliteDatabaseQueueTest, TurnsFromManyThreadsNeverOverlap) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 25; ++i)
                queue_->inDatabase([&](SqliteConnection& db) {
                    // A read followed by a write in one turn: an overlap would lose rows.
                    auto rs = db.executeQuery("select count(*) as n from clockTable");
                    int n = rs && rs->next() ? rs->intForColumn("n") : -1;
                    rs.reset();
                    db.executeUpdate("insert into clockTable(planId, note) values(?,?)",
                                     {pf::Value(std::to_string(t) + "-" + std::to_string(i)), pf::Value(n)});
                });
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(count(), 100);
    std::vector<std::string> notes;
    queue_->inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery("select note from clockTable order by clockId");
        while (rs && rs->next()) notes.push_back(rs->stringForColumn("note").value_or(""));
    });
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i], std::to_string(i));
}

TEST_F(SqliteDatabaseQueueTest, AFileThatCannotOpenRunsNothing) {
    SqliteDatabaseQueue bad((home() / "no-such-folder" / "x.db").string());
    bool ran = false;
    EXPECT_FALSE(bad.inDatabase([&](SqliteConnection&) { ran = true; }));
    EXPECT_FALSE(bad.inTransaction([&](SqliteConnection&, bool&) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(bad.isOpen());
}

TEST_F(SqliteDatabaseQueueTest, InsertTextsWritesEveryRowInOrderAcrossRuns) {
    const std::string odd = "x'); drop table clockTable; --";
    std::vector<std::string> ids;
    for (int i = 0; i < 150; ++i) ids.push_back("p" + std::to_string(i));  // several runs and a shorter last one
    EXPECT_TRUE(queue_->inTransaction([&](SqliteConnection& db, bool& rollback) {
        rollback = !db.insertTexts("clockTable", {"planId", "ring", "note"}, ids.size(),
                                   [&](std::size_t row, std::string_view* texts) {
                                       texts[0] = ids[row];
                                       texts[1] = row == 70 ? std::string_view(odd) : std::string_view("r");
                                       texts[2] = {};  // an empty view is an empty text, not null
                                   });
        EXPECT_TRUE(db.insertTexts("clockTable", {"planId"}, 0, [](std::size_t, std::string_view*) {}));
    }));
    std::vector<std::string> stored;
    queue_->inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery("select planId, ring, note from clockTable order by clockId");
        while (rs && rs->next()) {
            stored.push_back(rs->stringForColumn("planId").value_or("?"));
            EXPECT_FALSE(rs->columnIsNull("note"));
            EXPECT_EQ(rs->stringForColumn("ring"), stored.size() == 71 ? odd : "r");
        }
    });
    EXPECT_EQ(stored, ids);

    // A row that breaks the unique key stops the insert; the transaction takes nothing.
    std::vector<std::string> more;
    for (int i = 0; i < 100; ++i) more.push_back(i == 90 ? "p3" : "q" + std::to_string(i));
    EXPECT_FALSE(queue_->inTransaction([&](SqliteConnection& db, bool& rollback) {
        rollback = !db.insertTexts("clockTable", {"planId"}, more.size(),
                                   [&](std::size_t row, std::string_view* texts) { texts[0] = more[row]; });
        EXPECT_EQ(db.lastError().code, SQLITE_CONSTRAINT);
    }));
    EXPECT_EQ(count(), 150);

    // A statement run with more texts than markers runs nothing.
    queue_->inDatabase([&](SqliteConnection& db) {
        auto insert = db.prepare("insert into clockTable(planId) values(?)");
        ASSERT_TRUE(insert);
        const std::string_view two[] = {"a", "b"};
        SqliteError error;
        EXPECT_EQ(insert->runTexts(two, &error), SQLITE_RANGE);
        EXPECT_NE(error.localizedDescription, "");
        EXPECT_FALSE(db.prepare("insert into nowhere values(?)"));
        EXPECT_NE(db.lastError().code, 0);
    });
    EXPECT_EQ(count(), 150);
}

TEST_F(SqliteDatabaseQueueTest, ReplaceWholeSwapsInOnlyACommittedFile) {
    const std::filesystem::path file = queue_->path();
    const std::filesystem::path part = queue_->path() + ".part";
    ASSERT_TRUE(queue_->inDatabase([](SqliteConnection& db) {
        ASSERT_TRUE(db.executeUpdate("insert into clockTable(planId) values(?)", {pf::Value("old")}));
    }));
    auto rebuild = [](bool fail) {
        return [fail](SqliteConnection& db, bool& rollback) {
            rollback = !db.executeStatements("create table clockTable(planId text unique)") ||
                       !db.executeUpdate("insert into clockTable values(?)", {pf::Value("new")}) || fail;
        };
    };
    // A rewrite that fails keeps the old file and leaves no part file.
    EXPECT_FALSE(queue_->replaceWhole(rebuild(true)));
    EXPECT_FALSE(std::filesystem::exists(part));
    EXPECT_EQ(count(), 1);

    // A part file left by an interrupted rewrite is no obstacle; the queue reads the new file.
    std::ofstream(part) << "not a database";
    EXPECT_TRUE(queue_->replaceWhole(rebuild(false)));
    EXPECT_FALSE(std::filesystem::exists(part));
    std::optional<std::string> planId;
    queue_->inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery("select planId from clockTable");
        if (rs && rs->next()) planId = rs->stringForColumn("planId");
    });
    EXPECT_EQ(planId, "new");

    // Where there was no file, a failed rewrite leaves none.
    SqliteDatabaseQueue fresh((file.parent_path() / "fresh.db").string());
    EXPECT_FALSE(fresh.replaceWhole(rebuild(true)));
    EXPECT_FALSE(std::filesystem::exists(fresh.path()));
    EXPECT_FALSE(std::filesystem::exists(fresh.path() + ".part"));
}

}  // namespace
