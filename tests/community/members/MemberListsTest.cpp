// A member's paged lists as a person uses them: all his topics or replies, and his follows
// or fans, each with its empty texts, pull-up to the end and pull-down, and rows that open
// a topic, one's own centre or another member's page.
#include "community/circles/CommunityArticleViewController.h"
#include "community/members/MemberCalls.h"
#include "community/members/QDAllTopicsOrReplyViewController.h"
#include "community/members/QDFansTableViewCell.h"
#include "community/members/QDFocusOrFansViewController.h"
#include "community/members/QDOtherPersonHomeViewController.h"
#include "platform/core/Json.h"
#include "tests/community/members/MembersTestSupport.h"

namespace {

using namespace memberstest;

// Drives the topics, replies, follows and fans lists against canned server replies and checks the
// requests sent, the rows, the toasts and the screens that rows open. A test sets the replies
// first, then opens a screen through push, which waits for the first page; pull drags the list and
// waits for one more request. The pages map is read by the server stub at each request, so a test
// changes the server's content by editing the map between pulls. The verdict test stands apart and
// hands JSON text straight to the reply readers, with no screen.
class MemberListsTest : public MembersTest {
protected:
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen, const std::string& endpoint) {
        // Taken before the push, so that settle waits for this screen's own request. If an earlier
        // screen already asked once, before is 1 and settle waits for a count of 2.
        const std::size_t before = asked(endpoint).size();
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(screen, false);
        drain();
        // A timeout is an ASSERT inside settle, which ends settle alone: the failure is recorded
        // and the screen is still returned to the test.
        settle(*screen, endpoint, before + 1);
        return screen;
    }
    std::shared_ptr<QDAllTopicsOrReplyViewController> openPosts(const std::string& allType) {
        auto screen = std::make_shared<QDAllTopicsOrReplyViewController>();
        screen->userIDString = "10089";
        // Passed on as it is, because the screen sends this text as the request's type; "1"
        // selects topics.
        screen->allType = allType;
        return push(screen, kTopics);
    }
    std::shared_ptr<QDFocusOrFansViewController> openMembers(bool isFocus, const std::string& id = "10089") {
        auto screen = std::make_shared<QDFocusOrFansViewController>();
        screen->userIDString = id;
        screen->isFocus = isFocus;
        // The endpoint waited on must match isFocus, or settle would count requests that the
        // screen sends elsewhere.
        return push(screen, isFocus ? kFollows : kFans);
    }
    // A finger pulls the list up past its end (or down past its top) and the reply comes.
    void pull(BaseScreen& screen, pf::TableView& table, const std::string& endpoint, bool up) {
        // Counted before the gesture, since the drag itself may send the request.
        const std::size_t before = asked(endpoint).size();
        if (up) pf::test::pullUp(table);
        else {
            // After paging up the list stands scrolled down, and the drag below could be spent on
            // scrolling rows instead of pulling past the top.
            pf::test::swipeToTop(table);  // back to the top first
            pf::test::dragScroll(table, pf::Point{0, 200});
        }
        drain();
        settle(screen, endpoint, before + 1);
    }
    // Needs at least one recorded request, because back() on an empty list is undefined; the tests
    // call it after a screen has loaded. A request without pageNo gives "", which matches no page
    // number.
    std::string lastPage(const std::string& endpoint) { return asked(endpoint).back().queryItem("pageNo").value_or(""); }
    // The stub set up by servePages keeps a reference to this map, so it has to live as long as
    // requests can arrive. Assigning or erasing an entry changes the next reply without serving
    // again.
    std::map<std::string, pf::Value> pages;
};

TEST(MemberListReplies, TheVerdictAndTheFlagsAreReadByTheirOwnRules) {
    // A member's posts: read only under a result of "success" (rows without the verdict are
    // no answer); a flag only for "1".
    const struct {
        const char* reply;
        bool read;
        bool top;
    } posts[] = {
        {R"({"result":"success","data":[{"id":7,"isTop":"1"}]})", true, true},
        {R"({"result":"success","data":[{"id":7,"isTop":1}]})", true, true},
        {R"({"result":"success","data":[{"id":7,"isTop":"true"}]})", true, false},
        {R"({"data":[{"id":7,"isTop":"1"}]})", false, false},
        {R"({"result":"fail","data":[{"id":7}]})", false, false},
        {R"({"result":"success"})", false, false},
    };
    // The flag cases differ in form: the text "1" and the number 1 both set isTop, while the text
    // "true" leaves it unset although the reply itself is read.
    for (const auto& c : posts) {
        const auto read = member_calls::readPosts(*pf::Json::parse(c.reply));
        ASSERT_EQ(read.ok(), c.read) << c.reply;
        // A refused reply has no value to look into, so the row is checked just for the replies
        // that were read.
        if (read.ok()) {
            // The id is the number 7 in the JSON and comes out as the text "7".
            EXPECT_EQ(read.value()->front().articleID(), "7") << c.reply;
            EXPECT_EQ(read.value()->front().isTop(), c.top) << c.reply;
        }
    }
    // Follows and fans: only a reply that says "success" lists them.
    EXPECT_TRUE(member_calls::readFans(*pf::Json::parse(R"({"result":"success","userInfo":[]})")).ok());
    // This reply holds a member but no verdict and is refused, while the empty list with "success"
    // above is accepted: the verdict decides, not the rows.
    EXPECT_FALSE(member_calls::readFans(*pf::Json::parse(R"({"userInfo":[{"userId":1}]})")).ok());
}

TEST_F(MemberListsTest, AnEmptyFirstPageSaysSoAndShowsNoList) {
    struct Case {
        const char *allType, *title, *toast, *type;
    };
    // The third case shows the fallback: "x" gets the replies' title and toast, yet travels to the
    // server unchanged as the type.
    for (const Case& c : {Case{"1", "全部话题", "还没有话题", "1"}, Case{"0", "全部回复", "还没有回复", "0"},
                          Case{"x", "全部回复", "还没有回复", "x"}}) {
        // Zero posts still carry "success", so this is a good answer with nothing in it, unlike
        // the status 500 reply further down.
        serve(kTopics, postPage(0, 0));
        auto screen = openPosts(c.allType);
        EXPECT_EQ(screen->titleLbl()->text(), c.title) << c.allType;
        EXPECT_EQ(lastToast(), c.toast) << c.allType;
        // The screen has no table after a first page without rows, so code that uses tableView()
        // must allow for null.
        EXPECT_EQ(screen->tableView(), nullptr) << c.allType;
        const pf::test::RecordedRequest sent = asked(kTopics).back();
        EXPECT_EQ(sent.queryItem("userId"), "10089");
        EXPECT_EQ(sent.queryItem("pageNo"), "1");
        EXPECT_EQ(sent.queryItem("type"), c.type);
    }
    // A failed first page: "网络不给力", still no list.
    serve(kTopics, pf::Value(), 500);
    auto screen = openPosts("1");
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(screen->tableView(), nullptr);
}

TEST_F(MemberListsTest, RepliesPageUpToTheEndAskTheSamePageAgainAndPullDownStartsOver) {
    // Page 1 holds posts 1 to 10 and page 2 posts 11 to 14. Page 3 is left out of the map, which
    // makes it the empty end of the list.
    pages = {{"1", postPage(1, 10)}, {"2", postPage(11, 4)}};
    servePages(kTopics, pages, "data");
    auto screen = openPosts("0");
    ASSERT_NE(screen->tableView(), nullptr);
    auto& table = *screen->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(0), 10);
    EXPECT_EQ(table.rectForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).height(), 60);
    pull(*screen, table, kTopics, true);
    EXPECT_EQ(lastPage(kTopics), "2");
    // Page 2 is appended to page 1: 10 + 4 = 14.
    EXPECT_EQ(table.numberOfRowsInSection(0), 14);
    // Past the end: the toast, the list as it was, and the next pull asks page 3 again.
    pull(*screen, table, kTopics, true);
    EXPECT_EQ(lastPage(kTopics), "3");
    EXPECT_EQ(lastToast(), "没有更多回复");
    EXPECT_EQ(table.numberOfRowsInSection(0), 14);
    // The entry exists but is null, so the stub returns no reply and the pull fails instead of
    // finding an empty page.
    pages["3"] = pf::Value();  // a server fault
    pull(*screen, table, kTopics, true);
    EXPECT_EQ(lastPage(kTopics), "3");
    EXPECT_EQ(lastToast(), "网络不给力");
    // With the entry gone, page 3 is an empty list again. It is still the page asked for, so
    // neither the empty reply nor the fault moved the page number on.
    pages.erase("3");
    pull(*screen, table, kTopics, true);
    EXPECT_EQ(lastPage(kTopics), "3");
    EXPECT_EQ(lastToast(), "没有更多回复");
    EXPECT_FALSE(screen->list()->footer()->isRefreshing());
    // New posts on the server: a pull-down shows the new first page alone.
    pages["1"] = postPage(100, 3);
    pull(*screen, table, kTopics, false);
    EXPECT_EQ(lastPage(kTopics), "1");
    // The three new posts replace the 14 old rows; appending them would give 17.
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_EQ(screen->dataArray().front().articleName(), "话题100");
    EXPECT_FALSE(screen->list()->header()->isRefreshing());
    pull(*screen, table, kTopics, true);
    EXPECT_EQ(lastPage(kTopics), "2") << "after a new first page the next is 2";
    shoot("MemberLists-replies");

    // A row opens the post with its circle.
    ASSERT_TRUE(pf::test::selectRow(table, pf::IndexPath::forRow(1, 0)));
    drain();
    auto* article = top<CommunityArticleViewController>();
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->model()->articleID(), "101");
    EXPECT_EQ(article->model()->circleID(), "2");
}

TEST_F(MemberListsTest, FollowsAndFansUseTheirEndpointsTitlesAndEmptyTexts) {
    struct Case {
        bool isFocus;
        const char *endpoint, *title, *none, *noMore;
    };
    for (const Case& c : {Case{true, kFollows, "关注", "没有关注任何人", "没有更多关注"},
                          Case{false, kFans, "粉丝", "没有任何粉丝", "没有更多粉丝"}}) {
        // An empty map makes even page 1 an empty list, so the "none" toast is due and not the "no
        // more" one.
        pages = {};
        servePages(c.endpoint, pages, "userInfo");
        auto screen = openMembers(c.isFocus);
        EXPECT_EQ(screen->titleLbl()->text(), c.title);
        EXPECT_EQ(lastToast(), c.none);
        EXPECT_EQ(screen->tableView(), nullptr) << "no list and no pull control";
        EXPECT_EQ(asked(c.endpoint).back().queryItem("userId"), "10089");
        EXPECT_EQ(asked(c.endpoint).back().queryItem("pageNo"), "1");

        // The stub still reads this same map, so the second screen gets ten members without
        // another servePages. Page 2 is missing, so the pull-up meets the end at once.
        pages = {{"1", memberPage(0, 10)}};
        screen = openMembers(c.isFocus);
        ASSERT_NE(screen->tableView(), nullptr);
        pull(*screen, *screen->tableView(), c.endpoint, true);
        EXPECT_EQ(lastToast(), c.noMore);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 10);
    }
}

TEST_F(MemberListsTest, FansOfTwoPagesThenTheEndThenPageOneAlone) {
    // Members are numbered 0 to 9 and 10 to 19, and page 3 is the empty end.
    pages = {{"1", memberPage(0, 10)}, {"2", memberPage(10, 10)}};
    servePages(kFans, pages, "userInfo");
    auto screen = openMembers(false);
    auto& table = *screen->tableView();
    EXPECT_EQ(table.rectForRowAtIndexPath(pf::IndexPath::forRow(0, 0)).height(), 80);
    pull(*screen, table, kFans, true);
    EXPECT_EQ(table.numberOfRowsInSection(0), 20);
    pull(*screen, table, kFans, true);
    EXPECT_EQ(lastToast(), "没有更多粉丝");
    EXPECT_EQ(table.numberOfRowsInSection(0), 20);
    // A second pull past the end asks for page 3 again, not page 4.
    pull(*screen, table, kFans, true);
    EXPECT_EQ(lastPage(kFans), "3");
    pull(*screen, table, kFans, false);
    EXPECT_EQ(table.numberOfRowsInSection(0), 10);
    // Page 1 ends with member 9; had the old second page stayed, the last name would be 会员19.
    EXPECT_EQ(screen->dataArray().back().nickName(), "会员9");
}

TEST_F(MemberListsTest, ARefusedOrUnreadablePageFailsAndTheListKeepsItsRows) {
    pages = {{"1", memberPage(0, 10)}};
    servePages(kFans, pages, "userInfo");
    auto screen = openMembers(false);
    auto& table = *screen->tableView();
    // The refused body carries three members, so a reader that ignored the verdict would leave 3
    // rows where 10 are expected.
    const struct {
        const char* what;
        std::string body;
    } refusals[] = {
        {"refused", gb18030(pf::Json::write(pf::Value(
                        pf::Dict{{"result", pf::Value("fail")}, {"userInfo", *memberPage(0, 3).get("userInfo")}})))},
        {"unreadable", "<html>busy</html>"},
    };
    for (const auto& r : refusals) {
        serveText(kFans, r.body);
        // Both cases raise the same text, so the last toast alone could be left over from the case
        // before; the count shows that a new one came.
        const std::size_t toasts = pf::test::toastTexts().size();
        // A pull-down is the harder test for keeping rows, because on success it replaces the
        // whole list.
        pull(*screen, table, kFans, false);
        EXPECT_EQ(pf::test::toastTexts().size(), toasts + 1) << r.what;
        EXPECT_EQ(lastToast(), "网络不给力") << r.what;
        EXPECT_EQ(table.numberOfRowsInSection(0), 10) << r.what << ": a failure is no empty list";
        EXPECT_EQ(screen->dataArray().back().nickName(), "会员9") << r.what;
    }
}

TEST_F(MemberListsTest, ARefusedTopicsPageFailsAndTheListKeepsItsRows) {
    pages = {{"1", postPage(1, 10)}};
    servePages(kTopics, pages, "data");
    auto screen = openPosts("1");
    ASSERT_NE(screen->tableView(), nullptr);
    auto& table = *screen->tableView();
    // Misreading the first case would leave 3 rows and misreading the second would leave none; the
    // ten old rows, ending in 话题10, must outlast both.
    const struct {
        const char* what;
        pf::Value data;
    } refusals[] = {{"refused with posts", *postPage(50, 3).get("data")}, {"refused without posts", pf::Value(pf::Array{})}};
    for (const auto& r : refusals) {
        serveText(kTopics, gb18030(pf::Json::write(pf::Value(pf::Dict{{"result", pf::Value("fail")}, {"data", r.data}}))));
        const std::size_t toasts = pf::test::toastTexts().size();
        pull(*screen, table, kTopics, false);
        EXPECT_EQ(pf::test::toastTexts().size(), toasts + 1) << r.what;
        EXPECT_EQ(lastToast(), "网络不给力") << r.what;
        EXPECT_EQ(table.numberOfRowsInSection(0), 10) << r.what << ": a refusal is neither rows nor an empty list";
        EXPECT_EQ(screen->dataArray().back().articleName(), "话题10") << r.what;
    }
}

TEST_F(MemberListsTest, RowsShowTheMemberAndOpenOnesOwnCentreOrHisPage) {
    // One id comes as a number and the other as text. 10086 is the signed-in member himself, and
    // the second row has a null name.
    pf::Array list{listMember(pf::Value(10086), pf::Value("阿伟")), listMember(pf::Value("10377"), pf::Value())};
    serve(kFans, pf::Value(pf::Dict{{"result", pf::Value("success")}, {"userInfo", pf::Value(std::move(list))}}));
    serve("getUserId_User.do", signInReply(pf::Value(10086), pf::Value("阿伟")));
    auto screen = openMembers(false);
    auto& table = *screen->tableView();
    // Lays out the rows so that the cell for row 1 exists when it is fetched.
    table.layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<QDFansTableViewCell>(table.cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->nameLabel()->text(), "") << "a null name is empty";
    EXPECT_EQ(cell->popularLabel()->text(), "人气:35");
    EXPECT_EQ(cell->circleLabel()->text(), "圈数:3");
    EXPECT_EQ(cell->levelLabel()->text(), "LV.4") << "the level as the server sends it";
    EXPECT_EQ(cell->signLabel()->text(), "一起跑，更健康");
    // The 60-point picture starts at 10 and so leaves 10 below it in the 80-point row.
    EXPECT_EQ(cell->headImageView()->frame(), pf::Rect(5, 10, 60, 60));
    shoot("MemberLists-fans");

    ASSERT_TRUE(pf::test::selectRow(table, pf::IndexPath::forRow(0, 0)));
    drain();
    EXPECT_EQ(front(), "QDPesonnalCommunityVC");
    // The list has to be in front again before its second row can be chosen.
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    ASSERT_TRUE(pf::test::selectRow(table, pf::IndexPath::forRow(1, 0)));
    drain();
    auto* home = top<QDOtherPersonHomeViewController>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->userID(), "10377");
}

}  // namespace
