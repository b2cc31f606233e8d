/*
 * Runs the blood-sugar store, and briefly its blood-pressure twin, against real SQLite files and
 * checks what comes back through their own queries. Readings are built by one helper with fixed
 * defaults, stored, then read back so that they carry a row id, which the later change and void
 * calls rely on. Server id "0" marks a reading that is still pending, so many rows can share it,
 * while another server id stands on one row. Where the queries can't show enough, the file is
 * opened over a second connection and its rows, row id counter and indexes are compared as text.
 * The expected row ids and counts need a store that is empty when each test starts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "foundation/SqliteDataReader.h"
#include "foundation/SqliteDatabase.h"
#include "records/BloodSugarDatabase.h"
#include "records/MonitorDatabase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Text.h"
#include "tests/support/AppTest.h"

namespace {

// Builds a valid, typed reading whose change time is fixed at 10:00 on 15 June. Tests that alter a
// row set a later change time, so a row still showing 10:00 is one the call did not touch. No row
// id is set here; a reading has one after it is read back from the store.
BloodSugarModel sugar(const std::string& keyID, const std::string& checkTime, const std::string& member = "CY1",
                      const std::string& measure = "5.2") {
    BloodSugarModel m;
    m.setKeyID(keyID);
    m.setCheckTime(checkTime);
    m.setCreateTime("2016-06-15T10:00:00");
    m.setUserID("HY1");
    m.setPersonID(member);
    m.setState("正常");
    m.setMeasure(measure);
    m.setMeasureTime("0");
    m.setSource("L");
    m.setEquipmentID("0");
    m.setIseffective("Y");
    return m;
}

// Reduces rows to their check times, in the order given, so one comparison covers both which rows
// came back and how they were sorted. An absent time becomes "-" and so still takes its place in
// the list.
std::vector<std::string> checkTimes(const std::vector<BloodSugarModel>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.checkTime().value_or("-"));
    return out;
}

// Everything a store's file holds that a reading add can change: the rows with their row
// ids, the last row id handed out and the indexes.
std::vector<std::string> fileContent(const std::string& path) {
    std::vector<std::string> out;
    SqliteDatabase db(path);
    // Opening answers 0 on success. The checks in this function are the non-fatal kind, because
    // the fatal ones can't be used in a function that returns a value.
    EXPECT_EQ(db.open(), 0);
    // The index query puts the name first, so an index line starts with the index's name and
    // callers can pick it out by prefix. A reading's line starts with its row id instead.
    for (const char* sql : {"select * from bloodSugar_table order by _id", "select seq from sqlite_sequence",
                            "select name, sql from sqlite_master where type='index' order by name"}) {
        auto reader = db.executeQuery(sql);
        if (!reader) {
            // A query that can't be run fails the test but the remaining ones still go ahead, so
            // the result holds whatever could be read.
            ADD_FAILURE() << sql;
            continue;
        }
        while (reader->read()) {
            std::string row;
            // The width is taken from the statement because the three queries return different
            // numbers of columns. Each value is followed by "|", with NULL written out, so an
            // absent value and an empty text give different lines.
            const int columns = sqlite3_column_count(reader->statement());
            for (int c = 0; c < columns; ++c) row += reader->stringValueForColumnIndex(c).value_or("NULL") + "|";
            out.push_back(row);
        }
        reader->close();
    }
    db.close();
    return out;
}

class ReadingStoreTest : public pf::test::AppTest {
protected:
    BloodSugarDatabase& store() { return *BloodSugarDatabase::shareBloodSugarDatabase(); }
    std::string file() const { return (pf::AppHome::documents() / "bloodSugar.db").string(); }
    // Every row of the table, in table order.
    std::vector<BloodSugarModel> rows() {
        // The store's query takes one member at a time, so the two members used in these tests are
        // asked for in turn. A test that stores readings for a third member can't see them through
        // this.
        std::vector<BloodSugarModel> all;
        for (const char* m : {"CY1", "CY2"}) {
            auto part = store().selectAllDataWithCYBH(std::string(m));
            all.insert(all.end(), part.begin(), part.end());
        }
        // Row ids are texts, so they are compared as numbers; as text "10" would come before "9".
        // Rows read from the table carry a row id, which the dereference needs.
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return std::stoi(*a.mainKey()) < std::stoi(*b.mainKey());
        });
        return all;
    }
};

// Four adds leave three rows. The first "77" gets row 1, the second replaces it as row 2, and the
// two pending readings, though identical, become rows 3 and 4.
TEST_F(ReadingStoreTest, AServerIdStandsOnOneRowWhilePendingReadingsAlwaysAddRows) {
    ASSERT_TRUE(store().isUsable());
    EXPECT_TRUE(std::filesystem::exists(file()));
    ASSERT_TRUE(store().addItemWithModel(sugar("77", "2016-06-01T08:00:00")));
    ASSERT_TRUE(store().addItemWithModel(sugar("77", "2016-06-01T08:00:00", "CY1", "6.0")));
    ASSERT_TRUE(store().addItemWithModel(sugar("0", "2016-06-02T08:00:00")));
    ASSERT_TRUE(store().addItemWithModel(sugar("0", "2016-06-02T08:00:00")));

    auto all = rows();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(*all[0].keyID(), "77");
    EXPECT_EQ(*all[0].mainKey(), "2");  // the second copy, with a new row id
    EXPECT_EQ(*all[0].measure(), "6.0");
    EXPECT_EQ(*all[0].addtionStr(), "(null)");  // nothing writes it
    EXPECT_EQ(store().selectItemWithkeyID(std::string("77")).mainKey(), "2");
    EXPECT_FALSE(store().selectItemWithkeyID(std::string("78")).mainKey());
}

TEST_F(ReadingStoreTest, MemberQueriesLeaveOutVoidedReadingsAndOtherMembers) {
    // Days 3, 6, 9 and 12 are pending, and the other days get server ids such as 101 for day 1.
    // The pending query further down must find exactly those four.
    for (int day = 1; day <= 12; ++day) {
        store().addItemWithModel(sugar(day % 3 == 0 ? "0" : std::to_string(100 + day),
                                       pf::format("2016-05-%02dT08:00:00", day)));
    }
    store().addItemWithModel(sugar("0", "2016-05-20T08:00:00", "CY2"));  // another member
    // The newest reading is voided: it leaves the newest, last-nine and pending queries.
    store().addItemWithModel(sugar("0", "2016-05-30T08:00:00"));
    // The reading is fetched rather than built again, since voiding a pending one needs its row
    // id: the id "0" is shared with the other pending rows.
    auto voided = store().selectLastItemWithCYBH(std::string("CY1"));
    ASSERT_EQ(voided.checkTime(), "2016-05-30T08:00:00");
    ASSERT_TRUE(store().singleItemUneffective(voided));

    EXPECT_EQ(store().selectLastItemWithCYBH(std::string("CY1")).checkTime(), "2016-05-12T08:00:00");
    EXPECT_EQ(checkTimes(store().selectLastNineItemsWithCYBH(std::string("CY1"))).front(), "2016-05-12T08:00:00");
    // Nine readings back from day 12 end at day 4, newest first. The voided reading of the 30th
    // takes up none of the nine places.
    EXPECT_EQ(checkTimes(store().selectLastNineItemsWithCYBH(std::string("CY1"))).back(), "2016-05-04T08:00:00");
    EXPECT_EQ(store().selectLastNineItemsWithCYBH(std::string("CY1")).size(), 9u);
    // Pending readings come oldest first, the reverse of the last-nine query.
    EXPECT_EQ(checkTimes(store().selectAllUnloadDataCYBH(std::string("CY1"))),
              (std::vector<std::string>{"2016-05-03T08:00:00", "2016-05-06T08:00:00", "2016-05-09T08:00:00",
                                        "2016-05-12T08:00:00"}));
    // The full list keeps voided readings: twelve from the loop and the voided one make 13, with
    // the voided one in front as the newest.
    auto all = store().selectAllDataWithCYBH(std::string("CY1"));
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all.front().iseffective(), "N");

    // A member without valid readings gets a reading without a row id.
    EXPECT_FALSE(store().selectLastItemWithCYBH(std::string("CY9")).mainKey());
    EXPECT_TRUE(store().selectLastNineItemsWithCYBH(std::string("CY9")).empty());
}

TEST_F(ReadingStoreTest, VoidingReachesTheRowOfTheServerIdOrOnlyThePendingReadingItself) {
    store().addItemWithModel(sugar("77", "2016-06-01T08:00:00"));
    store().addItemWithModel(sugar("0", "2016-06-02T08:00:00"));
    store().addItemWithModel(sugar("0", "2016-06-03T08:00:00"));

    // Read, replaced by a new copy, then voided with the record read first.
    auto read = store().selectItemWithkeyID(std::string("77"));
    // This add replaces row 1 with a new row, so the row id held in the earlier record no longer
    // names a stored row. Voiding must reach the new copy through server id 77.
    store().addItemWithModel(sugar("77", "2016-06-01T08:00:00"));
    read.setCreateTime("2016-06-15T11:00:00");
    ASSERT_TRUE(store().singleItemUneffective(read));
    auto replaced = store().selectItemWithkeyID(std::string("77"));
    EXPECT_EQ(replaced.iseffective(), "N");
    EXPECT_EQ(replaced.createTime(), "2016-06-15T11:00:00");

    // One pending reading voided: the other stays valid and keeps its change time.
    auto pending = store().selectAllUnloadDataCYBH(std::string("CY1"));
    ASSERT_EQ(pending.size(), 2u);
    // Both pending rows have the id "0", so matching on it would void the two together; the row id
    // has to pick out the reading of 2 June.
    pending[0].setCreateTime("2016-06-15T12:00:00");
    ASSERT_TRUE(store().singleItemUneffective(pending[0]));
    auto left = store().selectAllUnloadDataCYBH(std::string("CY1"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].checkTime(), "2016-06-03T08:00:00");
    EXPECT_EQ(left[0].createTime(), "2016-06-15T10:00:00");
}

TEST_F(ReadingStoreTest, KeyKindAndTimeChangesOfAPendingReadingTouchOnlyItsOwnRow) {
    store().addItemWithModel(sugar("0", "2016-06-01T08:00:00"));
    store().addItemWithModel(sugar("0", "2016-06-02T08:00:00", "CY1", "7.0"));
    store().addItemWithModel(sugar("0", "2016-06-03T08:00:00", "CY2"));  // another member's pending reading

    auto second = store().selectLastItemWithCYBH(std::string("CY1"));
    second.setCreateTime("2016-06-15T10:30:00");
    // The new kind and state are passed beside the record, which supplies the row to change and
    // the change time to write with them. The record in memory keeps its old kind.
    ASSERT_TRUE(store().changeMeasureTime(std::string("2"), std::string("正常"), second));
    auto changed = store().selectLastItemWithCYBH(std::string("CY1"));
    EXPECT_EQ(changed.measureTime(), "2");
    EXPECT_EQ(changed.state(), "正常");
    EXPECT_EQ(changed.createTime(), "2016-06-15T10:30:00");

    // The same record serves again, because the earlier change left its row id valid.
    second.setCreateTime("2016-06-15T10:40:00");
    ASSERT_TRUE(store().changeItemCreateTime(second));
    EXPECT_EQ(store().selectLastItemWithCYBH(std::string("CY1")).createTime(), "2016-06-15T10:40:00");

    auto first = store().selectAllUnloadDataCYBH(std::string("CY1")).front();
    // The record already holds 501 while its row still says "0", so the store can find that row
    // only by its row id. The row is updated in place and keeps its row id, unlike when a server
    // id is added again.
    first.setKeyID("501");
    first.setCreateTime("2016-06-15T10:50:00");
    ASSERT_TRUE(store().changeItemKeyID(first));
    auto uploaded = store().selectItemWithkeyID(std::string("501"));
    EXPECT_EQ(uploaded.mainKey(), first.mainKey());
    EXPECT_EQ(uploaded.createTime(), "2016-06-15T10:50:00");

    // The others kept their times.
    EXPECT_EQ(store().selectLastItemWithCYBH(std::string("CY1")).createTime(), "2016-06-15T10:40:00");
    EXPECT_EQ(store().selectLastItemWithCYBH(std::string("CY2")).createTime(), "2016-06-15T10:00:00");
}

TEST_F(ReadingStoreTest, AFailedInsertChangesNothingAndSaysSo) {
    store().addItemWithModel(sugar("77", "2016-06-01T08:00:00"));
    {
        // A rule in the file that refuses one value: the replacing add fails half-way.
        SqliteDatabase other(file());
        // A trigger belongs to the file's schema, so one created over this second connection also
        // fires for the store's own inserts.
        ASSERT_EQ(other.executeNonQuery("create trigger refuse before insert on bloodSugar_table when "
                                        "new.measure='9.9' begin select raise(abort,'refused'); end"),
                  0);
    }
    EXPECT_FALSE(store().addItemWithModel(sugar("77", "2016-06-01T08:00:00", "CY1", "9.9")));
    EXPECT_EQ(store().selectItemWithkeyID(std::string("77")).measure(), "5.2");  // the old copy is still there

    // A downloaded list is stored whole or not at all.
    EXPECT_FALSE(store().addItemsWithModels({sugar("80", "2016-06-02T08:00:00"),
                                             sugar("81", "2016-06-03T08:00:00", "CY1", "9.9")}));
    // Reading 80 was acceptable by itself but came in with the refused 81, so neither is kept and
    // 77 is alone.
    EXPECT_EQ(store().selectAllDataWithCYBH(std::string("CY1")).size(), 1u);
    // Collects the index names, each being the text before the first "|", to check that a failed
    // list add leaves both indexes in place.
    const auto indexes = [&] {
        std::vector<std::string> names;
        for (const auto& row : fileContent(file())) {
            if (pf::Text::hasPrefix(row, "bloodSugar_table_")) names.push_back(row.substr(0, row.find('|')));
        }
        return names;
    };
    EXPECT_EQ(indexes(), (std::vector<std::string>{"bloodSugar_table_keyID", "bloodSugar_table_personID"}));
    // The same two readings with an accepted value go in, which shows that the failed add left the
    // store able to write: 1 + 2 = 3 rows.
    EXPECT_TRUE(store().addItemsWithModels({sugar("80", "2016-06-02T08:00:00"), sugar("81", "2016-06-03T08:00:00")}));
    EXPECT_EQ(store().selectAllDataWithCYBH(std::string("CY1")).size(), 3u);
}

// Each case fills two files from the same starting rows, one reading at a time in one and as a
// list in the other. Their contents must match down to row ids and the last id handed out, so
// single adds define the right result for the list add.
TEST_F(ReadingStoreTest, ADownloadedListStoresWhatAddingItsReadingsOneByOneStores) {
    // These take rows 1 to 4, with 70 on row 1 and 71 on row 3, giving the lists both stored ids
    // to replace and pending rows to leave alone.
    const std::vector<BloodSugarModel> before{sugar("70", "2016-05-01T08:00:00"), sugar("0", "2016-05-02T08:00:00"),
                                              sugar("71", "2016-05-03T08:00:00"), sugar("0", "2016-05-04T08:00:00", "CY2")};
    struct Case {
        const char* name;
        std::vector<BloodSugarModel> list;
    };
    // Row ids show up shortcuts. In the third case 74 first takes row 5, 71 moves to row 6, and
    // the second 74 takes row 7, so row 5 must end up missing from the list's file too.
    const std::vector<Case> cases{
        {"a list shorter than the table", {sugar("71", "2016-05-03T08:00:00", "CY1", "6.1")}},
        {"a list as long as the table, with ids stored and new",
         {sugar("72", "2016-05-06T08:00:00"), sugar("70", "2016-05-01T08:00:00", "CY1", "6.2"),
          sugar("0", "2016-05-07T08:00:00"), sugar("73", "2016-05-05T08:00:00", "CY2")}},
        {"a longer list bringing an id twice and a reading without an id",
         {sugar("74", "2016-05-08T08:00:00"), sugar("71", "2016-05-03T08:00:00", "CY1", "6.3"),
          sugar("74", "2016-05-08T08:00:00", "CY1", "6.4"), sugar("0", "2016-05-09T08:00:00"),
          [] {
              // An absent id is a different input from "0", and the list add must treat it just as
              // a single add does.
              BloodSugarModel m = sugar("0", "2016-05-10T08:00:00");
              m.setKeyID(std::nullopt);
              return m;
          }(),
          sugar("75", "2016-05-11T08:00:00"), sugar("70", "2016-05-01T08:00:00", "CY1", "6.5")}},
        {"an empty list", {}},
        {"a list of many statements, an id coming again in a later one", [] {
             std::vector<BloodSugarModel> list;
             for (int i = 0; i < 131; ++i) {
                 // Id 3 comes at positions 3 and 77, the former set after the loop, while 71 at
                 // 120 and 70 at 130 repeat ids already stored. Every ninth reading is pending;
                 // none of these four positions is a multiple of nine, so their ids survive.
                 const int id = i == 77 ? 3 : i == 120 ? 71 : 100 + i;
                 list.push_back(sugar(i % 9 == 0 ? "0" : std::to_string(id),
                                      pf::format("2016-04-%02dT08:%02d:00", 1 + i % 28, i % 60), i % 2 ? "CY1" : "CY2"));
             }
             list[3].setKeyID("3");
             list[130].setKeyID("70");
             return list;
         }()},
    };
    const auto dir = pf::AppHome::documents();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string oneByOne = (dir / ("one" + std::to_string(n) + ".db")).string();
        // The counter moves on only here, after both names have used it, so each case gets a fresh
        // pair of files.
        const std::string whole = (dir / ("whole" + std::to_string(n++) + ".db")).string();
        {
            // The inner block ends the life of both stores before their files are opened again for
            // the comparison.
            BloodSugarDatabase single(oneByOne), list(whole);
            for (const auto& m : before) {
                ASSERT_TRUE(single.addItemWithModel(m));
                ASSERT_TRUE(list.addItemWithModel(m));
            }
            for (const auto& m : c.list) ASSERT_TRUE(single.addItemWithModel(m));
            ASSERT_TRUE(list.addItemsWithModels(c.list));
            // The member's readings come back as they do after single adds.
            EXPECT_EQ(checkTimes(list.selectAllDataWithCYBH(std::string("CY1"))),
                      checkTimes(single.selectAllDataWithCYBH(std::string("CY1"))));
        }
        const auto expected = fileContent(oneByOne);
        EXPECT_EQ(fileContent(whole), expected);
        // Equal contents would also pass if both files lacked their indexes, so the two expected
        // ones are counted separately.
        EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                                [](const std::string& r) { return pf::Text::hasPrefix(r, "bloodSugar_table_"); }),
                  2);
    }
}

TEST_F(ReadingStoreTest, MonthsIncludeTheFirstSecondOfTheNextMonthAndValuesAreTakenLiterally) {
    // The quote and the statement inside this member id must be stored and matched as plain text.
    // The queries below still find the table, and the id comes back unchanged.
    const std::string member = "CY'1; drop table bloodSugar_table;--";
    for (const char* t : {"2015-11-30T23:59:59", "2015-12-01T00:00:00", "2015-12-31T23:59:59", "2016-01-01T00:00:00",
                          "2016-01-01T00:00:01"}) {
        store().addItemWithModel(sugar("0", t, member));
    }
    // Both ends of the range count: 1 December 00:00:00 and 1 January 00:00:00 are in, while
    // 23:59:59 on 30 November and 00:00:01 on 1 January are out.
    auto december = store().selectOneMonthDataWithCYBH(member, 2015, 12);
    EXPECT_EQ(checkTimes(december), (std::vector<std::string>{"2016-01-01T00:00:00", "2015-12-31T23:59:59",
                                                              "2015-12-01T00:00:00"}));
    EXPECT_EQ(december.front().personID(), member);
    // January holds its first two seconds, so the midnight reading belongs to both months.
    EXPECT_EQ(store().selectOneMonthDataWithCYBH(member, 2016, 1).size(), 2u);

    // The front reading is the midnight one of 1 January. Voiding it lowers December's valid count
    // to 2, while the full count stays at 3.
    store().singleItemUneffective(december.front());
    EXPECT_EQ(store().selectOneMonthEffectiveDataWithCYBH(member, 2015, 12).size(), 2u);
    EXPECT_EQ(store().selectOneMonthDataWithCYBH(member, 2015, 12).size(), 3u);
}

TEST_F(ReadingStoreTest, TheDeviceQueryCountsAnyReadingThatWasNotTyped) {
    store().addItemWithModel(sugar("0", "2016-06-01T08:00:00"));
    EXPECT_TRUE(store().selectEquipmentUploadDadat(std::string("CY1")).empty());
    auto fromDevice = sugar("90", "2016-06-02T08:00:00");
    // Typed readings carry the equipment id "0"; a different id is what makes the query count this
    // one.
    fromDevice.setEquipmentID("SN-4711");
    fromDevice.setIseffective("N");  // void readings count too
    store().addItemWithModel(fromDevice);
    auto found = store().selectEquipmentUploadDadat(std::string("CY1"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].equipmentID(), "SN-4711");
    EXPECT_TRUE(store().selectEquipmentUploadDadat(std::string("CY2")).empty());

    // Deleting removes the device reading alone; the typed one stays until the whole table is
    // cleared.
    EXPECT_TRUE(store().deleteOneItemWithModel(found[0]));
    EXPECT_TRUE(store().selectEquipmentUploadDadat(std::string("CY1")).empty());
    EXPECT_TRUE(store().deleteAllData());
    EXPECT_TRUE(store().selectAllDataWithCYBH(std::string("CY1")).empty());
}

TEST_F(ReadingStoreTest, TheBloodPressureTwinKeepsItsOwnColumns) {
    auto& bp = *MonitorDatabase::shareDatabase();
    BloodpressureModel m;
    m.setKeyID("0");
    m.setCheckTime("2016-06-01T08:00:00");
    m.setPersonID("CY1");
    m.setSystolic("135");
    m.setDiastolic("85");
    m.setHeartrate("72");
    m.setState("3");
    m.setIseffective("Y");
    ASSERT_TRUE(bp.addValueWithModel(m));
    // The same pending reading added twice gives two rows, as in the blood-sugar store.
    ASSERT_TRUE(bp.addValueWithModel(m));
    auto newest = bp.selectLastItemWithCYBH(std::string("CY1"));
    EXPECT_EQ(newest.systolic(), "135");
    EXPECT_EQ(newest.diastolic(), "85");
    EXPECT_EQ(newest.heartrate(), "72");
    EXPECT_EQ(newest.createTime(), "(null)");  // absent fields are stored as NULL
    EXPECT_EQ(bp.selectAllItemsWithCYBH(std::string("CY1")).size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(pf::AppHome::documents() / "bloodPressure.db"));
    EXPECT_TRUE(store().selectAllDataWithCYBH(std::string("CY1")).empty());  // a file per kind
}

TEST_F(ReadingStoreTest, AStoreWhoseFileCannotBeOpenedDoesNothing) {
    // A plain file stands where the path needs a directory, so the database can't be created
    // beneath it. The stream is a temporary, closed at the end of this statement, so the file
    // exists before the store is built.
    std::ofstream(home() / "plain-file") << "x";
    BloodSugarDatabase broken((home() / "plain-file" / "bloodSugar.db").string());
    EXPECT_FALSE(broken.isUsable());
    EXPECT_FALSE(broken.addItemWithModel(sugar("0", "2016-06-01T08:00:00")));
    // Without a file, a single-reading query gives a record without a row id, lists come back
    // empty and writes answer false, so callers get the usual "nothing found" results.
    EXPECT_FALSE(broken.selectLastItemWithCYBH(std::string("CY1")).mainKey());
    EXPECT_TRUE(broken.selectAllDataWithCYBH(std::string("CY1")).empty());
    EXPECT_FALSE(broken.deleteAllData());
}

}  // namespace
