// A hospital report opened from the report home names the age the report gives, the age at
// its exam, also where its page cannot be had: the failure card's header never shows the
// member's age of today instead.
#include <gtest/gtest.h>

#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "records/HandleHRSQL.h"
#include "records/HRUpdateTimeManager.h"
#include "records/PersonManager.h"
#include "reports/archive/NewTopViewController.h"
#include "tests/reports/archive/ArchiveTestSupport.h"
#include "tests/reports/archive/OperatorService.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"

namespace {

using namespace pf::test;

constexpr const char* kAgeTestAccount = "HY20160001";

class ReportAgeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        op.start();
        pf::UserDefaults::standard().setBool(true, "reportListIntroduce");
    }
    archive_test::OperatorService op;
};

TEST_F(ReportAgeTest, AHospitalReportsFailureCardNamesTheAgeTheReportGives) {
    archive_test::signIn(kAgeTestAccount, "13800138000");
    auto holder = std::make_shared<PersonInfo>();
    holder->setPersonId(std::string("1001"));
    holder->setName(std::string("张伟"));
    holder->setAge(46);  // his age today
    holder->setRelation(std::string("自己"));
    holder->setPersonHYBH(std::string(kAgeTestAccount));
    holder->setPersonGXBH(std::string("0"));
    PersonManager::sharedManager().addPerson(holder);
    HRInfo row;
    row.setHYBH(std::string(kAgeTestAccount));
    row.setYYBH(std::string("H0571"));
    row.setBGBH(std::string("TJ2016050301"));
    row.setYYMC(std::string("浙江省人民医院体检中心"));
    row.setTJRQ(std::string("2016-05-03"));
    row.setCXMM(std::string("839201"));
    row.setXM(std::string("张伟"));
    row.setNL(std::string("35"));  // his age at the exam, as the report list gave it
    row.setYLZD4(std::string(""));
    row.setYLZD5(std::string("1001"));
    HandleHRSQL::HRSQLUpateWithHRInfos({row});
    HRUpdateTimeManager::sharedManager().stampMemberUpdateTimeWithMemberTag(0);
    HandleHRSQL::setLocalSqlite3UpdateTime();
    // The report's page cannot be had: the service is not there.
    op.on("/Report/GetPhysicalInfo", [](const RecordedRequest&) { return std::optional<archive_test::OperatorService::Soap>(); });

    auto home = std::make_shared<NewTopViewController>();
    auto nav = pf::NavigationController::initWithRootViewController(home);
    nav->setNavigationBarHidden(true);
    setRootViewController(window(), nav);
    drain();
    window().layoutIfNeeded();
    ASSERT_NE(findByText(window(), "编号:TJ2016050301"), nullptr);
    // The report's row, under the newest blood-pressure and blood-sugar rows.
    ASSERT_TRUE(selectRow(*home->tableView(), pf::IndexPath::forRow(2, 0)));
    drain();
    ASSERT_TRUE(waitFor([&] { return findByText(window(), "报告加载失败") != nullptr; }));
    EXPECT_NE(findByText(window(), "年龄:35岁"), nullptr);
    EXPECT_EQ(findByText(window(), "年龄:46岁"), nullptr);
}

}  // namespace
