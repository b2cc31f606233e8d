#include "family/StoreJournal.h"

#include <sqlite3.h>

#include <filesystem>

#include "family/InstitutionManager.h"
#include "family/PersonManager.h"
#include "family/RelationManager.h"
#include "foundation/ReportSQlite.h"
#include "platform/core/AppHome.h"
#include "reports/archive/PhsicalImageManager.h"
#include "reports/archive/PhsicalTxtManager.h"
#include "reports/archive/PhysicalReportManager.h"
#include "tests/family/StoreFileMode.h"
#include "tests/support/AppTest.h"

namespace {

std::filesystem::path storeFile(const char* name) { return pf::AppHome::applicationSupport() / "DataBase" / name; }

using StoreJournalTest = pf::test::AppTest;

TEST_F(StoreJournalTest, AStoreWrittenWithTheRollbackJournalOpensWithItsRecordsAndKeepsALog) {
    {
        // What an earlier version left: the object store's file with its rollback journal.
        auto earlier = ReportSQlite::initCoredataSqlite(ReportSQlite::Institution);
        auto record = earlier->createEntity();
        record->setValue(pf::Value("仁爱医院';DROP TABLE x;--"), "name");
        record->setValue(pf::Value("1"), "institutionId");
        earlier->saveEntity();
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

TEST_F(StoreJournalTest, EveryMemberAndReportStoreKeepsALog) {
    PersonManager::sharedManager();
    RelationManager::sharedManager();
    InstitutionManager::sharedManager();
    PhysicalReportManager::sharedManager();
    PhsicalTxtManager::sharedManager();
    PhsicalImageManager::sharedManager();
    for (const char* file : {"person.sqlite", "relation.sqlite", "institution.sqlite", "physicalReport.sqlite",
                             "physicalTxt.sqlite", "phsicalImage.sqlite"})
        EXPECT_EQ(storetest::journalModeOf(storeFile(file)), "wal") << file;
    EXPECT_FALSE(StoreJournal::useWriteAheadLog(static_cast<sqlite3*>(nullptr)));
    EXPECT_FALSE(StoreJournal::useWriteAheadLog(std::shared_ptr<ReportSQlite>()));
}

}  // namespace
