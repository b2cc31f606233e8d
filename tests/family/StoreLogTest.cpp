#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "records/InstitutionManager.h"
#include "records/PersonManager.h"
#include "records/RelationManager.h"
#include "foundation/ReportSQlite.h"
#include "platform/core/AppHome.h"
#include "records/HReportSql3.h"
#include "records/PhsicalImageManager.h"
#include "records/PhsicalTxtManager.h"
#include "records/PhysicalReportManager.h"
#include "tests/family/StoreFileMode.h"
#include "tests/support/AppTest.h"

namespace {

std::filesystem::path storeFile(const char* name) { return pf::AppHome::applicationSupport() / "DataBase" / name; }

using StoreLogTest = pf::test::AppTest;

TEST_F(StoreLogTest, AStoreWrittenWithTheRollbackJournalOpensWithItsRecordsAndKeepsALog) {
    {
        // What an earlier version left: the object store's file with its rollback journal.
        std::filesystem::create_directories(storeFile("institution.sqlite").parent_path());
        auto coordinator = std::make_shared<PersistentStoreCoordinator>(ManagedObjectModel::modelNamed("ReportSqlite"));
        ASSERT_TRUE(coordinator->addSQLiteStore(storeFile("institution.sqlite"), {}));
        ManagedObjectContext earlier(coordinator);
        auto record = earlier.insertNewObject("InstitutionEntity");
        record->setValue(pf::Value("仁爱医院';DROP TABLE x;--"), "name");
        record->setValue(pf::Value("1"), "institutionId");
        ASSERT_TRUE(earlier.save());
    }
    ASSERT_EQ(storetest::journalModeOf(storeFile("institution.sqlite")), "delete");

    EXPECT_EQ(InstitutionManager::sharedManager().allInstittutions(), std::vector<std::string>{"仁爱医院';DROP TABLE x;--"});
    EXPECT_EQ(storetest::journalModeOf(storeFile("institution.sqlite")), "wal");
    InstitutionManager::sharedManager().addInstittution(std::string("私立美年体检"));

    // Saved changes are in the file's log; the next start reads them.
    InstitutionManager::resetForTesting();
    EXPECT_EQ(InstitutionManager::sharedManager().allInstittutions(),
              (std::vector<std::string>{"仁爱医院';DROP TABLE x;--", "私立美年体检"}));
}

TEST_F(StoreLogTest, EveryMemberAndReportStoreKeepsALog) {
    PersonManager::sharedManager();
    RelationManager::sharedManager();
    InstitutionManager::sharedManager();
    PhysicalReportManager::sharedManager();
    PhsicalTxtManager::sharedManager();
    PhsicalImageManager::sharedManager();
    for (const char* file : {"person.sqlite", "relation.sqlite", "institution.sqlite", "physicalReport.sqlite",
                             "physicalTxt.sqlite", "phsicalImage.sqlite"})
        EXPECT_EQ(storetest::journalModeOf(storeFile(file)), "wal") << file;
    EXPECT_FALSE(useWriteAheadLog(nullptr));
}

TEST_F(StoreLogTest, ANewStoreKeepsItsTablesInTheLogFromTheStart) {
    // The log is set before the tables are made: the new file never had a rollback journal,
    // and the log is open (beside the file) before the first save.
    auto store = ReportSQlite::initCoredataSqlite(ReportSQlite::Institution);
    ASSERT_TRUE(store && store->coordinator()->hasStore());
    EXPECT_TRUE(std::filesystem::exists(storeFile("institution.sqlite-wal")));
    EXPECT_FALSE(std::filesystem::exists(storeFile("institution.sqlite-journal")));
    EXPECT_EQ(storetest::journalModeOf(storeFile("institution.sqlite")), "wal");
    sqlite3* db = store->coordinator()->database()->database();
    int syncLevel = -1;
    sqlite3_exec(db, "PRAGMA synchronous", [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
        return 0;
    }, &syncLevel, nullptr);
    EXPECT_EQ(syncLevel, 2);  // FULL: a commit that returned is on disk
}

TEST_F(StoreLogTest, TheReportTableKeepsALogFromItsStart) {
    const std::filesystem::path file = HReportSql3::hReportSql3filename();
    HReportSql3& table = HReportSql3::hReportSaveSql3();
    EXPECT_EQ(storetest::journalModeOf(file), "wal");
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);  // the table was made in it
    HRInfo row;
    row.setHYBH(std::string("HY1"));
    row.setYYBH(std::string("H1"));
    row.setBGBH(std::string("B1"));
    ASSERT_EQ(table.addHRInfo(row), SQLITE_OK);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
}

TEST_F(StoreLogTest, AClosedStoreKeepsItsLogFileAndTheNextStartReadsAndWritesOnIt) {
    const std::filesystem::path table = HReportSql3::hReportSql3filename();
    HRInfo row;
    row.setHYBH(std::string("HY1"));
    row.setYYBH(std::string("H1"));
    row.setBGBH(std::string("B1"));
    ASSERT_EQ(HReportSql3::hReportSaveSql3().addHRInfo(row), SQLITE_OK);
    InstitutionManager::sharedManager().addInstittution(std::string("仁爱医院"));

    // The last close folds each log into its file and leaves the log file in place.
    HReportSql3::resetForTesting();
    InstitutionManager::resetForTesting();
    for (const std::filesystem::path& log : {std::filesystem::path(table.string() + "-wal"), storeFile("institution.sqlite-wal")})
        EXPECT_TRUE(std::filesystem::exists(log)) << log;
    // What was committed is in the files themselves: read without the logs, it is all there.
    for (const std::filesystem::path& file : {table, storeFile("institution.sqlite")}) {
        const std::filesystem::path copy = file.string() + ".alone";
        std::filesystem::copy_file(file, copy);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        int rows = 0;
        sqlite3_exec(db, file == table ? "SELECT count(*) FROM HRSql3" : "SELECT count(*) FROM InstitutionEntity",
                     [](void* out, int, char** values, char**) {
                         *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
                         return 0;
                     },
                     &rows, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(rows, 1) << file;
    }

    // The next start reads the records and writes on (the log it appends to is synced at
    // every commit, as before).
    EXPECT_EQ(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string("HY1")).size(), 1u);
    row.setBGBH(std::string("B2"));
    ASSERT_EQ(HReportSql3::hReportSaveSql3().addHRInfo(row), SQLITE_OK);
    InstitutionManager::sharedManager().addInstittution(std::string("私立美年体检"));
    HReportSql3::resetForTesting();
    InstitutionManager::resetForTesting();
    EXPECT_EQ(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string("HY1")).size(), 2u);
    EXPECT_EQ(InstitutionManager::sharedManager().allInstittutions(), (std::vector<std::string>{"仁爱医院", "私立美年体检"}));
}

}  // namespace
