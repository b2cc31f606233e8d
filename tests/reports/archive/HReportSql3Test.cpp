#include "records/HReportSql3.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "foundation/SqliteDataReader.h"
#include "platform/core/AppHome.h"
#include "platform/core/UserDefaults.h"
#include "records/CustomBase64.h"
#include "records/HandleHRSQL.h"
#include "tests/family/StoreFileMode.h"
#include "tests/support/AppTest.h"

namespace {

using Text = std::optional<std::string>;

HRInfo row(const std::string& hybh, const std::string& yybh, const std::string& bgbh, Text tjrq = "2016-01-01",
           Text scsj = "2016-01-02 08:00:00") {
    HRInfo r;
    r.setHYBH(hybh);
    r.setYYBH(yybh);
    r.setBGBH(bgbh);
    r.setTJRQ(std::move(tjrq));
    r.setSCSJ(std::move(scsj));
    r.setYYMC(std::string("浙江省人民医院"));
    r.setYLZD5(std::string("1001"));
    return r;
}

std::vector<std::string> numbersOf(const std::vector<HRInfo>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.YYBH().value_or("?") + "/" + r.BGBH().value_or("?"));
    return out;
}

class HReportSql3Test : public pf::test::AppTest {
protected:
    HReportSql3& store() { return HReportSql3::hReportSaveSql3(); }
    void signIn(const std::string& account) { pf::UserDefaults::standard().setObject(pf::Value(account), "SQL__LOCAL_HYBH"); }
    // The account's rows as "YYBH/BGBH", sorted (rows of one exam date have no set order).
    std::vector<std::string> numbers(const std::string& account) {
        auto out = numbersOf(store().selectAllHReportSql3WithHYBH(account));
        std::sort(out.begin(), out.end());
        return out;
    }
    void addAll(const std::vector<HRInfo>& rows) {
        for (const auto& r : rows) ASSERT_EQ(store().addHRInfo(r), SQLITE_OK);
    }
};

TEST_F(HReportSql3Test, FileTableAndStoredFormAreThoseTheAppExpects) {
    HRInfo r = row("HY1", "H1", "B1");
    r.setCXMM(std::string("839201"));
    ASSERT_EQ(store().addHRInfo(r), SQLITE_OK);
    EXPECT_TRUE(std::filesystem::exists(pf::AppHome::documents() / "HRSql3.sqlite3"));

    SqliteDatabase raw(HReportSql3::hReportSql3filename());
    ASSERT_EQ(raw.open(), SQLITE_OK);
    auto reader = raw.executeQuery("SELECT HYBH, CXMM, XM, BGXQ FROM HRSql3");
    ASSERT_TRUE(reader && reader->read());
    // Nothing is stored plain, nothing as NULL: a missing field is the scrambled "(null)".
    EXPECT_EQ(reader->stringValueForColumnIndex(0), CustomBase64::customEncodeWithString("HY1"));
    EXPECT_EQ(reader->stringValueForColumnIndex(1), CustomBase64::customEncodeWithString("839201"));
    EXPECT_EQ(reader->stringValueForColumnIndex(2), CustomBase64::customEncodeWithString(std::nullopt));
    EXPECT_EQ(reader->stringValueForColumnIndex(3), CustomBase64::customEncodeWithString(std::nullopt));
    reader->close();
    raw.close();
    EXPECT_EQ(r.description().find("839201"), std::string::npos);  // the query password never reaches a log
}

TEST_F(HReportSql3Test, PunctuationOfSqlInNamesIsStoredAndMatchedLiterally) {
    const std::string hospital = "仁爱医院';DROP TABLE HRSql3;--";
    const std::string name = "O'Brien; --张伟";
    HRInfo r = row("HY1", "H'1", "B;1");
    r.setYYMC(hospital);
    r.setXM(name);
    r.setXB(std::string(""));
    ASSERT_EQ(store().addHRInfo(r), SQLITE_OK);
    auto rows = store().selectAllHReportSql3WithHYBH(std::string("HY1"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].YYMC(), hospital);
    EXPECT_EQ(rows[0].XM(), name);
    EXPECT_EQ(rows[0].XB(), "");    // empty reads back empty
    EXPECT_EQ(rows[0].JCYS(), "");  // missing reads back empty, never "(null)"
    EXPECT_FALSE(rows[0].BGXQ());   // lists never load the cached detail
    EXPECT_EQ(store().healthReportDetailWithHYBH(std::string("HY1"), std::nullopt, std::string("1001")).size(), 1u);
    EXPECT_EQ(store().onlySelectSCSJByYYBH(std::string("H'1"), std::string("B;1"), std::string("HY1")),
              "2016-01-02 08:00:00");
}

TEST_F(HReportSql3Test, KeyIsHospitalReportAndAccount) {
    addAll({row("HY1", "H1", "B1")});
    HRInfo again = row("HY1", "H1", "B1");
    again.setYYMC(std::string("改过的名字"));
    EXPECT_NE(store().addHRInfo(again), SQLITE_OK);  // refused, old row kept
    EXPECT_EQ(store().selectAllHReportSql3WithHYBH(std::string("HY1"))[0].YYMC(), "浙江省人民医院");
    EXPECT_EQ(store().addHRInfo(row("HY2", "H1", "B1")), SQLITE_OK);  // another account: its own row
    EXPECT_EQ(numbers("HY1"), std::vector<std::string>{"H1/B1"});
    EXPECT_EQ(numbers("HY2"), std::vector<std::string>{"H1/B1"});
    EXPECT_TRUE(numbers("HY3").empty());
}

TEST_F(HReportSql3Test, ListsComeNewestExamDateFirst) {
    addAll({row("HY1", "H", "a", "2014-06-01"), row("HY1", "H", "b", "2016-05-03"), row("HY1", "H", "c", "2015-11-09"),
            row("HY1", "H", "d", "2016-05-21")});
    EXPECT_EQ(numbersOf(store().selectAllHReportSql3WithHYBH(std::string("HY1"))),
              (std::vector<std::string>{"H/d", "H/b", "H/c", "H/a"}));
}

TEST_F(HReportSql3Test, DetailCacheAndChangeMarker) {
    addAll({row("HY1", "H1", "B1", "2016-01-01", std::nullopt)});
    const Text h("H1"), b("B1"), a("HY1");
    EXPECT_EQ(store().onlySelectSCSJByYYBH(h, b, a), "");  // written missing
    EXPECT_FALSE(store().onlySelectSCSJByYYBH(h, std::string("B2"), a));
    EXPECT_FALSE(store().onlySelectBGXQByYYBH(h, std::string("B2"), a));
    EXPECT_EQ(store().OnlyUpdateHRBGXQWith(std::string("{\"x\":\"它's\"}"), h, b, a), SQLITE_OK);
    EXPECT_EQ(store().onlySelectBGXQByYYBH(h, b, a), "{\"x\":\"它's\"}");
    HRInfo changed = row("HY1", "H1", "B1", "2016-02-02");
    changed.setBGXQ(std::string("never written by an update"));
    EXPECT_EQ(store().updateHRInfo(changed), SQLITE_OK);
    EXPECT_EQ(store().onlySelectBGXQByYYBH(h, b, a), "{\"x\":\"它's\"}");
    EXPECT_EQ(store().selectAllHReportSql3WithHYBH(a)[0].TJRQ(), "2016-02-02");
    EXPECT_EQ(store().OnlyUpdateHRBGXQWith(std::nullopt, h, b, a), SQLITE_OK);
    EXPECT_EQ(store().onlySelectBGXQByYYBH(h, b, a), "");
    EXPECT_EQ(store().updateHRInfo(row("HY9", "H1", "B1")), SQLITE_OK);  // no such row: nothing changes
}

TEST_F(HReportSql3Test, UpsertKeepsTheDetailOnlyWhileTheMarkerStays) {
    struct Case {
        const char* what;
        Text storedMarker;
        Text newMarker;
        bool detailKept;
    };
    const Case cases[] = {
        {"same marker", "2016-01-02 08:00:00", "2016-01-02 08:00:00", true},
        {"moved marker", "2016-01-02 08:00:00", "2016-03-01 10:00:00", false},
        {"marker gone", "2016-01-02 08:00:00", std::nullopt, false},
        {"empty stored marker, new one", std::string(""), "2016-03-01 10:00:00", false},
        {"missing stored marker, new one", std::nullopt, "2016-03-01 10:00:00", false},
        {"missing stored marker, empty new one", std::nullopt, std::string(""), true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bgbh = "B" + std::to_string(n++);
        HandleHRSQL::HRSQLUpateWithHRInfo(row("HY1", "H1", bgbh, "2016-01-01", c.storedMarker));
        store().OnlyUpdateHRBGXQWith(std::string("detail"), std::string("H1"), bgbh, std::string("HY1"));
        HRInfo next = row("HY1", "H1", bgbh, "2016-01-05", c.newMarker);
        next.setYYMC(std::string("新名称"));
        HandleHRSQL::HRSQLUpateWithHRInfo(next);
        EXPECT_EQ(store().onlySelectBGXQByYYBH(std::string("H1"), bgbh, std::string("HY1")), c.detailKept ? "detail" : "");
        // The row is always updated, even from an empty marker: no row is frozen for good.
        auto rows = store().healthReportDetailWithHYBH(std::string("HY1"), std::nullopt, std::string("1001"));
        auto it = std::find_if(rows.begin(), rows.end(), [&](const HRInfo& r) { return r.BGBH() == bgbh; });
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(it->YYMC(), "新名称");
        EXPECT_EQ(it->TJRQ(), "2016-01-05");
    }
    EXPECT_EQ(store().selectAllHReportSql3WithHYBH(std::string("HY1")).size(), std::size(cases));
    HRInfo noNumber = row("HY1", "H1", "");
    noNumber.setBGBH(std::nullopt);
    HandleHRSQL::HRSQLUpateWithHRInfo(noNumber);
    HandleHRSQL::HRSQLUpateWithHRInfo(row("HY1", "H1", ""));
    EXPECT_EQ(store().selectAllHReportSql3WithHYBH(std::string("HY1")).size(), std::size(cases));
}

TEST_F(HReportSql3Test, ManyRowsWrittenAtOnceAreStoredAsOneByOne) {
    // Sizes whose rows fill several multi-row statements and leave some over.
    for (const int size : {21, 47, 130}) {
        SCOPED_TRACE(size);
        const std::string account = "HY" + std::to_string(size);
        // Two of the reports are stored already, with a cached detail: B5 keeps its change
        // marker in the write, B9 gets a new one.
        for (const char* number : {"B5", "B9"}) {
            HandleHRSQL::HRSQLUpateWithHRInfo(row(account, "H1", number, "2015-01-01"));
            store().OnlyUpdateHRBGXQWith(std::string("detail"), std::string("H1"), std::string(number), account);
        }
        std::vector<HRInfo> rows;
        for (int i = 0; i < size; ++i) rows.push_back(row(account, "H1", "B" + std::to_string(i)));
        rows[7].setYYMC(std::string("仁爱医院';--"));
        rows[9].setSCSJ(std::string("2016-03-01 10:00:00"));
        // The same report again later in the same write: the later one is what stays.
        HRInfo again = row(account, "H1", "B3", "2016-02-02");
        again.setXM(std::string("李娜"));
        rows.push_back(again);
        ASSERT_TRUE(HandleHRSQL::HRSQLUpateWithHRInfos(rows));
        const auto stored = store().selectAllHReportSql3WithHYBH(account);
        ASSERT_EQ(stored.size(), static_cast<std::size_t>(size));
        for (const HRInfo& r : stored) {
            const int i = std::stoi(r.BGBH()->substr(1));
            EXPECT_EQ(r.YYMC(), i == 7 ? "仁爱医院';--" : "浙江省人民医院");
            EXPECT_EQ(r.XM(), i == 3 ? "李娜" : "");
            EXPECT_EQ(r.TJRQ(), i == 3 ? "2016-02-02" : "2016-01-01");
        }
        EXPECT_EQ(store().onlySelectBGXQByYYBH(std::string("H1"), std::string("B5"), account), "detail");
        EXPECT_EQ(store().onlySelectBGXQByYYBH(std::string("H1"), std::string("B9"), account), "");
        EXPECT_EQ(store().onlySelectBGXQByYYBH(std::string("H1"), std::string("B4"), account), "");
    }
}

// A write of more pages than the log holds before it is folded into the file (about 1,000)
// goes through the log like a small one: what it stores, what a failed one leaves and the
// log the file keeps are as for a small one, also while another connection reads the file.
TEST_F(HReportSql3Test, ALargeWriteStoresLikeASmallOneAndTheFileKeepsItsLog) {
    const std::filesystem::path file = HReportSql3::hReportSql3filename();
    auto large = [](const std::string& account) {
        std::vector<HRInfo> rows;
        for (int i = 0; i < 900; ++i) {
            HRInfo r = row(account, "H1", "B" + std::to_string(i));
            r.setFMDZ(std::string(1500, static_cast<char>('a' + i % 26)));
            rows.push_back(std::move(r));
        }
        return rows;
    };
    ASSERT_EQ(store().addHRInfo(row("HY1", "H1", "B0", "2015-01-01")), SQLITE_OK);
    const auto rows = large("HY1");
    std::vector<HRInfo::Views> views;
    for (const HRInfo& r : rows) views.push_back(r.views());

    // A failed large write leaves the table as it was.
    EXPECT_FALSE(store().performInTransaction([&] { return store().upsertRows(views) == 0 && false; }));
    EXPECT_EQ(numbers("HY1"), std::vector<std::string>{"H1/B0"});
    EXPECT_EQ(storetest::journalModeOf(file), "wal");

    ASSERT_EQ(store().upsertHRInfos(rows), SQLITE_OK);
    auto stored = store().selectAllHReportSql3WithHYBH("HY1");
    ASSERT_EQ(stored.size(), 900u);
    for (const HRInfo& r : stored) {
        const int i = std::stoi(r.BGBH()->substr(1));
        EXPECT_EQ(r.FMDZ(), std::string(1500, static_cast<char>('a' + i % 26)));
        EXPECT_EQ(r.TJRQ(), "2016-01-01");  // B0 updated in place
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
    // The next start reads what the large write stored (no log of before it is read over it).
    HReportSql3::resetForTesting();
    EXPECT_EQ(storetest::journalModeOf(file), "wal");
    stored = store().selectAllHReportSql3WithHYBH("HY1");
    ASSERT_EQ(stored.size(), 900u);
    EXPECT_EQ(stored.front().FMDZ()->size(), 1500u);
    ASSERT_EQ(store().addHRInfo(row("HY1", "H2", "B1")), SQLITE_OK);  // small writes go on in the log

    // Another connection has the file open: the large write is stored all the same.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM HRSql3", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(store().upsertHRInfos(large("HY2")), SQLITE_OK);
    sqlite3_close(reader);
    EXPECT_EQ(store().selectAllHReportSql3WithHYBH("HY2").size(), 900u);

    // The next start reads everything.
    HReportSql3::resetForTesting();
    EXPECT_EQ(store().selectAllHReportSql3WithHYBH("HY1").size(), 901u);
    EXPECT_EQ(store().selectAllHReportSql3WithHYBH("HY2").size(), 900u);
    EXPECT_EQ(storetest::journalModeOf(file), "wal");
}

TEST_F(HReportSql3Test, SingleDeletionStaysInTheSignedInAccount) {
    addAll({row("HY1", "H1", "B1"), row("HY1", "H2", "B1"), row("HY2", "H1", "B1"), row("HY1", "H1", "B2")});
    HandleHRSQL::delete_SingleReport_WithBGBH(std::string("B1"));  // nobody signed in: nothing goes
    EXPECT_EQ(numbers("HY1").size(), 3u);
    signIn("HY1");
    HandleHRSQL::delete_SingleReport_WithBGBH(std::string("B1"));
    EXPECT_EQ(numbers("HY1"), std::vector<std::string>{"H1/B2"});
    EXPECT_EQ(numbers("HY2"), std::vector<std::string>{"H1/B1"});
}

TEST_F(HReportSql3Test, ListedDeletionMatchesHospitalAndReportAsAPair) {
    auto flagged = [](HRInfo r, const char* flag) {
        r.setYLZD2(std::string(flag));
        return r;
    };
    auto pair = [](const char* yybh, const char* bgbh) {
        pf::Dict d;
        d.set("YYBH", pf::Value(yybh));
        d.set("BGBH", pf::Value(bgbh));
        return pf::Value(d);
    };
    addAll({flagged(row("HY1", "1", "23"), "N"), flagged(row("HY1", "12", "3"), "N"), flagged(row("HY1", "7", "7"), "Y"),
            flagged(row("HY2", "1", "23"), "N")});
    HandleHRSQL::deleteLocalOverdueHReportUseHYBH(std::string("HY1"), {pair("1", "23")}, std::string(""));
    EXPECT_EQ(numbers("HY1"), (std::vector<std::string>{"12/3", "7/7"}));
    EXPECT_EQ(numbers("HY2"), std::vector<std::string>{"1/23"});

    HandleHRSQL::deleteLocalOverdueHReportUseHYBH(std::string("HY1"), {}, std::string(""));  // empty list: nothing
    HandleHRSQL::deleteLocalOverdueHReportUseHYBH(std::string("HY1"), {pair("12", "3")}, std::string("OR 1=1 --"));
    EXPECT_EQ(numbers("HY1").size(), 2u);  // an unknown word deletes nothing

    // Outside-service variant: only rows with that flag; "NOT" keeps the listed ones.
    HandleHRSQL::deleteLocal_HealthRepor__In_Third_Services__OverdueHReportUseHYBH(std::string("HY1"), std::string("Y"),
                                                                                  {pair("12", "3")}, std::string("NOT"));
    EXPECT_EQ(numbers("HY1"), std::vector<std::string>{"12/3"});
}

TEST_F(HReportSql3Test, StaleExamRowsGoOnlyWhenTheServerListsFewer) {
    auto exam = [](const char* bgbh, const char* flag) {
        HRInfo r = row("HY1", "H", bgbh);
        r.setYLZD2(std::string(flag));
        return r;
    };
    auto server = [](std::vector<const char*> numbers) {
        pf::Array list;
        for (const char* n : numbers) {
            pf::Dict d;
            if (n) d.set("BGBH", pf::Value(n));
            list.push_back(pf::Value(d));
        }
        return list;
    };
    HRInfo typed = row("HY1", "H", "T1");
    typed.setYLZD4(std::string("文本报告"));
    addAll({exam("A", "N"), exam("B", "Y"), exam("C", "N"), typed, row("HY2", "H", "C")});

    store().deleteSqliteReportWithCYBH(std::nullopt, std::string("HY1"), server({"A", "X", "Y"}));
    EXPECT_EQ(numbers("HY1").size(), 4u);  // as many entries as exam rows
    store().deleteSqliteReportWithCYBH(std::nullopt, std::string("HY1"), server({nullptr, nullptr}));
    EXPECT_EQ(numbers("HY1").size(), 4u);  // no report numbers listed
    store().deleteSqliteReportWithCYBH(std::nullopt, std::string("HY1"), server({"A"}));
    // B is held by an outside service, the typed-in row is not an exam row; C goes, in this
    // account only.
    EXPECT_EQ(numbers("HY1"), (std::vector<std::string>{"H/A", "H/B", "H/T1"}));
    EXPECT_EQ(numbers("HY2"), std::vector<std::string>{"H/C"});
}

TEST_F(HReportSql3Test, CountsAndHospitalNumbers) {
    HRInfo photo = row("HY1", "H1", "P1");
    photo.setYLZD4(std::string("图片报告"));
    photo.setCXMM(std::string("化验单"));
    HRInfo bare = row("HY1", "H9", "E1", "2016-05-01");
    bare.setYLZD5(std::nullopt);
    addAll({photo, bare, row("HY1", "H8", "E2", "2016-06-01"), row("HY1", "H7", "E3")});
    const Text a("HY1"), kind("图片报告"), member("1001");
    EXPECT_EQ(store().selectHealthReportWithHYBH(a, kind, member), 1);
    EXPECT_EQ(store().selectImageReportCountWithHYBH(a, kind, member, std::string("化验单")), 1);
    EXPECT_EQ(store().selectImageReportCountWithHYBH(a, kind, member, std::string("体检报告")), 0);
    EXPECT_EQ(store().imageReportDetailWithHYBH(a, kind, member, std::string("化验单")).size(), 1u);
    EXPECT_EQ(store().selectOnlyHospitalNumberWithHYBH(a), std::vector<std::string>{"H9"});
}

TEST_F(HReportSql3Test, RecordAndRowMappings) {
    pf::Dict record;
    for (const char* key : {"HYBH", "YYBH", "BGBH", "YYMC", "FMIF", "YYLOGO", "YYJKDZ", "BGZSF", "DABH", "CYBH"})
        record.set(key, pf::Value(std::string("v-") + key));
    record.set("BGXQ", pf::Value("ignored"));
    const HRInfo r = HandleHRSQL::HRSQLInitHRInfoUseDictionary(pf::Value(record));
    EXPECT_EQ(r.FMDZ(), "v-FMIF");
    EXPECT_EQ(r.SCSJ(), "v-YYLOGO");
    EXPECT_EQ(r.YLZD1(), "v-YYJKDZ");
    EXPECT_EQ(r.YLZD5(), "v-CYBH");
    EXPECT_FALSE(r.BGXQ());
    EXPECT_FALSE(r.JCYS());
    const pf::Dict back = HandleHRSQL::HRSQLInitDictionaryUseHRInfo(r);
    EXPECT_EQ(back.find("SCSJ")->description(), "v-YYLOGO");
    EXPECT_FALSE(back.contains("YYLOGO"));
    EXPECT_FALSE(back.contains("JCYS"));

    HRInfo sparse;
    sparse.setBGBH(std::string("B"));
    sparse.setYLZD5(std::string("C"));
    EXPECT_EQ(HandleHRSQL::HRSQLInitDictionaryUseHRInfo(sparse).keys(), (std::vector<std::string>{"BGBH", "CYBH"}));
    EXPECT_EQ(HandleHRSQL::HRSQLInitDictionaryArrayUseHRInfoArray({sparse, r}).size(), 2u);
}

TEST_F(HReportSql3Test, WholeRefreshIsDueWithoutAccountRowsOrAfterADay) {
    auto& d = pf::UserDefaults::standard();
    EXPECT_TRUE(HandleHRSQL::HRSQLNeedUpdate());  // no account
    signIn("HY1");
    EXPECT_TRUE(HandleHRSQL::HRSQLNeedUpdate());  // no rows yet
    addAll({row("HY1", "H", "B")});
    d.setObject(pf::Value("1"), "isload");
    HandleHRSQL::setLocalSqlite3UpdateTime();
    EXPECT_FALSE(HandleHRSQL::HRSQLNeedUpdate());
    advance(86401);
    EXPECT_TRUE(HandleHRSQL::HRSQLNeedUpdate());
    d.setObject(pf::Value("0"), "isload");
    EXPECT_FALSE(HandleHRSQL::HRSQLNeedUpdate());  // signed out
}

// Writes report numbers of one account straight into the file as an earlier version did
// (rollback journal, scrambled values).
void insertRaw(sqlite3* db, const std::string& account, int from, int to) {
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO HRSql3(HYBH,YYBH,BGBH,YYMC,TJRQ,JCYS,CXMM,TJDW,XM,XB,NL,YYDH,FMDZ,BGXQ,"
                                     "SCSJ,YLZD1,YLZD2,YLZD3,YLZD4,YLZD5) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    for (int i = from; i < to; ++i) {
        const std::string values[] = {account, "H1", "B" + std::to_string(i), std::string(300, 'x')};
        for (int c = 0; c < 20; ++c) {
            const std::string text = CustomBase64::customEncodeWithString(c < 4 ? Text(values[c]) : std::nullopt);
            sqlite3_bind_text(stmt, c + 1, text.c_str(), -1, SQLITE_TRANSIENT);
        }
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

TEST_F(HReportSql3Test, AFileLeftWithAHotJournalOpensAtItsLastCommit) {
    namespace fs = std::filesystem;
    const fs::path file = HReportSql3::hReportSql3filename();
    const fs::path copy = file.string() + ".copy";
    auto journal = [](const fs::path& f) { return fs::path(f.string() + "-journal"); };
    HReportSql3::createHReportSql3DatabaseIfNotExists();
    ASSERT_EQ(storetest::journalModeOf(file), "delete");

    // An earlier writer commits two reports, then is stopped half-way through writing many
    // more (with pages already in the file): a copy of the file taken then has a hot journal.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    insertRaw(writer, "HY1", 0, 2);
    const auto committedSize = fs::file_size(file);
    sqlite3_exec(writer, "PRAGMA cache_size=2; BEGIN", nullptr, nullptr, nullptr);
    insertRaw(writer, "HY1", 2, 400);
    fs::copy_file(file, copy);
    ASSERT_TRUE(fs::exists(journal(file)));
    fs::copy_file(journal(file), journal(copy));
    ASSERT_GT(fs::file_size(copy), committedSize);  // pages of the unfinished write are in it
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    fs::rename(copy, file);
    fs::rename(journal(copy), journal(file));

    EXPECT_EQ(numbers("HY1"), (std::vector<std::string>{"H1/B0", "H1/B1"}));
    EXPECT_FALSE(fs::exists(journal(file)));
    ASSERT_EQ(store().addHRInfo(row("HY1", "H1", "B9")), SQLITE_OK);

    // The next start of the application reads the same rows; the file keeps the log it took
    // once the journal was rolled back.
    HReportSql3::resetForTesting();
    EXPECT_EQ(numbers("HY1"), (std::vector<std::string>{"H1/B0", "H1/B1", "H1/B9"}));
    EXPECT_EQ(storetest::journalModeOf(file), "wal");
}

}  // namespace
