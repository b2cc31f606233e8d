// The finance screen as a member meets it: the balances before and after the account reply,
// the adverts, and the four entries with their sign-in gates.
#include "foundation/ui/SmallWidgets.h"
#include "platform/core/OutsideWork.h"
#include "personal/wallet/MyFinancialVC.h"
#include "screens/HelpWebViewController.h"
#include "tests/personal/wallet/WalletTestSupport.h"
#include "tests/support/DoorFakeKit.h"

using namespace pf::test;
using namespace wallettest;

namespace {

// Opens the finance screen over scripted account and advert replies and reads back what its table,
// advert strip and dialogs show. Table section 0 is the member, section 1 the three balances and
// section 2 the four entries. Replies are registered before open(), because showing the screen
// sends the requests. The two replies are handled apart from each other, so tests wait for the one
// they need before judging. The screen member holds the instance opened last, and the row helpers
// read from it.
class MyFinancialVCTest : public WalletTest {
protected:
    // Each call builds a new screen and replaces the stored one, so after a second open() the
    // helpers no longer see the first.
    std::shared_ptr<MyFinancialVC> open() {
        screen = std::make_shared<MyFinancialVC>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        return screen;
    }
    // Gives an empty list when the table has no cell at that place, so an absent row and a row
    // without text look the same to the caller.
    std::vector<std::string> rowTexts(int section, int row) {
        auto cell = screen->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, section));
        return cell ? textsIn(*cell) : std::vector<std::string>{};
    }
    // The values beside the three balance titles ("" where none is shown).
    std::vector<std::string> balances() {
        std::vector<std::string> out;
        for (int row = 0; row < 3; ++row) {
            const auto texts = rowTexts(1, row);
            // A row with a single text shows only its title and counts as blank. With two, the
            // last is the value: title and "12.50衡豆" give "12.50衡豆".
            out.push_back(texts.size() > 1 ? texts.back() : "");
        }
        return out;
    }
    std::shared_ptr<MyFinancialVC> screen;
};

TEST_F(MyFinancialVCTest, BalancesShowPlaceholdersUntilTheAccountReplyThenWhatItSays) {
    signIn();
    // The gate holds the account reply back, so the state before it can be read without racing
    // against its arrival.
    ReplyGate gate;
    op.onSoap("GetMyAccount", gate.hold({accountReply(0, "成功")}));
    open();
    EXPECT_EQ(balances(), (std::vector<std::string>{"0.00衡豆", "0.00衡豆", "2015-04-21"}));
    gate.release();
    // Releasing the reply does not yet change the rows; the main loop has to run until the answer
    // has been handled.
    ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    // The second balance reads 3, not 3.00, so amounts are not padded to the two decimals of the
    // placeholder.
    EXPECT_EQ(balances(), (std::vector<std::string>{"12.50衡豆", "3衡豆", "2016-12-31"}));
    EXPECT_EQ(op.sent("GetMyAccount", "HYBH"), "HY20160001");
    EXPECT_EQ(visibleDialog(), nullptr);
}

TEST_F(MyFinancialVCTest, AnAccountThatDidNotComeIsSaidAndNeverShownAsABalance) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        std::string message;
        bool signsOut;
    };
    // Complete, valid account data, added to several of the failing replies. If the values still
    // stay blank, the screen has judged the status before using the numbers.
    const std::string account = "<account><ZHYE>12.50</ZHYE><ZHZSYE>3</ZHZSYE><ZSYXQ>2016-12-31</ZSYXQ></account>";
    const auto reply = [](const std::string& inner) { return soapReply("GetMyAccount", inner); };
    // The cases follow one rule. A refusal shows the server's words, or the general text if it has
    // none. A verdict of -1 also signs the member out and has a default text of its own.
    // Everything else that is not verdict 0 with a usable account gets the general text, even when
    // the reply says 成功.
    const std::vector<Case> cases = {
        {"refused", accountReply(1, "查询失败"), 200, "查询失败", false},
        {"refused without a message", reply("<Status><ReturnSuccess>2</ReturnSuccess></Status>" + account), 200,
         "网络不给力哦", false},
        {"sign-in lost", accountReply(-1, "登录已失效"), 200, "登录已失效", true},
        {"sign-in lost without a message", reply("<Status><ReturnSuccess>-1</ReturnSuccess></Status>"), 200,
         "登录已失效，请重新登录", true},
        {"no status", reply(account), 200, "网络不给力哦", false},
        {"a status without ReturnSuccess", reply("<Status><ReturnMsg>成功</ReturnMsg></Status>" + account), 200,
         "网络不给力哦", false},
        {"ReturnSuccess not a number",
         reply("<Status><ReturnSuccess>ok</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>" + account), 200,
         "网络不给力哦", false},
        {"no account", reply(statusBlock(0, "成功")), 200, "网络不给力哦", false},
        {"an empty account", reply(statusBlock(0, "成功") + "<account/>"), 200, "网络不给力哦", false},
        {"a balance that is no number",
         reply(statusBlock(0, "成功") + "<account><ZHYE>暂无</ZHYE><ZHZSYE>3</ZHZSYE></account>"), 200,
         "网络不给力哦", false},
        {"an empty result", reply(""), 200, "网络不给力哦", false},
        {"an empty body", "", 200, "网络不给力哦", false},
        {"not XML", "<html>维护中", 200, "网络不给力哦", false},
        {"a server fault", accountReply(0, "成功"), 500, "网络不给力哦", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signIn();
        // Recorded calls pile up over the loop, so a sign-out is detected as a rise of one, and
        // its absence as no rise.
        const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
        op.onSoap("GetMyAccount", c.body, c.status);
        open();
        // The comma runs drain() on every poll and then tests for the dialog, so pending work
        // moves forward while waiting.
        ASSERT_TRUE(waitFor([&] { return drain(), visibleDialog() != nullptr; }));
        EXPECT_EQ(dialogTitle(), "提示");
        EXPECT_EQ(dialogMessage(), c.message);
        // Neither a zero balance nor a made-up date: the values stay blank.
        EXPECT_EQ(balances(), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + (c.signsOut ? 1 : 0));
        // The dialog has to be closed here; left open, it would satisfy the wait of the next case
        // before that case had produced its own.
        ASSERT_TRUE(tapDialogButton("确定"));
        // The screen stays open whatever the answer.
        EXPECT_EQ(navigationStackClassNames(window()).back(), "MyFinancialVC");
    }
}

TEST_F(MyFinancialVCTest, TheMemberRowShowsTheNameOrNothing) {
    // Registered once and used by both openings below.
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    signIn(true);
    open();
    EXPECT_EQ(rowTexts(0, 0).front(), "张伟");
    signIn(false);
    open();
    const auto texts = rowTexts(0, 0);
    // Accepts a row without any text as well as one whose first text is empty; what matters is
    // that the earlier name does not remain.
    EXPECT_TRUE(texts.empty() || texts.front().empty());
}

TEST_F(MyFinancialVCTest, AdvertsFillTheStripAndItsIndicatorFollowsTheOffset) {
    signIn();
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    op.onSoap("GetPicList", advertsReply("GetPicList", 1));
    open();
    ASSERT_TRUE(waitFor([&] { return drain(), screen->adverts().size() == 1; }));
    EXPECT_EQ(screen->pageControl()->numberOfPages(), 1);
    EXPECT_EQ(op.sent("GetPicList", "GJZ"), "GG");
    EXPECT_EQ(op.sent("GetPicList", "LB"), "G");

    // The new reply takes effect only for a request made after it, so the screen is opened again
    // instead of reusing the one with a single advert.
    op.onSoap("GetPicList", advertsReply("GetPicList", 3));
    open();
    ASSERT_TRUE(waitFor([&] { return drain(), screen->adverts().size() == 3; }));
    const double w = screen->advertStrip()->bounds().width();
    // Each advert takes one strip width, so three of them need 3 * w.
    EXPECT_EQ(screen->advertStrip()->contentSize().width, 3 * w);
    EXPECT_EQ(screen->pageControl()->numberOfPages(), 3);
    // The dots follow the finger while it is still on the strip.
    auto& strip = *screen->advertStrip();
    ASSERT_TRUE(strip.beginDragging());
    // A negative x moves the finger left, which brings in later pages. The dots are read before
    // endDragging, so they cannot depend on the strip having come to rest.
    strip.dragTo({-1.5 * w, 0});
    EXPECT_EQ(screen->pageControl()->currentPage(), 1);
    strip.dragTo({-(2 * w - 5), 0});
    EXPECT_EQ(screen->pageControl()->currentPage(), 2);
    strip.endDragging();  // one stroke moves the strip one page at most
    // Lets time pass for the strip to settle; the offset check and the tap below need it at rest.
    advance(1);
    drain();

    // A tap on the page shown opens its page.
    ASSERT_DOUBLE_EQ(strip.contentOffset().x, w);
    // The point is in window coordinates: the middle of the strip's width, whatever its offset.
    // With the offset at w the second advert lies there, and its address ends in page1, so the
    // adverts are numbered from zero.
    tapAt(window(), pf::Point{w / 2, 64 + 60});
    drain();
    auto* page = dynamic_cast<HelpWebViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->myTitle(), "活动详情");
    EXPECT_EQ(page->urlStr(), "http://127.0.0.1:9/page1.html");
}

TEST_F(MyFinancialVCTest, AFailedAdvertReplyLeavesTheStripEmpty) {
    signIn();
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    // The refusal comes with an advert in it, so an empty strip shows that the status is obeyed
    // and not merely that there was nothing to show.
    op.onSoap("GetPicList", soapReply("GetPicList", statusBlock(1, "失败") +
                                                        "<ADList><ADInfo><URL>x</URL><NR>y</NR></ADInfo></ADList>"));
    open();
    // The strip is empty before any reply too, so checking at once would prove nothing. The test
    // first waits for the advert request, then for the balance to appear, and drains once more.
    ASSERT_TRUE(waitFor([&] { return !op.requestsFor("GetPicList").empty(); }));
    ASSERT_TRUE(waitFor([&] { return drain(), balances().front() == "12.50衡豆"; }));
    drain();
    EXPECT_TRUE(screen->adverts().empty());
    // With no adverts there is no indicator at all, rather than one with zero pages; code that
    // uses it has to expect null.
    EXPECT_EQ(screen->pageControl(), nullptr);
}

TEST_F(MyFinancialVCTest, EntriesOpenTheirScreensAndAskSignedOutMembersToSignInFirst) {
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    op.onSoap("GetAccountRecord", soapReply("GetAccountRecord", statusBlock(0, "成功") +
                                                                    "<RecordCount>0</RecordCount><Records/>"));
    struct Case {
        int row;
        bool signedIn;
        std::string opens;
    };
    // Row 1 opens the same screen with or without a sign-in. The other three lead to the sign-in
    // door when the member is signed out.
    const std::vector<Case> cases = {
        {0, true, "AccountRechargeVC"},   {1, true, "ShareViewController"},
        {2, true, "InputCodeViewController"}, {3, true, "TransactionRecordVC"},
        {0, false, "AccountDoors::openSignIn"}, {1, false, "ShareViewController"},
        {2, false, "AccountDoors::openSignIn"}, {3, false, "AccountDoors::openSignIn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens + " " + std::to_string(c.row));
        // Set in both directions for every case, because the stored flag outlives the screen and
        // would carry over from the case before.
        if (c.signedIn) signIn();
        else pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");
        const std::size_t signIns = door_fakes::callsOf("AccountDoors::openSignIn").size();
        open();
        ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath::forRow(c.row, 2)));
        drain();
        // screenName yields either a class name or the name of a sign-in door, so one column of
        // the table can describe both outcomes.
        EXPECT_EQ(door_fakes::screenName(pf::driver::visibleController(window())), c.opens);
        const auto asked = door_fakes::callsOf("AccountDoors::openSignIn");
        // The exact count also proves the reverse: entries that open directly must not ask for a
        // sign-in along the way.
        ASSERT_EQ(asked.size(), signIns + (c.opens == "AccountDoors::openSignIn" ? 1 : 0));
        if (asked.size() > signIns) {
            EXPECT_EQ(asked.back().arguments.back(), "2") << "back to the finance screen";
        }
        // Back by the screen's own control: the finance screen has the stack's bar again,
        // also after the sign-in screen, which hides it.
        ASSERT_TRUE(goBack(window()));
        drain();
        EXPECT_EQ(navigationStackClassNames(window()).back(), "MyFinancialVC");
        // Checks the flag as well as the bar itself, since a flag that says visible does not prove
        // that the bar is on screen.
        EXPECT_FALSE(nav->isNavigationBarHidden());
        EXPECT_TRUE(isShown(nav->navigationBar()));
        EXPECT_TRUE(pf::driver::backControl(window()) != nullptr);
    }
}

TEST_F(MyFinancialVCTest, RowsOfTheBalancesAndTheMemberOpenNothing) {
    signIn();
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    open();
    // One row from the member section and one from the balances. The result of selectRow is not
    // asserted; only the screen left on top counts.
    for (auto path : {pf::IndexPath::forRow(0, 0), pf::IndexPath::forRow(1, 1)}) {
        selectRow(*screen->tableView(), path);
        drain();
        EXPECT_EQ(navigationStackClassNames(window()).back(), "MyFinancialVC");
    }
}

TEST_F(MyFinancialVCTest, LooksFinished) {
    signIn();
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    op.onSoap("GetPicList", advertsReply("GetPicList", 3));
    open();
    // Waits for both replies, as either may come first; a picture taken earlier could still show
    // placeholders or an empty strip.
    ASSERT_TRUE(waitFor([&] { return drain(), balances().front() == "12.50衡豆" && screen->adverts().size() == 3; }));
    auto shot = shoot("wallet-finance");
    // The member's row and the balances on white below the strip, as they should look.
    EXPECT_TRUE(regionLooksLike(*shot, pf::Rect(0, 64 + 132, 320, 195), "wallet-finance-balances"));
}

}  // namespace
