// The report home's doctor strip hosted on a plain screen, and the report home's doctor
// entry and dialogue rows, driven with a finger against a loopback operator.
#include <gtest/gtest.h>

#include "chat/DeviceDelegateHelper.h"
#include "records/IMDialogDataBase.h"
#include "consultation/NewReportDoctorView.h"
#include "consultation/QDCommunicateTableViewCell.h"
#include "consultation/QDExpertDetailViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "reports/archive/NewTopViewController.h"
#include "tests/consultation/ConsultationTestSupport.h"
#include "tests/support/ListDriver.h"

namespace {

using namespace pf::test;
using namespace consulttest;

// Exercises the doctor cards at two levels. DoctorStripTest puts a bare strip on a plain screen
// and hands it models built here from numbered sample doctors, so card order, paging and the
// banner can be checked without a server reply. HomeDoctorEntryTest shows the whole report home as
// the window's root and goes through its doctor button and its message list, which reads from the
// real dialogue store. Both tap real views, drain the queued work and then look at the navigation
// stack, and both cover a signed-out tap before signing in.
std::vector<std::shared_ptr<QRBDoctorQuestionModel>> doctors(int n, const std::string& emptyNameAt = "") {
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> out;
    for (int i = 1; i <= n; ++i) {
        pf::Value d = doctor(i);
        // With emptyNameAt 2, the second doctor keeps its place in the list but has an empty XM
        // and the YSBH D0.
        if (std::to_string(i) == emptyNameAt) d = pf::Value(pf::Dict{{"XM", pf::Value("")}, {"YSBH", pf::Value("D0")}});
        out.push_back(QRBDoctorQuestionModel::fromListItem(d, false));
    }
    return out;
}

class DoctorStripTest : public ConsultationTest {
protected:
    // The strip has to sit in a shown screen, since the tests tap it and follow the navigation
    // that results. It is 320 wide, the page width that the paging checks divide by.
    NewReportDoctorView& host() {
        auto screen = std::make_shared<pf::ViewController>();
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        strip = std::make_shared<NewReportDoctorView>();
        strip->setFrame(pf::Rect(0, 80, 320, NewReportDoctorView::kHeight));
        screen->view()->addSubview(strip);
        return *strip;
    }
    // Reads the labels of the cards as built, so the result shows what the strip made of the
    // models and in which order.
    std::vector<std::string> cardNames() const {
        std::vector<std::string> names;
        for (const auto& c : strip->cards()) names.push_back(c->nameLabel()->text());
        return names;
    }
    // Keeps the strip alive for the test, so the reference from host() stays valid until host() is
    // called again.
    std::shared_ptr<NewReportDoctorView> strip;
};

TEST_F(DoctorStripTest, TheLastCardAndTheTenthAreMoreDoctorsCards) {
    const struct {
        int given;
        std::vector<std::string> shown;
        // A double, because it is compared with the result of std::ceil.
        double pages;
    } cases[] = {
        {5, {"医生1", "医生2", "医生3", "医生4", "更多医生"}, 2},
        {1, {"更多医生"}, 1},
        {10, {"医生1", "医生2", "医生3", "医生4", "医生5", "医生6", "医生7", "医生8", "医生9", "更多医生"}, 3},
        {11, {"医生1", "医生2", "医生3", "医生4", "医生5", "医生6", "医生7", "医生8", "医生9", "更多医生", "更多医生"}, 3},
    };
    // The cases share one strip, so each load must replace the cards of the one before: going from
    // 5 doctors to 1 leaves a single card.
    auto& s = host();
    for (const auto& c : cases) {
        s.loadDataWithArray(doctors(c.given));
        s.layoutIfNeeded();
        EXPECT_EQ(cardNames(), c.shown) << c.given;
        // Rounding up counts a partly filled page as a page: 10 cards at four a page are 2.5
        // pages, so 3, and 5 cards are 1.25, so 2.
        EXPECT_EQ(s.banner(), nullptr);
        // Four cards a page: the strip pages through whole pages of its width.
        EXPECT_EQ(std::ceil(s.scrollView()->contentSize().width / 320), c.pages) << c.given;
    }
    // An empty load keeps the doctors it had.
    s.loadDataWithArray({});
    // The 11 cards are those of the last case above.
    EXPECT_EQ(cardNames().size(), 11u);
    shoot("DoctorStrip-cards");
}

TEST_F(DoctorStripTest, TheBannerShowsUntilADoctorCameAndOpensTheActivityPageForAnyone) {
    auto& s = host();
    // The strip is new and has had no doctors, so here an empty load brings the banner, where
    // after a filled load it leaves the cards alone.
    s.loadDataWithArray({});
    s.layoutIfNeeded();
    ASSERT_NE(s.banner(), nullptr);
    EXPECT_TRUE(s.cards().empty());
    // With no cards the content is one page wide, so there is nothing to scroll to.
    EXPECT_EQ(s.scrollView()->contentSize().width, 320);
    // No signIn comes before this tap: the activity page opens for a signed-out visitor as well.
    ASSERT_TRUE(tap(*s.banner()));
    drain();
    EXPECT_EQ(navigationStackTitles(window()).back(), NewReportDoctorView::kActivityTitle);
    // When no web view is on show, value_or gives an empty text, the search finds nothing and the
    // check fails instead of throwing.
    EXPECT_NE(webViewURL(window()).value_or("").find("hdzt.aspx"), std::string::npos);
}

TEST_F(DoctorStripTest, ACardAsksASignedOutMemberToSignInAndOpensTheDoctorOrTheListForAMember) {
    auto& s = host();
    s.loadDataWithArray(doctors(4, "2"));
    s.layoutIfNeeded();
    // The second card is the doctor without a name and the fourth is the last card; both carry the
    // same title for different reasons.
    ASSERT_EQ(cardNames(), (std::vector<std::string>{"医生1", "更多医生", "医生3", "更多医生"}));

    ASSERT_TRUE(tap(*s.cards()[0]));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "UserLoginViewController");
    // A card leaves no return marker for the sign-in, unlike the doctor button of the report home,
    // which stores 5.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), std::nullopt);
    goBack(window());
    drain();

    signIn();
    ASSERT_TRUE(tap(*s.cards()[0]));
    drain();
    auto* page = dynamic_cast<QDExpertDetailViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    // The request for the doctor's details may follow the page, so the wait makes sure that
    // element 0 exists before it is read.
    ASSERT_TRUE(waitFor([&] { return !requestsOfType("17").empty(); }));
    EXPECT_EQ(params(requestsOfType("17")[0], ConfigKey::kCipherConsultDoctorDetail).text("YSBH"), "D1");
    goBack(window());
    drain();
    // A doctor without a name is the way to the list.
    ASSERT_TRUE(tap(*s.cards()[1]));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "QRBDoctorListViewController");
}

// The report home: its doctor entry and its dialogue rows.

class HomeDoctorEntryTest : public ConsultationTest {
protected:
    // Builds a new home and makes it the window's root on each call, after storing the flag so
    // that it holds from the start. The fixture then lets go of the previous home, so a reference
    // from an earlier call must not be used.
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
    // Goes through the member home, because h still refers to the home that the second showHome
    // replaced.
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
    // The message is stored before the home is built, so the list can find it on its first load.
    ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->addItemWithModel(m));
    auto& h = showHome();
    ASSERT_TRUE(tapText("最新消息"));
    drain();
    pf::TableView& list = *h.messageTableView();
    ASSERT_FALSE(list.isHidden());
    // Each round drains queued work before reading the cells, as the dialogue may reach the list
    // later than the tap. On failure the row count and the texts seen are printed.
    ASSERT_TRUE(waitFor([&] {
        drain();
        const auto texts = visibleCellTexts(list);
        return std::find(texts.begin(), texts.end(), "陈志明") != texts.end();
    })) << list.numberOfRowsInSection(0) << " " << ::testing::PrintToString(visibleCellTexts(list));
    const int row = list.numberOfRowsInSection(0) - 1;
    auto* cell = list.cellForRowAtIndexPath(pf::IndexPath{0, row}).get();
    ASSERT_NE(cell, nullptr);
    // The identifier shows that the last row is a dialogue and not another kind of message.
    EXPECT_EQ(cell->reuseIdentifier(), "dialogue_CELL_ID");
    longPress(*cell, 1.0);
    drain();
    EXPECT_FALSE(visibleDialog());
    shoot("HomeMessages-dialogue");

    // A new message in the store shows once the chat announces it.
    m.msgID = "m2";
    // Later than the first message by 100000, with the same session and doctor, so it continues
    // the dialogue instead of starting another.
    m.strTime = "1465956100000";
    m.strContent = "明天复查";
    ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->addItemWithModel(m));
    pf::NotificationCenter::defaultCenter().post(DeviceDelegateHelper::kMessageChangedNotification);
    ASSERT_TRUE(waitFor([&] {
        drain();
        // The cell is fetched anew in each round, since a reload may replace it. This row is a
        // cell pointer that hides the outer row index inside the lambda.
        auto* row = dynamic_cast<QDCommunicateTableViewCell*>(list.cellForRowAtIndexPath(pf::IndexPath{0, 0}).get());
        return row && row->questionLabel()->attributedText() &&
               row->questionLabel()->attributedText()->string() == "明天复查";
    }));

    // One swipe has to remove both messages of session D7: afterwards the store holds nothing for
    // HY1 and the list shows no texts.
    ASSERT_TRUE(swipeAndTapAction(list, pf::IndexPath{0, row}, "删除"));
    drain();
    EXPECT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->selectAllItemsWithHYBH("HY1").empty());
    EXPECT_TRUE(visibleCellTexts(list).empty());
}

}  // namespace
