// The finance screen as a member meets it: the balances before and after the account reply,
// the adverts, and the four entries with their sign-in gates.
#include "foundation/ui/SmallWidgets.h"
#include "platform/core/OutsideWork.h"
#include "personal/wallet/MyFinancialVC.h"
#include "screens/HelpWebViewController.h"
#include "tests/personal/wallet/WalletTestSupport.h"

using namespace pf::test;
using namespace wallettest;

namespace {

class MyFinancialVCTest : public WalletTest {
protected:
    std::shared_ptr<MyFinancialVC> open() {
        screen = std::make_shared<MyFinancialVC>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        return screen;
    }
    std::vector<std::string> rowTexts(int section, int row) {
        auto cell = screen->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, section));
        return cell ? textsIn(*cell) : std::vector<std::string>{};
    }
    std::vector<std::string> balances() {
        return {rowTexts(1, 0).back(), rowTexts(1, 1).back(), rowTexts(1, 2).back()};
    }
    std::shared_ptr<MyFinancialVC> screen;
};

TEST_F(MyFinancialVCTest, BalancesShowPlaceholdersUntilTheAccountReplyThenWhatItSays) {
    struct Case {
        int returnSuccess;
        std::vector<std::string> shown;
        bool alert;
    };
    const std::vector<Case> cases = {
        {0, {"12.50衡豆", "3衡豆", "2016-12-31"}, false},
        {1, {"0.00衡豆", "0.00衡豆", "2015-04-21"}, false},
        {-1, {"0.00衡豆", "0.00衡豆", "2015-04-21"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returnSuccess);
        signIn();
        ReplyGate gate;
        op.onSoap("GetMyAccount", gate.hold({accountReply(c.returnSuccess, "登录已失效")}));
        open();
        EXPECT_EQ(balances(), (std::vector<std::string>{"0.00衡豆", "0.00衡豆", "2015-04-21"}));
        gate.release();
        ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
        EXPECT_EQ(balances(), c.shown);
        EXPECT_EQ(op.sent("GetMyAccount", "HYBH"), "HY20160001");
        if (c.alert) {
            EXPECT_EQ(dialogTitle(), "提示");
            EXPECT_EQ(dialogMessage(), "登录已失效");
            EXPECT_EQ(defaultsText("isload"), "0");
            ASSERT_TRUE(tapDialogButton("确定"));
        } else {
            EXPECT_EQ(visibleDialog(), nullptr);
            EXPECT_EQ(defaultsText("isload"), "1");
        }
        // The screen stays open whatever the answer.
        EXPECT_EQ(navigationStackClassNames(window()).back(), "MyFinancialVC");
    }
}

TEST_F(MyFinancialVCTest, NoAccountReplyAlertsAndKeepsThePlaceholders) {
    signIn();
    op.onSoap("GetMyAccount", "", 500);
    open();
    ASSERT_TRUE(waitFor([&] { return drain(), visibleDialog() != nullptr; }));
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogMessage(), "网络不给力哦");
    EXPECT_EQ(balances(), (std::vector<std::string>{"0.00衡豆", "0.00衡豆", "2015-04-21"}));
}

TEST_F(MyFinancialVCTest, TheMemberRowShowsTheNameOrNothing) {
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    signIn(true);
    open();
    EXPECT_EQ(rowTexts(0, 0).front(), "张伟");
    signIn(false);
    open();
    const auto texts = rowTexts(0, 0);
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

    op.onSoap("GetPicList", advertsReply("GetPicList", 3));
    open();
    ASSERT_TRUE(waitFor([&] { return drain(), screen->adverts().size() == 3; }));
    const double w = screen->advertStrip()->bounds().width();
    EXPECT_EQ(screen->advertStrip()->contentSize().width, 3 * w);
    EXPECT_EQ(screen->pageControl()->numberOfPages(), 3);
    screen->advertStrip()->setContentOffset(pf::Point{1.5 * w, 0});
    EXPECT_EQ(screen->pageControl()->currentPage(), 1);
    screen->advertStrip()->setContentOffset(pf::Point{2 * w - 5, 0});
    EXPECT_EQ(screen->pageControl()->currentPage(), 2);

    // A tap on the page shown opens its page.
    screen->advertStrip()->setContentOffset(pf::Point{w, 0});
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
    op.onSoap("GetPicList", soapReply("GetPicList", statusBlock(1, "失败") +
                                                        "<ADList><ADInfo><URL>x</URL><NR>y</NR></ADInfo></ADList>"));
    open();
    ASSERT_TRUE(waitFor([&] { return !op.requestsFor("GetPicList").empty(); }));
    ASSERT_TRUE(waitFor([&] { return drain(), balances().front() == "12.50衡豆"; }));
    drain();
    EXPECT_TRUE(screen->adverts().empty());
    EXPECT_EQ(screen->pageControl(), nullptr);
}

TEST_F(MyFinancialVCTest, EntriesOpenTheirScreensAndAskSignedOutMembersToSignInFirst) {
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    op.onSoap("GetMemberRegCode", flatReply("GetMemberRegCode", 0, "成功", "52863017"));
    op.onSoap("GetAccountRecord", soapReply("GetAccountRecord", statusBlock(0, "成功") +
                                                                    "<RecordCount>0</RecordCount><Records/>"));
    struct Case {
        int row;
        bool signedIn;
        std::string opens;
    };
    const std::vector<Case> cases = {
        {0, true, "AccountRechargeVC"},   {1, true, "ShareViewController"},
        {2, true, "InputCodeViewController"}, {3, true, "TransactionRecordVC"},
        {0, false, "UserLoginViewController"}, {1, false, "ShareViewController"},
        {2, false, "UserLoginViewController"}, {3, false, "UserLoginViewController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens + " " + std::to_string(c.row));
        if (c.signedIn) signIn();
        else pf::UserDefaults::standard().setObject(pf::Value("0"), "isload");
        pf::UserDefaults::standard().removeObjectForKey("LoginAccount_Success_Back");
        open();
        ASSERT_TRUE(selectRow(*screen->tableView(), pf::IndexPath::forRow(c.row, 2)));
        drain();
        EXPECT_EQ(navigationStackClassNames(window()).back(), c.opens);
        EXPECT_EQ(defaultsText("LoginAccount_Success_Back"), c.opens == "UserLoginViewController" ? "2" : "<none>");
    }
}

TEST_F(MyFinancialVCTest, RowsOfTheBalancesAndTheMemberOpenNothing) {
    signIn();
    op.onSoap("GetMyAccount", accountReply(0, "成功"));
    open();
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
    ASSERT_TRUE(waitFor([&] { return drain(), balances().front() == "12.50衡豆" && screen->adverts().size() == 3; }));
    auto shot = shoot("wallet-finance");
    // Rows on white below the strip.
    EXPECT_TRUE(colorsNear(pixel(*shot, 160, 64 + 132 + 30), pf::Color::whiteColor()));
}

}  // namespace
