// The consultation menu 咨询 as a member meets it: the rows, the message count, where each
// row leads signed out and signed in, and the back button.
#include <utility>
#include <vector>

#include "platform/core/UserDefaults.h"
#include "tests/consultation/ConsultMenuFixture.h"

using namespace consulttest;
using namespace pf::test;

namespace {

// Taps all four rows in turn without a sign-in. Each must lead to the sign-in door, while the
// count request still goes out when the menu opens.
TEST_F(ConsultMenuTest, SignedOutEveryRowOpensTheSignInAndTheCountIsStillAsked) {
    answer("23", R"({"ReturnSuccess":0,"ResultList":[{"Recordcount":0}]})");
    auto menu = openMenu();
    ASSERT_TRUE(waitFor([&] { return requestsOfType("23").size() == 1; }));
    // With nobody signed in the request carries the literal text "(null)" as HYBH, so the item is
    // present rather than left out.
    EXPECT_EQ(requestsOfType("23").back().queryItem("HYBH"), "(null)");
    const std::vector<std::string> titles = {"免费咨询", "医生咨询", "社区咨询", "我的咨询"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row(*menu, i).topLbl()->text(), titles[std::size_t(i)]);
        tapRow(*menu, i);
        EXPECT_EQ(front(), "AccountDoors::openSignIn") << i;
        // Each tap must add exactly one call: after row 2 the door has been called 3 times.
        ASSERT_EQ(doorCalls("AccountDoors::openSignIn").size(), std::size_t(i + 1)) << i;
        EXPECT_EQ(doorCalls("AccountDoors::openSignIn").back(), (std::vector<std::string>{"?", "2"})) << i;
        backToMenu();
    }
    EXPECT_TRUE(op.requestsFor(kLookup).empty());
}

TEST_F(ConsultMenuTest, TheServersCountShowsOnTheFirstRowAndATapClearsIt) {
    signIn("HY1");
    answer("23", R"({"ReturnSuccess":0,"ResultList":[{"Recordcount":2}]})");
    auto menu = openMenu();
    // Waits for the menu's own count, not for the request: the request is recorded before its
    // reply has been handled.
    ASSERT_TRUE(waitFor([&] { return menu->messageCount() == 2; }));
    EXPECT_EQ(requestsOfType("23").back().queryItem("HYBH"), "HY1");
    EXPECT_EQ(row(*menu, 0).messageLabel()->text(), "2");
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(row(*menu, i).messageLabel()->isHidden()) << i;
    shoot("consult-menu");

    // A refused or unreadable count keeps the count shown, and the member is told.
    for (const auto& [body, told] : std::vector<std::pair<std::string, std::string>>{
             {refused("忙"), "忙"}, {refused(""), "网络不给力"}, {"null", "网络不给力"}, {"", "网络不给力"}}) {
        // Coming back to the menu asks for the count again, so the number of earlier requests is
        // taken first and exactly one more is awaited. The new answer must be set before the
        // return; tapping row 1 only serves to leave the menu.
        const auto asked = requestsOfType("23").size();
        answer("23", body);
        tapRow(*menu, 1);
        EXPECT_EQ(front(), "QRBDoctorListViewController");
        backToMenu();
        ASSERT_TRUE(waitFor([&] { return requestsOfType("23").size() == asked + 1; }));
        EXPECT_TRUE(waitFor([&, expected = told] { return lastToast() == expected; })) << body << ": " << lastToast();
        EXPECT_EQ(menu->messageCount(), 2) << body;
        EXPECT_EQ(row(*menu, 0).messageLabel()->text(), "2") << body;
    }

    // The first row clears its count at once, before its screen shows.
    ASSERT_TRUE(selectRow(*menu->tableView(), {0, 0}));
    // selectRow is used here without the drain that tapRow adds, so the zero is seen before any
    // queued work has run.
    EXPECT_EQ(menu->messageCount(), 0);
    EXPECT_TRUE(row(*menu, 0).messageLabel()->isHidden());
    drain();
}

TEST_F(ConsultMenuTest, EachRowOpensItsScreenAndTheFirstFollowsTheOpenConsultation) {
    signIn("HY1");
    const struct {
        std::optional<const char*> consulting;
        const char* screen;
    } cases[] = {
        {"1", "UVPictureTextConsultVC"},
        {"0", "QRBConsultDoctorViewController"},
        {std::nullopt, "QRBConsultDoctorViewController"},
    };
    // The menu is opened once, before the loop changes "isConsulting", so the first row has to
    // read the stored value at each tap. Only "1" leads to UVPictureTextConsultVC; "0" and a
    // missing value share the other screen.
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
    EXPECT_EQ(front(), "personal_doors::openPromotionCode");
    EXPECT_EQ(doorCalls("personal_doors::openPromotionCode"), (std::vector<std::vector<std::string>>{{"?"}}));
}

TEST_F(ConsultMenuTest, TheBackButtonReturnsToTheReadingsPageOrToTheRoot) {
    for (bool fromReadings : {true, false}) {
        auto menu = openMenu(fromReadings);
        // The stack holds the root, the page below and the menu. Back from the readings removes
        // one and leaves 2; otherwise it goes down to the root and leaves 1.
        ASSERT_EQ(navigationStackClassNames(window()).size(), 3u);
        ASSERT_TRUE(tap(*menu->leftBarButton()));
        drain();
        EXPECT_EQ(navigationStackClassNames(window()).size(), fromReadings ? 2u : 1u) << fromReadings;
    }
}

}  // namespace
