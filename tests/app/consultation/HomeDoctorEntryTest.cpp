// The report home's doctor strip, doctor entry and dialogue rows, driven with a finger
// against a loopback operator.
#include <gtest/gtest.h>

#include "chat/DeviceDelegateHelper.h"
#include "records/IMDialogDataBase.h"
#include "screens/QDCommunicateTableViewCell.h"
#include "consultation/QDExpertDetailViewController.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "reports/archive/NewTopViewController.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/ListDriver.h"

namespace {

using namespace pf::test;
using namespace consulttest;

// The report home: its doctor strip, doctor entry and dialogue rows.

class HomeDoctorEntryTest : public ConsultationTest {
protected:
    // Each call replaces the window's root with a newly built home, and the fixture drops its hold
    // on the one before. A test that calls it twice has to go through home afterwards and not
    // through the first reference.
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
    // Holds the home of the latest showHome call; the tests and the cards lambda below read it at
    // the moment of use.
    std::shared_ptr<NewTopViewController> home;
};

TEST_F(HomeDoctorEntryTest, AStripCardAsksASignedOutMemberToSignInAndOpensTheDoctorOrTheListForAMember) {
    // Four doctors, the second without a name: 医生1, 更多医生, 医生3 and the last card.
    pf::Array list;
    // The entry for i == 2 has an empty XM, and its place in the list is kept so that the card
    // order can be checked.
    for (int i = 1; i <= 4; ++i) list.push_back(i == 2 ? pf::Value(pf::Dict{{"XM", pf::Value("")}, {"YSBH", pf::Value("D0")}}) : doctor(i));
    // The doctors sit two levels down: ResultList holds one entry, and the YSList of that entry
    // holds the four. The reply must be in place before showHome, because the home asks for it by
    // itself.
    answer("26", pf::Json::write(pf::Value(pf::Dict{{"ReturnSuccess", pf::Value(std::int64_t(0))},
                                                    {"ReturnMsg", pf::Value("成功")},
                                                    {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{{"YSList", pf::Value(list)}})})}})));
    // Looks up home on each call, so the same lambda serves the second home built after the
    // sign-in.
    auto cards = [&] {
        std::vector<std::string> names;
        for (const auto& c : home->doctorStrip()->cards()) names.push_back(c->nameLabel()->text());
        return names;
    };
    const std::vector<std::string> shown{"医生1", "更多医生", "医生3", "更多医生"};
    showHome();
    // The strip fills when the reply has been handled, so every round drains first and compares
    // the whole list of titles, order included.
    ASSERT_TRUE(waitFor([&] { drain(); return cards() == shown; })) << ::testing::PrintToString(cards());

    ASSERT_TRUE(tap(*home->doctorStrip()->cards()[0]));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "UserLoginViewController");
    // Nothing is stored for the sign-in to continue with, so it is a plain sign-in and not one
    // that leads on to the doctor.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), std::nullopt);
    goBack(window());
    drain();

    signIn();
    // The home is rebuilt after the sign-in, and its strip has to load the doctors again before a
    // card can be tapped.
    showHome();
    ASSERT_TRUE(waitFor([&] { drain(); return cards() == shown; }));
    ASSERT_TRUE(tap(*home->doctorStrip()->cards()[0]));
    drain();
    auto* page = dynamic_cast<QDExpertDetailViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    // Opening the page and sending its request are separate steps; waiting here keeps the read of
    // element 0 below valid.
    ASSERT_TRUE(waitFor([&] { return !requestsOfType("17").empty(); }));
    // D1 belongs to the first doctor, which shows that the tapped card passed on its own doctor.
    EXPECT_EQ(params(requestsOfType("17")[0], ConfigKey::kCipherConsultDoctorDetail).text("YSBH"), "D1");
    goBack(window());
    drain();
    // A doctor without a name is the way to the list.
    ASSERT_TRUE(tap(*home->doctorStrip()->cards()[1]));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "QRBDoctorListViewController");
}

TEST_F(HomeDoctorEntryTest, TheDoctorButtonOpensTheMenuOrTheSignInThatGoesOnToIt) {
    auto& h = showHome();
    ASSERT_NE(h.doctorButton(), nullptr);
    ASSERT_TRUE(tap(*h.doctorButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "UserLoginViewController");
    // The marker 5 tells this entry from the consultation menu's rows, which store 2 before the
    // same sign-in.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), "5");
    goBack(window());
    drain();
    signIn();
    showHome();
    // The first reference h is stale by now, as showHome has built another home.
    ASSERT_TRUE(tap(*home->doctorButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "QRBDoctorConsultViewController");
}

TEST_F(HomeDoctorEntryTest, TheMessagesListTheDialoguesWhichASwipeDeletesAndALongPressLeaves) {
    signIn("HY1");
    // The same object is stored twice, the second time with a new msgID, time and text; its
    // member, session and doctor stay as they are.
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
    // The list belongs to the home on show, and no further showHome follows in this test, so the
    // reference holds to the end.
    pf::TableView& list = *h.messageTableView();
    ASSERT_FALSE(list.isHidden());
    // Waits for the doctor's name, which comes from the stored message, as proof that the dialogue
    // has been read into the list.
    ASSERT_TRUE(waitFor([&] {
        drain();
        const auto texts = visibleCellTexts(list);
        return std::find(texts.begin(), texts.end(), "陈志明") != texts.end();
    })) << list.numberOfRowsInSection(0) << " " << ::testing::PrintToString(visibleCellTexts(list));
    // Taken before the second message arrives and used again for the swipe, which works because
    // that message joins the same dialogue and adds no row.
    const int row = list.numberOfRowsInSection(0) - 1;
    auto* cell = list.cellForRowAtIndexPath(pf::IndexPath{0, row}).get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "dialogue_CELL_ID");
    longPress(*cell, 1.0);
    drain();
    // A long press that raised a dialog would leave it over the list and block the steps that
    // follow.
    EXPECT_FALSE(visibleDialog());
    shoot("HomeMessages-dialogue");

    // A new message in the store shows once the chat announces it.
    m.msgID = "m2";
    m.strTime = "1465956100000";
    m.strContent = "明天复查";
    ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->addItemWithModel(m));
    // The store alone does not refresh the list here; the notification is what the home reacts to.
    pf::NotificationCenter::defaultCenter().post(DeviceDelegateHelper::kMessageChangedNotification);
    ASSERT_TRUE(waitFor([&] {
        drain();
        auto* row = dynamic_cast<QDCommunicateTableViewCell*>(list.cellForRowAtIndexPath(pf::IndexPath{0, 0}).get());
        // The checks run from left to right, so a cell of another class or one without text counts
        // as not ready yet and is not dereferenced.
        return row && row->questionLabel()->attributedText() &&
               row->questionLabel()->attributedText()->string() == "明天复查";
    }));

    ASSERT_TRUE(swipeAndTapAction(list, pf::IndexPath{0, row}, "删除"));
    drain();
    // Checks the store as well as the list, since a row that merely left the screen would come
    // back with the next load.
    EXPECT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->selectAllItemsWithHYBH("HY1").empty());
    EXPECT_TRUE(visibleCellTexts(list).empty());
}

}  // namespace
