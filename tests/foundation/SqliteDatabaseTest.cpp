#include "foundation/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "foundation/SqliteDataReader.h"
#include "platform/core/AppHome.h"
#include "tests/support/AppTest.h"
#include "tests/support/FullDisk.h"

namespace {

class SqliteDatabaseTest : public pf::test::AppTest {
protected:
    std::string dbPath() const { return (home() / "Documents" / "store.db").string(); }
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(home() / "Documents");
    }
    // Rows of "SELECT name FROM t ORDER BY id" as read back through the wrapper.
    std::vector<std::string> names(SqliteDatabase& db, const std::string& sql = "SELECT name FROM t ORDER BY id") {
        std::vector<std::string> out;
        EXPECT_EQ(db.open(), SQLITE_OK);
        auto reader = db.executeQuery(sql);
        EXPECT_TRUE(reader);
        while (reader && reader->read()) out.push_back(reader->stringValueForColumnIndex(0).value_or("<null>"));
        if (reader) reader->close();
        db.close();
        return out;
    }
};

TEST_F(SqliteDatabaseTest, CreatesFileInsertsAndReadsBack) {
    SqliteDatabase db(dbPath());
    EXPECT_EQ(db.database(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
    SqliteError error;
    ASSERT_EQ(db.executeNonQuery("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, x REAL)", &error),
              SQLITE_OK);
    EXPECT_TRUE(std::filesystem::exists(dbPath()));
    EXPECT_EQ(db.database(), nullptr);  // closed again after the statement

    std::int32_t rowId = -1;
    ASSERT_EQ(db.executeNonQuery("INSERT INTO t (name, n, x) VALUES ('张三', -7, 2.5)", &rowId, &error), SQLITE_OK);
    EXPECT_EQ(rowId, 1);
    ASSERT_EQ(db.executeNonQuery("INSERT INTO t (name) VALUES ('b'); INSERT INTO t (name) VALUES (NULL)", &error),
              SQLITE_OK);  // every statement of the text runs
    ASSERT_EQ(db.executeNonQuery("INSERT INTO t (id, name) VALUES (2147483647, 'big')", &rowId, &error), SQLITE_OK);
    EXPECT_EQ(rowId, 2147483647);

    ASSERT_EQ(db.open(), SQLITE_OK);
    auto reader = db.executeQuery("SELECT name, n, x FROM t WHERE id = 1");
    ASSERT_TRUE(reader);
    ASSERT_TRUE(reader->read());
    EXPECT_EQ(reader->stringValueForColumnIndex(0), "张三");
    EXPECT_EQ(reader->integerValueForColumnIndex(1), -7);
    EXPECT_DOUBLE_EQ(reader->doubleValueForColumnIndex(2), 2.5);
    EXPECT_FALSE(reader->read());
    reader->close();
    reader->close();  // a second close does nothing
    db.close();
    db.close();

    EXPECT_EQ(names(db), (std::vector<std::string>{"张三", "b", "<null>", "big"}));
}

TEST_F(SqliteDatabaseTest, ErrorsCarrySqliteCodesAndMessages) {
    // A folder that does not exist: the open fails and nothing stays open.
    SqliteDatabase missing((home() / "no-such-folder" / "x.db").string());
    SqliteError error;
    EXPECT_EQ(missing.executeNonQuery("CREATE TABLE t (a)", &error), SQLITE_CANTOPEN);
    EXPECT_EQ(error.domain, "SQLITE_ERROR_DOMAIN");
    EXPECT_EQ(error.code, SQLITE_CANTOPEN);
    EXPECT_EQ(error.localizedDescription, "open database failed");
    EXPECT_EQ(missing.open(), SQLITE_CANTOPEN);
    EXPECT_EQ(missing.database(), nullptr);
    std::int32_t rowId = 42;
    EXPECT_EQ(missing.executeNonQuery("INSERT INTO t VALUES (1)", &rowId, &error), SQLITE_CANTOPEN);
    EXPECT_EQ(rowId, 42);

    // A bad statement: SQLite's code and message, and the file is closed afterwards.
    SqliteDatabase db(dbPath());
    EXPECT_EQ(db.executeNonQuery("CREATE TABLE t (a)", &error), SQLITE_OK);
    EXPECT_EQ(db.executeNonQuery("INSERT INTO nowhere VALUES (1)", &error), SQLITE_ERROR);
    EXPECT_EQ(error.code, SQLITE_ERROR);
    EXPECT_EQ(error.localizedDescription, "no such table: nowhere");
    EXPECT_EQ(db.database(), nullptr);
    EXPECT_EQ(db.executeNonQuery("INSERT INTO nowhere VALUES (1)", &rowId, &error), SQLITE_ERROR);
    EXPECT_EQ(db.database(), nullptr);
    EXPECT_EQ(rowId, 42);
    EXPECT_EQ(db.executeNonQuery("this is not sql", nullptr), SQLITE_ERROR);  // no error out-argument

    // Queries: no open connection, or text that does not prepare, give no reader.
    EXPECT_EQ(db.executeQuery("SELECT * FROM t"), nullptr);
    ASSERT_EQ(db.open(), SQLITE_OK);
    EXPECT_EQ(db.executeQuery("SELECT * FROM nowhere"), nullptr);
    auto empty = db.executeQuery("SELECT a FROM t");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->read());
    empty->close();
    db.close();
}

TEST_F(SqliteDatabaseTest, BoundValuesAreStoredAndMatchedLiterally) {
    SqliteDatabase db(dbPath());
    ASSERT_EQ(db.executeNonQuery("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER, x REAL)"), SQLITE_OK);
    const std::vector<std::string> hostile = {"O'Brien", "a; DROP TABLE t; --", "x' OR '1'='1", "--", "'); DELETE FROM t;"};
    for (const auto& text : hostile) {
        std::int32_t rowId = 0;
        SqliteError error;
        ASSERT_EQ(db.executeNonQuery("INSERT INTO t (name, n, x) VALUES (?, ?, ?)",
                                     pf::Array{pf::Value(text), pf::Value(5), pf::Value(1.5)}, &rowId, &error),
                  SQLITE_OK)
            << error.localizedDescription;
        EXPECT_GT(rowId, 0);
    }
    ASSERT_EQ(db.executeNonQuery("INSERT INTO t (name, n) VALUES (?, ?)", pf::Array{pf::Value(), pf::Value(true)}),
              SQLITE_OK);
    EXPECT_EQ(names(db), (std::vector<std::string>{"O'Brien", "a; DROP TABLE t; --", "x' OR '1'='1", "--",
                                                   "'); DELETE FROM t;", "<null>"}));

    // Matching: only the row holding exactly that text.
    ASSERT_EQ(db.open(), SQLITE_OK);
    auto reader = db.executeQuery("SELECT id, n FROM t WHERE name = ?", pf::Array{pf::Value("x' OR '1'='1")});
    ASSERT_TRUE(reader);
    ASSERT_TRUE(reader->read());
    EXPECT_EQ(reader->integerValueForColumnIndex(0), 3);
    EXPECT_FALSE(reader->read());
    reader->close();
    db.close();

    EXPECT_EQ(db.executeNonQuery("DELETE FROM t WHERE name = ?", pf::Array{pf::Value("'); DELETE FROM t;")}),
              SQLITE_OK);
    EXPECT_EQ(names(db).size(), 5u);
}

TEST_F(SqliteDatabaseTest, TextsBoundWhereTheyAreAreStoredLiterallyAndNeverAsNull) {
    SqliteDatabase db(dbPath());
    ASSERT_EQ(db.executeNonQuery("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, note TEXT)"), SQLITE_OK);
    std::string hostile = "a'; DROP TABLE t; --";
    const std::vector<std::string_view> texts = {hostile, std::string_view(), "", "--"};
    SqliteError error;
    ASSERT_EQ(db.executeNonQuery("INSERT INTO t (name, note) VALUES (?, ?), (?, ?)", texts, true, &error), SQLITE_OK)
        << error.localizedDescription;
    hostile.assign("changed after the run");
    // An empty view is the empty text (a null would make the whole concatenation null).
    EXPECT_EQ(names(db, "SELECT name || '|' || note FROM t ORDER BY id"),
              (std::vector<std::string>{"a'; DROP TABLE t; --|", "|--"}));
    EXPECT_EQ(db.executeNonQuery("INSERT INTO t (name) VALUES (?)", texts, true, &error), SQLITE_RANGE);
    EXPECT_EQ(names(db).size(), 2u);
}

TEST_F(SqliteDatabaseTest, BoundStatementsRefuseMismatchedValuesAndSecondStatements) {
    SqliteDatabase db(dbPath());
    ASSERT_EQ(db.executeNonQuery("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"), SQLITE_OK);
    SqliteError error;
    EXPECT_EQ(db.executeNonQuery("INSERT INTO t (name) VALUES (?)", pf::Array{}, &error), SQLITE_RANGE);
    EXPECT_EQ(db.executeNonQuery("INSERT INTO t (name) VALUES (?)", pf::Array{pf::Value("a"), pf::Value("b")}, &error),
              SQLITE_RANGE);
    EXPECT_EQ(db.executeNonQuery("INSERT INTO t (name) VALUES (?); DELETE FROM t", pf::Array{pf::Value("a")}, &error),
              SQLITE_MISUSE);
    EXPECT_EQ(db.database(), nullptr);
    EXPECT_TRUE(names(db).empty());
    // A trailing semicolon or comment is not a second statement.
    EXPECT_EQ(db.executeNonQuery("INSERT INTO t (name) VALUES (?); -- note", pf::Array{pf::Value("a")}, &error),
              SQLITE_OK);
    ASSERT_EQ(db.open(), SQLITE_OK);
    EXPECT_EQ(db.executeQuery("SELECT * FROM t WHERE name = ?", pf::Array{}), nullptr);
    // With openAutomatically off the caller's connection is used and left open.
    EXPECT_EQ(db.executeNonQuery("INSERT INTO t (name) VALUES (?)", pf::Array{pf::Value("b")}, false, &error), SQLITE_OK);
    EXPECT_NE(db.database(), nullptr);
    db.close();
    EXPECT_EQ(names(db), (std::vector<std::string>{"a", "b"}));
}

}  // namespace

namespace {

// Statements with bound values stay prepared on the open connection; running the same
// text again, even while a reader of it is still reading, and closing under a reader
// must give the same answers as fresh statements would.
TEST_F(SqliteDatabaseTest, KeptStatementsServeNestedRunsAndOutliveTheConnection) {
    SqliteDatabase db(dbPath());
    ASSERT_EQ(db.executeNonQuery("CREATE TABLE t (id INTEGER PRIMARY KEY, kind TEXT, name TEXT)"), SQLITE_OK);
    ASSERT_EQ(db.open(), SQLITE_OK);
    const std::string insert = "INSERT INTO t (kind, name) VALUES (?, ?)";
    for (const auto& [kind, name] : std::vector<std::pair<std::string, std::string>>{
             {"a", "一"}, {"a", "二"}, {"b", "三"}, {"b", "四"}})
        ASSERT_EQ(db.executeNonQuery(insert, pf::Array{pf::Value(kind), pf::Value(name)}, false, nullptr), SQLITE_OK);

    const std::string select = "SELECT name FROM t WHERE kind = ? ORDER BY id";
    auto outer = db.executeQuery(select, pf::Array{pf::Value("a")});
    ASSERT_TRUE(outer && outer->read());
    EXPECT_EQ(outer->stringValueForColumnIndex(0), "一");
    {
        // The same text while the outer reader is in the middle of its rows.
        auto inner = db.executeQuery(select, pf::Array{pf::Value("b")});
        ASSERT_TRUE(inner);
        std::vector<std::string> b;
        while (inner->read()) b.push_back(*inner->stringValueForColumnIndex(0));
        EXPECT_EQ(b, (std::vector<std::string>{"三", "四"}));
    }
    ASSERT_TRUE(outer->read());
    EXPECT_EQ(outer->stringValueForColumnIndex(0), "二");
    outer->close();

    // Values that do not fit leave the kept statement usable for the next run.
    EXPECT_EQ(db.executeNonQuery(insert, pf::Array{pf::Value("c")}, false, nullptr), SQLITE_RANGE);
    EXPECT_EQ(db.executeNonQuery(insert, pf::Array{pf::Value("c"), pf::Value("五")}, false, nullptr), SQLITE_OK);

    // A reader still reading when the connection closes keeps its statement.
    auto late = db.executeQuery(select, pf::Array{pf::Value("c")});
    ASSERT_TRUE(late);
    db.close();
    ASSERT_TRUE(late->read());
    EXPECT_EQ(late->stringValueForColumnIndex(0), "五");
    EXPECT_FALSE(late->read());
    late->close();

    EXPECT_EQ(names(db), (std::vector<std::string>{"一", "二", "三", "四", "五"}));
}

}  // namespace

TEST_F(SqliteDatabaseTest, TheFileAndItsCompanionsAreOwnerOnlyWhateverTheUmask) {
    namespace fs = std::filesystem;
    auto modeOf = [](const fs::path& p) { return unsigned(fs::status(p).permissions() & fs::perms::all); };
    // One store made afresh, one left readable to all by an older start.
    const fs::path fresh = home() / "Documents" / "readings.db", old = home() / "Documents" / "members.db";
    { std::ofstream(old) << ""; }
    fs::permissions(old, fs::perms(0666));
    const mode_t saved = ::umask(0);
    for (const fs::path& file : {fresh, old}) {
        SqliteDatabase db(file.string());
        ASSERT_EQ(db.open(), SQLITE_OK);
        ASSERT_EQ(db.executeNonQuery("PRAGMA journal_mode=WAL; CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT);"
                                     "INSERT INTO t (name) VALUES ('张伟')",
                                     false, nullptr),
                  SQLITE_OK);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path part = file.string() + suffix;
            ASSERT_TRUE(fs::exists(part)) << part;
            EXPECT_EQ(modeOf(part), 0600u) << part;
        }
        db.close();
    }
    ::umask(saved);
}

// A store the disk has no room for is kept whole: never set aside, the member told that the
// phone's storage is full. Its index cannot be made then (each start makes it anew), so it
// opens once there is room; a store open already (its index made) is read, and its writes fail.
TEST_F(SqliteDatabaseTest, AStoreOnAFullDiskIsKeptAndTheFullStorageTold) {
    const std::string file = dbPath();
    const auto companion = [&](const char* suffix) { return std::filesystem::path(file + suffix); };
    {
        SqliteDatabase db(file);
        ASSERT_EQ(db.open(), SQLITE_OK);
        sqlite3_db_config(db.database(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(db.executeNonQuery("PRAGMA journal_mode=WAL; CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT);"
                                     "INSERT INTO t (name) VALUES ('张三'), ('李四')",
                                     false, nullptr),
                  SQLITE_OK);
        db.close();
    }
    SqliteDatabase::forgetCheckedStoresForTesting();
    pf::AppHome::resetLossesForTesting();
    pf::test::FullDisk disk;
    disk.setFull(true);
    SqliteDatabase db(file);
    EXPECT_NE(db.open(), SQLITE_OK);
    EXPECT_TRUE(pf::AppHome::takeStorageFull());
    EXPECT_TRUE(pf::AppHome::takeLosses().empty());
    EXPECT_FALSE(std::filesystem::exists(companion(".damaged")));
    EXPECT_TRUE(std::filesystem::exists(file));

    disk.setFull(false);
    SqliteDatabase keeper(file);
    ASSERT_EQ(keeper.open(), SQLITE_OK);
    EXPECT_EQ(names(db), (std::vector<std::string>{"张三", "李四"}));

    pf::AppHome::resetLossesForTesting();
    disk.setFull(true);
    EXPECT_EQ(names(db), (std::vector<std::string>{"张三", "李四"}));
    SqliteError error;
    EXPECT_NE(db.executeNonQuery("INSERT INTO t (name) VALUES ('王五')", &error), SQLITE_OK);
    EXPECT_TRUE(pf::AppHome::takeStorageFull());
    EXPECT_TRUE(pf::AppHome::takeLosses().empty());
    disk.setFull(false);
    keeper.close();
    db.close();
    EXPECT_EQ(names(db), (std::vector<std::string>{"张三", "李四"}));
    EXPECT_FALSE(std::filesystem::exists(companion(".damaged")));
}
