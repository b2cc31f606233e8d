// 历史消息 in one list as a signed-in member reads it: paging to the server's total and the
// last-row toast, a pull-down that puts page 1 in place, a row's tap (the read mark of a
// report message, the other kind's page) and the look of a read row, refusals and failures.
#include "news/messages/HealthPushViewController.h"

#include "platform/core/Json.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/RefreshHeader.h"
#include "tests/support/EdgeSwipe.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// A report page of `count` messages from `first` on (the second one of another kind), with
// the server's total; a message's read mark is "<base>Mark/Read<n>".
std::string oneListPage(int total, int first, int count, const std::string& markBase) {
    pf::Array list;
    for (int i = first; i < first + count; ++i)
        list.push_back(pf::Value(pf::Dict{{"n_title", pf::Value("体检报告已出" + std::to_string(i))},
                                          {"n_content", pf::Value("您在浙江省人民医院体检中心的报告已出，请查看。")},
                                          {"time", pf::Value("2016-06-14 09:30")},
                                          {"n_extras_YS", pf::Value(i == 2 ? "Web" : "Report")},
                                          {"n_extras_WZ", pf::Value(markBase + "Mark/Read" + std::to_string(i))},
                                          {"readed", pf::Value("0")}}));
    return pf::Json::write(pf::Value(pf::Dict{{"TotalRecord", pf::Value(std::int64_t(total))}, {"List", pf::Value(list)}}));
}

class HealthPushOneListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
        answerPages(25);
        op.onJson("Mark/Read1", R"({"status":"ok"})");
        op.onJson("Mark/Read2", R"({"status":"ok"})");
        op.onJson("Mark/Read3", R"({"error":"消息不存在"})");
        op.onJson("Mark/Read4", "<html><body>502 Bad Gateway</body></html>");
    }
    // Pages of ten up to `total`, by the page asked for.
    void answerPages(int total) {
        op.onJson("MobilePush/List", [this, total](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            const int p = std::stoi(r.queryItem("PageIndex").value_or("1"));
            const int first = (p - 1) * 10 + 1;
            return OperatorStub::Reply{oneListPage(total, first, std::max(0, std::min(10, total - first + 1)), server.baseUrl())};
        });
    }
    void open() {
        history = std::make_shared<HealthPushViewController>();
        showOver(std::make_shared<pf::ViewController>(), history);
        settle();
    }
    void settle() { ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle()); }
    void pullUpList() {
        pullUp(*history->tableView());
        settle();
    }
    void pullDownList() {
        swipeToTop(*history->tableView());
        history->tableView()->dragBy(pf::Point{0, pf::RefreshHeader::kHeight * 2 + 20});
        settle();
    }
    std::size_t rows() { return std::size_t(history->tableView()->numberOfRowsInSection(0)); }
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> out;
        for (const auto& r : op.requestsFor("MobilePush/List")) out.push_back(r.queryItem("PageIndex").value_or("?"));
        return out;
    }
    // The colour of the title a row shows.
    pf::Color titleColour(int row) {
        auto cell = history->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0));
        auto* title = cell ? dynamic_cast<pf::Label*>(findByText(*cell, "体检报告已出" + std::to_string(row + 1), false)) : nullptr;
        return title ? title->textColor() : pf::Color::clear();
    }
    bool tapRow(int row) {
        const bool tapped = selectRow(*history->tableView(), pf::IndexPath::forRow(row, 0));
        settle();
        return tapped;
    }
    std::shared_ptr<HealthPushViewController> history;
};

TEST_F(HealthPushOneListTest, PagesToTheTotalThenSaysTheLastRowCameAndAPullDownStartsAgain) {
    open();
    EXPECT_EQ(nav->topViewController()->title(), "历史消息");
    ASSERT_EQ(rows(), 10u);
    const auto first = op.requestsFor("MobilePush/List").at(0);
    EXPECT_EQ(first.queryItem("u.HYBH"), "900");
    shoot("news-push-history-one-list");

    // TotalRecord 25: pages 2 and 3, then nothing more is asked.
    pullUpList();
    EXPECT_EQ(rows(), 20u);
    pullUpList();
    EXPECT_EQ(rows(), 25u);
    pullUpList();
    EXPECT_EQ(lastToast(), "已经加载到最后一条了");
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));

    // A pull-down asks for page 1 and shows it in place of the list; the next pull-up pages on.
    answerPages(12);
    pullDownList();
    EXPECT_EQ(pagesAsked().back(), "1");
    EXPECT_EQ(rows(), 10u);
    EXPECT_EQ(history->totalCount(), 12);
    pullUpList();
    EXPECT_EQ(pagesAsked().back(), "2");
    EXPECT_EQ(rows(), 12u);
}

TEST_F(HealthPushOneListTest, ATappedRowOpensItsMessageAndTurnsGreyOnceItsMarkWasTaken) {
    open();
    ASSERT_EQ(rows(), 10u);
    const pf::Color unread = titleColour(0);

    // An unread report message: one read mark, the report search by name, the row grey.
    ASSERT_TRUE(tapRow(0));
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("YHNL_UserName_AddReport"), "1");
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "archive_doors::openReportSearchByName");
    EXPECT_EQ(op.requestsFor("Mark/Read1").size(), 1u);
    ASSERT_TRUE(goBack(window()));
    settle();
    EXPECT_TRUE(colorsNear(titleColour(0), pf::Color::rgb(177, 177, 177)));
    EXPECT_FALSE(colorsNear(unread, titleColour(0)));
    // Again: no second mark.
    ASSERT_TRUE(tapRow(0));
    EXPECT_EQ(op.requestsFor("Mark/Read1").size(), 1u);
    ASSERT_TRUE(goBack(window()));
    settle();

    // Another kind opens its address and turns read without a mark.
    ASSERT_TRUE(tapRow(1));
    EXPECT_EQ(nav->topViewController()->className(), "TitleeViewController");
    EXPECT_TRUE(op.requestsFor("Mark/Read2").empty());
    // The back arrow, or the edge swipe while the page's progress view covers it.
    if (!goBack(window())) swipeBackFromEdge(window());
    settle();
    EXPECT_TRUE(colorsNear(titleColour(1), pf::Color::rgb(177, 177, 177)));

    // A mark the server did not take leaves the row unread.
    ASSERT_TRUE(tapRow(2));
    EXPECT_EQ(op.requestsFor("Mark/Read3").size(), 1u);
    ASSERT_TRUE(goBack(window()));
    settle();
    EXPECT_TRUE(colorsNear(titleColour(2), unread));
    EXPECT_EQ(history->dataArray().at(2).oisread, "0");
    // Nor one whose answer is no reply at all (a gateway's page).
    ASSERT_TRUE(tapRow(3));
    EXPECT_EQ(op.requestsFor("Mark/Read4").size(), 1u);
    ASSERT_TRUE(goBack(window()));
    settle();
    EXPECT_TRUE(colorsNear(titleColour(3), unread));
    EXPECT_EQ(history->dataArray().at(3).oisread, "0");
}

TEST_F(HealthPushOneListTest, ARefusalShowsItsTextAFailureTheNetworkAndTheRowsStay) {
    op.onJson("MobilePush/List", R"({"error":"登录已过期，请重新登录"})");
    open();
    EXPECT_EQ(lastToast(), "登录已过期，请重新登录");
    EXPECT_EQ(rows(), 0u);

    answerPages(25);
    pullDownList();
    ASSERT_EQ(rows(), 10u);
    op.onJson("MobilePush/List", "", 500);
    pullUpList();
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_EQ(rows(), 10u);
    pullDownList();
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_EQ(rows(), 10u);
    // The failed page is asked for again.
    answerPages(25);
    pullUpList();
    EXPECT_EQ(rows(), 20u);
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "2", "1", "2"}));
}

TEST_F(HealthPushOneListTest, AListWithoutRowsOffersNoPullUp) {
    op.onJson("MobilePush/List", R"({"error":"登录已过期，请重新登录"})");
    open();
    ASSERT_EQ(rows(), 0u);
    pullUpList();
    EXPECT_EQ(pagesAsked().size(), 1u);
    EXPECT_EQ(lastToast(), "登录已过期，请重新登录") << "nothing said of a last row";
}

}  // namespace
