// The topic page as a member reads it: the header and the first floors, pull-ups to the
// end, the four filters, pictures that arrive late, the report signed in and out, replying
// to the topic or to a floor, the homes an avatar opens, and a failure on each request.
#include "community/circles/CommunityArticleViewController.h"

#include "doors/AccountDoors.h"
#include "community/circles/QDPublishNewPostViewController.h"
#include "community/circles/ShareData.h"
#include "community/members/QDOtherPersonHomeViewController.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/components/ImageDownloader.h"
#include "tests/community/circles/CommunityTestSupport.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/DoorFakeKit.h"

namespace {

using namespace communitytest;
using pf::test::navigationStackClassNames;
using pf::test::visibleController;

// Each path is used twice: to set what the server answers (serve, serveText, op.onJson) and,
// through asked(), to read back the requests the page sent. The detail path carries the opening,
// the pull-ups, the filters and the reload after a reply, so its request count is what the helpers
// below wait on.
constexpr const char* kDetail = "getTieZiXiangQing_Posts.do";
constexpr const char* kReport = "addJuBaoHuaTi_Posts.do";
constexpr const char* kCommunitySignIn = "getUserId_User.do";

// A reply floor as the server writes it.
pf::Value floorRecord(int n, const std::string& picture = "", const std::string& quotedAuthor = "") {
    // Ids are derived from the floor number so that a test can name them: floor 2 has reply id
    // 5002, floor 17 has user id 10217. The quoted author, text and number stay empty unless an
    // author is given, while the quoted date is filled in either way, so a floor with a date but
    // no quoted author must still show no quote.
    return pf::Value(pf::Dict{{"one_userId", pf::Value(std::to_string(10200 + n))},
                              {"one_userName", pf::Value("会员" + std::to_string(n))},
                              {"one_userImageUrl", pf::Value("")},
                              {"one_replyId", pf::Value(std::to_string(5000 + n))},
                              {"one_date", pf::Value("2016-01-05 10:22:33.0")},
                              {"one_content", pf::Value("第" + std::to_string(n) + "条回复[微笑]")},
                              {"one_imageUrl", pf::Value(picture)},
                              {"squence", pf::Value(n)},
                              {"two_userName", pf::Value(quotedAuthor)},
                              {"two_content", pf::Value(quotedAuthor.empty() ? "" : "被引用的一句话")},
                              {"two_date", pf::Value("2016-01-04 09:00:00.0")},
                              {"two_squence", pf::Value(quotedAuthor.empty() ? "" : "1")},
                              {"two_replyId", pf::Value("")},
                              {"two_imageUrl", pf::Value("")}});
}

// The reply count of 23 is fixed and does not follow the floors passed in, so the header's number
// is checked independently of the rows loaded. The author id 10377 is what the avatar test signs
// in with to become the topic's own author.
pf::Value detailReply(pf::Array replay, const std::string& content = "早餐吃燕麦，血糖稳多了[微笑]",
                      const std::string& picture = "") {
    // The "success" verdict and the replay list are both needed for the page to accept an answer.
    // An empty list with the verdict is a valid empty page, not a failure.
    return pf::Value(pf::Dict{{"result", pf::Value("success")},
                              {"data", pf::Value(pf::Dict{{"imageUrl", pf::Value("")},
                                                          {"name", pf::Value("糖友老李")},
                                                          {"date", pf::Value("2016-01-05 10:22:33.0")},
                                                          {"number", pf::Value(23)},
                                                          {"content", pf::Value(content)},
                                                          {"contentImageUrl", pf::Value(picture)},
                                                          {"louzhuId", pf::Value("10377")},
                                                          {"replay", pf::Value(std::move(replay))}})}});
}

// Drives the real page against a stubbed server. A test sets the server's answers, calls open(),
// then acts through taps or pullUp() and compares the page's rows, heights and page counter with
// the requests recorded. Answers can be replaced between steps, which is how a failure or a new
// floor is brought in halfway. The member is signed out until signInToCommunity() or
// loginSuccess() changes that.
class TopicPageTest : public CommunityTest {
protected:
    // The default of 23 floors gives two full pages, a third with three floors and an empty
    // fourth, so one topic covers both a partial and an empty page. The community sign-in is
    // answered here too, for the test that reaches it through loginSuccess().
    void SetUp() override {
        CommunityTest::SetUp();
        serveFloors(23);
        serve(kCommunitySignIn, signInReply(pf::Value(10086), pf::Value("阿伟")));
    }
    // The server holds that many floors and answers each page of ten by its number.
    void serveFloors(int total, std::function<pf::Value(int)> make = [](int n) { return floorRecord(n); },
                     std::string content = "早餐吃燕麦，血糖稳多了[微笑]", std::string picture = "") {
        // The handler outlives this call, so it copies the maker, the content and the picture.
        // With 23 floors page 3 runs from 21 to 23, and page 4 would start at 31, so its loop adds
        // nothing and the reply is a successful empty page. A request without a page number counts
        // as page 1, and the text is encoded as GB18030 before it is sent.
        op.onJson(std::string(kServer) + kDetail,
                  [=](const pf::test::RecordedRequest& r) -> std::optional<pf::test::OperatorStub::Reply> {
                      const int page = std::stoi(r.queryItem("pageNo").value_or("1"));
                      pf::Array replay;
                      for (int n = (page - 1) * 10 + 1; n <= std::min(total, page * 10); ++n) replay.push_back(make(n));
                      return pf::test::OperatorStub::Reply{gb18030(pf::Json::write(detailReply(replay, content, picture)))};
                  });
    }
    // Two sign-ins are needed: the account's, and the community user kept in ShareData under the
    // same member number. The default 10086 equals the id the stubbed community sign-in returns,
    // so both ways of signing in lead to the same user.
    void signInToCommunity(const std::string& userId = "10086") {
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}});
        ShareData::sharedData().storeSignIn(std::string("HY20160001"), userId, "阿伟");
    }
    // The model is set before the page is shown because the first request already carries its id,
    // 7. On return the first request has been answered, well or badly, so a test can look at the
    // rows or the toast at once. Answers for the opening must be set before this call.
    std::shared_ptr<CommunityArticleViewController> open() {
        auto topic = std::make_shared<CommunityArticleModel>();
        topic->setArticleID("7");
        topic->setCircleID("3");
        topic->setArticleName("早餐怎么吃才能控糖？");
        screen = std::make_shared<CommunityArticleViewController>();
        screen->setModel(topic);
        showAsRoot(screen, true);
        settle(1);
        return screen;
    }
    // With no indicator on that view the page counts as idle.
    bool busy() {
        // The busy indicator stands over the list that holds the table.
        auto hud = pf::test::hudState(*screen->tableView()->superview());
        return hud && hud->showing;
    }
    // Waits until that many topic-detail requests have been answered.
    void settle(std::size_t requests) {
        // The number is a total since the test began, not an increase, so callers take the count
        // before acting and pass one more. The indicator is checked as well, because a recorded
        // request does not show that the page has dealt with its reply. The layout pass afterwards
        // lets row lookups see the new data. A failed ASSERT here leaves this helper, not the
        // calling test.
        ASSERT_TRUE(waitFor([&] { return asked(kDetail).size() >= requests && !busy(); }));
        drain();
        screen->tableView()->layoutIfNeeded();
    }
    // The count is taken before the footer starts, or the new request could already be included
    // and the wait would be for one more that never comes. The footer must also stop after a
    // failed or empty page, since the tests pull up again straight after those.
    void pullUp() {
        const std::size_t before = asked(kDetail).size();
        screen->tableView()->refreshFooter()->beginRefreshing();
        drain();
        settle(before + 1);
        ASSERT_TRUE(waitFor([&] { return !screen->tableView()->refreshFooter()->isRefreshing(); }));
    }
    // Needs at least one detail request on record, as it reads the last one. An item the request
    // did not carry comes back as "?", which no expected value equals.
    std::string lastAsked(const char* item) { return asked(kDetail).back().queryItem(item).value_or("?"); }
    // Gives null when the table has no cell for the row or the cell is of another class, so
    // callers swipe the row into sight and check the result first. The pointer is borrowed from
    // the table and should not be kept across a reload or a scroll.
    CommunityPostTableViewCell* row(int i) {
        return dynamic_cast<CommunityPostTableViewCell*>(screen->tableView()->cellForRowAtIndexPath({0, i}).get());
    }
    // Mirrors the page's header arithmetic: 100, the text at a width of 300, the picture's shown
    // height, then 40. A picture of 400 × 300 adds 240, and no picture adds 0.
    double headerFor(const std::string& content, double picture) {
        return 100 + CommunityFloor::textHeight(content, 300) + picture + 40;
    }
    // Set by open(); the helpers that read the page use it unchecked, so none of them may run
    // earlier.
    std::shared_ptr<CommunityArticleViewController> screen;
};

// Follows one opening from the request to the drawn rows: the query items, the page's own state,
// the header's texts, then three cells.
TEST_F(TopicPageTest, OpeningShowsTheTopicAsHeaderAndItsFirstTenFloors) {
    signInToCommunity();
    open();
    const auto first = asked(kDetail).front();
    EXPECT_EQ(first.queryItem("pageNo"), "1");
    EXPECT_EQ(first.queryItem("pageSize"), "10");
    EXPECT_EQ(first.queryItem("sort"), "1");
    EXPECT_EQ(first.queryItem("id"), "7");
    EXPECT_EQ(first.queryItem("userId"), "10086");
    EXPECT_EQ(screen->titleLbl()->text(), "全部");
    EXPECT_EQ(screen->pageNum(), 1);
    ASSERT_EQ(screen->dataSource().size(), 10u);
    EXPECT_EQ(screen->headHeight(), headerFor("早餐吃燕麦，血糖稳多了[微笑]", 0)) << "no picture: 100 + text + 40";
    EXPECT_EQ(screen->headView()->frame().height(), screen->headHeight());
    const auto texts = pf::test::textsIn(*screen->headView());
    for (const char* shown : {"早餐怎么吃才能控糖？", "糖友老李", "回复数: 23", "楼主", "举报", "回复", "2016-01-05"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    // Row heights: C + 100 + Q, the same on the row.
    EXPECT_EQ(screen->heightArray()[0], screen->contentArray()[0] + 100);
    // The first two floors carry names of their own and numbering starts with the third, so rows 0
    // to 2 cover both kinds of label.
    struct Floor {
        int row;
        const char* number;
    };
    auto shot = shoot("CommunityArticle-opened");
    EXPECT_TRUE(pf::test::regionShows(*shot, pf::test::around(100, 568 - 27), pf::Color::whiteColor())) << "the 回复楼主 box";
    for (const Floor& f : {Floor{0, "沙发"}, Floor{1, "板凳"}, Floor{2, "第3楼"}}) {
        ASSERT_TRUE(pf::test::swipeRowIntoSight(*screen->tableView(), {0, f.row}));
        auto* cell = row(f.row);
        ASSERT_NE(cell, nullptr) << f.row << " " << pf::test::describe(*screen->tableView());
        EXPECT_EQ(cell->followCountLabel()->text(), f.number);
        EXPECT_EQ(cell->timeLabel()->text(), "2016-01-05");
        EXPECT_TRUE(cell->secondView()->isHidden());
        // A floor without a picture keeps its picture view at half a point high, not zero.
        EXPECT_EQ(cell->contentImageView()->frame().height(), 0.5);
    }
}

// The page counter names the last page that brought floors, and a pull-up asks for the one after
// it. The test puts failures between pages 2 and 3 and checks that the counter holds, so that page
// 3 is asked for again and floors 21 to 23 are not lost.
TEST_F(TopicPageTest, PullUpsReachTheEndWithoutSkippingAPage) {
    serveFloors(23, [](int n) {
        pf::Value f = floorRecord(n);
        if (n == 12) f.dict()->set("squence", pf::Value(12));  // a number, not a text
        return f;
    });
    open();
    pullUp();
    EXPECT_EQ(lastAsked("pageNo"), "2");
    EXPECT_EQ(screen->dataSource().size(), 20u);
    EXPECT_EQ(screen->dataSource()[11]->squence(), "12");
    // A failed pull-up changes nothing and the next one asks the same page.
    serveText(kDetail, "", 500);
    pullUp();
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(screen->pageNum(), 2);
    EXPECT_EQ(screen->dataSource().size(), 20u);
    // So does a reply without its list of replies: a failure, not an empty page; and floors
    // without the server's verdict ("result" "success") are no answer either.
    const std::string unjudgedFloors = gb18030(pf::Json::write(
        pf::Value(pf::Dict{{"data", pf::Value(pf::Dict{{"replay", pf::Value(pf::Array{floorRecord(21)})}})}})));
    // The three bodies fail for different reasons: data without a list or verdict, a verdict
    // without data, and floors without a verdict. They all give the same toast, so the clock is
    // moved on before each one; otherwise the toast of the round before would satisfy the check.
    for (const std::string& body :
         {gb18030(R"({"data":{"id":"2000"}})"), gb18030(R"({"result":"success"})"), unjudgedFloors}) {
        advance(3);  // the toast before is gone
        serveText(kDetail, body);
        pullUp();
        EXPECT_EQ(lastToast(), "网络不给力") << body;
        EXPECT_EQ(screen->dataSource().size(), 20u) << body;
    }
    serveFloors(23);
    pullUp();
    EXPECT_EQ(lastAsked("pageNo"), "3");
    EXPECT_EQ(screen->dataSource().size(), 23u);
    EXPECT_EQ(screen->pageNum(), 3);
    // All 23 floors are loaded, so page 4 comes back empty: the member is told, the counter stays
    // at 3, and the next pull-up asks for page 4 again. The page does not stop asking, so floors
    // added later can still be reached.
    pullUp();
    EXPECT_EQ(lastAsked("pageNo"), "4");
    EXPECT_EQ(lastToast(), "没有更多回帖了");
    EXPECT_EQ(screen->pageNum(), 3);
    pullUp();
    EXPECT_EQ(lastAsked("pageNo"), "4") << "the same page again";
    // A row of the third page shows its number.
    ASSERT_TRUE(pf::test::swipeRowIntoSight(*screen->tableView(), {0, 11}));
    ASSERT_NE(row(11), nullptr);
    EXPECT_EQ(row(11)->followCountLabel()->text(), "第12楼");
}

// Loads 1005 floors page by page to show that appending neither drops, repeats nor reorders a
// floor, and that rows far down still get the right number.
TEST_F(TopicPageTest, AThousandFloorsPageInWholeInOrderEachRowShowingItsNumber) {
    constexpr int kTotal = 1005;
    serveFloors(kTotal);
    open();
    auto& table = *screen->tableView();
    ASSERT_TRUE(pf::test::swipeRowIntoSight(table, {0, 9}));
    // Holding the cell keeps its address from being used again, so the comparison after the
    // pull-up proves that the very same cell still stands on row 9.
    const auto shownRow = table.cellForRowAtIndexPath({0, 9});
    ASSERT_NE(shownRow, nullptr);
    pullUp();
    ASSERT_EQ(screen->dataSource().size(), 20u);
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 9}), shownRow) << "a page arriving below leaves the rows shown as they are";
    // Integer division rounds up: (1005 + 9) / 10 is 101, the last page, which holds five floors.
    // Pages 1 and 2 are already in, so the loop starts at 3.
    for (int page = 3; page <= (kTotal + 9) / 10; ++page) {
        pullUp();
        ASSERT_EQ(lastAsked("pageNo"), std::to_string(page));
    }
    ASSERT_EQ(screen->dataSource().size(), std::size_t(kTotal));
    for (int i = 0; i < kTotal; ++i) ASSERT_EQ(screen->dataSource()[std::size_t(i)]->squence(), std::to_string(i + 1)) << i;
    for (int i : {500, kTotal - 1}) {
        ASSERT_TRUE(pf::test::swipeRowIntoSight(*screen->tableView(), {0, i}));
        ASSERT_NE(row(i), nullptr) << i;
        EXPECT_EQ(row(i)->followCountLabel()->text(), "第" + std::to_string(i + 1) + "楼");
    }
}

// An empty first page leaves the counter at 0, so the next pull-up asks for page 0 + 1 = 1. As
// that is a first page it also brings the topic's text again, and the header has to be built anew
// with the height of the new text.
TEST_F(TopicPageTest, ATopicWithoutRepliesInvitesTheFirstAndThePullUpAsksPageOneAgain) {
    serveFloors(0);
    open();
    EXPECT_EQ(lastToast(), "还没有回帖，快抢个沙发吧");
    EXPECT_EQ(screen->pageNum(), 0);
    const auto firstHeader = screen->headView();
    serveFloors(3, [](int n) { return floorRecord(n); }, "有人回复了");
    pullUp();
    EXPECT_EQ(lastAsked("pageNo"), "1");
    EXPECT_EQ(screen->dataSource().size(), 3u);
    EXPECT_EQ(screen->pageNum(), 1);
    EXPECT_NE(screen->headView(), firstHeader) << "page 1 rebuilds the header";
    EXPECT_EQ(screen->headHeight(), headerFor("有人回复了", 0));
}

// Two pages are loaded first, so that 10 rows after a choice show replacement: appending would
// have left 30.
TEST_F(TopicPageTest, EachFilterBecomesTheTitleAndReloadsPageOneWithItsCode) {
    open();
    pullUp();
    ASSERT_EQ(screen->dataSource().size(), 20u);
    // A tap on the title drops the strip; a second tap takes it away.
    ASSERT_TRUE(pf::test::tap(*screen->titleLbl()));
    ASSERT_NE(screen->postView(), nullptr);
    EXPECT_TRUE(screen->postView()->isCreate());
    shoot("CommunityArticle-filters");
    ASSERT_TRUE(pf::test::tap(*screen->titleLbl()));
    EXPECT_FALSE(screen->postView()->isCreate());
    EXPECT_EQ(screen->postView()->superview(), nullptr);

    struct Choice {
        const char* title;
        int tag;
        const char* sort;
    };
    // The codes are deliberately visited out of order, and the last choice repeats the one before
    // it: choosing the filter already in force must still send a request, or settle() would time
    // out.
    for (const Choice& c : {Choice{"只看图片", 866, "4"}, Choice{"只看楼主", 864, "2"}, Choice{"最新回复", 865, "3"},
                            Choice{"全部", 863, "1"}, Choice{"全部", 863, "1"}}) {
        const std::size_t before = asked(kDetail).size();
        ASSERT_TRUE(pf::test::tap(*screen->titleLbl()));
        // The strip is held here so that its superview can still be checked once the choice has
        // taken it off the page.
        auto strip = screen->postView();
        pf::View* choice = pf::test::findByTag(*strip, c.tag);
        ASSERT_NE(choice, nullptr) << c.title;
        ASSERT_NE(pf::test::findByText(*choice, c.title), nullptr) << c.title;
        ASSERT_TRUE(pf::test::tap(*choice)) << c.title;
        EXPECT_EQ(strip->superview(), nullptr) << "a choice removes the strip";
        settle(before + 1);
        EXPECT_EQ(screen->titleLbl()->text(), c.title);
        EXPECT_EQ(lastAsked("sort"), c.sort) << c.title;
        EXPECT_EQ(lastAsked("pageNo"), "1") << c.title;
        EXPECT_EQ(screen->dataSource().size(), 10u) << "the old rows are gone";
        EXPECT_EQ(screen->pageNum(), 1);
    }
}

// A failed filter leaves old floors on screen under a new filter. The next pull-up must then ask
// for page 1, not page 3, and replace the 20 rows, giving 10 and not 30. After that, paging goes
// on normally with page 2.
TEST_F(TopicPageTest, AFilterWhosePageOneFailedStartsAtPageOneOnThePullUp) {
    open();
    pullUp();
    ASSERT_EQ(screen->dataSource().size(), 20u);
    serveText(kDetail, "", 500);
    const std::size_t before = asked(kDetail).size();
    ASSERT_TRUE(pf::test::tap(*screen->titleLbl()));
    ASSERT_TRUE(pf::test::tap(*screen->postView()->louzhuButton()));
    settle(before + 1);
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(screen->dataSource().size(), 20u) << "the floors stay until a page 1 comes";
    // No page of the new filter is skipped: its page 1 takes the place of the floors.
    serveFloors(23);
    pullUp();
    EXPECT_EQ(lastAsked("sort"), "2");
    EXPECT_EQ(lastAsked("pageNo"), "1");
    EXPECT_EQ(screen->dataSource().size(), 10u);
    EXPECT_EQ(screen->pageNum(), 1);
    pullUp();
    EXPECT_EQ(lastAsked("pageNo"), "2");
    EXPECT_EQ(screen->dataSource().size(), 20u);
}

// Heights are computed from each picture's size once it has loaded. In a row 600 × 300 becomes 125
// high, its height at a width of 250, while 100 × 80 keeps its 80. One reply is held back by the
// gate to show what happens when a picture arrives after its floor has been replaced.
TEST_F(TopicPageTest, PicturesGrowTheHeaderAndTheirRowsOnceAndALatePictureChangesNoRow) {
    op.onJson("pictures/topic.png", pngOfSize(400, 300));
    op.onJson("pictures/wide.png", pngOfSize(600, 300));
    op.onJson("pictures/small.png", pngOfSize(100, 80));
    pf::test::ReplyGate late;  // answered once the filter has changed
    op.onJson("pictures/late.png", late.hold({pngOfSize(300, 100)}));
    const std::string base = baseUrl();
    serveFloors(4, [base](int n) {
        const char* pictures[] = {"", "pictures/wide.png", "pictures/small.png", "pictures/late.png"};
        return floorRecord(n, n == 1 ? "" : base + pictures[n - 1], n == 1 ? "小明" : "");
    }, "看图[微笑]", base + "pictures/topic.png");
    open();
    ASSERT_TRUE(waitFor([&] { return screen->dataSource()[1]->contentImage() && screen->dataSource()[2]->contentImage(); }));
    ASSERT_TRUE(waitFor([&] { return screen->headHeight() == headerFor("看图[微笑]", 240); }))
        << "400 × 300 shown 300 × 320 ÷ 400 high";
    drain();
    const auto& rows = screen->heightArray();
    const auto& texts = screen->contentArray();
    EXPECT_EQ(rows[1], texts[1] + 100 + 125) << "600 × 300";
    EXPECT_EQ(rows[2], texts[2] + 100 + 80) << "100 × 80";
    EXPECT_EQ(rows[3], texts[3] + 100) << "still out";
    // A quote adds its own text height at a width of 240 plus 40. The cell's quote view must have
    // exactly this extra height, which is checked below by taking the text and the 100 off the
    // row.
    EXPECT_EQ(rows[0], texts[0] + 100 + CommunityFloor::textHeight("被引用的一句话", 240) + 40) << "the quoted floor";
    ASSERT_TRUE(pf::test::swipeRowIntoSight(*screen->tableView(), {0, 1}));
    ASSERT_NE(row(1), nullptr);
    row(1)->layoutIfNeeded();
    EXPECT_EQ(row(1)->contentImageView()->frame().height(), 125);
    ASSERT_TRUE(pf::test::swipeRowIntoSight(*screen->tableView(), {0, 0}));
    ASSERT_NE(row(0), nullptr);
    row(0)->layoutIfNeeded();
    EXPECT_FALSE(row(0)->secondView()->isHidden());
    EXPECT_EQ(row(0)->secondView()->frame().height(), rows[0] - texts[0] - 100);
    EXPECT_EQ(row(0)->secondView()->positionLabel()->text(), "1楼 小明 发表的");
    shoot("CommunityArticle-pictures");

    // The filter changes while the late picture loads: it arrives for a record no longer listed.
    serveFloors(4);
    ASSERT_TRUE(pf::test::tap(*screen->titleLbl()));
    ASSERT_TRUE(pf::test::tap(*screen->postView()->louzhuButton()));
    settle(2);
    // A copy is needed here: a reference would follow the page's own array and compare it with
    // itself. It is taken before the gate opens, when the new floors, which have no pictures, are
    // already listed.
    const std::vector<double> before = screen->heightArray();
    late.release();
    advance(2.5);
    // Without waiting for the download to finish, the heights would be equal simply because the
    // picture had not arrived yet.
    EXPECT_TRUE(waitFor([&] { return pf::ImageDownloader::shared().downloadsInFlight() == 0; }));
    drain();
    EXPECT_EQ(screen->heightArray(), before);
    EXPECT_EQ(screen->heightArray()[3], screen->contentArray()[3] + 100);
}

// Each page asks for the pictures of its own floors: the floors of earlier pages keep what
// was measured for them, and only a picture that could not be had is asked for again, once
// with each later page.
TEST_F(TopicPageTest, EachPageMeasuresOnlyItsOwnFloorsPictures) {
    op.onJson("pictures/first.png", pngOfSize(100, 80));
    op.onJson("pictures/missing.png", "", 404);
    op.onJson("pictures/page2.png", pngOfSize(100, 60));
    const std::string base = baseUrl();
    serveFloors(35, [base](int n) {
        const char* picture = n == 2 ? "pictures/first.png" : n == 3 ? "pictures/missing.png" : n == 12 ? "pictures/page2.png" : "";
        return floorRecord(n, *picture ? base + picture : "");
    });
    const auto picturesAsked = [&](const char* path) { return op.requestsFor(path).size(); };
    // Waits until no download is running and lets the main queue finish, so that the request
    // counts and heights read next are final for the page just loaded.
    const auto measured = [&] {
        EXPECT_TRUE(waitFor([&] { return pf::ImageDownloader::shared().downloadsInFlight() == 0; }));
        drain();
    };
    open();
    measured();
    // The rows shown ask for their pictures too.
    const std::size_t missingAsked = picturesAsked("pictures/missing.png");
    // The base count is measured, not assumed to be 1, since both the page and a visible row may
    // ask. The checks below compare increases: three later pages add three requests.
    ASSERT_GE(missingAsked, 1u);
    for (int page = 2; page <= 4; ++page) {
        pullUp();
        measured();
    }
    ASSERT_EQ(screen->dataSource().size(), 35u);
    EXPECT_EQ(picturesAsked("pictures/missing.png"), missingAsked + 3) << "once again with each later page";
    EXPECT_EQ(picturesAsked("pictures/page2.png"), 1u) << "a floor out of view: measured once";
    const auto& rows = screen->heightArray();
    const auto& texts = screen->contentArray();
    EXPECT_EQ(rows[1], texts[1] + 100 + 80);
    EXPECT_EQ(rows[2], texts[2] + 100) << "no picture came";
    EXPECT_EQ(rows[11], texts[11] + 100 + 60);

    // Page 1 read again (a filter chosen): its missing picture is asked for once more.
    const std::size_t pagesAsked = asked(kDetail).size();
    ASSERT_TRUE(pf::test::tap(*screen->titleLbl()));
    ASSERT_TRUE(pf::test::tap(*screen->postView()->allButton()));
    settle(pagesAsked + 1);
    measured();
    const std::size_t missingAskedAgain = picturesAsked("pictures/missing.png");
    EXPECT_GT(missingAskedAgain, missingAsked);
    pullUp();
    measured();
    EXPECT_EQ(picturesAsked("pictures/missing.png"), missingAskedAgain + 1);
    EXPECT_EQ(screen->heightArray()[11], screen->contentArray()[11] + 100 + 60) << "measured again for its new record";
}

// The section header scrolls away with the list; a quick stroke back to the top shows the
// topic's title whole again, however far each move of the finger leaps.
TEST_F(TopicPageTest, AQuickStrokeBackToTheTopShowsTheTitleWholeAgain) {
    open();
    auto& list = *screen->tableView();
    const pf::Rect listArea = list.convertRect_toView(list.bounds(), nullptr);
    pf::test::dragScroll(list, {0, -300});
    ASSERT_EQ(list.contentInset().top, -40) << "the list was read further down";
    // Three moves of the finger, 140 points each: the second ends inside the header's
    // height, the third above the top of the list.
    pf::test::drag(window(), {160, 80}, {160, 500}, 3, true);
    advance(1);
    drain();
    window().layoutIfNeeded();
    pf::View* title = pf::test::findByText(*screen->headView(), "早餐怎么吃才能控糖？");
    ASSERT_NE(title, nullptr);
    const pf::Rect at = title->convertRect_toView(title->bounds(), nullptr);
    EXPECT_GE(at.minY(), listArea.minY() - 0.5) << pf::test::describe(list);
    EXPECT_EQ(list.contentOffset().y, 0);
}

// Goes through the report in order: signed out, signed in, then two kinds of failure. The reply's
// text contains %@ and %d on purpose: it must reach the toast unchanged, not be used as a format
// string.
TEST_F(TopicPageTest, TheReportNeedsACommunityUserAndShowsTheServersTextAsItStands) {
    serve(kReport, pf::Value(pf::Dict{{"message", pf::Value("举报成功%@，我们会尽快处理%d")}}));
    open();
    ASSERT_TRUE(tapButton("举报"));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn") << "signed out: the sign-in opens";
    EXPECT_TRUE(asked(kReport).empty());
    // A sign-in signs in to the community too; then the report goes.
    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}});
    // This call starts the community sign-in, whose stubbed reply stores user 10086. The wait is
    // needed because the report asks for that stored id, and the sign-in page must be left before
    // the report button can be tapped.
    screen->loginSuccess({});
    ASSERT_TRUE(waitFor([&] { return ShareData::sharedData().userIdText() == "10086"; }));
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    ASSERT_TRUE(tapButton("举报"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "举报成功%@，我们会尽快处理%d"; }));
    EXPECT_EQ(asked(kReport).back().queryItem("postsId"), "7");
    EXPECT_EQ(asked(kReport).back().queryItem("userId"), "10086");
    serve(kReport, pf::Value(pf::Dict{}));
    ASSERT_TRUE(tapButton("举报"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; })) << "a reply without a word failed";
    serveText(kReport, "", 500);
    ASSERT_TRUE(tapButton("举报"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    // A failed community sign-in is told.
    serveText(kCommunitySignIn, "", 500);
    screen->loginSuccess({});
    // The failed reports above left the same toast text, so the request count is checked too: the
    // second community sign-in must really have been sent.
    ASSERT_TRUE(waitFor([&] { return asked(kCommunitySignIn).size() == 2u && lastToast() == "网络不给力"; }));
}

// Signed out, both the bottom bar and a floor's button lead to the sign-in. Signed in, three ways
// open the same editor, and the reply id tells it whether the topic or a floor is being answered.
TEST_F(TopicPageTest, RepliesOpenTheEditorForTheTopicOrForTheFloor) {
    open();
    ASSERT_TRUE(tapText("  回复楼主"));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn") << "signed out";
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    ASSERT_NE(row(1), nullptr);
    ASSERT_TRUE(pf::test::tap(*row(1)->replyButton()));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn") << "a reply to a floor needs a community user";
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();

    signInToCommunity();
    // Each tap is a function so that its view is looked up when it runs, after the page has come
    // back from the previous editor. No reply id means a reply to the topic; floor 2 gives 5000 +
    // 2, "5002".
    struct Way {
        const char* name;
        std::function<void()> tap;
        std::optional<std::string> replyID;
    };
    const Way ways[] = {
        {"bottom bar", [&] { ASSERT_TRUE(tapText("  回复楼主")); }, std::nullopt},
        {"header", [&] { ASSERT_TRUE(pf::test::tap(*pf::test::findFirst<CollectButton>(*screen->headView()))); },
         std::nullopt},
        {"floor 2", [&] { ASSERT_TRUE(pf::test::tap(*row(1)->replyButton())); }, std::string("5002")},
    };
    for (const Way& w : ways) {
        w.tap();
        drain();
        auto* editor = dynamic_cast<QDPublishNewPostViewController*>(visibleController(window()));
        ASSERT_NE(editor, nullptr) << w.name;
        EXPECT_EQ(editor->model(), screen->model()) << w.name;
        EXPECT_EQ(editor->replyID(), w.replyID) << w.name;
        EXPECT_EQ(editor->pulishSuccessDelegate(), static_cast<PulishPostSuccessDelegate*>(screen.get()));
        ASSERT_TRUE(pf::test::goBack(window()));
        drain();
    }
}

// Signing in as 10377, the topic's author, makes the header's avatar one's own, while the floors
// belong to other members. The second page is loaded so that row 16 exists, far enough down for
// cells to be reused.
TEST_F(TopicPageTest, AvatarsOpenOnesOwnCentreOrTheMembersHomeAndAReusedRowReportsItsOwnFloor) {
    signInToCommunity("10377");
    open();
    pullUp();
    pf::test::swipeToTop(*screen->tableView());
    window().layoutIfNeeded();
    // The header's avatar is recognised by its class and its width of 50, so a change to that
    // width needs a change here.
    auto* avatar = pf::test::findView(*screen->headView(), [](const pf::View& v) {
        return v.className() == "ImageView" && v.frame().width() == 50;
    });
    ASSERT_NE(avatar, nullptr);
    ASSERT_TRUE(pf::test::tap(*avatar)) << pf::test::describe(*screen->headView());
    drain();
    EXPECT_EQ(front(), "QDPesonnalCommunityVC") << "one's own topic";
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    // Far down the list the rows are reused: each avatar still reports its own floor.
    ASSERT_TRUE(pf::test::swipeRowIntoSight(*screen->tableView(), {0, 16}));
    auto* cell = row(16);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(pf::test::tap(*cell->headImageView()));
    drain();
    auto* home = dynamic_cast<QDOtherPersonHomeViewController*>(visibleController(window()));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->userID(), screen->dataSource()[16]->oneUserID());
    // Row 16 is floor 17, whose user id is 10200 + 17. The fixed value guards against the row and
    // its data both being wrong in the same way.
    EXPECT_EQ(home->userID(), "10217");
}

// The page to reload is the number of rows divided by ten, plus one: 20 rows give page 3, 15 rows
// give page 2. The opener is told after the reload has been answered, so each wait on the told
// list also waits for the new rows.
TEST_F(TopicPageTest, AfterAReplyThePageOfTheNewFloorIsAskedAndTheOpenerTold) {
    struct Told : ChangeArticleStateDelegate {
        void changeArticleState(const std::shared_ptr<CommunityArticleModel>& m) override { topics.push_back(m); }
        std::vector<std::shared_ptr<CommunityArticleModel>> topics;
    };
    auto told = std::make_shared<Told>();
    signInToCommunity();
    serveFloors(20);
    open();
    screen->setArticleDelegate(told);
    pullUp();
    ASSERT_EQ(screen->dataSource().size(), 20u);
    // 20 rows: the new floor stands on page 3, appended.
    serveFloors(21);
    std::size_t before = asked(kDetail).size();
    screen->pulishPostSuccess();
    ASSERT_TRUE(waitFor([&] { return told->topics.size() == 1u; }));
    EXPECT_EQ(asked(kDetail).size(), before + 1);
    EXPECT_EQ(lastAsked("pageNo"), "3");
    EXPECT_EQ(screen->dataSource().size(), 21u);
    EXPECT_EQ(screen->pageNum(), 3);
    EXPECT_EQ(told->topics[0], screen->model());

    // 15 rows: page 2 again, its rows replacing rows 10 to 14.
    serveFloors(15);
    ASSERT_TRUE(pf::test::tap(*screen->titleLbl()));
    ASSERT_TRUE(pf::test::tap(*screen->postView()->allButton()));
    settle(asked(kDetail).size());
    pullUp();
    ASSERT_EQ(screen->dataSource().size(), 15u);
    // The changed texts show which rows were rewritten. Row 9 must keep its very record, while
    // rows 10 to 14 are replaced and row 15 is added; the height arrays must stay as long as the
    // list, since they are read by the same index.
    serveFloors(16, [](int n) {
        pf::Value f = floorRecord(n);
        f.dict()->set("one_content", pf::Value("新" + std::to_string(n)));
        return f;
    });
    const auto keptRow = screen->dataSource()[9];
    screen->pulishPostSuccess();
    ASSERT_TRUE(waitFor([&] { return told->topics.size() == 2u; }));
    EXPECT_EQ(lastAsked("pageNo"), "2");
    ASSERT_EQ(screen->dataSource().size(), 16u);
    EXPECT_EQ(screen->dataSource()[9], keptRow);
    EXPECT_EQ(screen->dataSource()[10]->oneContent(), "新11");
    EXPECT_EQ(screen->dataSource()[15]->oneContent(), "新16");
    EXPECT_EQ(screen->heightArray().size(), 16u);
    EXPECT_EQ(screen->contentArray().size(), 16u);

    // An empty reload page leaves the counter where it was; a failed one says so.
    serveFloors(10);
    screen->pulishPostSuccess();
    ASSERT_TRUE(waitFor([&] { return told->topics.size() == 3u; }));
    EXPECT_EQ(screen->pageNum(), 2);
    serveText(kDetail, "", 500);
    screen->pulishPostSuccess();
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    EXPECT_EQ(told->topics.size(), 3u);
}

// Neither a server error nor an unreadable body builds a header or moves the counter, so each
// pull-up asks for page 1 until one arrives. The first good reply then creates the header along
// with its ten floors.
TEST_F(TopicPageTest, AFailedOpeningKeepsThePageAndThePullUpAsksPageOneAgain) {
    serveText(kDetail, "", 500);
    open();
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_TRUE(screen->dataSource().empty());
    EXPECT_EQ(screen->headView(), nullptr);
    serveText(kDetail, gb18030("不是JSON"));
    pullUp();
    EXPECT_EQ(lastAsked("pageNo"), "1");
    EXPECT_EQ(lastToast(), "网络不给力") << "a reply that cannot be read";
    serveFloors(23);
    pullUp();
    EXPECT_EQ(lastAsked("pageNo"), "1");
    EXPECT_EQ(screen->dataSource().size(), 10u);
    EXPECT_NE(screen->headView(), nullptr);
}

}  // namespace
