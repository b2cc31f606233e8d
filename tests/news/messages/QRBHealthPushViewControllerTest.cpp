// 历史消息 as a signed-in member reads it: the two tabs and their queries, paging to the
// server's total, the read mark of a report message, and a failed load tried again.
#include "news/messages/QRBHealthPushViewController.h"

#include "news/messages/QRBHealthPushTableViewCell.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// A page of `count` messages starting at `first`, with the server's total.
std::string page(const char* totalKey, int total, int first, int count, bool reports, const std::string& markBase) {
    // Entries are numbered from `first`, so titles and mark addresses differ from page to page.
    // `total` is written as given and not checked against `count`: total 25, first 21 and count 5
    // give messages 21 to 25 of 25.
    pf::Array list;
    for (int i = first; i < first + count; ++i) {
        // In a report list message 2 is the one entry of kind "Web"; the others are "Report". The
        // mark address joins markBase and "Mark/Read" with nothing between them, so markBase has
        // to bring its own slash.
        pf::Dict entry{{"n_title", pf::Value((reports ? "体检报告已出" : "健康贴士") + std::to_string(i))},
                       {"n_content", pf::Value("内容" + std::to_string(i))},
                       {"time", pf::Value("2016-06-14 09:30")},
                       {"n_extras_YS", pf::Value(reports ? (i == 2 ? "Web" : "Report") : "")},
                       {"n_extras_WZ", pf::Value(markBase + "Mark/Read" + std::to_string(i))}};
        // Notices go out without the "readed" key. Report messages start at "0", which the
        // read-mark test later expects to find as "1" in `oisread`.
        if (reports) entry.set("readed", pf::Value("0"));
        list.push_back(pf::Value(entry));
    }
    return pf::Json::write(pf::Value(pf::Dict{{totalKey, pf::Value(std::int64_t(total))}, {"List", pf::Value(list)}}));
}

// The routes are laid in SetUp, before a screen can ask for anything. A test that needs another
// reply registers the same path again, and has to do so before the load it wants to change.
class HealthPushTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // 900 is the member number both queries must carry, as "u.HYBH" for the reports and as
        // "UserID" for the notices.
        signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
        op.onJson("MobilePush/List", [this](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            // Page 2 starts at (2 - 1) * 10 + 1 = 11 with ten rows, page 3 at 21 with five, which
            // makes 25. A page 4 would still be answered, with 31 to 35, so one request too many
            // shows up as extra rows. A request without PageIndex counts as page 1.
            const int p = std::stoi(r.queryItem("PageIndex").value_or("1"));
            return OperatorStub::Reply{page("TotalRecord", 25, (p - 1) * 10 + 1, p < 3 ? 10 : 5, true, server.baseUrl())};
        });
        // A fixed reply whatever page is asked for: messages 1 to 10 of a promised 12. It suits
        // tests that stay on the first page of the notices.
        op.onJson("apiGene/History/HistoryList", page("Recordcount", 12, 1, 10, false, server.baseUrl()));
        op.onJson("Mark/Read1", R"({"status":"ok"})");
    }
    // A plain controller lies underneath, so going back from the history has somewhere to land.
    std::shared_ptr<QRBHealthPushViewController> open() {
        auto history = std::make_shared<QRBHealthPushViewController>();
        showOver(std::make_shared<pf::ViewController>(), history);
        return history;
    }
    bool loaded(QRBHealthPushViewController& h, int tab, std::size_t n) {
        // The size has to match exactly: a list holding more rows than expected does not count as
        // loaded.
        return waitFor([&] {
            drain();
            return h.items(tab).size() == n;
        });
    }
    // Keeps the order of the requests. One without PageIndex appears as "?" instead of dropping
    // out of the comparison.
    std::vector<std::string> pagesAsked(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& r : op.requestsFor(path)) out.push_back(r.queryItem("PageIndex").value_or("?"));
        return out;
    }
};

TEST_F(HealthPushTest, TheReportTabLoadsFirstAndEachTabPagesToItsTotal) {
    auto history = open();
    ASSERT_TRUE(loaded(*history, 0, 10));
    ASSERT_EQ(op.requestsFor("MobilePush/List").size(), 1u);
    const auto first = op.requestsFor("MobilePush/List")[0];
    EXPECT_EQ(first.queryItem("u.HYBH"), "900");
    EXPECT_TRUE(op.requestsFor("apiGene/History/HistoryList").empty());
    shoot("news-push-history-reports");

    // 通知 by its slider title: its first page, by "UserID".
    ASSERT_TRUE(tap(*history->sliderView()->buttons().at(1)));
    ASSERT_TRUE(loaded(*history, 1, 10));
    const auto notices = op.requestsFor("apiGene/History/HistoryList");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].queryItem("UserID"), "900");
    // Back to 体检报告: nothing more is asked.
    ASSERT_TRUE(tap(*history->sliderView()->buttons().at(0)));
    drain();
    EXPECT_EQ(op.requestsFor("MobilePush/List").size(), 1u);

    // TotalRecord 25: two pull-ups ask for pages 2 and 3, the third finds everything loaded.
    pullUp(history->tableView(0));
    // The rows of one pull-up must be in before the next pull, or that one could come while page 2
    // is still on its way.
    ASSERT_TRUE(loaded(*history, 0, 20));
    pullUp(history->tableView(0));
    ASSERT_TRUE(loaded(*history, 0, 25));
    pullUp(history->tableView(0));
    drain();
    EXPECT_EQ(pagesAsked("MobilePush/List"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(lastToast(), "已经是全部数据了");
}

TEST_F(HealthPushTest, AReportMessageIsMarkedReadOnceAndOpensTheSearchByName) {
    auto history = open();
    ASSERT_TRUE(loaded(*history, 0, 10));
    auto& table = history->tableView(0);
    ASSERT_TRUE(selectRow(table, pf::IndexPath::forRow(0, 0)));
    drain();
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("YHNL_UserName_AddReport"), "1");
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "archive_doors::openReportSearchByName");
    // The mark is a request of its own, so the row is polled until it turns from "0" to "1" before
    // the requests are counted.
    ASSERT_TRUE(waitFor([&] {
        drain();
        return history->items(0)[0].oisread == "1";
    }));
    EXPECT_EQ(op.requestsFor("Mark/Read1").size(), 1u);
    ASSERT_TRUE(goBack(window()));
    drain();
    ASSERT_TRUE(selectRow(table, pf::IndexPath::forRow(0, 0)));
    drain();
    // Still one request: row 0 already holds "1", so choosing it again sends no second mark.
    EXPECT_EQ(op.requestsFor("Mark/Read1").size(), 1u);
    ASSERT_TRUE(goBack(window()));
    drain();
    // Row 0 is read and row 1 has not been chosen yet, so their title colours must differ. The
    // comparison has to come before row 1 is selected below.
    auto row = std::dynamic_pointer_cast<QRBHealthPushTableViewCell>(table.cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_NE(row->titleLbl()->textColor(), std::dynamic_pointer_cast<QRBHealthPushTableViewCell>(
                                                table.cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0)))
                                                ->titleLbl()
                                                ->textColor());
    // A report-tab message of another kind opens its address.
    ASSERT_TRUE(selectRow(table, pf::IndexPath::forRow(1, 0)));
    // Row 1 is message 2, the "Web" entry that page() puts into the report list.
    drain();
    EXPECT_EQ(nav->topViewController()->className(), "TitleeViewController");
}

TEST_F(HealthPushTest, AFailedLoadSaysSoAndChoosingTheTabAgainRetries) {
    // Takes the place of the fixture's good reply before the screen opens. The reports keep
    // theirs, so the first tab still loads.
    op.onJson("apiGene/History/HistoryList", "", 500);
    auto history = open();
    ASSERT_TRUE(loaded(*history, 0, 10));
    ASSERT_TRUE(tap(*history->sliderView()->buttons().at(1)));
    ASSERT_TRUE(waitFor([&] {
        drain();
        return lastToast() == "网络不给力";
    }));
    op.onJson("apiGene/History/HistoryList", page("Recordcount", 12, 1, 10, false, server.baseUrl()));
    // Going to tab 0 first makes the next tap a new choice of tab 1, which is what starts the
    // second load.
    ASSERT_TRUE(tap(*history->sliderView()->buttons().at(0)));
    drain();
    ASSERT_TRUE(tap(*history->sliderView()->buttons().at(1)));
    ASSERT_TRUE(loaded(*history, 1, 10));
    // Both requests name page 1: a failed load must not move the tab on to page 2.
    EXPECT_EQ(pagesAsked("apiGene/History/HistoryList"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(HealthPushTest, ARefusalInEitherTabIsToldNeverAsNoHistory) {
    // Both lists get the same reply. The first brings its own message to show, the second has none
    // and falls back to the general text, and the third has an object where the list belongs,
    // although its total says 1.
    const std::pair<const char*, const char*> replies[] = {
        {R"({"success":false,"ReturnSuccess":1,"ReturnMsg":"系统维护中","List":[]})", "系统维护中"},
        {R"({"success":false,"ReturnSuccess":1,"List":[],"TotalRecord":0,"Recordcount":0})", "网络不给力"},
        {R"({"List":{"n_title":"a"},"TotalRecord":1,"Recordcount":1})", "网络不给力"},
    };
    for (const auto& [reply, told] : replies) {
        SCOPED_TRACE(reply);
        op.onJson("MobilePush/List", reply);
        op.onJson("apiGene/History/HistoryList", reply);
        // Counted beforehand because the second and third replies expect the same text:
        // lastToast() alone could still be giving the toast of the case before.
        const std::size_t toasts = toastTexts().size();
        auto history = open();
        ASSERT_TRUE(waitFor([&] { drain(); return toastTexts().size() > toasts; }));
        EXPECT_EQ(lastToast(), told) << "the report tab";
        advance(2.5);  // the toast goes
        const std::size_t shown = toastTexts().size();
        ASSERT_TRUE(tap(*history->sliderView()->buttons().at(1)));
        ASSERT_TRUE(waitFor([&] { drain(); return toastTexts().size() > shown; }));
        EXPECT_EQ(lastToast(), told) << "the notices tab";
        EXPECT_TRUE(history->items(0).empty());
        EXPECT_TRUE(history->items(1).empty());
        ASSERT_TRUE(goBack(window()));
        advance(2.5);
    }
}

}  // namespace
