// 推荐 as a member meets it: choosing tags, writing a reason, what the tick sends, the
// toasts that stop it, the server's answers, and the star row of the evaluation screen.
#include "consultation/LSView.h"
#include "consultation/OBUserStarView.h"
#include "consultation/UserStarViewController.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "tests/consultation/ConsultationTestSupport.h"

using namespace consulttest;
using namespace pf::test;

namespace {

// Drives the recommendation screen and the star rows with simulated taps against a scripted
// service, and checks the request fields, toasts, front screen and delegate calls that result. The
// fixture scripts a successful answer, opens the screen over a plain controller, and offers
// helpers to tap a tile, write a reason and press the tick. A test signs in first where a request
// is expected, since a guest's tick leads to the sign-in screen. The request log, the delegate
// counter and the user defaults outlive one pass of a loop, so looping tests reset them or compare
// with a count taken beforehand.
constexpr const char* kMethod = "EvaluationOfDoctor";

// Counts the screen's success callbacks. As a fixture member it outlives the screens a test body
// opens, which are handed its address.
struct Told : EvaluationSuccessDelegate {
    int times = 0;
    void evaluationSuccess() override { ++times; }
};

class UserStarTest : public ConsultationTest {
protected:
    void SetUp() override {
        ConsultationTest::SetUp();
        // The default answer has status 0, which the screen takes as success; a test that needs
        // another answer scripts the same method again.
        op.onSoap(kMethod, flatReply(kMethod, 0, "评价成功"));
    }
    // Opens the screen as its caller would: the fields are set before it is shown, because they
    // decide what it starts with. YSBH and ZXBH go out under those names, `reason` fills the text
    // box (empty leaves the placeholder), and `codes` is a comma-separated list of tiles to
    // pre-select.
    std::shared_ptr<UserStarViewController> open(const std::string& YSBH = "D7", const std::string& ZXBH = "",
                                                 const std::string& reason = "", const std::string& codes = "") {
        auto screen = std::make_shared<UserStarViewController>();
        screen->setStr1(YSBH);
        screen->setStr2(ZXBH);
        screen->setStr3(reason);
        screen->setMyPJXM(codes);
        screen->setDelegate(&told);
        showOver(std::make_shared<pf::ViewController>(), screen);
        drain();
        return screen;
    }
    // Tiles count from 0 while their codes count from 1, so index 0 carries "001". A failed ASSERT
    // here leaves the helper but not the calling test.
    void tapTile(UserStarViewController& screen, int index) {
        ASSERT_TRUE(tap(*screen.userStarView(index)));
        drain();
    }
    void write(UserStarViewController& screen, const std::string& text) {
        ASSERT_TRUE(tap(*screen.mytextview()));
        ASSERT_TRUE(type(*screen.mytextview(), text));
        // 完成 ends the editing, which also brings the raised screen back down before the tick is
        // pressed.
        ASSERT_TRUE(tapButton("完成"));
    }
    void send(UserStarViewController& screen) {
        // The tick is the custom view of the last right bar item; the null check below keeps a
        // missing one a test failure instead of a crash.
        auto tick = screen.navigationItem().rightBarButtonItems().back()->customView();
        ASSERT_TRUE(tick && tap(*tick));
        drain();
    }
    Told told;
};

TEST_F(UserStarTest, WhatIsSentFollowsTheTagsAndTheReason) {
    struct Case {
        const char* name;
        std::vector<int> tiles;
        std::string reason;
        std::string codes;  // pre-selected
        std::string PJNR, PJXM;
    };
    // Without a reason, PJNR is the chosen titles, each followed by a space; a written reason
    // replaces them, while PJXM still carries the codes. Both follow tile order, not tapping
    // order: "003,x," plus a tap on tile 0 gives "001,003", with the unknown "x" and the empty
    // last piece dropped.
    const std::vector<Case> cases = {
        {"tags 1 and 4", {0, 3}, "", "", "声音最美 医术一流 ", "001,004"},
        {"a reason alone", {}, "态度很好", "", "态度很好", ""},
        {"reason and tags", {1}, "很耐心", "", "很耐心", "002"},
        {"pre-selected, unchanged", {}, "", "002,003", "服务最好 医德最高 ", "002,003"},
        {"pre-selected and one more", {0}, "", "003,x,", "声音最美 医德最高 ", "001,003"},
    };
    signIn("HY1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        told.times = 0;
        // Cleared for each case, or the "1" left by the case before would satisfy the last check.
        pf::UserDefaults::standard().removeObjectForKey(UserStarViewController::kReturnToReviewsKey);
        auto screen = open("D7", "", "", c.codes);
        for (int t : c.tiles) tapTile(*screen, t);
        if (!c.reason.empty()) write(*screen, c.reason);
        send(*screen);
        ASSERT_TRUE(waitFor([&] { return told.times == 1; }));
        EXPECT_EQ(op.sent(kMethod, "PJNR"), c.PJNR);
        EXPECT_EQ(op.sent(kMethod, "PJXM"), c.PJXM);
        EXPECT_EQ(op.sent(kMethod, "YSBH"), "D7");
        EXPECT_EQ(op.sent(kMethod, "ZXBH"), "");
        EXPECT_EQ(op.sent(kMethod, "HYBH"), "HY1");
        EXPECT_EQ(op.sent(kMethod, "PJFS"), "100");
        // The plain controller that `open` put underneath is in front again, so success has closed
        // the screen.
        EXPECT_EQ(front(), "ViewController");
        EXPECT_EQ(pf::UserDefaults::standard().objectForKey(UserStarViewController::kReturnToReviewsKey), pf::Value("1"));
    }
}

TEST_F(UserStarTest, ATileTappedTwiceIsBackAsItWasAndShowsItsMark) {
    signIn();
    auto screen = open("D7", "", "", "002");
    const auto& tile = *screen->userStarView(1);
    EXPECT_TRUE(screen->userSelectStatus(1));
    EXPECT_EQ(tile.OBTitleCode(), "002");
    tapTile(*screen, 1);
    EXPECT_FALSE(screen->userSelectStatus(1));
    EXPECT_EQ(tile.OBTitleCode(), "");
    // A tap on another tile in between shows that choosing one leaves the others' state alone.
    tapTile(*screen, 0);
    shoot("user-star-tags");
    tapTile(*screen, 1);
    EXPECT_TRUE(screen->userSelectStatus(1));
    EXPECT_EQ(tile.OBTitleCode(), "002");
    EXPECT_EQ(tile.OBTitleLable()->text(), "服务最好");
    EXPECT_EQ(screen->userStarView(0)->OBTitleCode(), "001");
}

TEST_F(UserStarTest, NothingIsSentWithoutAChoiceOrWithTooLongAReason) {
    signIn();
    struct Case {
        const char* name;
        std::string reason;
        bool tag;
        std::string toast;  // "" when it is sent
    };
    const std::string hundred = [] {
        std::string s;
        for (int i = 0; i < 100; ++i) s += "好";
        return s;
    }();
    // Cuts one whole character, not one byte: 好 takes three bytes in UTF-8, so 300 bytes become
    // 297.
    const std::string ninetyNine = hundred.substr(0, hundred.size() - std::string("好").size());
    // The limit counts UTF-16 units: 99 characters plus the emoji's two units make 101 and are
    // stopped, though a reader sees 100. The 101-character case also has a tag, so a valid choice
    // does not excuse a long reason.
    const std::vector<Case> cases = {
        {"nothing chosen, the placeholder left", "", false, "请选择推荐理由"},
        {"101 characters", hundred + "好", true, "不能超过100个字"},
        {"99 characters and a pair of units", ninetyNine + "😀", false, "不能超过100个字"},
        {"exactly 100 characters", hundred, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up over the cases, so each is judged by the growth from this count.
        const auto before = op.requestsFor(kMethod).size();
        auto screen = open();
        EXPECT_EQ(screen->mytextview()->text(), "请填写推荐理由");
        if (c.tag) tapTile(*screen, 2);
        if (!c.reason.empty()) write(*screen, c.reason);
        send(*screen);
        if (c.toast.empty()) {
            ASSERT_TRUE(waitFor([&] { return op.requestsFor(kMethod).size() == before + 1; }));
            EXPECT_EQ(op.sent(kMethod, "PJNR"), c.reason);
            continue;
        }
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(op.requestsFor(kMethod).size(), before);
        EXPECT_EQ(front(), "UserStarViewController");
    }
}

TEST_F(UserStarTest, ARefusalOrALostExchangeKeepsTheScreenAndItsInput) {
    signIn();
    const std::vector<FailedAnswer> cases = {
        {"refused", flatReply(kMethod, 1, "您已评价过该医生"), 200, "您已评价过该医生"},
        {"sign-in lost", flatReply(kMethod, -1, "请重新登录"), 200, "请重新登录"},
        {"no answer", "", 500, "网络不给力哦"},
        {"no status", soapReply(kMethod, "<ReturnMsg>评价成功</ReturnMsg>"), 200, "网络不给力哦"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signed in again for each case, because the -1 answer tells of a lost sign-in and a
        // guest's tick would send no request.
        signIn();
        op.onSoap(kMethod, c.body, c.status);
        auto screen = open();
        tapTile(*screen, 0);
        write(*screen, "医生很好");
        send(*screen);
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(front(), "UserStarViewController");
        // Never reset in this loop, so it covers the earlier cases too.
        EXPECT_EQ(told.times, 0);
        EXPECT_TRUE(screen->userSelectStatus(0));
        EXPECT_EQ(screen->mytextview()->text(), "医生很好");
    }
}

TEST_F(UserStarTest, AGuestIsSentToSignInAndNothingIsSent) {
    auto screen = open();
    tapTile(*screen, 0);
    send(*screen);
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    EXPECT_EQ(doorCalls("AccountDoors::openSignIn"), (std::vector<std::vector<std::string>>{{"?"}}));
    EXPECT_TRUE(op.requestsFor(kMethod).empty());
}

TEST_F(UserStarTest, TheMemberIsTheSignInRepliesAndWithoutOneTheSignInOpens) {
    // The stored sign-in reply names the member, whatever the member-number key says.
    signIn("HY1");
    pf::UserDefaults::standard().setObject(pf::Value("HY-OTHER"), "SQL__LOCAL_HYBH");
    auto screen = open();
    tapTile(*screen, 0);
    send(*screen);
    EXPECT_EQ(op.sent(kMethod, "HYBH"), "HY1");

    // A sign-in reply without a member number sends nothing.
    for (const char* number : {"", "(null)", "<null>"}) {
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value(number)}, {"SJHM", pf::Value("13800138000")}});
        // A usable number under the other key shows that the screen does not fall back on it.
        pf::UserDefaults::standard().setObject(pf::Value("HY1"), "SQL__LOCAL_HYBH");
        const auto before = op.requestsFor(kMethod).size();
        const auto signIns = door_fakes::callsOf("AccountDoors::openSignIn").size();
        auto again = open();
        tapTile(*again, 0);
        send(*again);
        EXPECT_EQ(front(), "AccountDoors::openSignIn") << number;
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), signIns + 1) << number;
        EXPECT_EQ(op.requestsFor(kMethod).size(), before) << number;
    }
}

TEST_F(UserStarTest, AReviewOpensWithItsReasonAndEditingSlidesTheScreenUp) {
    signIn();
    auto screen = open("D7", "ZX9", "上次的理由", "004");
    EXPECT_EQ(screen->mytextview()->text(), "上次的理由");
    ASSERT_TRUE(tap(*screen->mytextview()));
    // Gives the slide time to finish before the position is read.
    advance(0.5);
    EXPECT_EQ(screen->view()->frame().origin.y, -150);
    ASSERT_TRUE(tapButton("完成"));
    advance(0.5);
    EXPECT_EQ(screen->view()->frame().origin.y, 0);
    send(*screen);
    ASSERT_TRUE(waitFor([&] { return told.times == 1; }));
    EXPECT_EQ(op.sent(kMethod, "ZXBH"), "ZX9");
    // The earlier reason goes out untouched, so it counts as the member's own text and not as a
    // placeholder.
    EXPECT_EQ(op.sent(kMethod, "PJNR"), "上次的理由");
    EXPECT_EQ(op.sent(kMethod, "PJXM"), "004");
}

struct Saved : SaveStarValuedelegate {
    pf::Dict last;
    int times = 0;
    // The assignment binds tighter than the comma, so the dictionary is copied first and then the
    // call is counted.
    void saveStarValue(const pf::Dict& savaData) override { last = savaData, ++times; }
};

TEST_F(UserStarTest, AStarRowKeepsTheTouchedShareAsStarsUnderItsLabel) {
    auto holder = std::make_shared<pf::ViewController>();
    showAsRoot(holder);
    std::vector<std::shared_ptr<LSView>> rows;
    Saved saved;
    for (int i = 0; i < 2; ++i) {
        auto row = std::make_shared<LSView>(pf::Rect(0, 100 + 40 * i, 320, 35));
        row->countOfstars(5, i == 0 ? "服务态度:" : "医生水平:");
        row->setDelegate(&saved);
        holder->view()->addSubview(row);
        rows.push_back(row);
    }
    auto& stars = *rows[0]->star();
    EXPECT_EQ(stars.frame(), pf::Rect(105, 6, 150, 30));
    EXPECT_EQ(stars.numberOfStars(), 5);
    // Turns a share of the star strip's width into a window point at its mid-height. With five
    // stars, 0.6 lies at 90 of 150 and gives "3.000000"; 0.2 gives "1.000000".
    const auto at = [&](LSView& row, double share) {
        auto& s = *row.star();
        return s.convertPoint_toView(pf::Point{s.bounds().size.width * share, s.bounds().size.height / 2}, nullptr);
    };
    tapAt(window(), at(*rows[0], 0.6));
    ASSERT_EQ(saved.times, 1);
    EXPECT_EQ(*saved.last.find("服务态度:"), pf::Value("3.000000"));
    tapAt(window(), at(*rows[1], 0.2));
    EXPECT_EQ(*rows[1]->savaData().find("医生水平:"), pf::Value("1.000000"));
    // Both rows report to one delegate, yet each keeps its own dictionary under its own label.
    EXPECT_FALSE(rows[1]->savaData().contains("服务态度:"));
    shoot("star-rows");
}

}  // namespace
