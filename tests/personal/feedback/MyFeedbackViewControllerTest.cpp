// The feedback conversation as a member uses it: the first page, earlier pages pulled in
// above, the tip page, sending, failures, the identifiers the requests carry, copying a
// text, and the keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "drivers/ScreenDriver.h"
#include "foundation/Configuration.h"
#include "personal/feedback/FeedBackCell.h"
#include "personal/feedback/MyFeedbackViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/RefreshHeader.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapFailures.h"

using namespace pf::test;

namespace {

// The element's text in a request's body.
std::string feedbackField(const RecordedRequest& r, const std::string& element) {
    // Gives the raw text between the tags, with escapes left as sent. For
    // "<PageIndex>2</PageIndex>" the element has 9 characters, so from is 0 + 9 + 2 = 11 and the
    // result is "2".
    const std::string body = r.bodyText();
    const auto open = body.find("<" + element + ">");
    // The marker keeps a missing element apart from an empty one, which gives "".
    if (open == std::string::npos) return "<absent>";
    const auto from = open + element.size() + 2;
    return body.substr(from, body.find("</" + element + ">", from) - from);
}

// Feedback n: "反馈n", answered as "回复n" unless n is a multiple of 3 (no reply element
// at all) or 4 (an empty reply).
std::string feedbackRecordXml(int n) {
    const std::string number = std::to_string(n);
    std::string reply;
    // The multiple of 3 is tested first, so 12, a multiple of both, gets no reply element at all;
    // 4 and 8 get the empty one.
    if (n % 3 != 0) reply = n % 4 == 0 ? "<HFNR></HFNR>" : "<HFNR>回复" + number + "</HFNR><HFR>客服小悠</HFR>";
    // 1 + n % 9 stays within 1 to 9, so the day is one digit after the "0". The dates do not rise
    // with n: 8 falls on the 9th and 9 on the 1st, so a list sorted by date would not match the
    // expected order.
    return "<XT_WTFK><FKBH>" + number + "</FKBH><FKNR>反馈" + number + "</FKNR><FKSJ>2016-05-0" +
           std::to_string(1 + n % 9) + " 10:00:00</FKSJ>" + reply + "</XT_WTFK>";
}

// Both ends are included. With from greater than to, as in (1, 0), the reply is a success with an
// empty List, which the tests keep apart from a reply without any List.
std::string feedbackPage(int from, int to) {
    std::string records;
    for (int n = from; n <= to; ++n) records += feedbackRecordXml(n);
    return soapReply("GetUserfeedback", statusBlock(0, "成功") + "<List>" + records + "</List>");
}

// Each test sets the stub's replies first and only then opens the screen, because opening already
// asks for page 1. Replies can be exchanged later, between two pulls or sends.
class MyFeedbackViewControllerTest : public ScreenTest {
protected:
    // Pages by number: {first, last} record numbers; a missing page is a server fault.
    void answerPages(std::map<int, std::pair<int, int>> pages) {
        // The map is captured by value because the handler is called long after answerPages has
        // returned. A request without a PageIndex makes std::stoi throw on "<absent>", so such a
        // request cannot pass unnoticed.
        op.onSoap("GetUserfeedback", [pages](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            auto found = pages.find(std::stoi(feedbackField(r, "PageIndex")));
            if (found == pages.end()) return std::nullopt;
            return OperatorStub::Reply{feedbackPage(found->second.first, found->second.second)};
        });
    }
    // The screen is laid over a plain one so that goBack has somewhere to return to. By the time
    // this returns, the first page has been asked for and its reply or failure handled.
    std::shared_ptr<MyFeedbackViewController> open() {
        auto screen = std::make_shared<MyFeedbackViewController>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        settle();
        return screen;
    }
    // Lets time pass and pending work run before the layout, so that frames and row heights read
    // afterwards belong to the rows that have arrived.
    void settle() {
        advance(2.5);
        drain();
        window().layoutIfNeeded();
    }
    void pullDown(MyFeedbackViewController& screen) {
        pf::TableView& table = *screen.tableView();
        // A filled list opens at its last row, so it has to be brought to its top before a further
        // drag can pull the refresh header.
        swipeToTop(table);
        dragScroll(table, {0, 90});
        drain();
        settle();
    }
    // The member's texts of the rows, top to bottom.
    static std::vector<std::string> rowTexts(const MyFeedbackViewController& screen) {
        // Reads the controller's records and not the cells, so rows scrolled out of view count
        // too. A record without FKNR shows up as an empty text and is not skipped.
        std::vector<std::string> texts;
        for (const auto& row : screen.allFeedbackArray()) texts.push_back(row.modelFeedback().FKNR.value_or(""));
        return texts;
    }
    // The counterpart of feedbackPage: the same inclusive range, as the texts the rows should
    // hold.
    static std::vector<std::string> numbered(int from, int to) {
        std::vector<std::string> texts;
        for (int n = from; n <= to; ++n) texts.push_back("反馈" + std::to_string(n));
        return texts;
    }
    // A request that gets no reply, one the server refuses with the message, one whose
    // verdict is of no known kind (its words never told), and a lost sign-in (the member is signed out as well).
    struct Failure {
        const char* what;
        // An empty optional from the handler stands for no reply at all; a Reply holds a body,
        // whatever its verdict.
        OperatorStub::Handler reply;
        std::string toast;
        // The default lets the cases that keep the member signed in leave it out; the lost sign-in
        // sets it.
        bool signsOut = false;
    };
    // Builds the same set of failures for either request: method names the reply's element, and
    // message is the refusal whose words the member should be told.
    static std::vector<Failure> failures(const std::string& method, const std::string& message) {
        const auto answering = [](const std::string& body) {
            // The body is copied into the handler, which is called after this function and its
            // local strings are gone.
            return [body](const RecordedRequest&) { return std::optional<OperatorStub::Reply>(OperatorStub::Reply{body}); };
        };
        const auto verdict = [&](const std::string& returnSuccess, const std::string& said) {
            // The verdict stands both beside the Status and inside it, with equal values, so the
            // two places cannot contradict each other.
            const std::string fields =
                "<ReturnSuccess>" + returnSuccess + "</ReturnSuccess><ReturnMsg>" + said + "</ReturnMsg>";
            return soapReply(method, fields + "<Status>" + fields + "</Status>");
        };
        // A reply that gives no ReturnSuccess (the message alone) says nothing was done.
        const std::string silent = soapReply(method, "<ReturnMsg>" + message + "</ReturnMsg>");
        // The server's own words are expected as the toast in two cases, the refusal and the lost
        // sign-in, both with the verdict -1. The others expect the page's own text, even where the
        // reply brings a message.
        return {{"no reply", [](const RecordedRequest&) { return std::optional<OperatorStub::Reply>(); }, "网络不给力哦"},
                {"no status", answering(silent), "网络不给力哦"},
                {"refused", answering(verdict("-1", message)), message},
                {"unjudged", answering(verdict("2", "")), "网络不给力哦"},
                // Words without a verdict are no refusal's: the page's own text is told.
                {"unjudged with words", answering(verdict("x", "稍后再试")), "网络不给力哦"},
                {"signed out", answering(verdict("-1", kSoapFailureSignInLost)), kSoapFailureSignInLost, true}};
    }
    // Signs the member in before a case, and tells whether the case left them signed in.
    static void signInForFailure() {
        // Called anew in each round of a loop, since the lost sign-in case leaves the member
        // signed out and stillSignedIn would then fail for a case run after it.
        signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}, {"SJHM", pf::Value("13800138000")}});
    }
    static bool stillSignedIn() { return pf::UserDefaults::standard().integerForKey("isload") == 1; }
    std::size_t pageRequests() const { return op.requestsFor("GetUserfeedback").size(); }
    bool tapSend() { return tapButton("提交"); }
    // The failures of a page request, and a reply whose status says success but that brings
    // no list at all: no page came, which is not an empty one.
    static std::vector<Failure> pageFailures() {
        std::vector<Failure> cases = failures("GetUserfeedback", "请求过于频繁");
        const std::string listless = soapReply("GetUserfeedback", statusBlock(0, "成功"));
        // This reply passes every check of the status, so it fails only if the page also insists
        // on the List being there.
        cases.push_back({"success without a list",
                         [listless](const RecordedRequest&) {
                             return std::optional<OperatorStub::Reply>(OperatorStub::Reply{listless});
                         },
                         "网络不给力哦"});
        return cases;
    }
};

TEST_F(MyFeedbackViewControllerTest, TheFirstPageFillsTheListInReplyOrderAndAShortOneHasNoMore) {
    // Three records are fewer than the page size of 10, which tells the screen that nothing
    // earlier exists. That is why the pull at the end brings a toast and no second request.
    answerPages({{1, {1, 3}}});
    auto screen = open();
    EXPECT_EQ(rowTexts(*screen), numbered(1, 3));
    EXPECT_EQ(navigationStackTitles(window()).back(), "用户反馈");
    EXPECT_EQ(op.sent("GetUserfeedback", "APKBH"), "YHNL");
    EXPECT_EQ(op.sent("GetUserfeedback", "PageIndex"), "1");
    EXPECT_EQ(op.sent("GetUserfeedback", "PageSize"), "10");
    EXPECT_EQ(op.sent("GetUserfeedback", "RecordCount"), "0");

    // Replies show in their bubble; an empty or missing one shows none.
    pf::TableView& table = *screen->tableView();
    // Row r holds record r + 1, so row 2 is record 3, a multiple of 3 and therefore without a
    // reply.
    const struct {
        int row;
        bool replied;
    } rows[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& r : rows) {
        auto cell = std::dynamic_pointer_cast<FeedBackCell>(table.cellForRowAtIndexPath(pf::IndexPath::forRow(r.row, 0)));
        // Stops the test here if the row has no cell of this type, as the next lines dereference
        // it.
        ASSERT_TRUE(cell) << r.row;
        EXPECT_EQ(cell->userTextLabel().text(), "反馈" + std::to_string(r.row + 1));
        EXPECT_EQ(!cell->sysTextLabel().isHidden(), r.replied) << r.row;
        EXPECT_EQ(!cell->sysBackImageView().isHidden(), r.replied) << r.row;
        EXPECT_EQ(!cell->sysImageView().isHidden(), r.replied) << r.row;
        // The height has to follow the reply as well: hiding the bubble alone would leave a gap in
        // a row of 149 points.
        EXPECT_EQ(table.rectForRowAtIndexPath(pf::IndexPath::forRow(r.row, 0)).height(), r.replied ? 149 : 77);
    }
    shoot("feedback-first-page");

    pullDown(*screen);
    EXPECT_EQ(lastToast(), "没有更多反馈建议");
    EXPECT_EQ(pageRequests(), 1u);
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
}

TEST_F(MyFeedbackViewControllerTest, ALongFeedbacksBubbleEndsCloseUnderItsText) {
    // 500 characters, the most a feedback holds, with and without a reply as long.
    std::string text;
    // The phrase has 10 characters, so 50 rounds make 500.
    for (int i = 0; i < 50; ++i) text += "意见建议反馈内容测试";
    op.onSoap("GetUserfeedback",
              soapReply("GetUserfeedback", statusBlock(0, "成功") + "<List><XT_WTFK><FKBH>1</FKBH><FKNR>" + text +
                                               "</FKNR><FKSJ>2016-05-01 10:00:00</FKSJ><HFNR>" + text +
                                               "</HFNR></XT_WTFK></List>"));
    auto screen = open();
    pf::TableView& table = *screen->tableView();
    auto cell = std::dynamic_pointer_cast<FeedBackCell>(table.cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    const auto bubbleAndText = [](pf::View& bubble, pf::Label& label) {
        // The text as the label draws it, within its own frame.
        const pf::Rect drawn = label.textRectForBounds(label.bounds());
        // The bubble's frame is in its superview's coordinates; the text must be brought into the
        // same ones before the two can be compared.
        const pf::Rect shown = label.convertRect_toView(drawn, bubble.superview());
        return std::pair{bubble.frame(), shown};
    };
    for (auto [bubble, label] : {std::pair<pf::View*, pf::Label*>{&cell->userBackImageView(), &cell->userTextLabel()},
                                 {&cell->sysBackImageView(), &cell->sysTextLabel()}}) {
        const auto [b, t] = bubbleAndText(*bubble, *label);
        // Guards the margins below: a text cut to a few lines could sit neatly in a small bubble
        // and still pass them.
        EXPECT_GT(t.height(), 500) << "a long text";
        // The bubble holds the text with a margin of 5 to 15 points above and below it.
        EXPECT_GE(b.maxY() - t.maxY(), 4) << "the text's last line inside its bubble";
        // The limits of 4 and 16 leave one point of slack on either side of the 5 to 15 wanted,
        // for rounding in the layout.
        EXPECT_LE(b.maxY() - t.maxY(), 16) << "the bubble's foot close under the text's last line";
        EXPECT_GE(t.y() - b.y(), 4);
        EXPECT_LE(t.y() - b.y(), 16);
    }
    shoot("MyFeedbackViewController-long-feedback");
}

TEST_F(MyFeedbackViewControllerTest, AFullPageLetsThePullPutTheEarlierPageAboveAsOneBlock) {
    // Page 1 holds the newer records and page 2 the older ones, each oldest first. Ten records
    // fill a page, so the pull may ask for another.
    answerPages({{1, {11, 20}}, {2, {1, 10}}});
    auto screen = open();
    const double rowsHeight = screen->tableView()->contentSize().height;
    EXPECT_GT(screen->tableView()->contentOffset().y, 0) << "the list shows its last row";
    // Without more rows than fit the view, an offset above 0 would say nothing about where the
    // list stands.
    EXPECT_GT(rowsHeight, screen->tableView()->bounds().height());

    pullDown(*screen);
    EXPECT_EQ(op.sent("GetUserfeedback", "PageIndex"), "2");
    // The earlier page goes above as it came, 1 to 10, followed by 11 to 20; inserting its records
    // one at a time at the top would turn them round.
    std::vector<std::string> expected = numbered(1, 10);
    for (const auto& text : numbered(11, 20)) expected.push_back(text);
    EXPECT_EQ(rowTexts(*screen), expected);
    EXPECT_EQ(screen->PageIndex(), 2);
    // The table's own count is checked beside the records, since the two could drift apart if the
    // table were not told of the new rows.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 20);
    EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());
    shoot("feedback-earlier-page");
}

TEST_F(MyFeedbackViewControllerTest, AThousandFeedbacksPullInPageByPageOldestOnTopInOrder) {
    // Page 1 is the newest ten; each later page the ten before it.
    constexpr int kPages = 100, kTotal = kPages * 10;
    std::map<int, std::pair<int, int>> pages;
    // With 1000 records, page 1 is 991 to 1000, page 2 is 981 to 990 and page 100 is 1 to 10.
    for (int p = 1; p <= kPages; ++p) pages[p] = {kTotal - 10 * p + 1, kTotal - 10 * (p - 1)};
    answerPages(pages);
    auto screen = open();
    for (int p = 2; p <= kPages; ++p) {
        pullDown(*screen);
        // The value read is that of the latest request. An assertion that ends the test saves the
        // remaining pulls once one page is wrong.
        ASSERT_EQ(op.sent("GetUserfeedback", "PageIndex"), std::to_string(p));
    }
    EXPECT_EQ(rowTexts(*screen), numbered(1, kTotal));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), kTotal);
    // The rows' heights follow their records: a reply makes a row of 149 points, none of 77.
    pf::TableView& table = *screen->tableView();
    // The rows at both ends cover each kind: records 1 and 2 are answered, 3 and 999 are multiples
    // of 3 without a reply element, and 1000 is a multiple of 4 with an empty reply.
    for (int row : {0, 1, 2, kTotal - 2, kTotal - 1}) {
        const int n = row + 1;
        const bool replied = n % 3 != 0 && n % 4 != 0;
        EXPECT_EQ(table.rectForRowAtIndexPath(pf::IndexPath::forRow(row, 0)).height(), replied ? 149 : 77) << row;
    }
}

TEST_F(MyFeedbackViewControllerTest, AFeedbackSentBeforeThePullLeavesNoRecordShownTwice) {
    // After the send the server's page 2 starts one record later: with 反馈11, shown already.
    answerPages({{1, {11, 20}}, {2, {2, 11}}});
    op.onSoap("CommitUserFeedback", soapReply("CommitUserFeedback", returnFields(0, "感谢您的反馈")));
    auto screen = open();
    ASSERT_TRUE(type(*screen->inputTextView(), "新的建议"));
    ASSERT_TRUE(tapSend());
    pullDown(*screen);
    // 反馈2 to 反馈20 are 19 rows, each once, and the sent text stays last as the newest, below the
    // page put in above.
    std::vector<std::string> expected = numbered(2, 20);
    expected.push_back("新的建议");
    EXPECT_EQ(rowTexts(*screen), expected);
    EXPECT_EQ(screen->PageIndex(), 2);
}

TEST_F(MyFeedbackViewControllerTest, AnEmptyOrFailedFurtherPageIsAskedForAgainByTheNextPull) {
    const struct {
        const char* what;
        std::function<std::optional<OperatorStub::Reply>()> page2;
        const char* toast;
    } cases[] = {
        {"empty", [] { return OperatorStub::Reply{feedbackPage(1, 0)}; }, "没有更多反馈建议"},
        {"failed", [] { return std::optional<OperatorStub::Reply>(); }, "网络不给力哦"},
        {"without its list",
         [] { return OperatorStub::Reply{soapReply("GetUserfeedback", statusBlock(0, "成功"))}; }, "网络不给力哦"},
        {"refused",
         [] { return OperatorStub::Reply{soapReply("GetUserfeedback", statusBlock(-1, "反馈服务维护中"))}; },
         "反馈服务维护中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int page2Asked = 0;
        // The handler refers to page2Asked and c of this round, so it must not be used beyond it;
        // the next round sets its own before opening a screen.
        op.onSoap("GetUserfeedback", [&](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            if (feedbackField(r, "PageIndex") == "1") return OperatorStub::Reply{feedbackPage(11, 20)};
            // The second ask for page 2 gets it.
            return ++page2Asked == 1 ? c.page2() : OperatorStub::Reply{feedbackPage(1, 10)};
        });
        auto screen = open();
        pullDown(*screen);
        EXPECT_EQ(lastToast(), c.toast);
        // The page number may advance only once the records are in. Had it moved to 2 here, the
        // next pull would ask for page 3 and records 1 to 10 would be lost to the member.
        EXPECT_EQ(screen->PageIndex(), 1);
        EXPECT_EQ(screen->allFeedbackArray().size(), 10u);
        EXPECT_FALSE(screen->tableView()->refreshHeader()->isRefreshing());

        // Even the empty page does not end the paging for good, unlike a short first page, after
        // which a pull sends nothing.
        pullDown(*screen);
        EXPECT_EQ(page2Asked, 2);
        EXPECT_EQ(op.sent("GetUserfeedback", "PageIndex"), "2");
        EXPECT_EQ(screen->PageIndex(), 2);
        EXPECT_EQ(rowTexts(*screen).front(), "反馈1");
        ASSERT_TRUE(goBack(window()));
    }
}

TEST_F(MyFeedbackViewControllerTest, AFailedFirstPageLeavesTheEmptyListAndThePullAsksForItAgain) {
    for (const auto& c : pageFailures()) {
        SCOPED_TRACE(c.what);
        signInForFailure();
        op.onSoap("GetUserfeedback", c.reply);
        auto screen = open();
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(stillSignedIn(), !c.signsOut);
        EXPECT_TRUE(screen->allFeedbackArray().empty());
        EXPECT_FALSE(screen->tableView()->isHidden());
        // The tip page belongs to a successful reply with no records; a failure must not be
        // presented as a member who has sent nothing yet.
        EXPECT_FALSE(screen->showInfBackView());

        answerPages({{1, {1, 4}}});
        pullDown(*screen);
        // The page asked for is still 1, as no page has been loaded; asking for 2 would skip the
        // newest records.
        EXPECT_EQ(op.sent("GetUserfeedback", "PageIndex"), "1");
        EXPECT_EQ(rowTexts(*screen), numbered(1, 4));
        // The member leaves by the back button.
        ASSERT_TRUE(goBack(window()));
        EXPECT_NE(nav->topViewController().get(), screen.get());
    }
}

TEST_F(MyFeedbackViewControllerTest, TheFirstSendFromTheTipPageShowsTheListWithTheNewRow) {
    // The range (1, 0) gives a success with an empty List, which is what brings up the tip page in
    // place of the list.
    answerPages({{1, {1, 0}}});
    op.onSoap("CommitUserFeedback", soapReply("CommitUserFeedback", returnFields(0, "感谢您的反馈")));
    auto screen = open();
    ASSERT_TRUE(screen->showInfBackView());
    EXPECT_TRUE(screen->tableView()->isHidden());
    EXPECT_NE(findByText(window(), "感谢您使用悠衡家园,\n我们每天都在为您的需求而优化.\n请尽量详细的描述您的意见和建议,\n"
        "也许您的反馈即将出现在下一版本的新功能中.\n如果您的建议被采纳将获得精美礼品!"), nullptr);
    // The group number is taken from the configuration, so the test holds when that number
    // changes.
    EXPECT_NE(findByText(window(), "悠衡家园官方交流群:" + Configuration::shared().string(ConfigKey::kQQGroupNumber)),
              nullptr);
    ASSERT_NE(button("立即加入"), nullptr);
    EXPECT_TRUE(screen->isPlaceholderShown());
    shoot("feedback-tip-page");

    // An empty text sends nothing and the editing goes on.
    ASSERT_TRUE(type(*screen->inputTextView(), ""));
    EXPECT_FALSE(screen->isPlaceholderShown());
    ASSERT_TRUE(tapSend());
    EXPECT_TRUE(screen->inputTextView()->isFirstResponder());
    EXPECT_TRUE(op.requestsFor("CommitUserFeedback").empty());
    // Without rows a touch beside the controls ends the editing.
    ASSERT_TRUE(tap(*screen->showInfBackView()));
    EXPECT_FALSE(screen->inputTextView()->isFirstResponder());
    EXPECT_TRUE(screen->isPlaceholderShown());

    // The three characters with a meaning in XML show whether the text is escaped on its way into
    // the request.
    const std::string text = "希望增加<血糖>&血压的趋势图";
    ASSERT_TRUE(type(*screen->inputTextView(), text));
    ASSERT_TRUE(tapSend());
    settle();
    // The request is read as sent: each character is escaped once. The row below must hold the
    // text as typed, so the escaped form may not leak into the list.
    EXPECT_EQ(op.sent("CommitUserFeedback", "FKNR"), "希望增加&lt;血糖&gt;&amp;血压的趋势图");
    // The element is spelled ApkBH here and APKBH in the page request, with the same value in
    // both.
    EXPECT_EQ(op.sent("CommitUserFeedback", "ApkBH"), "YHNL");
    EXPECT_FALSE(screen->showInfBackView());
    EXPECT_FALSE(screen->tableView()->isHidden());
    EXPECT_EQ(rowTexts(*screen), std::vector<std::string>{text});
    EXPECT_FALSE(screen->allFeedbackArray()[0].modelFeedback().hasReply());
    EXPECT_EQ(screen->inputTextView()->text(), "");
    EXPECT_FALSE(screen->inputTextView()->isFirstResponder());
    EXPECT_TRUE(screen->isPlaceholderShown());
    EXPECT_EQ(pageRequests(), 1u) << "the sent text is shown without asking again";
    shoot("feedback-sent");
}

TEST_F(MyFeedbackViewControllerTest, AFailedSendKeepsTheTextAndAddsNoRow) {
    answerPages({{1, {1, 2}}});
    // The page replies stay the same for all rounds; only the answer to the send changes.
    for (const auto& c : failures("CommitUserFeedback", "内容含有敏感词")) {
        SCOPED_TRACE(c.what);
        signInForFailure();
        op.onSoap("CommitUserFeedback", c.reply);
        auto screen = open();
        ASSERT_TRUE(type(*screen->inputTextView(), "报告打不开"));
        ASSERT_TRUE(tapSend());
        settle();
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(stillSignedIn(), !c.signsOut);
        // The text stays so that the member can send it again without retyping it, which is also
        // why the placeholder must remain hidden.
        EXPECT_EQ(screen->inputTextView()->text(), "报告打不开");
        EXPECT_EQ(screen->allFeedbackArray().size(), 2u);
        EXPECT_FALSE(screen->isPlaceholderShown());
        ASSERT_TRUE(goBack(window()));
    }
}

TEST_F(MyFeedbackViewControllerTest, AFeedbackStopsAtFiveHundredCharactersPastedOrTyped) {
    answerPages({{1, {1, 2}}});
    op.onSoap("CommitUserFeedback", soapReply("CommitUserFeedback", returnFields(0, "感谢您的反馈")));
    auto screen = open();
    std::string pasted, kept;
    for (int i = 0; i < 34000; ++i) pasted += "议";  // 102,000 bytes
    // The 500 characters kept take 1,500 bytes in UTF-8, so a limit counted in bytes would cut the
    // text to a third.
    for (int i = 0; i < 500; ++i) kept += "议";
    ASSERT_TRUE(paste(*screen->inputTextView(), pasted));
    // The paste has filled the field already; these characters must be dropped and must not push
    // out earlier ones.
    ASSERT_TRUE(type(*screen->inputTextView(), "再加一句"));
    EXPECT_EQ(screen->inputTextView()->text(), kept);
    ASSERT_TRUE(tapSend());
    settle();
    EXPECT_EQ(op.sent("CommitUserFeedback", "FKNR"), kept);
}

TEST_F(MyFeedbackViewControllerTest, RequestsCarryTheInstallationsIdentifierAndTheMemberNumberWhileSignedIn) {
    answerPages({{1, {1, 2}}});
    op.onSoap("CommitUserFeedback", soapReply("CommitUserFeedback", returnFields(0, "感谢您的反馈")));
    auto& defaults = pf::UserDefaults::standard();
    // Makes sure that no identifier is stored yet, as otherwise the one read below might not have
    // been made by this screen.
    ASSERT_FALSE(defaults.stringForKey(MyFeedbackViewController::kInstallationKey));

    // Signed out: no member number; the identifier made now is kept.
    auto screen = open();
    const std::string made = op.sent("GetUserfeedback", "KeyId");
    EXPECT_EQ(op.sent("GetUserfeedback", "HYBH"), "");
    // 36 is the length of a UUID written out: 32 digits and 4 hyphens.
    EXPECT_EQ(made.size(), 36u) << made;
    EXPECT_EQ(defaults.stringForKey(MyFeedbackViewController::kInstallationKey), made);
    ASSERT_TRUE(type(*screen->inputTextView(), "好用"));
    ASSERT_TRUE(tapSend());
    EXPECT_EQ(op.sent("CommitUserFeedback", "KeyId"), made);
    ASSERT_TRUE(goBack(window()));

    // Signed in: the member number on both, the list still keyed by the installation.
    pf::Dict account;
    account.set("HYBH", pf::Value("HY20160001"));
    account.set("XM", pf::Value("张伟"));
    signInAs(account);
    screen = open();
    EXPECT_EQ(op.sent("GetUserfeedback", "HYBH"), "HY20160001");
    EXPECT_EQ(op.sent("GetUserfeedback", "KeyId"), made);
    ASSERT_TRUE(type(*screen->inputTextView(), "好用"));
    ASSERT_TRUE(tapSend());
    // Signed in, the two requests differ: the send carries the member number as KeyId, while the
    // page request keeps the installation's identifier and names the member in HYBH.
    EXPECT_EQ(op.sent("CommitUserFeedback", "KeyId"), "HY20160001");

    // A stored record with a null marker for its number counts as none.
    account.set("HYBH", pf::Value("(null)"));
    signInAs(account);
    ASSERT_TRUE(goBack(window()));
    // The screen itself is not needed, only the request that opening it sends.
    open();
    EXPECT_EQ(op.sent("GetUserfeedback", "HYBH"), "");
}

TEST_F(MyFeedbackViewControllerTest, ALongPressOnABubbleTextCopiesTheWholeText) {
    const std::string longReply =
        "您好，报告一般在体检后3至7个工作日生成，请确认手机号码与体检时登记的一致；仍查不到时可拨打客服电话，我们会尽快为您处理。";
    op.onSoap("GetUserfeedback",
              soapReply("GetUserfeedback", statusBlock(0, "成功") + "<List><XT_WTFK><FKNR>查不到报告</FKNR><HFNR>" +
                                               longReply + "</HFNR></XT_WTFK></List>"));
    auto screen = open();
    auto cell = std::dynamic_pointer_cast<FeedBackCell>(
        screen->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);

    // Presses of 0.3 and 0.6 seconds lie on either side of the time a long press needs.
    ASSERT_TRUE(longPress(cell->sysTextLabel(), 0.3));
    EXPECT_FALSE(pf::MenuController::shared().isMenuVisible()) << "too short a press";

    ASSERT_TRUE(longPress(cell->sysTextLabel(), 0.6));
    ASSERT_TRUE(pf::MenuController::shared().isMenuVisible());
    shoot("feedback-copy-menu");
    ASSERT_TRUE(tapMenuItem("复制"));
    EXPECT_EQ(pf::Pasteboard::general().string(), longReply);

    // The member's own text replaces the reply on the pasteboard, which shows that the menu copies
    // the label pressed and not a fixed one of the two.
    ASSERT_TRUE(longPress(cell->userTextLabel(), 0.7));
    ASSERT_TRUE(tapMenuItem("复制"));
    EXPECT_EQ(pf::Pasteboard::general().string(), "查不到报告");
}

TEST_F(MyFeedbackViewControllerTest, TheInputBarRidesOnTheKeyboardAndThePlaceholderComesBackWhenEmpty) {
    answerPages({{1, {1, 5}}});
    auto screen = open();
    // The bar's foot is its centre plus half its height, in the window's coordinates, so it can be
    // compared with the window's height directly.
    const double barBottom = centreOf(*screen->inputBar()).y + MyFeedbackViewController::kInputBarHeight / 2;
    EXPECT_DOUBLE_EQ(barBottom, window().bounds().height());
    ASSERT_TRUE(type(*screen->inputTextView(), "字"));
    settle();
    EXPECT_FALSE(screen->isPlaceholderShown());
    const double raised = centreOf(*screen->inputBar()).y + MyFeedbackViewController::kInputBarHeight / 2;
    // The foot has to rise by exactly the keyboard's height: less would cover the bar, more would
    // leave a gap.
    EXPECT_DOUBLE_EQ(raised, window().bounds().height() - pf::Application::kKeyboardHeight);
    shoot("feedback-typing");

    // Emptied and a row tapped: editing ends, the placeholder is back, the bar goes down.
    pf::driver::deleteBackward(*screen->inputTextView(), 0, true);
    // Row 4 is the last of the five records. With rows on show the touch lands on the list, so
    // selecting a row has to end the editing as a touch on the tip page does.
    ASSERT_TRUE(pf::driver::selectRow(*screen->tableView(), pf::IndexPath::forRow(4, 0)));
    settle();
    EXPECT_FALSE(screen->inputTextView()->isFirstResponder());
    EXPECT_TRUE(screen->isPlaceholderShown());
    EXPECT_DOUBLE_EQ(centreOf(*screen->inputBar()).y + MyFeedbackViewController::kInputBarHeight / 2,
                     window().bounds().height());
}

}  // namespace
