// A typed-in or photographed report the server no longer lists leaves the report home whole:
// its head and its row go together, so the home never keeps a row that cannot open.
#include <gtest/gtest.h>

#include <algorithm>

#include "records/HReportSql3.h"
#include "records/PhysicalReportManager.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "tests/reports/archive/ReportListFixture.h"
#include "tests/support/AppTest.h"

namespace {

using namespace report_fixture;

std::vector<std::string> holderRows() {
    std::vector<std::string> out;
    for (const auto& r : HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(kAccount)))
        if (r.YLZD5() == "1001") out.push_back(r.BGBH().value_or(""));
    return out;
}

bool has(const std::vector<std::string>& rows, const char* number) {
    return std::find(rows.begin(), rows.end(), number) != rows.end();
}

class ReportListSyncRemovalTest : public pf::test::AppTest {
protected:
    static bool sync(const std::string& body) {
        const std::string text = envelope(body);
        return LoginAccount_ReportList::storeReportListReply(pf::Bytes(text.begin(), text.end()), std::string(kAccount),
                                                             std::string("1001"), std::string(kAccount), 0)
            .ok();
    }
};

TEST_F(ReportListSyncRemovalTest, AReportTheListNoLongerNamesLeavesNoRowBehind) {
    ASSERT_TRUE(sync(kHolder));
    ASSERT_TRUE(has(holderRows(), "VM201605210002"));
    ASSERT_TRUE(has(holderRows(), "NL201605200001"));

    // The server now lists the typed-in report alone: the photographed one is gone from it.
    ASSERT_TRUE(sync(kOk + "<modelList><TJ_TJBG_LR><TJPH>NL201605200001</TJPH><CYBH>1001</CYBH><LB>录入</LB>"
                           "</TJ_TJBG_LR></modelList>"));
    const auto heads = PhysicalReportManager::sharedManager().getPhysicalReportWithPersonId(std::string("1001"),
                                                                                           std::string(kAccount));
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads.front()->reportId(), "NL201605200001");
    EXPECT_TRUE(has(holderRows(), "NL201605200001"));
    EXPECT_FALSE(has(holderRows(), "VM201605210002")) << "a row whose report is gone stays on the home";
}

}  // namespace
