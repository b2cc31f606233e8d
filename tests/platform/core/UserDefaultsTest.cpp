/*
 * Tests the settings store from its typed reads down to the SQLite file behind it. Values go in
 * through the shared instance, resetForTesting() drops that instance's memory, and the next read
 * opens the file again, so the checks after a reset stand for the next start of the app. Several
 * tests reach round the store and change its file, "-wal" log or "-shm" index directly, always
 * with a reset between the store's use and theirs. What the store could not keep or write is
 * reported through AppHome, as losses or as full storage, and is taken from there.
 */
#include "platform/core/UserDefaults.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "platform/core/AppHome.h"
#include "platform/core/Limits.h"
#include "tests/support/AppTest.h"
#include "tests/support/FullDisk.h"

using namespace pf;

class UserDefaultsTest : public pf::test::AppTest {
protected:
    // Asks for the shared instance at each use instead of keeping a reference, so a call after a
    // reset reaches whatever instance is current.
    UserDefaults& defaults() { return UserDefaults::standard(); }
};

TEST_F(UserDefaultsTest, IntegerAndTextReadsFollowThePlatform) {
    struct Case { Value stored; std::int64_t integer; std::optional<std::string> text; bool boolean; };
    // Numbers kept as text are read by their leading part, while stored numbers and booleans turn
    // into text: true reads as "1". Null and lists have no text form, so stringForKey gives
    // nullopt and the number reads give 0.
    const Case cases[] = {
        {Value("1.5"), 1, "1.5", true},   {Value(" 42"), 42, " 42", true}, {Value("-7x"), -7, "-7x", true},
        {Value("abc"), 0, "abc", false},  {Value(""), 0, "", false},       {Value("YES"), 0, "YES", true},
        {Value(5), 5, "5", true},         {Value(1.5), 1, "1.5", true},    {Value(true), 1, "1", true},
        {Value(), 0, std::nullopt, false}, {Value(Array{Value(1)}), 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // One key serves all the cases, so each set must also replace a value of another type
        // completely.
        defaults().setObject(c.stored, "k");
        EXPECT_EQ(defaults().integerForKey("k"), c.integer) << c.stored.description();
        EXPECT_EQ(defaults().stringForKey("k"), c.text) << c.stored.description();
        EXPECT_EQ(defaults().boolForKey("k"), c.boolean) << c.stored.description();
    }
    EXPECT_EQ(defaults().integerForKey("absent"), 0);
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("absent"), 0.0);
    // The leading space is skipped, the exponent counts and the "x" ends the read: 2.5e1 is 25.
    defaults().setObject(Value(" 2.5e1x"), "d");
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("d"), 25.0);
    EXPECT_FLOAT_EQ(defaults().floatForKey("d"), 25.0f);
}

TEST_F(UserDefaultsTest, AbsentNullAndEmptyTextAreDifferent) {
    defaults().setObject(Value(), "null");
    defaults().setObject(Value(""), "empty");
    EXPECT_EQ(defaults().objectForKey("absent"), std::nullopt);
    // A stored null is an entry: objectForKey returns an optional that holds a null Value, and
    // only a missing key gives nullopt. stringForKey cannot tell the two apart.
    ASSERT_TRUE(defaults().objectForKey("null"));
    EXPECT_TRUE(defaults().objectForKey("null")->isNull());
    EXPECT_EQ(defaults().stringForKey("null"), std::nullopt);
    EXPECT_EQ(defaults().stringForKey("empty"), std::optional<std::string>(""));

    UserDefaults::resetForTesting();  // the same three after a reload
    EXPECT_EQ(defaults().objectForKey("absent"), std::nullopt);
    EXPECT_TRUE(defaults().objectForKey("null")->isNull());
    EXPECT_EQ(defaults().stringForKey("empty"), std::optional<std::string>(""));

    defaults().removeObjectForKey("null");
    EXPECT_EQ(defaults().objectForKey("null"), std::nullopt);
}

TEST_F(UserDefaultsTest, EveryValueTypeSurvivesAFreshInstance) {
    // "$data" is also the mark for bytes in the earlier JSON form, as the take-over test shows. A
    // dictionary that happens to use this key must come back as a dictionary and not be decoded.
    Dict tricky{{"$data", Value("not bytes")}};
    Dict nested{{"b", Value(2)}, {"a", Value(Array{Value(1.25), Value(), Value("x")})}, {"t", Value(tricky)}};
    // INT64_MAX needs 63 bits and a double holds 53 exactly, so a store that passed integers
    // through doubles would fail here.
    Dict all{{"int", Value(INT64_MAX)}, {"double", Value(0.1)}, {"bool", Value(false)}, {"text", Value("中文\"\n")},
             {"data", Value(Bytes{0, 1, 0xFF, 0x80})}, {"list", Value(Array{Value(nested)})}, {"dict", Value(nested)}};
    for (const auto& [k, v] : all) defaults().setObject(v, k);
    defaults().setInteger(-3, "setInt");
    defaults().setBool(true, "setBool");
    defaults().setDouble(2.5, "setDouble");

    // Written on every change, without synchronize().
    EXPECT_TRUE(std::filesystem::exists(UserDefaults::storePath()));
    UserDefaults::resetForTesting();
    for (const auto& [k, v] : all) {
        auto back = defaults().objectForKey(k);
        ASSERT_TRUE(back) << k;
        EXPECT_EQ(*back, v) << k;
        // The type is compared as well, so the test does not hang on how equality treats numbers
        // of different kinds.
        EXPECT_EQ(back->type(), v.type()) << k;
    }
    // The keys were put in as b, a, t and must come back so: the stored form keeps the order of
    // insertion and does not sort.
    EXPECT_EQ(defaults().dictionaryForKey("dict")->keys(), (std::vector<std::string>{"b", "a", "t"}));
    EXPECT_TRUE(defaults().dictionaryForKey("dict")->find("t")->dict()->find("$data")->isString());
    EXPECT_EQ(defaults().integerForKey("setInt"), -3);
    EXPECT_TRUE(defaults().boolForKey("setBool"));
    EXPECT_DOUBLE_EQ(defaults().doubleForKey("setDouble"), 2.5);
    EXPECT_TRUE(defaults().synchronize());
}

TEST_F(UserDefaultsTest, ResetBindsToTheCurrentHome) {
    defaults().setObject(Value("here"), "where");
    std::filesystem::path other = home() / "other-home";
    AppHome::setRoot(other);
    // The root is changed first and the reset follows, so the next read opens the store under the
    // new home. Going back below needs the same order.
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().objectForKey("where"), std::nullopt);
    defaults().setObject(Value("there"), "where");
    AppHome::setRoot(home());
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().stringForKey("where"), std::optional<std::string>("here"));
}

TEST_F(UserDefaultsTest, ListsAndDictionariesOnlyOfTheirType) {
    defaults().setObject(Value(Array{Value("a")}), "list");
    defaults().setObject(Value("text"), "text");
    EXPECT_EQ(defaults().arrayForKey("list")->size(), 1u);
    // A list or dictionary read does not convert: another type answers nullopt, as if the key were
    // absent.
    EXPECT_EQ(defaults().arrayForKey("text"), std::nullopt);
    EXPECT_EQ(defaults().dictionaryForKey("list"), std::nullopt);
}

TEST_F(UserDefaultsTest, RegisteredDefaultsAnswerAbsentKeysAndAreNotStored) {
    defaults().registerDefaults(Dict{{"isload", Value("0")}, {"count", Value(3)}});
    EXPECT_EQ(defaults().stringForKey("isload"), std::optional<std::string>("0"));
    defaults().setObject(Value("1"), "isload");
    EXPECT_EQ(defaults().stringForKey("isload"), std::optional<std::string>("1"));
    // Removing the key uncovers the registered value again, so absence of a stored value does not
    // mean that reads return nothing.
    defaults().removeObjectForKey("isload");
    EXPECT_EQ(defaults().stringForKey("isload"), std::optional<std::string>("0"));

    UserDefaults::resetForTesting();
    // Registered values live in memory only and are gone after a reset, so they have to be
    // registered again at each start.
    EXPECT_EQ(defaults().objectForKey("count"), std::nullopt);
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            // Each thread has its own range of keys, so no write replaces another: thread 2 at i =
            // 7 writes "k207". All 100 keys must be there afterwards.
            for (int i = 0; i < 25; ++i) UserDefaults::standard().setInteger(i, "k" + std::to_string(t * 100 + i));
        });
    }
    // The threads must have ended before the reset, which would otherwise pull the store from
    // under a running write.
    for (auto& th : threads) th.join();
    UserDefaults::resetForTesting();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i) EXPECT_EQ(defaults().integerForKey("k" + std::to_string(t * 100 + i)), i);
}

namespace {

// The temporary stream closes at the end of the statement, so the text is in the file before the
// caller goes on.
void writeText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// What a later write would change: the store file and its log, by size and time.
std::vector<std::pair<std::uintmax_t, std::filesystem::file_time_type>> storeState() {
    std::vector<std::pair<std::uintmax_t, std::filesystem::file_time_type>> state;
    for (const char* suffix : {"", "-wal"}) {
        auto file = UserDefaults::storePath();
        file += suffix;
        std::error_code ec;
        // With an error code a missing file does not throw but yields fixed values, so a log that
        // is absent both times compares equal and one that appears is noticed.
        state.emplace_back(std::filesystem::file_size(file, ec), std::filesystem::last_write_time(file, ec));
    }
    return state;
}

}  // namespace

TEST_F(UserDefaultsTest, AnEarlierDefaultsFileIsTakenOverOnce) {
    const auto legacy = AppHome::preferences() / "defaults.json";
    // In this form bytes are base64 under "$data", here 00 01 FF, and "$dict" wraps a dictionary
    // that itself has such a key, so that it is not taken for bytes.
    writeText(legacy, R"({"text":"中文","int":7,"data":{"$data":"AAH/"},"tricky":{"$dict":{"$data":"x"}},)"
                      R"("list":[1.5,null],"null":null})");
    EXPECT_EQ(defaults().stringForKey("text"), std::optional<std::string>("中文"));
    EXPECT_EQ(defaults().integerForKey("int"), 7);
    EXPECT_EQ(*defaults().objectForKey("data"), Value(Bytes{0, 1, 0xFF}));
    EXPECT_EQ(*defaults().objectForKey("tricky"), Value(Dict{{"$data", Value("x")}}));
    EXPECT_EQ(*defaults().arrayForKey("list"), (Array{Value(1.5), Value()}));
    EXPECT_TRUE(defaults().objectForKey("null")->isNull());
    // The earlier file is removed once its entries are in the store; left in place, it would be
    // met again at each start.
    EXPECT_FALSE(std::filesystem::exists(legacy));

    // A newer set is never undone by an earlier file that turns up again.
    defaults().setInteger(8, "int");
    writeText(legacy, R"({"int":7,"other":1})");
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().integerForKey("int"), 8);
    // The late file is dropped as a whole: not even a key the store lacks is taken from it.
    EXPECT_EQ(defaults().objectForKey("other"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(legacy));
}

TEST_F(UserDefaultsTest, UnreadableStoreStartsEmptyAndKeepsWorking) {
    // The size is that of a whole page, but the bytes lack the SQLite header, so opening must cope
    // with a file that is no database.
    writeText(UserDefaults::storePath(), std::string(4096, 'x'));
    EXPECT_EQ(defaults().objectForKey("any"), std::nullopt);
    defaults().setObject(Value("kept"), "k");
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().stringForKey("k"), std::optional<std::string>("kept"));
}

TEST_F(UserDefaultsTest, SynchronizeWithNothingNewWritesNothing) {
    defaults().setObject(Value("v"), "k");
    const auto before = storeState();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(defaults().synchronize());
    EXPECT_EQ(storeState(), before);
}

// A writer process is killed at a random moment while it sets keys: every set it reported
// as returned is in the store afterwards, and the last value is the last reported one or
// the one being set when the kill came.
TEST_F(UserDefaultsTest, EverySetThatReturnedSurvivesAKilledProcess) {
    // A new seed on each run moves the kills about. The round number in the messages tells how far
    // a failing run got, not how to repeat it.
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 50; ++round) {
        UserDefaults::resetForTesting();  // the writer opens the file itself
        const std::string prefix = "r" + std::to_string(round) + "-";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // The child makes its own store after the fork, since an SQLite connection must not be
        // carried from one process into another.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            auto& d = UserDefaults::standard();
            // The loop has no end of its own: the child leaves by the kill, or through _exit when
            // the pipe fails, and so never runs on into the parent's part of the test.
            for (std::int32_t i = 0;; ++i) {
                d.setInteger(i, prefix + std::to_string(i));
                d.setObject(Value("值" + std::to_string(i)), "last");
                // The number is sent only after both sets returned. What is in the pipe outlives
                // the writer, so the parent can still read it after the kill.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(fds[1]);
        // Let a random number of sets return, then kill after a random extra moment.
        const int wanted = std::uniform_int_distribution<int>(1, 40)(random);
        // Numbers start at 0, so last + 1 is the count of reports: a wanted 3 stops at last = 2.
        // The parent has closed its own write end, so a read ends instead of waiting forever if
        // the child dies early.
        std::int32_t last = -1, i = 0;
        while (last + 1 < wanted && ::read(fds[0], &i, sizeof i) == sizeof i) last = i;
        // The random spin shifts the kill to different points within a set or between two of them.
        const int spin = std::uniform_int_distribution<int>(0, 100000)(random);
        std::atomic<int> busy{0};
        for (int k = 0; k < spin; ++k) busy.fetch_add(1, std::memory_order_relaxed);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left through _exit would mean that the pipe failed and that nothing was
        // tested.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";
        while (::read(fds[0], &i, sizeof i) == sizeof i) last = i;  // reported before the kill
        ::close(fds[0]);

        UserDefaults::resetForTesting();
        for (std::int32_t k = 0; k <= last; ++k) ASSERT_EQ(defaults().integerForKey(prefix + std::to_string(k)), k) << round;
        // The kill can fall after "last" was written but before its number was sent. With last = 7
        // the store may hold 值7 or 值8, but not 值9, which is set only after 8 was reported.
        const auto lastText = defaults().stringForKey("last");
        ASSERT_TRUE(lastText == "值" + std::to_string(last) || lastText == "值" + std::to_string(last + 1)) << round;
    }
}

TEST_F(UserDefaultsTest, ADamagedOrOverLargeStoreIsSetAsideOnceAndItsLossTold) {
    const auto file = UserDefaults::storePath();
    auto damagedPages = [&] {
        // Whole first page, every later page overwritten.
        for (int i = 0; i < 200; ++i) defaults().setObject(Value(std::string(200, 'v')), "k" + std::to_string(i));
        UserDefaults::resetForTesting();
        sqlite3* db = nullptr;  // the log folded into the file, so that the file holds the entries
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Makes sure that there are pages beyond the first to overwrite; the 200 entries of 200
        // characters come to about 40,000 bytes.
        ASSERT_GT(std::filesystem::file_size(file), 3 * 4096u);
        const auto size = std::filesystem::file_size(file);
        // Opened for reading as well as writing, because writing alone would cut the file to
        // nothing and lose the first page.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        f << std::string(size > 4096 ? size - 4096 : 4096, '\x5a');
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"garbage", [&] { writeText(file, std::string(4096, 'x')); }},
        {"damaged pages", damagedPages},
        {"over-large", [&] {
             // resize_file needs a file that exists, so an empty one is made first and then
             // stretched to one byte past the bound.
             writeText(file, "");
             std::filesystem::resize_file(file, kMaxDefaultsFileBytes + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults::resetForTesting();
        AppHome::resetLossesForTesting();
        // Clears what the case before left behind. An old ".damaged" file would satisfy the check
        // below by itself, and an old log does not belong to the new file.
        for (const char* suffix : {"", "-wal", "-shm", ".damaged"}) std::filesystem::remove(file.string() + suffix);
        c.damage();
        UserDefaults::resetForTesting();
        // This read opens the damaged file, so the set-aside copy and the loss can be looked for
        // only after it.
        EXPECT_EQ(defaults().objectForKey("k0"), std::nullopt);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(file.string() + ".damaged")));
        EXPECT_EQ(AppHome::takeLosses(), std::vector<std::string>{"设置"});
        defaults().setObject(Value("kept"), "k");
        UserDefaults::resetForTesting();
        EXPECT_EQ(defaults().stringForKey("k"), std::optional<std::string>("kept"));
        EXPECT_TRUE(AppHome::takeLosses().empty());  // the new store is read, not set aside again
    }
}

TEST_F(UserDefaultsTest, AnOverLargeValueIsDroppedUnread) {
    // One character over the bound for a single value. Only this entry is missing after the
    // reload; its neighbour "small" shows that the store as a whole is kept.
    defaults().setObject(Value(std::string(kMaxDefaultsValueBytes + 1, 'x')), "big");
    defaults().setObject(Value("small"), "small");
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().objectForKey("big"), std::nullopt);
    EXPECT_EQ(defaults().stringForKey("small"), std::optional<std::string>("small"));
}

// A disk without room keeps the store whole: what it holds is read (the sign-in among it),
// what cannot be written is held for the session and written once there is room again, and
// the member is told that the phone's storage is full, never that his settings were lost.
TEST_F(UserDefaultsTest, AFullDiskKeepsTheStoreReadAndTellsTheStorageFull) {
    const auto file = UserDefaults::storePath();
    // Adds the suffix to the full name, as SQLite does for its log and index; replace_extension
    // would give another file.
    const auto companion = [&](const char* suffix) { return std::filesystem::path(file.string() + suffix); };
    struct Case {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"as the last run left it", [] {}},
        {"its index gone", [&] { std::filesystem::remove(companion("-shm")); }},
        {"its log folded in and gone",
         [&] {
             // The checkpoint moves the log's contents into the main file and empties the log, so
             // deleting both companions afterwards loses no entry.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
             std::filesystem::remove(companion("-wal"));
             std::filesystem::remove(companion("-shm"));
         }},
        {"a store never made", [&] {
             for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(companion(suffix));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults::resetForTesting();
        for (const char* suffix : {"", "-wal", "-shm", ".damaged"}) std::filesystem::remove(companion(suffix));
        // Written while there is still room, so that the reads on the full disk have something
        // that must not get lost.
        defaults().setObject(Value("K1"), "loginKey");
        defaults().setObject(Value("1"), "isload");
        for (int i = 0; i < 50; ++i) defaults().setObject(Value(std::string(100, 'v')), "k" + std::to_string(i));
        UserDefaults::resetForTesting();
        c.before();
        // Noted before the disk is full: only the last case has no file, and what is expected
        // below depends on it.
        const bool made = std::filesystem::exists(file);

        pf::test::FullDisk disk;
        // The disk is full before the first read after the reset, so opening the store has to
        // manage without room as well, not just the later write.
        disk.setFull(true);
        AppHome::resetLossesForTesting();
        if (made) {
            EXPECT_EQ(defaults().stringForKey("loginKey"), std::optional<std::string>("K1"));
            EXPECT_EQ(defaults().stringForKey("isload"), std::optional<std::string>("1"));
            EXPECT_EQ(defaults().stringForKey("k49"), std::optional<std::string>(std::string(100, 'v')));
        } else {
            EXPECT_EQ(defaults().objectForKey("loginKey"), std::nullopt);
        }
        defaults().setObject(Value("改"), "new");
        // The new value is served from memory although it could not be written; synchronize()
        // returning false is how the caller learns that it is not on disk yet.
        EXPECT_EQ(defaults().stringForKey("new"), std::optional<std::string>("改"));
        EXPECT_FALSE(defaults().synchronize());
        EXPECT_TRUE(AppHome::takeStorageFull());
        EXPECT_TRUE(AppHome::takeLosses().empty());
        EXPECT_FALSE(std::filesystem::exists(companion(".damaged")));
        // No file may appear where there was none: one left without bytes would be told as a loss
        // at the next start, as the following test shows.
        EXPECT_EQ(std::filesystem::exists(file), made);

        // Room again: what was held is written, and everything is there at the next start.
        disk.setFull(false);
        // The held value goes out with this call, without a second setObject. The reset after it
        // proves that the value reached the file.
        EXPECT_TRUE(defaults().synchronize());
        UserDefaults::resetForTesting();
        EXPECT_EQ(defaults().stringForKey("new"), std::optional<std::string>("改"));
        if (made) {
            EXPECT_EQ(defaults().stringForKey("loginKey"), std::optional<std::string>("K1"));
        }
        UserDefaults::resetForTesting();
        EXPECT_TRUE(AppHome::takeLosses().empty());
        EXPECT_FALSE(AppHome::takeStorageFull());
    }
}

// A file of no bytes (a crash on a full disk) lost what it held: told, and made anew. A file
// over its bound keeps its entries within the bound, the rest told lost, and is made small.
TEST_F(UserDefaultsTest, AnEmptyFileIsToldLostAndAnOverLargeOneKeepsWhatFits) {
    const auto file = UserDefaults::storePath();
    UserDefaults::resetForTesting();
    // Without its log and index the empty file is all there is, so nothing can be recovered from a
    // companion.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    writeText(file, "");
    AppHome::resetLossesForTesting();
    EXPECT_EQ(defaults().objectForKey("loginKey"), std::nullopt);
    EXPECT_EQ(AppHome::takeLosses(), std::vector<std::string>{"设置"});
    defaults().setObject(Value("K1"), "loginKey");
    UserDefaults::resetForTesting();
    EXPECT_EQ(defaults().stringForKey("loginKey"), std::optional<std::string>("K1"));
    EXPECT_TRUE(AppHome::takeLosses().empty());

    // Pages left free past the bound: every entry kept, nothing lost, the file made small.
    UserDefaults::resetForTesting();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The first checkpoint brings the large blob into the main file. Dropping the table frees
        // its pages but leaves them in the file, so the size passes the bound although the entries
        // are small.
        const std::string pad = "CREATE TABLE pad(b); INSERT INTO pad VALUES (zeroblob(" +
                                std::to_string(kMaxDefaultsFileBytes + 4096) +
                                ")); PRAGMA wal_checkpoint(TRUNCATE); DROP TABLE pad; PRAGMA wal_checkpoint(TRUNCATE);";
        ASSERT_EQ(sqlite3_exec(db, pad.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_GT(std::filesystem::file_size(file), kMaxDefaultsFileBytes);
    // Reading comes before the size check below, since it is the opening of the store that makes
    // the file small.
    EXPECT_EQ(defaults().stringForKey("loginKey"), std::optional<std::string>("K1"));
    EXPECT_TRUE(AppHome::takeLosses().empty());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
    EXPECT_LT(std::filesystem::file_size(file), kMaxDefaultsFileBytes);

    // Entries past the bound: the smallest are kept up to it, the rest told lost.
    UserDefaults::resetForTesting();
    AppHome::resetLossesForTesting();
    // As long as the bound for one value allows, so these entries are refused for the size of the
    // file and not for their own.
    const std::string big(kMaxDefaultsValueBytes, 'b');
    // Two more than fit by plain division, so together they pass the file's bound: were it 16
    // times the value's, this would make 18.
    const int many = int(kMaxDefaultsFileBytes / kMaxDefaultsValueBytes) + 2;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* put = nullptr;
        // Rows go straight into the store's table, past setObject, so the file can grow beyond
        // what the store would hold.
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO entries (key, value) VALUES (?, ?)", -1, &put, nullptr), SQLITE_OK);
        // Values are kept as JSON text. Two characters are dropped and two quotes added, so the
        // length is again exactly the bound.
        const std::string value = "\"" + big.substr(2) + "\"";
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < many; ++i) {
            const std::string key = "big" + std::to_string(i);
            // The key lives for one round of the loop, so SQLite is told to copy it. The value
            // outlives the statement and is bound without a copy.
            sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(put, 2, value.c_str(), -1, SQLITE_STATIC);
            ASSERT_EQ(sqlite3_step(put), SQLITE_DONE);
            sqlite3_reset(put);
        }
        // Until the checkpoint the rows may sit in the log, and the size check below looks at the
        // main file alone.
        sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
        // The statement goes before the connection, because sqlite3_close refuses to close while
        // one is still open.
        sqlite3_finalize(put);
        sqlite3_close(db);
    }
    ASSERT_GT(std::filesystem::file_size(file), kMaxDefaultsFileBytes);
    // The short sign-in entry must outlast the large ones, which is why the smallest are kept
    // first.
    EXPECT_EQ(defaults().stringForKey("loginKey"), std::optional<std::string>("K1"));
    int kept = 0;
    for (int i = 0; i < many; ++i) kept += defaults().objectForKey("big" + std::to_string(i)) ? 1 : 0;
    // Only the two ends are ruled out, since the exact number kept depends on what SQLite itself
    // needs in the file.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, many);
    EXPECT_EQ(AppHome::takeLosses(), std::vector<std::string>{"设置"});
    // An over-large file that can still be read is cut down in place, unlike the zero-filled one
    // in the damaged-store test, which is set aside.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
    UserDefaults::resetForTesting();
    EXPECT_LE(std::filesystem::file_size(file), kMaxDefaultsFileBytes);
    EXPECT_EQ(defaults().stringForKey("loginKey"), std::optional<std::string>("K1"));
}
