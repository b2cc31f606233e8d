// The report home's doctor entry and its dialogue rows: the archive's home screen with the
// consultation's menu and rows and the chat's notice of a new message, driven with a finger
// against a loopback operator.
#include <gtest/gtest.h>

#include "chat/DeviceDelegateHelper.h"
#include "records/IMDialogDataBase.h"
#include "consultation/QDCommunicateTableViewCell.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "reports/archive/NewTopViewController.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/ListDriver.h"

namespace {

using namespace pf::test;
using namespace consulttest;

// The report home: its doctor entry and its dialogue rows.

class HomeDoctorEntryTest : public ConsultationTest {
protected:
    NewTopViewController& showHome() {
        pf::UserDefaults::standard().setBool(true, "reportListIntroduce");
        home = std::make_shared<NewTopViewController>();
        auto nav = pf::NavigationController::initWithRootViewController(home);
        nav->setNavigationBarHidden(true);
        setRootViewController(window(), nav);
        drain();
        window().layoutIfNeeded();
        return *home;
    }
    std::shared_ptr<NewTopViewController> home;
};

TEST_F(HomeDoctorEntryTest, TheDoctorButtonOpensTheMenuOrTheSignInThatGoesOnToIt) {
    auto& h = showHome();
    ASSERT_NE(h.doctorButton(), nullptr);
    ASSERT_TRUE(tap(*h.doctorButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "UserLoginViewController");
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), "5");
    goBack(window());
    drain();
    signIn();
    showHome();
    ASSERT_TRUE(tap(*home->doctorButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "QRBDoctorConsultViewController");
}

TEST_F(HomeDoctorEntryTest, TheMessagesListTheDialoguesWhichASwipeDeletesAndALongPressLeaves) {
    signIn("HY1");
    IMMessageObject m;
    m.HYBH = "HY1";
    m.sessionId = "D7";
    m.msgID = "m1";
    m.strTime = "1465956000000";
    m.strContent = "请按时服药f001";
    m.from = IMMessageFromOther;
    m.doctorID = "D7";
    m.doctorName = "陈志明";
    ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->addItemWithModel(m));
    auto& h = showHome();
    ASSERT_TRUE(tapText("最新消息"));
    drain();
    pf::TableView& list = *h.messageTableView();
    ASSERT_FALSE(list.isHidden());
    ASSERT_TRUE(waitFor([&] {
        drain();
        const auto texts = visibleCellTexts(list);
        return std::find(texts.begin(), texts.end(), "陈志明") != texts.end();
    })) << list.numberOfRowsInSection(0) << " " << ::testing::PrintToString(visibleCellTexts(list));
    const int row = list.numberOfRowsInSection(0) - 1;
    auto* cell = list.cellForRowAtIndexPath(pf::IndexPath{0, row}).get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "dialogue_CELL_ID");
    longPress(*cell, 1.0);
    drain();
    EXPECT_FALSE(visibleDialog());
    shoot("HomeMessages-dialogue");

    // A new message in the store shows once the chat announces it.
    m.msgID = "m2";
    m.strTime = "1465956100000";
    m.strContent = "明天复查";
    ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->addItemWithModel(m));
    pf::NotificationCenter::defaultCenter().post(DeviceDelegateHelper::kMessageChangedNotification);
    ASSERT_TRUE(waitFor([&] {
        drain();
        auto* row = dynamic_cast<QDCommunicateTableViewCell*>(list.cellForRowAtIndexPath(pf::IndexPath{0, 0}).get());
        return row && row->questionLabel()->attributedText() &&
               row->questionLabel()->attributedText()->string() == "明天复查";
    }));

    ASSERT_TRUE(swipeAndTapAction(list, pf::IndexPath{0, row}, "删除"));
    drain();
    EXPECT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->selectAllItemsWithHYBH("HY1").empty());
    EXPECT_TRUE(visibleCellTexts(list).empty());
}

}  // namespace
