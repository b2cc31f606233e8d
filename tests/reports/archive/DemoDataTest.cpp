// The bundled demo data: the runner's report lists of two members and the hub's demo archive
// are well-formed replies that fill the stores with a report of every kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/XmlDictionary.h"
#include "reports/archive/DemoReports.h"
#include "records/HReportSql3.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "records/PhysicalReportManager.h"
#include "tests/support/AppTest.h"
#include "tests/support/ReplyCatalogue.h"

namespace {

class DemoDataTest : public pf::test::AppTest {
protected:
    // Reads the rows back from the store, keeps those whose YLZD5 equals the member and returns
    // their YLZD4 in sorted order. A missing YLZD4 becomes an empty string and duplicates are
    // kept, so comparing the result also checks how many rows there are.
    std::vector<std::string> kindsStored(const std::string& account, const std::string& member) {
        std::vector<std::string> kinds;
        for (const auto& row : HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(account))
            if (row.YLZD5() == std::optional<std::string>(member)) kinds.push_back(row.YLZD4().value_or(""));
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }
};

TEST_F(DemoDataTest, TheRunnersReportListsHoldEveryKindForTwoMembers) {
    // The expected kinds must be listed in the byte order std::sort gives UTF-8 strings, with the
    // empty ones first.
    const struct {
        const char* member;
        std::vector<std::string> kinds;
    } cases[] = {
        {"1001", {"", "", "体检报告", "图片报告", "基因报告", "检验单", "电子病历", "门诊处方"}},
        {"1002", {"", "化验单", "电子病历"}},
    };
    for (const auto& c : cases) {
        const std::string& text = pf::test::ReplyCatalogue::shared().part(std::string("report-list-") + c.member);
        auto doc = pf::XmlDictionary::dictionaryFromXml(text);
        const pf::Value* v = doc ? doc->get("soap:Envelope") : nullptr;
        // Once a level is missing v stays null for the remaining keys, so the assertion below
        // names the member instead of the loop following a null pointer.
        for (const char* key : {"soap:Body", "GetReportListResponse", "GetReportListResult"}) v = v ? v->get(key) : nullptr;
        ASSERT_NE(v, nullptr) << c.member;
        // Sorting the list also stores its rows. Both members share one account, so it is the
        // filter in kindsStored that separates their reports.
        ASSERT_TRUE(LoginAccount_ReportList::sortReportListWithReturnDict(*v, "HY20160001", c.member, "", 0));
        EXPECT_EQ(kindsStored("HY20160001", c.member), c.kinds) << c.member;
    }
}

TEST_F(DemoDataTest, TheHubsDemoArchiveIsKeptApartFromTheAccountsOwnReports) {
    const std::string demo = DemoReports::demoAccount("HY20160001");
    // Without an account nothing is added and the count is 0.
    EXPECT_EQ(DemoReports::addToAccount(std::nullopt, "1001"), 0);
    EXPECT_EQ(DemoReports::addToAccount("HY20160001", "1001"), 7);
    EXPECT_EQ(kindsStored(demo, "1001"),
              (std::vector<std::string>{"", "", "图片报告", "文本报告", "检验单", "电子病历", "门诊处方"}));
    // The result counts the archive's reports, not the new rows: the second call returns 7 again
    // while the store still holds 7.
    EXPECT_EQ(DemoReports::addToAccount("HY20160001", "1001"), 7);  // again: the same rows
    EXPECT_EQ(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(demo).size(), 7u);
    EXPECT_TRUE(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH("HY20160001").empty());

    // The holder's synchronisation lists one exam report and one typed-in report of his own:
    // the stale-row rules leave the demo archive alone.
    const std::string reply =
        "<GetReportListResult><Status><ReturnSuccess>0</ReturnSuccess></Status>"
        "<ListRepTJ><RepInfo><YYBH>H0571</YYBH><BGBH>TJ2016050301</BGBH><TJRQ>2016-05-03</TJRQ>"
        "<YYLOGO>2016-05-05 09:15:00</YYLOGO></RepInfo></ListRepTJ>"
        "<modelList><TJ_TJBG_LR><TJPH>NL2016052001</TJPH><TJRQ>2016-05-20</TJRQ><CYBH>1001</CYBH></TJ_TJBG_LR>"
        "</modelList></GetReportListResult>";
    auto doc = pf::XmlDictionary::dictionaryFromXml(reply);
    const pf::Value* v = doc ? doc->get("GetReportListResult") : nullptr;
    ASSERT_NE(v, nullptr);
    // Runs the holder's own synchronisation after the demo archive is in place, which is when rows
    // missing from the reply could be dropped.
    ASSERT_TRUE(LoginAccount_ReportList::sortReportListWithReturnDict(*v, "HY20160001", "1001", "", 0));
    // The exam report from ListRepTJ is stored without a kind, the one from modelList as a text
    // report.
    EXPECT_EQ(kindsStored("HY20160001", "1001"), (std::vector<std::string>{"", "文本报告"}));
    EXPECT_EQ(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(demo).size(), 7u);
    // A row in the list is not enough for these two: each must also be found by its id in the
    // physical report store, under the demo account.
    for (const char* id : {DemoReports::kTypedInReportId, DemoReports::kPhotoReportId})
        EXPECT_TRUE(PhysicalReportManager::sharedManager().physicalReportWithReportId(std::string(id), demo)) << id;
}

}  // namespace
