// The consultation menu 咨询 as a member meets it: the rows, the message count, where each
// row leads signed out and signed in, the back button and the community circle.
#include <iconv.h>

#include <utility>
#include <vector>

#include "doors/AccountDoors.h"
#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/ShareData.h"
#include "consultation/QRBDoctorConsultViewController.h"
#include "consultation/QRBDoctorTableViewCell.h"
#include "platform/core/UserDefaults.h"
#include "tests/consultation/ConsultationTestSupport.h"

using namespace consulttest;
using namespace pf::test;

namespace {

// Puts a real menu controller on top of two plain screens and taps its rows, judging the outcome
// by the class name at the top of the navigation stack, the row labels, the toasts and the
// requests the operator stub recorded. Two kinds of reply feed it: a numbered request type for the
// message count, and this path for the community user. Where the count matters, a test sets the
// sign-in state and the reply before openMenu, because showing the menu sends the request.
// Returning to the menu from a row's screen asks for the count again.
constexpr const char* kLookup = "yhHomeServer/zero/getUserId_User.do";

// A character takes at most four bytes in GB18030 and at least one in UTF-8, so four output bytes
// for each input byte are enough.
std::string gb18030(const std::string& utf8) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    std::string out(utf8.size() * 4, '\0');
    // iconv takes a pointer to non-const input, though it reads the text without writing to it.
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size(), outLeft = out.size();
    char* to = out.data();
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    // iconv has lowered outLeft by the bytes it wrote. For 健康, six UTF-8 bytes give a buffer of
    // 24, four are written, outLeft ends at 20 and the string is cut to 4.
    out.resize(out.size() - outLeft);
    return out;
}

class ConsultMenuTest : public ConsultationTest {
protected:
    // Leaves a stack of three, so a step back by one can be told from a return to the root. The
    // count starts at 0, so a later number must come from a reply, and both settings are made
    // before the menu is pushed.
    std::shared_ptr<QRBDoctorConsultViewController> openMenu(bool fromReadings = false) {
        auto menu = std::make_shared<QRBDoctorConsultViewController>();
        menu->setMessageCount(0);
        menu->setIsFromBloodPressure(fromReadings);
        auto below = std::make_shared<pf::ViewController>();
        showOver(std::make_shared<pf::ViewController>(), below, true);
        nav->pushViewController(menu, false);
        drain();
        return menu;
    }
    // Layout runs first so that the table has its cells. The cast to a reference throws when the
    // cell is of another class. The reference does not own the cell, so callers read from it at
    // once and do not keep it.
    QRBDoctorTableViewCell& row(QRBDoctorConsultViewController& menu, int index) {
        menu.tableView()->layoutIfNeeded();
        return dynamic_cast<QRBDoctorTableViewCell&>(*menu.tableView()->cellForRowAtIndexPath({0, index}));
    }
    // A failed ASSERT needs a void function and leaves just this helper; the calling test runs on.
    void tapRow(QRBDoctorConsultViewController& menu, int index) {
        ASSERT_TRUE(selectRow(*menu.tableView(), {0, index}));
        drain();
    }
    std::string front() { return navigationStackClassNames(window()).back(); }
    void backToMenu() {
        ASSERT_TRUE(goBack(window()));
        drain();
    }
};

TEST_F(ConsultMenuTest, SignedOutEveryRowOpensTheSignInAndTheCountIsStillAsked) {
    answer("23", R"({"ReturnSuccess":0,"ResultList":[{"Recordcount":0}]})");
    auto menu = openMenu();
    ASSERT_TRUE(waitFor([&] { return requestsOfType("23").size() == 1; }));
    // With no member signed in the request still goes out, carrying the literal text (null) as its
    // HYBH.
    EXPECT_EQ(requestsOfType("23").back().queryItem("HYBH"), "(null)");
    const std::vector<std::string> titles = {"免费咨询", "医生咨询", "社区咨询", "我的咨询"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row(*menu, i).topLbl()->text(), titles[std::size_t(i)]);
        tapRow(*menu, i);
        EXPECT_EQ(front(), "UserLoginViewController") << i;
        EXPECT_EQ(pf::UserDefaults::standard().objectForKey("LoginAccount_Success_Back"), pf::Value("2")) << i;
        backToMenu();
    }
    // The community row too stops at the sign-in, before its lookup is sent.
    EXPECT_TRUE(op.requestsFor(kLookup).empty());
}

TEST_F(ConsultMenuTest, TheServersCountShowsOnTheFirstRowAndATapClearsIt) {
    signIn("HY1");
    answer("23", R"({"ReturnSuccess":0,"ResultList":[{"Recordcount":2}]})");
    auto menu = openMenu();
    ASSERT_TRUE(waitFor([&] { return menu->messageCount() == 2; }));
    EXPECT_EQ(requestsOfType("23").back().queryItem("HYBH"), "HY1");
    EXPECT_EQ(row(*menu, 0).messageLabel()->text(), "2");
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(row(*menu, i).messageLabel()->isHidden()) << i;
    shoot("consult-menu");

    // A refused or unreadable count keeps the count shown, and the member is told.
    for (const auto& [body, told] : std::vector<std::pair<std::string, std::string>>{
             {refused("忙"), "忙"}, {refused(""), "网络不给力"}, {"null", "网络不给力"}, {"", "网络不给力"}}) {
        // Coming back to the menu asks for the count once more, so the wait below is for exactly
        // one request beyond those already made.
        const auto asked = requestsOfType("23").size();
        answer("23", body);
        // The second row serves as the way out and back, since the first would clear the count
        // under test.
        tapRow(*menu, 1);
        EXPECT_EQ(front(), "QRBDoctorListViewController");
        backToMenu();
        ASSERT_TRUE(waitFor([&] { return requestsOfType("23").size() == asked + 1; }));
        // A structured binding cannot be captured by name in C++17, hence the copy called
        // expected. A refusal with its own text shows that text; a refusal without one, a null and
        // an empty body end in the network message.
        EXPECT_TRUE(waitFor([&, expected = told] { return lastToast() == expected; })) << body << ": " << lastToast();
        EXPECT_EQ(menu->messageCount(), 2) << body;
        EXPECT_EQ(row(*menu, 0).messageLabel()->text(), "2") << body;
    }

    // The first row clears its count at once, before its screen shows.
    ASSERT_TRUE(selectRow(*menu->tableView(), {0, 0}));
    // Nothing has been drained since the tap, so a clear left to queued work would still read 2
    // here.
    EXPECT_EQ(menu->messageCount(), 0);
    EXPECT_TRUE(row(*menu, 0).messageLabel()->isHidden());
    drain();
}

TEST_F(ConsultMenuTest, EachRowOpensItsScreenAndTheFirstFollowsTheOpenConsultation) {
    signIn("HY1");
    const struct {
        // No value means the key is removed, which must lead to the same screen as a stored 0.
        std::optional<const char*> consulting;
        const char* screen;
    } cases[] = {
        {"1", "UVPictureTextConsultVC"},
        {"0", "QRBConsultDoctorViewController"},
        {std::nullopt, "QRBConsultDoctorViewController"},
    };
    // One menu serves all the cases: the default changes while it is open, so it has to be read at
    // the tap.
    auto menu = openMenu();
    for (const auto& c : cases) {
        if (c.consulting) pf::UserDefaults::standard().setObject(pf::Value(*c.consulting), "isConsulting");
        else pf::UserDefaults::standard().removeObjectForKey("isConsulting");
        tapRow(*menu, 0);
        EXPECT_EQ(front(), c.screen) << c.consulting.value_or("missing");
        backToMenu();
    }
    tapRow(*menu, 3);
    EXPECT_EQ(front(), "QRBMyQuestionViewController");
    backToMenu();
    tapAt(window(), {160, 64 + 70});  // the advertising picture
    drain();
    EXPECT_EQ(front(), "InputCodeViewController");
}

TEST_F(ConsultMenuTest, TheBackButtonReturnsToTheReadingsPageOrToTheRoot) {
    for (bool fromReadings : {true, false}) {
        auto menu = openMenu(fromReadings);
        ASSERT_EQ(navigationStackClassNames(window()).size(), 3u);
        ASSERT_TRUE(tap(*menu->leftBarButton()));
        drain();
        // From the stack of three, the readings case pops one screen and leaves 2; the other pops
        // to the root and leaves 1.
        EXPECT_EQ(navigationStackClassNames(window()).size(), fromReadings ? 2u : 1u) << fromReadings;
    }
}

TEST_F(ConsultMenuTest, TheCommunityRowFindsTheCommunityUserOnceAndForgetsItAtSignOut) {
    signIn("HY1");
    op.onJson(kLookup, "down", 500);
    auto menu = openMenu();
    tapRow(*menu, 2);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_EQ(front(), "QRBDoctorConsultViewController");
    // The failed lookup stores no user, so the next tap has to ask again.
    EXPECT_FALSE(ShareData::sharedData().userId().has_value());

    op.onJson(kLookup, [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> {
        // The body is sent in GB18030 while the nickname is expected below in UTF-8, so the reply
        // must be converted when it is read.
        return OperatorStub::Reply{gb18030(R"({"data":{"nickName":"健康达人","userId":"C88"}})")};
    });
    advance(2.1);
    tapRow(*menu, 2);
    ASSERT_TRUE(waitFor([&] { return front() == "CommunityCircleViewController"; }));
    EXPECT_EQ(op.requestsFor(kLookup).back().queryItem("uuid"), "HY1");
    EXPECT_EQ(ShareData::sharedData().userId(), "C88");
    EXPECT_EQ(ShareData::sharedData().isSetName(), "健康达人");
    auto* circle = dynamic_cast<CommunityCircleViewController*>(visibleController(window()));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->model().circleName(), "体检咨询");
    EXPECT_EQ(circle->model().isAdd(), "1");
    EXPECT_NE(circle->model().imageURL().find("1435570638997.png"), std::string::npos);
    backToMenu();

    // Known now: the circle opens without asking.
    tapRow(*menu, 2);
    EXPECT_EQ(front(), "CommunityCircleViewController");
    // Two lookups in all, the failed one and the successful one; this tap added none.
    EXPECT_EQ(op.requestsFor(kLookup).size(), 2u);
    circle = dynamic_cast<CommunityCircleViewController*>(visibleController(window()));
    // The picture differs from the one the circle carried right after the lookup, which tells the
    // two ways of opening it apart.
    EXPECT_NE(circle->model().imageURL().find("1417490483037.jpg"), std::string::npos);
    backToMenu();

    // The next member never opens the circle as this one.
    AccountDoors::installed().signOut();
    EXPECT_FALSE(ShareData::sharedData().isSignedIn());
    // After a sign-out the id is the text 0, whereas before the first lookup it had no value. The
    // new lookup for HY2 below shows that 0 is not taken for a known user.
    EXPECT_EQ(ShareData::sharedData().userId(), "0");
    signIn("HY2");
    tapRow(*menu, 2);
    ASSERT_TRUE(waitFor([&] { return op.requestsFor(kLookup).size() == 3u; }));
    EXPECT_EQ(op.requestsFor(kLookup).back().queryItem("uuid"), "HY2");
}

}  // namespace
