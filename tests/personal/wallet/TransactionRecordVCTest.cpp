// The transaction record: paging by pull-up, reloading by pull-down, the empty account and
// the amounts of the rows.
#include <algorithm>

#include "personal/wallet/TransactionRecordCell.h"
#include "personal/wallet/TransactionRecordVC.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/OutsideWork.h"
#include "platform/ui/components/RefreshHeader.h"
#include "platform/ui/components/Toast.h"
#include "tests/personal/wallet/WalletTestSupport.h"

using namespace pf::test;
using namespace wallettest;

namespace {

// The number in JYLX is what the tests tell records apart by. The day in JYSJ is 1 + i % 9, so it
// stays one digit after the literal "0": record 0 falls on 05-01, record 8 on 05-09 and record 9
// on 05-01 again. The dates therefore repeat and say nothing about the order of the list.
std::string recordXml(int i, const std::string& amount = "-30", const std::string& gift = "0") {
    return "<TAccountRecrd><JYLX>电话咨询" + std::to_string(i) + "</JYLX><JYSJ>2016-05-0" +
           std::to_string(1 + i % 9) + " 10:00:00</JYSJ><JYJE>" + amount + "</JYJE><ZSJE>" + gift +
           "</ZSJE></TAccountRecrd>";
}

// A GetAccountRecord answer paging total records by the page the request asks for.
OperatorStub::Handler pages(int total) {
    // The total is captured by value, because the handler runs long after pages() has returned.
    return [total](const RecordedRequest& r) {
        const std::string body = r.bodyText();
        const auto at = body.find("<PageIndex>");
        // The 11 is the length of "<PageIndex>", so the pointer stands on the first digit and atoi
        // stops at the closing tag. A request without the tag is answered as page 1.
        const int page = at == std::string::npos ? 1 : std::atoi(body.c_str() + at + 11);
        std::string records;
        // Page 3 of 45 records runs from 40 up to min(45, 60) and so holds five. A page past the
        // end comes back without records, yet RecordCount still gives the full total.
        for (int i = (page - 1) * 20; i < std::min(total, page * 20); ++i) records += recordXml(i);
        OperatorStub::Reply reply;
        reply.body = soapReply("GetAccountRecord", statusBlock(0, "成功") + "<RecordCount>" + std::to_string(total) +
                                                       "</RecordCount><Records>" + records + "</Records>");
        return std::optional<OperatorStub::Reply>(reply);
    };
}

// Each test sets the GetAccountRecord answer first and then calls open(), since the screen asks
// for its first page while it is being shown. Every later step drains the main loop before
// anything is checked.
class TransactionRecordVCTest : public WalletTest {
protected:
    // Signing in comes before the screen is built, because the request carries the member's
    // number. Calling it again replaces the screen, which the table of failures below relies on.
    void open() {
        signIn();
        screen = std::make_shared<TransactionRecordVC>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        settle();
    }
    // A fatal assertion ends only the function it stands in, so a loop that does not come to rest
    // marks the test as failed but does not stop the calling test.
    void settle() { ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle()); }
    void pullUpList() {
        pullUp(*screen->tableView());
        settle();
    }
    // The cast lets the count be compared with unsigned literals and container sizes without a
    // signedness mismatch.
    std::size_t rows() { return static_cast<std::size_t>(screen->tableView()->numberOfRowsInSection(0)); }
    // Gives the page of the latest request, which is how the tests see whether a pull went on,
    // repeated a page or started over.
    std::string sentPage() { return op.sent("GetAccountRecord", "PageIndex"); }
    std::shared_ptr<TransactionRecordVC> screen;
};

TEST_F(TransactionRecordVCTest, FortyFiveRecordsArriveTwentyAPageUntilTheLastOne) {
    op.onSoap("GetAccountRecord", pages(45));
    open();
    EXPECT_EQ(op.sent("GetAccountRecord", "PTZH"), "HY20160001");
    EXPECT_EQ(op.sent("GetAccountRecord", "KSRQ"), "1990-01-01");
    EXPECT_EQ(op.sent("GetAccountRecord", "JSRQ"), pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd"));
    EXPECT_EQ(op.sent("GetAccountRecord", "PageSize"), "20");
    EXPECT_EQ(rows(), 20u);
    pullUpList();
    EXPECT_EQ(sentPage(), "2");
    EXPECT_EQ(rows(), 40u);
    pullUpList();
    EXPECT_EQ(sentPage(), "3");
    EXPECT_EQ(rows(), 45u);
    // The count is taken before the last pull, so that the toast is shown to come without another
    // request: all 45 records are already there.
    const std::size_t asked = op.requestsFor("GetAccountRecord").size();
    pullUpList();
    EXPECT_EQ(lastToast(), "已加载到最后一条");
    EXPECT_EQ(op.requestsFor("GetAccountRecord").size(), asked);
    shoot("wallet-records");

    // Back at the top, a pull-down starts again from page 1 and replaces the list.
    swipeToTop(*screen->tableView());
    // The list has to be at its top before this drag, or the drag would merely scroll it. The
    // distance is twice the header's height and 20 more, well beyond the header itself.
    screen->tableView()->dragBy(pf::Point{0, pf::RefreshHeader::kHeight * 2 + 20});
    settle();
    EXPECT_EQ(sentPage(), "1");
    EXPECT_EQ(rows(), 20u);
}

TEST_F(TransactionRecordVCTest, ALongHistoryPagesInWholeAndInTheOrderTheServerGaveIt) {
    // 1210 records make 60 full pages and a last one of 10, so the end of the list falls inside a
    // page.
    constexpr int kTotal = 1210;
    op.onSoap("GetAccountRecord", pages(kTotal));
    open();
    auto& table = *screen->tableView();
    const auto atTop = visibleCellTexts(table);
    EXPECT_NE(std::find(atTop.begin(), atTop.end(), "电话咨询0"), atTop.end());
    ASSERT_TRUE(swipeRowIntoSight(table, pf::IndexPath::forRow(19, 0)));
    // The cell object and its top edge are kept, so that after page 2 the checks can tell an
    // untouched row from one that was rebuilt with the same text.
    const auto shownRow = table.cellForRowAtIndexPath(pf::IndexPath::forRow(19, 0));
    ASSERT_NE(shownRow, nullptr);
    const double shownTop = table.rectForRowAtIndexPath(pf::IndexPath::forRow(19, 0)).y();
    pullUpList();
    ASSERT_EQ(rows(), 40u);
    EXPECT_EQ(table.cellForRowAtIndexPath(pf::IndexPath::forRow(19, 0)), shownRow)
        << "a page arriving below leaves the rows on the screen as they are";
    EXPECT_EQ(table.rectForRowAtIndexPath(pf::IndexPath::forRow(19, 0)).y(), shownTop);
    // Pages 1 and 2 are already in. Rounding up gives (1210 + 19) / 20 = 61, so the loop asks for
    // pages 3 to 61.
    for (int page = 3; page <= (kTotal + 19) / 20; ++page) {
        pullUpList();
        ASSERT_EQ(sentPage(), std::to_string(page));
    }
    ASSERT_EQ(rows(), std::size_t(kTotal));
    // The screen's own records are compared one by one, because the table's visible cells cover
    // just a few rows. A page that was doubled, dropped or put in the wrong place shows up at its
    // first wrong index.
    for (int i = 0; i < kTotal; ++i)
        ASSERT_EQ(screen->records()[std::size_t(i)].JYLX, "电话咨询" + std::to_string(i)) << i;

    // Scrolled to the end, the last records show at the bottom, newest page last.
    swipeToEnd(table);
    const auto shown = visibleCellTexts(table);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "电话咨询" + std::to_string(kTotal - 1)), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "电话咨询0"), shown.end());
    const std::size_t asked = op.requestsFor("GetAccountRecord").size();
    pullUpList();
    EXPECT_EQ(lastToast(), "已加载到最后一条");
    EXPECT_EQ(op.requestsFor("GetAccountRecord").size(), asked);
}

TEST_F(TransactionRecordVCTest, AFailedPullUpAsksForTheSamePageAgain) {
    op.onSoap("GetAccountRecord", pages(45));
    open();
    // This takes the place of the paging handler for the same method, so page 1 succeeds and page
    // 2 fails. The page number may move on only once a page has arrived, otherwise records 20 to
    // 39 would be skipped.
    op.onSoap("GetAccountRecord", "", 500);
    pullUpList();
    EXPECT_EQ(sentPage(), "2");
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_EQ(rows(), 20u);
    op.onSoap("GetAccountRecord", pages(45));
    pullUpList();
    EXPECT_EQ(sentPage(), "2");
    EXPECT_EQ(rows(), 40u);
}

TEST_F(TransactionRecordVCTest, APullUpAfterAFirstPageThatNeverCameAsksForItAgain) {
    op.onSoap("GetAccountRecord", "", 500);
    open();
    EXPECT_EQ(lastToast(), "网络不给力哦");
    // Failing again, the pull-up tells the failure, never that the account holds nothing.
    pullUpList();
    // One request came from opening and one from the pull-up, both for page 1.
    EXPECT_EQ(op.requestsFor("GetAccountRecord").size(), 2u);
    EXPECT_EQ(sentPage(), "1");
    EXPECT_EQ(lastToast(), "网络不给力哦");
    op.onSoap("GetAccountRecord", pages(45));
    pullUpList();
    EXPECT_EQ(sentPage(), "1");
    EXPECT_EQ(rows(), 20u);
    pullUpList();
    EXPECT_EQ(sentPage(), "2");
    EXPECT_EQ(rows(), 40u);
}

TEST_F(TransactionRecordVCTest, AnEmptyAccountSaysSoAndAPullUpToo) {
    op.onSoap("GetAccountRecord", soapReply("GetAccountRecord", statusBlock(0, "成功") +
                                                                    "<RecordCount>0</RecordCount><Records/>"));
    open();
    EXPECT_EQ(lastToast(), "暂无交易记录");
    EXPECT_EQ(rows(), 0u);
    // The opening toast and the one for the pull-up differ by a single character, so the number of
    // toasts is compared as well as the last text.
    const std::size_t toasts = pf::Toast::shownToasts().size();
    pullUp(*screen->tableView());
    settle();
    // Nothing more to load, and the account has no records at all.
    EXPECT_EQ(op.requestsFor("GetAccountRecord").size(), 1u);
    EXPECT_EQ(pf::Toast::shownToasts().size(), toasts + 1);
    EXPECT_EQ(lastToast(), "无交易记录");
    shoot("TransactionRecordVC-empty-pull-up");
}

TEST_F(TransactionRecordVCTest, OneRecordIsOneRowWithItsKindTimeAndAmount) {
    op.onSoap("GetAccountRecord",
              soapReply("GetAccountRecord", statusBlock(0, "成功") + "<RecordCount>1</RecordCount><Records>" +
                                                recordXml(0, "10.80", "5") + "</Records>"));
    open();
    ASSERT_EQ(rows(), 1u);
    auto cell = screen->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0));
    ASSERT_NE(cell, nullptr);
    // The amount shown is JYJE plus ZSJE, 10.80 + 5 = 15.80, and the blank in front belongs to the
    // text.
    EXPECT_EQ(textsIn(*cell), (std::vector<std::string>{"电话咨询0", "交易成功", "2016-05-01 10:00:00", " 15.80 衡豆"}));
    pullUpList();
    EXPECT_EQ(lastToast(), "已加载到最后一条");
}

TEST_F(TransactionRecordVCTest, AmountsAddTheGiftAsDecimals) {
    // Text that is empty or no number counts as zero, so "abc" with "1.005" gives 1.005, shown as
    // 1.01. A binary double holds 1.005 slightly too low and would print 1.00, which is why the
    // sum has to be decimal. -0.001 rounds to 0.00 and must lose its minus sign.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"10.80", "5", " 15.80 衡豆"}, {"-30", "0", " -30.00 衡豆"}, {"-30.00", "", " -30.00 衡豆"},
        {"0", "5", " 5.00 衡豆"},       {"0.1", "0.2", " 0.30 衡豆"},   {"abc", "1.005", " 1.01 衡豆"},
        {"-0.001", "0", " 0.00 衡豆"},
    };
    for (const auto& [amount, gift, shown] : cases)
        EXPECT_EQ(TransactionRecordCell::amountText(amount, gift), shown) << amount << " + " << gift;
}

TEST_F(TransactionRecordVCTest, AListThatDidNotComeIsSaidAndTheRowsShownStay) {
    // The text in what names the failing case in the trace, and status is the HTTP status the body
    // is sent with.
    struct Case {
        const char* what;
        std::string body;
        int status;
        std::string toast;
    };
    const auto reply = [](const std::string& inner) { return soapReply("GetAccountRecord", inner); };
    const std::string some = "<Records>" + recordXml(0) + "</Records>";
    // A reply with a readable, non-zero ReturnSuccess shows the server's own message. The others,
    // which cannot be read as a full answer, show the network message. A count of 45 with no
    // records is such a failure, while a count of 0 with status 0 is the empty account tested
    // above. With HTTP 500 even a well-formed body does not count.
    const std::vector<Case> cases = {
        {"refused", reply(statusBlock(1, "查询失败") + "<RecordCount>45</RecordCount>"), 200, "查询失败"},
        {"sign-in lost", reply(statusBlock(-1, "登录已失效") + "<RecordCount>0</RecordCount>"), 200, "登录已失效"},
        {"no status", reply("<RecordCount>0</RecordCount><Records/>"), 200, "网络不给力哦"},
        {"ReturnSuccess not a number",
         reply("<Status><ReturnSuccess>ok</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><RecordCount>0</RecordCount>"),
         200, "网络不给力哦"},
        {"no count", reply(statusBlock(0, "成功") + some), 200, "网络不给力哦"},
        {"a count that is no number", reply(statusBlock(0, "成功") + "<RecordCount>许多</RecordCount>" + some), 200,
         "网络不给力哦"},
        {"a count without records", reply(statusBlock(0, "成功") + "<RecordCount>45</RecordCount><Records/>"), 200,
         "网络不给力哦"},
        {"an empty result", reply(""), 200, "网络不给力哦"},
        {"an empty body", "", 200, "网络不给力哦"},
        {"not XML", "<html>维护中", 200, "网络不给力哦"},
        {"a server fault", reply(statusBlock(0, "成功") + "<RecordCount>0</RecordCount>"), 500, "网络不给力哦"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first page does not come: no rows, and not "暂无交易记录".
        op.onSoap("GetAccountRecord", c.body, c.status);
        open();
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(rows(), 0u);

        // After a page came, a pull-down that brings nothing keeps it, and the next pull-up
        // asks for the page after it.
        op.onSoap("GetAccountRecord", pages(45));
        // No swipe to the top is needed here, as the list has no rows yet.
        screen->tableView()->dragBy(pf::Point{0, pf::RefreshHeader::kHeight * 2 + 20});
        settle();
        ASSERT_EQ(rows(), 20u);
        op.onSoap("GetAccountRecord", c.body, c.status);
        // Both halves expect the same toast, so the record of toasts is cleared to keep the first
        // one from satisfying the second check.
        pf::Toast::resetForTesting();
        swipeToTop(*screen->tableView());
        screen->tableView()->dragBy(pf::Point{0, pf::RefreshHeader::kHeight * 2 + 20});
        settle();
        EXPECT_EQ(sentPage(), "1");
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(rows(), 20u);
        op.onSoap("GetAccountRecord", pages(45));
        pullUpList();
        // The failed reload asked for page 1, but the list still holds page 1, so the next page is
        // 2. Had the failure reset the position, the pull-up would fetch page 1 a second time.
        EXPECT_EQ(sentPage(), "2");
        EXPECT_EQ(rows(), 40u);
    }
}

}  // namespace
