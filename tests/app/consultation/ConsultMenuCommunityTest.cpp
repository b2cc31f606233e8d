// The consultation menu's community row: it finds the member's community user once, opens
// the community's circle, and the community forgets the user when the member signs out.
#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/ShareData.h"
#include "doors/AccountDoors.h"
#include "platform/core/Gb18030.h"
#include "tests/consultation/ConsultMenuFixture.h"

using namespace consulttest;
using namespace pf::test;

namespace {

// Adds a look at the front screen to the menu's fixture, since each step below is judged by which
// screen the row led to.
class ConsultMenuCommunityTest : public ConsultMenuTest {
protected:
    std::string front() { return navigationStackClassNames(window()).back(); }
};

// Takes the row through a failed lookup, a successful one, a remembered user and a change of
// member. The lookup count, 2 and then 3, shows when the remembered user was used.
TEST_F(ConsultMenuCommunityTest, TheCommunityRowFindsTheCommunityUserOnceAndForgetsItAtSignOut) {
    signIn("HY1");
    op.onJson(kLookup, "down", 500);
    auto menu = openMenu();
    tapRow(*menu, 2);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_EQ(front(), "QRBDoctorConsultViewController");
    // A failed lookup must leave no user behind, or the next tap would take it for known and skip
    // asking.
    EXPECT_FALSE(ShareData::sharedData().userId().has_value());

    op.onJson(kLookup, [](const RecordedRequest&) -> std::optional<OperatorStub::Reply> {
        // The reply is encoded as GB18030, so the nickname checked below comes out right only if
        // the lookup decodes it that way.
        return OperatorStub::Reply{pf::Gb18030::encode(R"({"data":{"nickName":"健康达人","userId":"C88"}})").value_or("")};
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
    // Two lookups in all, the failed one and the successful one; this third tap added none.
    EXPECT_EQ(op.requestsFor(kLookup).size(), 2u);
    circle = dynamic_cast<CommunityCircleViewController*>(visibleController(window()));
    // The remembered path gives the circle a different picture from the one set right after a
    // lookup, so the two paths build their circle separately.
    EXPECT_NE(circle->model().imageURL().find("1417490483037.jpg"), std::string::npos);
    backToMenu();

    // The next member never opens the circle as this one.
    AccountDoors::installed().signOut();
    EXPECT_FALSE(ShareData::sharedData().isSignedIn());
    // After a sign-out the id reads "0", whereas before the first lookup it had no value. Code
    // asking whether a user is known has to allow for both.
    EXPECT_EQ(ShareData::sharedData().userId(), "0");
    signIn("HY2");
    tapRow(*menu, 2);
    // A third lookup, carrying the new member's number, proves that the sign-out cleared the
    // remembered user.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor(kLookup).size() == 3u; }));
    EXPECT_EQ(op.requestsFor(kLookup).back().queryItem("uuid"), "HY2");
}

}  // namespace
