#include "reports/archive/LoginAccount_ReportList.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "records/InstitutionManager.h"
#include "records/PersonManager.h"
#include "foundation/SqliteDataReader.h"
#include "platform/core/AppHome.h"
#include "platform/core/UserDefaults.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HReportSql3.h"
#include "records/PhsicalImageManager.h"
#include "records/PhsicalTxtManager.h"
#include "records/PhysicalReportManager.h"
#include "tests/reports/archive/ReportListFixture.h"
#include "tests/support/ReportStoresReset.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using namespace report_fixture;
using Text = std::optional<std::string>;

std::vector<std::string> rowsOf(const std::string& member) {
    std::vector<std::string> out;
    for (const auto& r : HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(kAccount)))
        if (r.YLZD5() == member) out.push_back(r.YLZD4().value_or("") + "|" + r.BGBH().value_or(""));
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t typedInCount(const char* member) {
    return PhysicalReportManager::sharedManager().getPhysicalReportWithPersonId(std::string(member), std::string(kAccount)).size();
}

pf::Array updateTimes() {
    return pf::UserDefaults::standard().arrayForKey("AllMember_UpdateTime_List").value_or(pf::Array{});
}

// Each case runs with the reply read whole first (a read dictionary), and with the reply's
// text, whose records are written as they are read.
class ReportListSyncTest : public pf::test::AppTest, public testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        LoginAccount_ReportList::setStageObserver(nullptr);
        AppTest::TearDown();
    }
    bool sync(const std::string& body, const char* member, std::int64_t tag) {
        if (!GetParam())
            return LoginAccount_ReportList::sortReportListWithReturnDict(result(body), std::string(kAccount),
                                                                         std::string(member), std::string(kAccount), tag);
        const std::string text = envelope(body);
        return LoginAccount_ReportList::storeReportListReply(pf::Bytes(text.begin(), text.end()), std::string(kAccount),
                                                             std::string(member), std::string(kAccount), tag)
            .ok();
    }
};

INSTANTIATE_TEST_SUITE_P(ReadWholeOrAsRead, ReportListSyncTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "AsRead" : "ReadWhole"; });

TEST_P(ReportListSyncTest, HolderAndTwoMembersLandInTheirStores) {
    ASSERT_TRUE(sync(kHolder, "1001", 0));
    ASSERT_TRUE(sync(kWife, "1002", 1));
    ASSERT_TRUE(sync(kSon, "1003", 2));

    EXPECT_EQ(rowsOf("1001"), (std::vector<std::string>{"|TJ2015110902", "|TJ2016050301", "图片报告|VM201605210002",
                                                        "基因报告|JY20160412", "文本报告|NL201605200001",
                                                        "检验单|JY0001923", "电子病历|MZ778812", "门诊处方|CF2016020101"}));
    EXPECT_EQ(rowsOf("1002"), (std::vector<std::string>{"|TJ2016050302", "化验单|NL201604010003"}));
    EXPECT_EQ(rowsOf("1003"), std::vector<std::string>{"电子病历|MZ900001"});

    auto& table = HReportSql3::hReportSaveSql3();
    const auto holderRows = table.selectAllHReportSql3WithHYBH(std::string(kAccount));
    auto find = [&](const char* bgbh) {
        return *std::find_if(holderRows.begin(), holderRows.end(), [&](const HRInfo& r) { return r.BGBH() == bgbh; });
    };
    EXPECT_EQ(find("TJ2015110902").YYMC(), "仁爱医院';DROP TABLE HRSql3;--");
    EXPECT_EQ(find("TJ2016050301").SCSJ(), "2016-05-05 09:12:33");
    EXPECT_EQ(find("TJ2016050301").FMDZ(), "http://img.example.cn/cover/TJ2016050301.jpg");
    EXPECT_EQ(find("JY0001923").TJDW(), "内分泌科");
    EXPECT_EQ(find("JY0001923").YLZD3(), "D3389");
    EXPECT_EQ(find("CF2016020101").YYDH(), "急性支气管炎");
    EXPECT_EQ(find("CF2016020101").HYBH(), kAccount);  // the prescription record carries no account
    EXPECT_EQ(find("VM201605210002").CXMM(), "体检报告");
    // Newest exam date first across kinds.
    EXPECT_EQ(holderRows.front().BGBH(), "VM201605210002");

    EXPECT_EQ(typedInCount("1001"), 2u);
    EXPECT_EQ(typedInCount("1002"), 1u);
    auto photo = PhysicalReportManager::sharedManager().physicalReportWithReportId(std::string("VM201605210002"),
                                                                                   std::string(kAccount));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->reportType(), 2);
    EXPECT_EQ(photo->medicalInstitutions(), "私立美年体检");
    EXPECT_EQ(photo->createDate(), "2016-06-15");

    const pf::Array times = updateTimes();
    ASSERT_EQ(times.size(), 3u);
    for (const auto& t : times) EXPECT_EQ(t.description(), "2016-06-15 10:00:00");
    for (int tag = 0; tag < 3; ++tag) EXPECT_FALSE(HRUpdateTimeManager::sharedManager().Update__Current_Members_UpdateTimeWithMemberTag(tag));
    EXPECT_TRUE(HRUpdateTimeManager::sharedManager().Update__Current_Members_UpdateTimeWithMemberTag(3));

    // Synchronising again changes nothing and doubles nothing.
    ASSERT_TRUE(sync(kHolder, "1001", 0));
    EXPECT_EQ(rowsOf("1001").size(), 8u);
    EXPECT_EQ(typedInCount("1001"), 2u);
}

TEST_P(ReportListSyncTest, AListTheReplyDoesNotCarryIsLeftAlone) {
    ASSERT_TRUE(sync(kHolder, "1001", 0));
    // A later holder refresh with only a medical record: the exam and typed-in lists are not
    // in the reply, so nothing of them is deleted.
    ASSERT_TRUE(sync(kOk + "<ListDZBL><DZBLInfo><MZBH>MZ1</MZBH><YYBH>H1</YYBH><CYBH>1001</CYBH></DZBLInfo></ListDZBL>",
                     "1001", 0));
    EXPECT_EQ(rowsOf("1001").size(), 9u);
    EXPECT_EQ(typedInCount("1001"), 2u);
    // An exam list naming one report (of three local exam rows, one held outside): the others
    // that no outside service holds go; typed-in reports stay while the reply has no list of them.
    ASSERT_TRUE(sync(kOk + "<ListRepTJ><RepInfo><YYBH>H0571</YYBH><BGBH>TJ2016050301</BGBH><CYBH>1001</CYBH>"
                           "<YYLOGO>2016-05-05 09:12:33</YYLOGO></RepInfo></ListRepTJ>",
                     "1001", 0));
    const auto rows = rowsOf("1001");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "|TJ2015110902"), rows.end());  // held by an outside service
    // An empty typed-in list removes the member's typed-in reports only when it is shorter.
    ASSERT_TRUE(sync(kOk + "<modelList><TJ_TJBG_LR><TJPH>NL201605200001</TJPH><CYBH>1001</CYBH><LB>录入</LB>"
                           "</TJ_TJBG_LR></modelList>",
                     "1001", 0));
    EXPECT_EQ(typedInCount("1001"), 1u);
}

TEST_P(ReportListSyncTest, FailedOrMalformedRepliesChangeNothing) {
    const std::string failed = "<Status><ReturnSuccess>1</ReturnSuccess><ReturnMsg>失败</ReturnMsg></Status>" +
                               kHolder.substr(kOk.size());
    const std::string noStatus = kHolder.substr(kOk.size());
    const std::string badList = kHolder + "<ListJYD><JYDInfo>不是记录</JYDInfo></ListJYD>";
    // The status after the records, or a list given twice.
    const std::string failedLast = kHolder.substr(kOk.size()) +
                                   "<Status><ReturnSuccess>1</ReturnSuccess><ReturnMsg>失败</ReturnMsg></Status>";
    const std::string listTwice = kHolder + "<ListDZBL><DZBLInfo><MZBH>MZ1</MZBH><YYBH>H1</YYBH></DZBLInfo></ListDZBL>";
    for (const std::string* body : {&failed, &noStatus, &badList, &failedLast, &listTwice}) {
        EXPECT_FALSE(sync(*body, "1001", 0));
        EXPECT_TRUE(rowsOf("1001").empty());
        EXPECT_EQ(typedInCount("1001"), 0u);
        EXPECT_TRUE(updateTimes().empty());
    }
    EXPECT_FALSE(LoginAccount_ReportList::sortReportListWithReturnDict(result(kHolder), std::nullopt, std::string("1001"),
                                                                      std::nullopt, 0));
    const std::string holder = envelope(kHolder);
    EXPECT_FALSE(LoginAccount_ReportList::storeReportListReply(pf::Bytes(holder.begin(), holder.end()), std::nullopt,
                                                               std::string("1001"), std::nullopt, 0));
    const std::string cut = holder.substr(0, holder.size() / 2);
    EXPECT_FALSE(LoginAccount_ReportList::storeReportListReply(pf::Bytes(cut.begin(), cut.end()), std::string(kAccount),
                                                               std::string("1001"), std::string(kAccount), 0));
    EXPECT_TRUE(rowsOf("1001").empty());
}

using ReportListRequestTest = servicetest::ServiceTest;

TEST_F(ReportListRequestTest, BlockingRequestFetchesAndStores) {
    storeFreshKey();
    answerSoap("YHJK_BGLR.asmx", "GetReportList", servicetest::soapReply("GetReportList", kWife));
    ASSERT_TRUE(LoginAccount_ReportList::requestMySelfReportListWithHYBH(std::string(kAccount), std::string("1002"),
                                                                        std::string(kAccount), 1));
    EXPECT_EQ(rowsOf("1002").size(), 2u);
    const auto sent = requestsTo("YHJK_BGLR.asmx");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(std::string(sent[0].body.begin(), sent[0].body.end()).find("<CYBH>1002</CYBH>"), std::string::npos);

    answerSoap("YHJK_BGLR.asmx", "GetReportList", "oops", 500);
    EXPECT_FALSE(LoginAccount_ReportList::requestMySelfReportListWithHYBH(std::string(kAccount), std::string("1003"),
                                                                         std::string(kAccount), 2));
    EXPECT_TRUE(rowsOf("1003").empty());
}

// A record the XML cannot carry (a reference to character 0, a byte that is not UTF-8) is
// left out; the rest of the list is stored.
TEST_F(ReportListRequestTest, OneBadRecordCostsOnlyThatRecord) {
    storeFreshKey();
    std::string holder = kHolder;
    holder.replace(holder.find("陈检验师"), std::string("陈检验师").size(), "陈&#0;检验师");
    holder.replace(holder.find("李医生"), std::string("李医生").size(), "李\xFF医生");
    answerSoap("YHJK_BGLR.asmx", "GetReportList", servicetest::soapReply("GetReportList", holder));
    ASSERT_TRUE(LoginAccount_ReportList::requestMySelfReportListWithHYBH(std::string(kAccount), std::string("1001"),
                                                                        std::string(kAccount), 0));
    EXPECT_EQ(rowsOf("1001"), (std::vector<std::string>{"|TJ2016050301", "图片报告|VM201605210002", "基因报告|JY20160412",
                                                        "文本报告|NL201605200001", "电子病历|MZ778812",
                                                        "门诊处方|CF2016020101"}));
}

// A list with a record left out does not say the server dropped that report: what the phone
// holds of it stays, and the stale rows go at the next whole list.
TEST_F(ReportListRequestTest, ARecordLeftOutDeletesNothingStored) {
    storeFreshKey();
    answerSoap("YHJK_BGLR.asmx", "GetReportList", servicetest::soapReply("GetReportList", kHolder));
    ASSERT_TRUE(LoginAccount_ReportList::requestMySelfReportListWithHYBH(std::string(kAccount), std::string("1001"),
                                                                        std::string(kAccount), 0));
    const std::vector<std::string> whole = rowsOf("1001");
    ASSERT_EQ(whole.size(), 8u);

    std::string holder = kHolder;
    holder.replace(holder.find("陈检验师"), std::string("陈检验师").size(), "陈&#0;检验师");
    answerSoap("YHJK_BGLR.asmx", "GetReportList", servicetest::soapReply("GetReportList", holder));
    ASSERT_TRUE(LoginAccount_ReportList::requestMySelfReportListWithHYBH(std::string(kAccount), std::string("1001"),
                                                                        std::string(kAccount), 0));
    EXPECT_EQ(rowsOf("1001"), whole);
}

// Every store file opens and passes SQLite's own integrity check.
void expectIntact(const std::filesystem::path& file) {
    SqliteDatabase db(file.string());
    ASSERT_EQ(db.open(), SQLITE_OK) << file;
    auto reader = db.executeQuery("PRAGMA integrity_check");
    ASSERT_TRUE(reader && reader->read()) << file;
    EXPECT_EQ(reader->stringValueForColumnIndex(0), "ok") << file;
    reader->close();
    db.close();
}

TEST_P(ReportListSyncTest, AWriterKilledBetweenStoresLeavesEveryStoreConsistent) {
    ASSERT_TRUE(sync(kWife, "1002", 1));  // something stored before
    // The writer opens the stores itself, as a new process does: a connection is never
    // used on both sides of a fork.
    pf::test::dropReportStores();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        LoginAccount_ReportList::setStageObserver([&](LoginAccount_ReportList::Stage stage) {
            if (stage != LoginAccount_ReportList::Stage::ReportTableWritten) return;
            const char byte = 'k';
            if (write(ready[1], &byte, 1) != 1) _exit(3);
            for (;;) pause();  // the parent kills us here, between the two stores
        });
        sync(kHolder, "1001", 0);
        _exit(2);  // not reached when the kill comes in time
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Start again as a new process would: fresh store objects over the same files.
    pf::test::dropReportStores();
    expectIntact(HReportSql3::hReportSql3filename());
    for (const char* file : {"physicalReport.sqlite", "physicalTxt.sqlite", "phsicalImage.sqlite", "institution.sqlite"})
        expectIntact(pf::AppHome::applicationSupport() / "DataBase" / file);

    // The report table holds the whole reply, the typed-in store none of it, and the member
    // is not stamped, so his next refresh downloads again.
    EXPECT_EQ(rowsOf("1001").size(), 8u);
    EXPECT_EQ(typedInCount("1001"), 0u);
    EXPECT_EQ(rowsOf("1002").size(), 2u);
    EXPECT_EQ(typedInCount("1002"), 1u);
    EXPECT_TRUE(HRUpdateTimeManager::sharedManager().Update__Current_Members_UpdateTimeWithMemberTag(0));
    EXPECT_FALSE(HRUpdateTimeManager::sharedManager().Update__Current_Members_UpdateTimeWithMemberTag(1));

    ASSERT_TRUE(sync(kHolder, "1001", 0));
    EXPECT_EQ(rowsOf("1001").size(), 8u);
    EXPECT_EQ(typedInCount("1001"), 2u);
    EXPECT_FALSE(HRUpdateTimeManager::sharedManager().Update__Current_Members_UpdateTimeWithMemberTag(0));
}

}  // namespace
