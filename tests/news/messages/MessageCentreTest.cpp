// The message-centre lists as a member reads them: the two kinds, paging, the empty and
// failed replies, the read colours and what a tap opens (with the read mark of a report).
#include "news/messages/MessgeCoverpageViewController.h"

#include <mutex>
#include <set>

#include "doors/NewsDoors.h"
#include "news/messages/MessageDetailTableViewCell.h"
#include "news/messages/TitleeViewController.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/RefreshComponent.h"
#include "platform/ui/components/Toast.h"
#include "screens/HelpWebViewController.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// The title and time of a row share these shades, which is how the tests tell a read message from
// an unread one.
const pf::Color kRead = pf::Color::rgb(179, 179, 179);
const pf::Color kUnread = pf::Color::rgb(101, 101, 101);

// The read flag is passed as a raw value because the server's form of it varies: tests send the
// numbers 0 and 1, the text "2", or null for tips that carry no flag.
pf::Value message(int n, const std::string& type, const std::string& url, const pf::Value& readed) {
    return pf::Value(pf::Dict{{"n_title", pf::Value("消息" + std::to_string(n))},
                              {"n_content", pf::Value("内容" + std::to_string(n))},
                              {"time", pf::Value("2016-05-03 08:30")},
                              {"n_extras_YS", pf::Value(type)},
                              {"n_extras_WZ", pf::Value(url)},
                              {"readed", readed}});
}

}  // namespace

// A test first sets the replies with servePages or op.onJson, then calls open, then waits with
// settled before it looks at rows or toasts. The helpers that read or tap rows work on the list
// opened last, so none of them may run before open.
class MessageCentreTest : public ScreenTest {
protected:
    // The base set-up has to come first. The member number 900 is what the requests are later
    // checked for.
    void SetUp() override {
        ScreenTest::SetUp();
        signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
    }

    // Pages of `total` messages, `perPage` a page, the list named by its endpoint; the pages
    // in `failing` answer a server fault. Page numbers beyond the last answer an empty list.
    void servePages(const std::string& endpoint, const char* totalKey, int total, int perPage,
                    std::function<pf::Value(int)> make) {
        // The handler takes its arguments by copy and shares ownership of the failing pages, so it
        // does not depend on the fixture's own members. A later call for the same endpoint puts a
        // new handler in place.
        op.onJson(endpoint, [=, served = served_](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            const int page = std::stoi(r.queryItem("PageIndex").value_or("0"));
            {
                std::lock_guard lock(served->mutex);
                // No reply stands for the server fault, and the lock is released before the page
                // is built.
                if (served->failing.count(page)) return std::nullopt;
            }
            pf::Array list;
            // With 25 messages at ten a page, page 3 runs from 21 to min(25, 30) and holds five;
            // page 4 would start at 31 and stays empty.
            for (int n = (page - 1) * perPage + 1; n <= std::min(total, page * perPage); ++n) list.push_back(make(n));
            // The total goes out with each page, under the key that the kind of list reads:
            // TotalRecord for reports, Recordcount for tips.
            return OperatorStub::Reply{
                pf::Json::write(pf::Value(pf::Dict{{"List", pf::Value(list)}, {totalKey, pf::Value(total)}}))};
        });
    }
    // Replaces the whole set, so an empty one clears the faults. Handlers already installed see
    // the change, because they share the same Served.
    void setFailing(std::set<int> pages) {
        std::lock_guard lock(served_->mutex);
        served_->failing = std::move(pages);
    }

    std::shared_ptr<MessgeCoverpageViewController> open(const std::string& kind) {
        list = std::make_shared<MessgeCoverpageViewController>();
        // The kind has to be set before the list is shown, since showing it sends the request for
        // page 1 and the kind chooses the endpoint.
        list->setMessgaeType(kind);
        showOver(std::make_shared<pf::ViewController>(), list);
        drain();
        return list;
    }
    // Drains the main loop again and again until no progress view shows and the footer has stopped
    // refreshing. A table that has no progress view counts as done. Callers assert the result, so
    // a load that never ends fails at the wait and not at a later check.
    bool settled() {
        return waitFor([&] {
            drain();
            const auto hud = pf::driver::hudState(*list->tableView());
            return (!hud || !hud->showing) && !list->tableView()->refreshFooter()->isRefreshing();
        });
    }
    std::size_t rows() { return static_cast<std::size_t>(list->tableView()->numberOfRowsInSection(0)); }
    // Meant for a row that has a cell at the moment; a far row must be swiped into sight first.
    // The cast to a reference throws if the cell is of another class.
    MessageDetailTableViewCell& row(int n) {
        auto cell = list->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(n, 0));
        return dynamic_cast<MessageDetailTableViewCell&>(*cell);
    }
    // Returns void because ASSERT_TRUE needs it. A failure ends this helper only, not the test
    // that called it.
    void tapRow(int n) {
        ASSERT_TRUE(pf::driver::selectRow(*list->tableView(), pf::IndexPath::forRow(n, 0)));
        drain();
    }
    // Lists the pages in the order they were asked for since the test began, repeats included, so
    // a retry shows up as the same number twice. A request without a page number appears as "?"
    // and cannot pass for a real page.
    std::vector<std::string> pagesAsked(const std::string& endpoint) {
        std::vector<std::string> out;
        for (const auto& r : op.requestsFor(endpoint)) out.push_back(r.queryItem("PageIndex").value_or("?"));
        return out;
    }

    std::shared_ptr<MessgeCoverpageViewController> list;

private:
    // Held apart from the fixture so that handlers and setFailing can share it; the mutex guards
    // the set, as a request may be answered on another thread than the test's.
    struct Served {
        std::mutex mutex;
        std::set<int> failing;
    };
    std::shared_ptr<Served> served_ = std::make_shared<Served>();
};

// Only the first kind selects the report list. The empty kind and an unknown one fall back to the
// tips, which send the member number as UserID instead of u.HYBH.
TEST_F(MessageCentreTest, TheKindChoosesTitleEndpointAndMemberKey) {
    const struct {
        const char* kind;
        const char* title;
        const char* endpoint;
        const char* memberKey;
    } cases[] = {
        {"体检报告", "系统消息", "MobilePush/List", "u.HYBH"},
        {"通知", "健康贴士", "apiGene/History/HistoryList", "UserID"},
        {"", "健康贴士", "apiGene/History/HistoryList", "UserID"},
        {"其它", "健康贴士", "apiGene/History/HistoryList", "UserID"},
    };
    servePages("MobilePush/List", "TotalRecord", 3, 10, [](int n) { return message(n, "Report", "", pf::Value(0)); });
    servePages("apiGene/History/HistoryList", "Recordcount", 3, 10,
               [](int n) { return message(n, "TZ", "", pf::Value()); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Requests pile up over the cases, and three of them use the tips endpoint: the last case
        // starts from two requests and must end at three. Comparing with the count before shows
        // that each opening asks exactly once.
        const std::size_t before = op.requestsFor(c.endpoint).size();
        open(c.kind);
        ASSERT_TRUE(settled());
        EXPECT_EQ(list->titleLbl()->text(), c.title);
        EXPECT_EQ(rows(), 3u);
        ASSERT_EQ(op.requestsFor(c.endpoint).size(), before + 1);
        const RecordedRequest r = op.requestsFor(c.endpoint).back();
        EXPECT_EQ(r.queryItem(c.memberKey), std::optional<std::string>("900"));
        EXPECT_EQ(r.queryItem("PageIndex"), std::optional<std::string>("1"));
        EXPECT_TRUE(r.queryItem("u.EncryptPwd").has_value());
        EXPECT_TRUE(r.queryItem("u.GUID").has_value());
        EXPECT_FALSE(r.queryItem("PageSize").has_value()) << "the server decides the page size";
    }
}

TEST_F(MessageCentreTest, PagesOnUntilAllAreShownAndAsksAgainForAFailedPage) {
    servePages("MobilePush/List", "TotalRecord", 25, 10, [](int n) { return message(n, "Report", "", pf::Value(1)); });
    // Page 1 loads, then page 2 fails on the first pull-up. The failure must not move the page
    // number on, or the messages 11 to 20 would be skipped.
    setFailing({2});
    open("体检报告");
    ASSERT_TRUE(settled());
    EXPECT_EQ(rows(), 10u);
    pf::driver::pullUp(*list->tableView());
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(rows(), 10u) << "the messages shown stay";
    setFailing({});
    // The first pull-up asks for page 2 again and brings the rows to 20; the second brings the
    // last five from page 3.
    for (std::size_t shown : {20u, 25u}) {
        pf::driver::pullUp(*list->tableView());
        ASSERT_TRUE(settled());
        EXPECT_EQ(rows(), shown);
    }
    EXPECT_EQ(pagesAsked("MobilePush/List"), (std::vector<std::string>{"1", "2", "2", "3"}));
    // All 25 are shown by now, so this pull-up is answered with a toast alone and the number of
    // requests stays at four.
    pf::driver::pullUp(*list->tableView());
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastToast(), "已经是全部数据了");
    EXPECT_EQ(op.requestsFor("MobilePush/List").size(), 4u);
    // Rows count from 0 and messages from 1, so row 24 shows message 25.
    EXPECT_EQ(row(24).titleLabel()->text(), "消息25");
    EXPECT_EQ(row(24).infoLabel()->text(), "内容25");
    EXPECT_EQ(row(24).timeLabel()->text(), "2016-05-03 08:30");
}

// Three replies without messages are tried on the second page: no list, an empty object and an
// empty list. None of them may count as a page that was read.
TEST_F(MessageCentreTest, AReplyWithoutMessagesChangesNoCountAndItsPageIsAskedAgain) {
    for (const char* reply : {R"({"TotalRecord":0})", R"({})", R"({"List":[],"TotalRecord":0})"}) {
        SCOPED_TRACE(reply);
        servePages("MobilePush/List", "TotalRecord", 25, 10, [](int n) { return message(n, "Report", "", pf::Value(1)); });
        open("体检报告");
        ASSERT_TRUE(settled());
        ASSERT_EQ(rows(), 10u);
        // Takes the place of the paged handler after page 1 is in, so only the next pull-up meets
        // it.
        op.onJson("MobilePush/List", reply);
        pf::driver::pullUp(*list->tableView());
        ASSERT_TRUE(settled());
        EXPECT_EQ(lastToast(), "没有历史消息");
        EXPECT_EQ(rows(), 10u);
        // The total must stay at 25 although two of the replies say 0; with a total of 0 the ten
        // rows would look complete and the next pull-up would have nothing to ask for.
        EXPECT_EQ(list->recordCount(), 25);
        servePages("MobilePush/List", "TotalRecord", 25, 10, [](int n) { return message(n, "Report", "", pf::Value(1)); });
        pf::driver::pullUp(*list->tableView());
        ASSERT_TRUE(settled());
        EXPECT_EQ(rows(), 20u);
        // Only the last request is compared, because those of the earlier rounds are still in the
        // record.
        EXPECT_EQ(pagesAsked("MobilePush/List").back(), "2");
    }
}

TEST_F(MessageCentreTest, AThousandMessagesPageInWholeInTheServersOrder) {
    constexpr int kTotal = 1005, kPerPage = 10;
    servePages("MobilePush/List", "TotalRecord", kTotal, kPerPage,
               [](int n) { return message(n, "Report", "", pf::Value(n % 2)); });
    open("体检报告");
    ASSERT_TRUE(settled());
    // The bound rounds up: (1005 + 9) / 10 gives 101 pages, the last with five messages. Checking
    // the page number in each round stops the test at the first page skipped or asked twice.
    for (int page = 2; page <= (kTotal + kPerPage - 1) / kPerPage; ++page) {
        pf::driver::pullUp(*list->tableView());
        ASSERT_TRUE(settled());
        ASSERT_EQ(pagesAsked("MobilePush/List").back(), std::to_string(page));
    }
    ASSERT_EQ(rows(), std::size_t(kTotal));
    // Order is checked on the data, since the table has cells only for rows near the visible part.
    for (int i = 0; i < kTotal; ++i)
        ASSERT_EQ(list->dataSource()[std::size_t(i)].otitlestr, "消息" + std::to_string(i + 1)) << i;
    // The last rows show at the bottom in order, read and unread as their messages say.
    ASSERT_TRUE(swipeRowIntoSight(*list->tableView(), pf::IndexPath::forRow(kTotal - 1, 0)));
    // The flag is n % 2, so row 1004 with message 1005 is read and row 1003 with message 1004 is
    // unread.
    for (int n : {kTotal - 1, kTotal - 2}) {
        EXPECT_EQ(row(n).titleLabel()->text(), "消息" + std::to_string(n + 1));
        EXPECT_TRUE(colorsNear(row(n).titleLabel()->textColor(), (n + 1) % 2 ? kRead : kUnread)) << n;
    }
    pf::driver::pullUp(*list->tableView());
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastToast(), "已经是全部数据了");
}

TEST_F(MessageCentreTest, AnEmptyReportListSaysSoWhileTheTipsStayQuiet) {
    // The two kinds differ only for an empty list: reports say there is no history, tips say
    // nothing. A reply that lacks the list altogether brings the toast for both.
    const struct {
        const char* kind;
        const char* endpoint;
        const char* reply;
        const char* toast;
    } cases[] = {
        {"体检报告", "MobilePush/List", R"({"List":[],"TotalRecord":0})", "没有历史消息"},
        {"体检报告", "MobilePush/List", R"({"TotalRecord":0})", "没有历史消息"},
        {"通知", "apiGene/History/HistoryList", R"({"List":[],"Recordcount":0})", ""},
        {"通知", "apiGene/History/HistoryList", R"({"Recordcount":0})", "没有历史消息"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + c.reply);
        // Without the reset, the toast of the case before would still be found, and the tips case
        // that expects none would fail.
        pf::Toast::resetForTesting();
        op.onJson(c.endpoint, c.reply);
        open(c.kind);
        ASSERT_TRUE(settled());
        EXPECT_EQ(rows(), 0u);
        EXPECT_EQ(lastToast(), c.toast);
    }
}

TEST_F(MessageCentreTest, ARefusalOrAListThatDoesNotReadIsToldAsAFailureNeverAsNoMessages) {
    // A refusal shows the server's own ReturnMsg if it has one and the network text otherwise. A
    // list that is text, or holds numbers instead of messages, is treated as a failed load. The
    // replies carry both total keys where a total is given, so one table serves both kinds.
    const struct {
        const char* reply;
        const char* toast;
    } replies[] = {
        {R"({"success":false,"ReturnSuccess":1,"ReturnMsg":"系统维护中","List":[]})", "系统维护中"},
        {R"({"success":false,"ReturnSuccess":1,"List":[],"TotalRecord":0,"Recordcount":0})", "网络不给力"},
        {R"({"List":"没有","TotalRecord":0,"Recordcount":0})", "网络不给力"},
        {R"({"List":[1,2],"TotalRecord":2,"Recordcount":2})", "网络不给力"},
    };
    for (const char* kind : {"体检报告", "通知"}) {
        const char* endpoint = std::string(kind) == "通知" ? "apiGene/History/HistoryList" : "MobilePush/List";
        for (const auto& c : replies) {
            SCOPED_TRACE(std::string(kind) + c.reply);
            // Several cases in a row expect the same text, so a toast left over from the last one
            // would hide a case that showed nothing.
            pf::Toast::resetForTesting();
            op.onJson(endpoint, c.reply);
            open(kind);
            ASSERT_TRUE(settled());
            EXPECT_EQ(rows(), 0u);
            EXPECT_EQ(lastToast(), c.toast);
        }
    }
}

TEST_F(MessageCentreTest, AReportMessageTurnsReadOnlyWhenTheServerTookTheMark) {
    const std::string mark = server.url("push/read"), page5 = server.url("page/5");
    // An empty object without an error counts as the mark being taken.
    op.onJson("push/read", "{}");
    // One message for each path of a tap: an unread report, a read one, one with a flag that is
    // neither 0 nor 1, one whose mark address is on another host, and one of another type with a
    // page to open.
    servePages("MobilePush/List", "TotalRecord", 5, 10, [mark, page5](int n) {
        switch (n) {
        case 1: return message(n, "Report", mark, pf::Value(0));
        case 2: return message(n, "Report", mark, pf::Value(1));
        case 3: return message(n, "Report", mark, pf::Value("2"));
        case 4: return message(n, "Report", "http://tracker.example.net/read", pf::Value(0));
        default: return message(n, "TZ", page5, pf::Value(0));
        }
    });
    open("体检报告");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(colorsNear(row(1).titleLabel()->textColor(), kRead));
    EXPECT_TRUE(colorsNear(row(2).titleLabel()->textColor(), kUnread)) << "only a flag of exactly 1 reads as read";

    // The count of marks is a running total. Row 0 sends the only one and turns read. Row 1 is
    // read already and sends none. Row 2 looks unread but its flag "2" sends no mark, and row 3
    // adds none on this server either, so both keep the unread shade.
    const struct {
        int row;
        std::size_t marksAfter;
        pf::Color shade;
    } taps[] = {{0, 1, kRead}, {1, 1, kRead}, {2, 1, kUnread}, {3, 1, kUnread}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.row);
        // Cleared before each tap, so that the "1" found afterwards was written by this tap and
        // not by an earlier one.
        pf::UserDefaults::standard().removeObjectForKey("YHNL_UserName_AddReport");
        tapRow(t.row);
        EXPECT_EQ(op.requestsFor("push/read").size(), t.marksAfter);
        EXPECT_EQ(pf::UserDefaults::standard().stringForKey("YHNL_UserName_AddReport"), std::optional<std::string>("1"));
        EXPECT_EQ(door_fakes::screenName(pf::driver::visibleController(window())), "archive_doors::openReportSearchByName");
        ASSERT_TRUE(goBack(window()));
        drain();
        EXPECT_TRUE(colorsNear(row(t.row).titleLabel()->textColor(), t.shade));
        EXPECT_TRUE(colorsNear(row(t.row).timeLabel()->textColor(), t.shade));
    }
    // The mark goes out with the member's own parameters added to the address the message gave.
    const RecordedRequest sent = op.requestsFor("push/read").front();
    EXPECT_EQ(sent.queryItem("u.HYBH"), std::optional<std::string>("900"));
    EXPECT_TRUE(sent.queryItem("u.EncryptPwd").has_value());

    // Another type of the report list opens its page and stays unread.
    tapRow(4);
    EXPECT_EQ(navigationStackClassNames(window()).back(), "TitleeViewController");
    auto* page = dynamic_cast<TitleeViewController*>(pf::driver::visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->URL(), server.url("page/5"));
    // The reply held the number 0; the item keeps the flag as text.
    EXPECT_EQ(list->dataSource()[4].oisread, std::optional<std::string>("0"));
}

TEST_F(MessageCentreTest, ARefusedReadMarkLeavesTheMessageUnread) {
    // This answer does arrive but holds an error, which must count the same as a mark not taken.
    // The report search opens all the same, so the tap itself is not held up by the refusal.
    op.onJson("push/refused", R"({"error":"x"})");
    const std::string refused = server.url("push/refused");
    servePages("MobilePush/List", "TotalRecord", 1, 10,
               [refused](int n) { return message(n, "Report", refused, pf::Value(0)); });
    open("体检报告");
    ASSERT_TRUE(settled());
    tapRow(0);
    EXPECT_EQ(door_fakes::screenName(pf::driver::visibleController(window())), "archive_doors::openReportSearchByName");
    EXPECT_EQ(op.requestsFor("push/refused").size(), 1u);
    // Checked on the item itself, because the row takes its shade from this flag.
    EXPECT_EQ(list->dataSource()[0].oisread, std::optional<std::string>("0"));
}

TEST_F(MessageCentreTest, ATappedTipReadsAsReadAndOpensItsTitledPage) {
    // The flag is null here, as tips come without one, and a null flag shows as unread.
    servePages("apiGene/History/HistoryList", "Recordcount", 2, 10,
               [](int n) { return message(n, "TZ", "http://tips.example.net/" + std::to_string(n), pf::Value()); });
    open("通知");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(colorsNear(row(1).titleLabel()->textColor(), kUnread));
    tapRow(1);
    auto* page = dynamic_cast<HelpWebViewController*>(pf::driver::visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->myTitle(), "消息2");
    EXPECT_EQ(page->urlStr(), "http://tips.example.net/2");
    ASSERT_TRUE(goBack(window()));
    drain();
    // Unlike a report, a tip turns read without waiting for a server to accept a mark. Row 0 is
    // checked too, to show that only the tapped row changed.
    EXPECT_TRUE(colorsNear(row(1).titleLabel()->textColor(), kRead));
    EXPECT_TRUE(colorsNear(row(0).titleLabel()->textColor(), kUnread));
    EXPECT_TRUE(op.requestsFor("tips.example.net").empty());
}

TEST_F(MessageCentreTest, TheListLooksFinished) {
    // Only message 1 is read, so the first row gives the read look and the second the unread one
    // for the two pictures.
    servePages("MobilePush/List", "TotalRecord", 3, 10,
               [](int n) { return message(n, "Report", "", pf::Value(n == 1 ? 1 : 0)); });
    open("体检报告");
    ASSERT_TRUE(settled());
    auto shot = shoot("message-centre-report-list");
    // The titles and texts of a read row and an unread one as they should look (their dates aside).
    EXPECT_TRUE(regionLooksLike(*shot, pf::Rect(0, 64, 320, 60), "message-centre-read-row"));
    // The rows are 90 points apart, from 64 to 154. The region takes just the upper 60 of the row,
    // which leaves the date below it out of the comparison.
    EXPECT_TRUE(regionLooksLike(*shot, pf::Rect(0, 154, 320, 60), "message-centre-unread-row"));
}
