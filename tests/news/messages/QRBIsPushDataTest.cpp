// The push read-count store: its file and table, rows only ever added, and the lookups that
// give back "" for now.
#include "news/messages/QRBIsPushData.h"


#include <filesystem>
#include <thread>

#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "tests/support/AppTest.h"

namespace {

class QRBIsPushDataTest : public pf::test::AppTest {
protected:
    // The rows as "id:type:count", read straight from the file.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // Reads through the store's own queue, on the connection it hands out. Type and count are
        // taken by their position in the SELECT, so its column order must stay as it is; a NULL in
        // either reads as "".
        QRBIsPushData::shareDataBase().queue().inDatabase([&](SqliteConnection& db) {
            auto rs = db.executeQuery("SELECT ispushId, ispushType, ispushCount FROM isPushTable ORDER BY ispushId");
            while (rs && rs->next())
                out.push_back(std::to_string(rs->longForColumn("ispushId")) + ":" + rs->stringForColumnIndex(1).value_or("") +
                              ":" + rs->stringForColumnIndex(2).value_or(""));
        });
        return out;
    }
};

TEST_F(QRBIsPushDataTest, AFirstUseMakesTheFileAndItsTableAndRowsAreOnlyAdded) {
    // Only the path is worked out here. The file must not exist until the first shareDataBase()
    // call, so nothing may touch the store before the check below.
    const auto file = pf::AppHome::documents() / "ispush.db";
    EXPECT_FALSE(std::filesystem::exists(file));
    auto& store = QRBIsPushData::shareDataBase();
    EXPECT_TRUE(std::filesystem::exists(file));
    // SQLite keeps the text of the CREATE statement in sqlite_master, so the search below depends
    // on its exact spacing and letter case.
    std::string schema;
    store.queue().inDatabase([&](SqliteConnection& db) {
        auto rs = db.executeQuery("SELECT sql FROM sqlite_master WHERE name = 'isPushTable'");
        if (rs && rs->next()) schema = rs->stringForColumnIndex(0).value_or("");
    });
    EXPECT_NE(schema.find("isPushTable(ispushId INTEGER PRIMARY KEY AUTOINCREMENT, ispushType TEXT, ispushCount TEXT)"),
              std::string::npos)
        << schema;

    EXPECT_EQ(store.addIspushType("Report", "3"), "插入成功");
    // The same type a second time gives a new row, 2:Report:4, and leaves 1:Report:3 as it was.
    EXPECT_EQ(store.addIspushType("Report", "4"), "插入成功");
    EXPECT_EQ(store.addIspushType("O'Brien; --", "1"), "插入成功");  // stored as written
    EXPECT_EQ(rows(), (std::vector<std::string>{"1:Report:3", "2:Report:4", "3:O'Brien; --:1"}));
    // "Report" has rows and "TZ" has none, yet the answers are the same. The three rows counted at
    // the end show that the delete call removed nothing.
    for (const char* kind : {"Report", "TZ"}) {
        EXPECT_EQ(store.selectIspushType(kind), "") << kind;
        EXPECT_EQ(store.deleteIspushType(kind), "") << kind;
        EXPECT_EQ(store.updataIspushType(kind), "") << kind;
    }
    // The next start finds the rows where they were.
    QRBIsPushData::resetForTesting();
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(QRBIsPushDataTest, CallsFromSeveralThreadsShareOneStoreAndAllLand) {
    std::vector<std::thread> threads;
    // Nothing has used the store in this test yet, so its first use also falls to these threads.
    // Four threads with ten rows each make the 40, counted after the joins. `t` is captured by
    // value because the loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 10; ++i) QRBIsPushData::shareDataBase().addIspushType("kind" + std::to_string(t), "1");
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(rows().size(), 40u);
}

}  // namespace
