/*
 * Checks the encyclopedia stores, which keep their tables in one shared database file. The tests
 * work through the stores' own methods and turn to SQL on the shared queue for what those cannot
 * show, such as which tables exist or whether a column is null. Each test relies on a fresh home,
 * without tables or rows left by another.
 */
#include "encyclopedia/data/BaiKeDataBase.h"

#include <map>
#include <set>

#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "tests/support/AppTest.h"

namespace {

class BaiKeDataBaseTest : public pf::test::AppTest {
protected:
    // Asks SQLite's own catalogue, so a table counts even when it has no rows. A set is enough, as
    // the order in which tables were made does not matter.
    std::set<std::string> tables() {
        std::set<std::string> names;
        BaiKeDataBaseQueue::shared()->inDatabase([&](SqliteConnection& db) {
            auto rows = db.executeQuery("select name from sqlite_master where type = 'table'");
            while (rows && rows->next()) names.insert(*rows->stringForColumn("name"));
        });
        return names;
    }
};

TEST_F(BaiKeDataBaseTest, EachStoreMakesItsTableWhenItIsMadeAndAFreshHomeReadsThemEmpty) {
    // Getting the instance is enough to make its table, and the next line shows that no other
    // table is made ahead of its use.
    ZZBKDataBase::sharedInstance();
    EXPECT_EQ(tables(), std::set<std::string>{"ZZBK_TABLE"});
    YPBKDataBase::sharedInstance();
    EXPECT_EQ(tables(), (std::set<std::string>{"ZZBK_TABLE", "YPBK_TABLE"}));
    EXPECT_TRUE(ZZBKDataBase::sharedInstance().getZZBKList().empty());
    EXPECT_TRUE(YPBKDataBase::sharedInstance().getYPBKList().empty());
    EXPECT_TRUE(JBBKDataBase::sharedInstance().getJBBKList().empty());
    EXPECT_TRUE(JBBKFLDataBase::sharedInstance().getJBBKFLList().empty());
    EXPECT_TRUE(JYBKDataBase::sharedInstance().getJYBKList().empty());
    EXPECT_EQ(tables(), (std::set<std::string>{"ZZBK_TABLE", "YPBK_TABLE", "JBBK_TABLE", "JBBKFL_TABLE", "JYBK_TABLE"}));
    EXPECT_TRUE(std::filesystem::exists(pf::AppHome::documents() / "baike_database.db"));
}

TEST_F(BaiKeDataBaseTest, AStoredNumberIsRefusedInBothInsertFormsAndTheRestGoIn) {
    auto& zz = ZZBKDataBase::sharedInstance();
    ASSERT_TRUE(zz.insertZZBKItem({"Z1", "发热", "fr", "fare"}));
    // The number alone decides: the other fields differ, yet the row is refused and the stored
    // name stays.
    EXPECT_FALSE(zz.insertZZBKItem({"Z1", "改名", "gm", "gaiming"}));

    // One transaction of three with one stored number commits two.
    EXPECT_TRUE(zz.useTransactionInsertZZBKListWithArray({{"Z2", "头痛", "tt", "toutong"},
                                                          {"Z1", "改名", "gm", "gaiming"},
                                                          {"Z3", "咳嗽", "ks", "kesou"}}));
    // Row by row, a repeat within the list too.
    EXPECT_TRUE(zz.insertZZBKListWithArray({{"Z4", "胸闷", "xm", "xiongmen"}, {"Z4", "x", "x", "x"}, {"Z2", "y", "y", "y"}}));
    // The first row stored wins: Z1 stays 发热, Z2 stays 头痛 and Z4 stays 胸闷. Both list calls return
    // true although some of their rows were refused.
    std::map<std::string, std::string> names;
    for (const auto& item : zz.getZZBKList()) names[*item.ZZBH] = *item.MC;
    EXPECT_EQ(names, (std::map<std::string, std::string>{{"Z1", "发热"}, {"Z2", "头痛"}, {"Z3", "咳嗽"}, {"Z4", "胸闷"}}));

    // Only the number is filled in, so it alone picks the row.
    EXPECT_TRUE(zz.deleteItemWithModel({"Z3", {}, {}, {}}));
    // Deleting an unknown number also succeeds and removes nothing, so four rows less Z3 leave
    // three.
    EXPECT_TRUE(zz.deleteItemWithModel({"Z9", {}, {}, {}}));
    EXPECT_EQ(zz.getZZBKList().size(), 3u);
}

TEST_F(BaiKeDataBaseTest, AbsentFieldsAreNullAndValuesAreStoredLiterally) {
    auto& fl = JBBKFLDataBase::sharedInstance();
    ASSERT_TRUE(fl.insertJBBKFLItem({"F1", "呼吸系统", std::nullopt}));
    ASSERT_TRUE(fl.insertJBBKFLItem({"F2'; drop table JBBK_TABLE; --", "心血管", "/pic/2.png"}));
    const auto categories = fl.getJBBKFLList();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].TPLJ, std::nullopt);
    EXPECT_EQ(categories[1].JBFLBH, "F2'; drop table JBBK_TABLE; --");
    // The getter shows only that the field reads back as absent, so the column itself is asked
    // whether it holds null.
    bool isNull = false;
    BaiKeDataBaseQueue::shared()->inDatabase([&](SqliteConnection& db) {
        auto rows = db.executeQuery("select TPLJ from JBBKFL_TABLE where JBFLBH = ?", {pf::Value("F1")});
        isNull = rows && rows->next() && rows->columnIsNull("TPLJ");
    });
    EXPECT_TRUE(isNull);

    auto& jb = JBBKDataBase::sharedInstance();
    jb.insertJBBKListWithArray({{"B1", "感冒", "gm", "ganmao", "F1"}, {"B2", "哮喘", "xc", "xiaochuan", "F1"},
                                {"B3", "高血压", "gxy", "gaoxueya", "F2"}});
    EXPECT_EQ(jb.getJBBKListWithJBFLBH("F1").size(), 2u);
    EXPECT_TRUE(jb.getJBBKListWithJBFLBH("F9").empty());
    // Pasted into the statement, this text would match all three rows. Taken as a value, it is the
    // number of no category.
    EXPECT_TRUE(jb.getJBBKListWithJBFLBH("F1' or '1'='1").empty());

    auto& jy = JYBKDataBase::sharedInstance();
    EXPECT_TRUE(jy.useTransactionInsertJYBKListWithArray({{"J1", "地中海贫血", "G1"}, {"J2", "血友病", "G2"}}));
    ASSERT_EQ(jy.getJYBKListWithJYJBFLBH("G2").size(), 1u);
    EXPECT_EQ(jy.getJYBKListWithJYJBFLBH("G2")[0].JYJBMC, "血友病");
}

}  // namespace
