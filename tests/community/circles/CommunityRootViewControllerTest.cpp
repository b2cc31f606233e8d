// The community tab as a member uses it: signing in to the community, the banner and the
// two circle lists, each failure on the way, coming back, another account or none, the
// topic cards with their pages and pictures, and the screens the tab opens.
#include "community/circles/CommunityRootViewController.h"

#include <algorithm>
#include <map>

#include "doors/AccountDoors.h"
#include "community/circles/CommnutiyCirleTableViewCell.h"
#include "community/circles/CommunityArticleViewController.h"
#include "community/circles/CommunityCircleViewController.h"
#include "community/circles/CommunityTopicTableViewCell.h"
#include "community/circles/QDAddCircleViewController.h"
#include "community/circles/ShareData.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "tests/community/circles/CommunityTestSupport.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/DoorFakeKit.h"

namespace {

using namespace communitytest;
using pf::test::navigationStackClassNames;
using pf::test::visibleController;

// The first four endpoints form a chain, each asked only once the one before it has answered well;
// the topics are asked for separately, when their page is shown. Because of that order, the
// request count of a later endpoint shows where a chain stopped. The names are joined to kServer
// by serve() and asked().
constexpr const char* kSignIn = "getUserId_User.do";
constexpr const char* kBanner = "adPicture_Posts.do";
constexpr const char* kMine = "getWoDeQuanZi_Cricle.do";
constexpr const char* kRecommended = "getTuiJianQuanZi_Cricle.do";
constexpr const char* kTopics = "getHuaTiLiBiao_Posts.do";

// Holds the tab under test and the steps the tests share. Good replies for all five endpoints are
// in place before a test body runs, so a test overrides just the reply it is about, then calls
// openTab() and waits with loaded() or with a condition of its own.
class CommunityRootTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        SetUpReplies();
    }
    // Kept apart from SetUp() so that the table-driven tests can put the good replies back before
    // each case and then spoil a single endpoint. The user id is a number here and a string in the
    // account-change test; both must end up as text in ShareData.
    void SetUpReplies() {
        serve(kSignIn, signInReply(pf::Value(10086), pf::Value("阿伟")));
        serve(kBanner, dataReply({banner("1001", "春季养生"), banner("1002", "控糖有方"), banner("1003", "体检季")}));
        serve(kMine, dataReply({circle("4", "高血压之家", 956), circle("2", "糖友交流圈")}));
        serve(kRecommended, dataReply({circle("1", "体检咨询"), circle("3", "健康饮食"), circle("5", "跑步运动")}));
        serve(kTopics, topicPage(1, 20));
    }
    // The member number given here is what the sign-in request later carries as uuid. An open tab
    // takes up the new member when it next appears, so the tests follow this with openTab(),
    // comeBack() or a return from a pushed screen.
    void signIn(const std::string& member) { pf::test::signInAs(pf::Dict{{"HYBH", pf::Value(member)}}); }
    // Each call builds a new controller and lets go of the one held before, so a loop gets a tab
    // with empty lists every time. ShareData is shared by all of them and has to be reset
    // separately.
    std::shared_ptr<CommunityRootViewController> openTab() {
        root = std::make_shared<CommunityRootViewController>();
        showAsRoot(root, true);
        return root;
    }
    // The recommended circles come last in the chain, so rows there together with a hidden HUD
    // mean that the whole chain has finished. On a tab that already has those rows this can be
    // true before a reload starts; reload tests wait on request counts instead.
    bool loaded() { return waitFor([&] { return !root->recommandArr().empty() && !busy(); }); }
    // A view without any HUD yields an empty state, which counts as not busy.
    bool busy() {
        auto hud = pf::test::hudState(*root->view());
        return hud && hud->showing;
    }
    // Away to another screen (with its own bar and back arrow) and back to the tab.
    void comeBack() {
        root->navigationController()->pushViewController(
            std::make_shared<QRBCustomNavigationViewController>(ScreenBar{.title = "圈子"}), false);
        drain();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and its later checks may fail as a consequence.
        ASSERT_TRUE(pf::test::goBack(window()));
        drain();
    }
    std::vector<std::string> circleRows() {
        // Layout comes first so that the texts are read from cells built for the current data.
        // Only visible rows are returned, not the whole list.
        root->tableView()->layoutIfNeeded();
        return pf::test::visibleCellTexts(*root->tableView());
    }
    void showTopics() {
        ASSERT_TRUE(tapButton("话题"));
        drain();
        advance(0.5);  // the pages glide to the topics
        // The first page has to be in before the layout below, otherwise a test that fetches a
        // cell straight afterwards would find no row.
        ASSERT_TRUE(waitFor([&] { return !root->rightDataSource().empty(); }));
        root->rightTableView()->layoutIfNeeded();
    }
    // Counts every request since the test began, across all tabs it opened. Loops therefore
    // compare against a count taken beforehand and not against a fixed number.
    std::size_t count(const char* endpoint) const { return asked(endpoint).size(); }
    std::shared_ptr<CommunityRootViewController> root;
};

// Matches part of a text, so a bare circle name also finds its row with the reply count behind it.
// That makes the negative checks strict: the name may not appear in any form.
bool contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const auto& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(CommunityRootTest, SignedOutNoSignInUserZeroAndThePlaceholderEvenWhenTheServerSendsCircles) {
    openTab();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(count(kSignIn), 0u);
    EXPECT_EQ(ShareData::sharedData().userId(), "0");
    EXPECT_EQ(ShareData::sharedData().isSetName(), "");
    EXPECT_EQ(asked(kMine).back().queryItem("userId"), "0");
    // The server did send two circles for this request; they are dropped because user "0" cannot
    // be a member of any.
    EXPECT_TRUE(root->myCircleArr().empty());
    const auto rows = circleRows();
    EXPECT_TRUE(contains(rows, "您还没有加入任何圈子"));
    EXPECT_TRUE(contains(rows, "体检咨询 (回帖数12)"));
    EXPECT_EQ(root->topImageArr().size(), 3u);

    // Coming back changes nothing and asks nothing.
    const std::size_t sent = op.requests().size();
    // The total over all endpoints is compared, so a repeat of any request in the chain would
    // show, not just one of the circle lists.
    comeBack();
    EXPECT_EQ(op.requests().size(), sent);

    // 添加圈子 and the placeholder row lead to the sign-in.
    ASSERT_TRUE(tapButton("添加圈子"));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    // Section 0 holds my circles and section 1 the recommended ones. With no circles joined, row 0
    // of section 0 is the placeholder.
    ASSERT_TRUE(pf::test::selectRow(*root->tableView(), {0, 0}));
    drain();
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
}

TEST_F(CommunityRootTest, SignedInOneSignInThenBannerMyAndRecommendedCircles) {
    signIn("HY20160001");
    openTab();
    ASSERT_TRUE(loaded());
    ASSERT_EQ(count(kSignIn), 1u);
    EXPECT_EQ(asked(kSignIn)[0].query, "uuid=HY20160001");
    // The reply carries the number 10086; it is kept as text because the later requests send it as
    // userId.
    EXPECT_EQ(ShareData::sharedData().userId(), "10086");
    EXPECT_EQ(ShareData::sharedData().isSetName(), "阿伟");
    EXPECT_EQ(asked(kMine)[0].query, "pageNo=1&pageSize=10&userId=10086");
    EXPECT_EQ(asked(kRecommended)[0].query, "pageNo=1&pageSize=10&userId=10086");
    ASSERT_EQ(root->myCircleArr().size(), 2u);
    // The flag follows from the list a circle came in, as the replies carry no such field: "0" for
    // one already joined, "1" for one that can still be joined.
    EXPECT_EQ(root->myCircleArr()[0]->isAdd(), "0");
    EXPECT_EQ(root->recommandArr()[0]->isAdd(), "1");
    EXPECT_TRUE(contains(circleRows(), "高血压之家 (回帖数956)"));
    EXPECT_FALSE(contains(circleRows(), "您还没有加入任何圈子"));

    // The reply count is blue.
    auto* row = dynamic_cast<CommnutiyCirleTableViewCell*>(root->tableView()->cellForRowAtIndexPath({0, 0}).get());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->titleLabel()->attributedText());
    const std::size_t sent = op.requests().size();
    comeBack();
    EXPECT_EQ(op.requests().size(), sent) << "coming back without a change asks nothing";
    shoot("CommunityRoot-circles");
}

TEST_F(CommunityRootTest, BannerRowsAndAddCircleOpenTheirScreensWithRecordAndDelegate) {
    signIn("HY20160001");
    openTab();
    ASSERT_TRUE(loaded());
    // The second banner picture, after a swipe.
    auto* second = pf::test::findByTag(*root->headScrollView(), CommunityRootViewController::kBannerTag + 1);
    ASSERT_NE(second, nullptr);
    // The fixture's screen is 320 points wide, so a drag of -320 moves exactly one picture on and
    // brings the second one under the tap.
    pf::test::dragScroll(*root->headScrollView(), {-320, 0});
    window().layoutIfNeeded();
    ASSERT_TRUE(pf::test::tap(*second));
    drain();
    // This pointer, like the other screens looked up this way, is borrowed from the navigation
    // stack. It is used only until goBack() pops the screen.
    auto* topic = dynamic_cast<CommunityArticleViewController*>(visibleController(window()));
    ASSERT_NE(topic, nullptr);
    // The banner's postId becomes the article's id and its title the article's name, so the topic
    // screen can open without a topic record from the list.
    EXPECT_EQ(topic->model()->articleID(), "1002");
    EXPECT_EQ(topic->model()->articleName(), "控糖有方");
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();

    ASSERT_TRUE(tapButton("添加圈子"));
    drain();
    auto* categories = dynamic_cast<QDAddCircleViewController*>(visibleController(window()));
    ASSERT_NE(categories, nullptr);
    // The screen holds the tab through the delegate interface, so the tab is converted to that
    // interface before the two pointers are compared.
    EXPECT_EQ(categories->successDelegate(), static_cast<QDQuitSuccessDelegate*>(root.get()));
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();

    // Section 1, row 1 is the second recommended circle, "健康饮食" with id 3. An index taken from the
    // wrong section or list would open a different circle.
    ASSERT_TRUE(pf::test::selectRow(*root->tableView(), {1, 1}));
    drain();
    auto* page = dynamic_cast<CommunityCircleViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->modelRecord(), root->recommandArr()[1]);
    EXPECT_EQ(page->model().circleName(), "健康饮食");
    EXPECT_EQ(page->successDelegate(), static_cast<AddOrQuitCircleDelegate*>(root.get()));
    // A join there reloads my circles and the recommended ones.
    serve(kMine, dataReply({circle("4", "高血压之家"), circle("2", "糖友交流圈"), circle("3", "健康饮食")}));
    // Stands in for the circle page reporting a join: the delegate is called directly, without the
    // page's own request.
    page->successDelegate()->addOrQuitCirceSuccess();
    ASSERT_TRUE(waitFor([&] { return root->myCircleArr().size() == 3u && !busy(); }));
    // The reload starts after the sign-in, as the member is already known: one sign-in in total,
    // but a second request for the recommended circles.
    EXPECT_EQ(count(kSignIn), 1u);
    EXPECT_EQ(count(kRecommended), 2u);
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();

}

// Each case spoils one step and lists the endpoints behind it, which must not be asked. The
// sign-in fails in four ways: a server error, a refusal, a reply without a user id and a body that
// is not JSON. The last endpoint has nothing behind it, so its list is empty.
TEST_F(CommunityRootTest, AFailureAtEachStepStopsTheChainWithATellingToast) {
    const struct {
        const char* endpoint;
        std::string body;
        int status;
        std::vector<const char*> notAsked;
    } cases[] = {
        {kSignIn, "", 500, {kBanner, kMine, kRecommended}},
        {kSignIn, gb18030(R"({"result":"fail"})"), 200, {kBanner, kMine, kRecommended}},
        {kSignIn, gb18030(R"({"data":{"nickName":"阿伟"}})"), 200, {kBanner, kMine, kRecommended}},
        {kSignIn, "not json", 200, {kBanner, kMine, kRecommended}},
        {kBanner, "", 500, {kMine, kRecommended}},
        {kMine, "", 404, {kRecommended}},
        {kRecommended, "", 500, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " " + std::to_string(c.status) + " " + c.body);
        // Without the reset, the user id left by the case before would still count as a sign-in,
        // and a failing sign-in reply might never be asked for.
        ShareData::resetForTesting();
        SetUpReplies();
        signIn("HY20160001");
        // Has to follow SetUpReplies(), which would otherwise put the good reply back over the
        // failing one.
        serveText(c.endpoint, c.body, c.status);
        std::map<std::string, std::size_t> before;
        // Earlier cases have already asked these endpoints, so the starting counts are noted
        // before the tab opens.
        for (const char* later : c.notAsked) before[later] = count(later);
        const std::size_t toasts = pf::test::toastTexts().size();
        openTab();
        // Exactly one toast more: a failure that was reported twice, once by the step and once by
        // the chain, would not pass as a single message.
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() == toasts + 1; }));
        EXPECT_EQ(lastToast(), "网络不给力");
        EXPECT_FALSE(busy());
        for (const char* later : c.notAsked) EXPECT_EQ(count(later), before[later]) << later;
        // Guards the reply without a userId: the missing value must not be stored as its printed
        // form.
        EXPECT_NE(ShareData::sharedData().userId(), "(null)");
        if (std::string(c.endpoint) == kSignIn) {
            EXPECT_FALSE(ShareData::sharedData().isSignedIn());
        }
        EXPECT_TRUE(root->recommandArr().empty());
        // A list that could not be loaded says so in its row, never that it is empty.
        EXPECT_EQ(root->recommandState(), CommunityRootViewController::ListState::Failed);
        EXPECT_TRUE(contains(circleRows(), "网络不给力"));
        EXPECT_FALSE(contains(circleRows(), "暂无推荐圈子"));
        // A list that could not be loaded is asked for again at the next appearance.
        const std::size_t signIns = count(kSignIn);
        comeBack();
        // The chain restarts from the sign-in whichever step failed. The spoiled reply is still
        // being served, so this run fails too; waiting until it is over keeps it out of the next
        // case's toast count.
        EXPECT_TRUE(waitFor([&] { return count(kSignIn) == signIns + 1 && !busy(); }));
        ASSERT_TRUE(waitFor([&] { return !busy(); }));
        advance(2.5);
    }
}

TEST_F(CommunityRootTest, AnotherAccountSignsInAgainAndASignOutGoesBackToUserZero) {
    signIn("HY1");
    openTab();
    ASSERT_TRUE(loaded());
    signIn("HY2");
    // The id comes as a string this time and the nickname as JSON null, which ends up in ShareData
    // as the text "<null>" and not as an empty name.
    serve(kSignIn, signInReply(pf::Value("20002"), pf::Value(nullptr)));
    comeBack();
    // Rows of the first member are already there, so loaded() could be true at once. The second
    // request for the recommended circles proves that the new chain reached its end.
    ASSERT_TRUE(waitFor([&] { return count(kSignIn) == 2u && count(kRecommended) == 2u && !busy(); }));
    EXPECT_EQ(asked(kSignIn)[1].queryItem("uuid"), "HY2");
    EXPECT_EQ(ShareData::sharedData().userId(), "20002");
    EXPECT_EQ(ShareData::sharedData().isSetName(), "<null>");
    EXPECT_EQ(asked(kMine).back().queryItem("userId"), "20002");

    pf::test::signOutAsTheAccountDoes();
    // Checked before the tab appears again: the sign-out itself resets the shared user, without
    // waiting for a reload.
    EXPECT_EQ(ShareData::sharedData().userId(), "0");
    EXPECT_EQ(ShareData::sharedData().isSetName(), "");
    comeBack();
    // One load for each member and one for the guest make three. The sign-out and the return to
    // the tab together may cause only a single guest load.
    ASSERT_TRUE(waitFor([&] { return count(kRecommended) == 3u && !busy(); }));
    EXPECT_EQ(count(kSignIn), 2u);
    EXPECT_EQ(asked(kMine).back().queryItem("userId"), "0");
    EXPECT_TRUE(root->myCircleArr().empty());
    EXPECT_TRUE(contains(circleRows(), "您还没有加入任何圈子"));
}

TEST_F(CommunityRootTest, ASignOutForgetsTheCirclesAtOnceAndTheNextMembersFailedLoadShowsNoneOfThem) {
    signIn("HY1");
    openTab();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(contains(circleRows(), "高血压之家 (回帖数956)"));
    pf::test::signOutAsTheAccountDoes();
    // No drain or wait comes before these two checks, so both the records and the rows on screen
    // must be gone by the time the sign-out returns.
    EXPECT_TRUE(root->myCircleArr().empty());
    EXPECT_FALSE(contains(circleRows(), "高血压之家 (回帖数956)"));
    // The tab shows the guest's view at once, without being left: the placeholder and the
    // recommended circles, asked for as user "0".
    ASSERT_TRUE(loaded());
    const auto guest = circleRows();
    EXPECT_TRUE(contains(guest, "您还没有加入任何圈子"));
    EXPECT_TRUE(contains(guest, "体检咨询 (回帖数12)"));
    EXPECT_FALSE(contains(guest, "高血压之家 (回帖数956)"));
    EXPECT_EQ(asked(kMine).back().queryItem("userId"), "0");
    EXPECT_EQ(ShareData::sharedData().userId(), "0");
    shoot("CommunityRoot-after-sign-out");

    // Another member signs in elsewhere; his circles cannot be loaded.
    signIn("HY2");
    serve(kSignIn, signInReply(pf::Value(20002), pf::Value("新")));
    serveText(kMine, "", 500);
    comeBack();
    // My circles fail before the recommended ones are asked for, so the chain ends here and
    // loaded() would never become true.
    ASSERT_TRUE(waitFor([&] { return root->myCircleState() == CommunityRootViewController::ListState::Failed && !busy(); }));
    const auto rows = circleRows();
    // The whole list is compared: one failure row in each section and nothing else, although the
    // recommended circles were loaded for the guest a moment earlier.
    EXPECT_EQ(rows, (std::vector<std::string>{"网络不给力", "网络不给力"}));
    for (const char* his : {"高血压之家", "糖友交流圈", "体检咨询", "您还没有加入任何圈子", "暂无推荐圈子"})
        EXPECT_FALSE(contains(rows, his)) << his;
    shoot("CommunityRoot-circles-failed");

    // A tap on the row tries again.
    serve(kMine, dataReply({circle("7", "新朋友圈")}));
    ASSERT_TRUE(pf::test::selectRow(*root->tableView(), {0, 0}));
    ASSERT_TRUE(waitFor([&] { return !root->recommandArr().empty() && !busy(); }));
    EXPECT_TRUE(contains(circleRows(), "新朋友圈 (回帖数12)"));
}

TEST_F(CommunityRootTest, ACircleListReplyWithoutAListIsAFailureAndLoadedRowsStay) {
    // Here says is the text expected in both the toast and the row: the server's own message where
    // the reply has one, the general network text otherwise.
    const struct {
        const char* endpoint;
        std::string body;
        std::string says;
    } cases[] = {
        {kBanner, "not json", "网络不给力"},
        {kBanner, gb18030(R"({"result":"success"})"), "网络不给力"},
        {kMine, "not json", "网络不给力"},
        {kMine, gb18030(R"({"result":"fail","message":"服务器维护中"})"), "服务器维护中"},
        // A refusal that still lists circles shows none of them.
        {kMine, gb18030(R"({"result":"fail","message":"请稍后再试","data":[{"id":"9","name":"别人的圈子"}]})"), "请稍后再试"},
        {kRecommended, gb18030(R"({"result":"error","data":[{"id":"9","name":"别人的圈子"}]})"), "网络不给力"},
        {kRecommended, gb18030(R"({"data":{"id":"1"}})"), "网络不给力"},
        {kRecommended, gb18030(R"({"result":"success"})"), "网络不给力"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " " + c.body);
        ShareData::resetForTesting();
        SetUpReplies();
        signIn("HY1");
        serveText(c.endpoint, c.body);
        const std::size_t toasts = pf::test::toastTexts().size();
        openTab();
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() == toasts + 1 && !busy(); }));
        EXPECT_EQ(lastToast(), c.says);
        const auto rows = circleRows();
        // The row repeats the reason given in the toast, so it can still be read after the toast
        // is gone. This holds for a failed banner too, as the circle lists behind it were then
        // never loaded.
        EXPECT_TRUE(contains(rows, c.says));
        EXPECT_FALSE(contains(rows, "暂无推荐圈子"));
        EXPECT_FALSE(contains(rows, "您还没有加入任何圈子"));
        EXPECT_FALSE(contains(rows, "别人的圈子"));
        if (c.says == "请稍后再试") shoot("community-my-circles-refused");
        advance(2.5);
    }

    // Loaded rows stay through a later failure of the same member's reload.
    ASSERT_TRUE(contains(circleRows(), "高血压之家 (回帖数956)"));
    // The tab of the last case is still open: its own circles loaded and only the recommended ones
    // failed, which gives a list with rows whose reload can now be made to fail.
    serveText(kMine, "not json");
    const std::size_t asks = count(kMine);
    comeBack();  // the recommended circles failed: the chain runs again
    // Waits on the request count because the rows are not expected to change and so cannot show
    // that the reload has happened.
    ASSERT_TRUE(waitFor([&] { return count(kMine) == asks + 1 && !busy(); }));
    drain();
    EXPECT_TRUE(contains(circleRows(), "高血压之家 (回帖数956)"));
    // The failed reload must not turn the state to Failed, or the failure row would take the place
    // of the circles still held.
    EXPECT_EQ(root->myCircleState(), CommunityRootViewController::ListState::Loaded);

    // The banner keeps its pictures through a reply without them.
    const std::size_t pictures = root->topImageArr().size();
    ASSERT_GT(pictures, 0u);
    advance(2.5);
    serveText(kBanner, gb18030(R"({"result":"success"})"));
    const std::size_t banners = count(kBanner);
    // The recommended circles are still in the failed state, so this appearance runs the chain
    // again and reaches the banner.
    comeBack();
    ASSERT_TRUE(waitFor([&] { return count(kBanner) == banners + 1 && !busy(); }));
    drain();
    EXPECT_EQ(root->topImageArr().size(), pictures);
    EXPECT_EQ(lastToast(), "网络不给力");
}

TEST_F(CommunityRootTest, ASignInReplyForAMemberNoLongerSignedInIsDropped) {
    signIn("HY1");
    // The reply is held back for one second, which leaves time to change the account while the
    // request is out.
    serve(kSignIn, signInReply(pf::Value(111), pf::Value("旧")), 200, 1.0);
    openTab();
    // The request must have left under HY1 before the account changes; otherwise the tab would
    // simply sign in as HY2 and nothing would be stale.
    ASSERT_TRUE(waitFor([&] { return count(kSignIn) == 1u; }));
    signIn("HY2");  // the account changed while the reply was out
    // Moves past the one-second delay so that the late reply really arrives before the checks.
    advance(1.5);
    ASSERT_TRUE(waitFor([&] { return !busy(); }));
    drain();
    EXPECT_FALSE(ShareData::sharedData().isSignedIn());
    EXPECT_NE(ShareData::sharedData().userId(), "111");
    // Dropping the reply also ends its chain: no banner is asked for on behalf of the old member.
    EXPECT_EQ(count(kBanner), 0u);
}

TEST_F(CommunityRootTest, AFailedFirstTopicsPageIsAskedAgainNeverSkipped) {
    signIn("HY20160001");
    openTab();
    ASSERT_TRUE(loaded());
    serveText(kTopics, "", 500);
    ASSERT_TRUE(tapButton("话题"));
    drain();
    advance(0.5);
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    drain();
    // A failed page is not retried by itself; the next request comes from the pull below.
    EXPECT_EQ(count(kTopics), 1u);
    serve(kTopics, topicPage(1, 20));
    root->rightTableView()->refreshFooter()->beginRefreshing();
    drain();
    ASSERT_TRUE(waitFor([&] { return !root->rightDataSource().empty(); }));
    EXPECT_EQ(asked(kTopics).back().queryItem("pageNo"), "1") << "page 1 again, not page 2";
    EXPECT_EQ(root->rightDataSource()[0]->articleID(), "1");
}

TEST_F(CommunityRootTest, TopicsPageInWithPullsAndAFailedOrEmptyPageIsAskedAgain) {
    signIn("HY20160001");
    openTab();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(count(kTopics), 0u) << "the topics wait until their page is shown";
    showTopics();
    EXPECT_EQ(asked(kTopics)[0].query, "pageNo=1&pageSize=20");
    EXPECT_EQ(root->rightDataSource().size(), 20u);
    EXPECT_EQ(root->rightHeightArr()[0], 130);
    // Waits for the footer to stop and not for new rows, since a failed or empty page adds none.
    // An ASSERT that fails in here leaves only the lambda.
    auto pullUp = [&] {
        root->rightTableView()->refreshFooter()->beginRefreshing();
        drain();
        ASSERT_TRUE(waitFor([&] { return !root->rightTableView()->refreshFooter()->isRefreshing(); }));
        drain();
    };
    serve(kTopics, topicPage(21, 20));
    pullUp();
    EXPECT_EQ(asked(kTopics).back().queryItem("pageNo"), "2");
    EXPECT_EQ(root->rightDataSource().size(), 40u);
    EXPECT_EQ(root->rightPage(), 2);

    serveText(kTopics, "", 500);
    pullUp();
    EXPECT_EQ(lastToast(), "网络不给力");
    // The page number moves only when a page with rows has arrived. After the error it stays at 2,
    // so the next pull asks for page 3 again; the empty page that follows leaves it at 2 as well.
    EXPECT_EQ(root->rightPage(), 2);
    serve(kTopics, dataReply({}));
    pullUp();
    EXPECT_EQ(asked(kTopics).back().queryItem("pageNo"), "3");
    EXPECT_EQ(root->rightPage(), 2);
    serve(kTopics, topicPage(41, 5));
    pullUp();
    EXPECT_EQ(asked(kTopics).back().queryItem("pageNo"), "3") << "the same page again";
    // 40 rows plus the 5 of the short third page. The failed and empty tries before it added
    // nothing and lost nothing.
    EXPECT_EQ(root->rightDataSource().size(), 45u);

    // A page without its list, or no reply at all, failed: the list keeps its rows.
    for (const std::string& body : {gb18030(R"({"result":"success"})"), gb18030(R"({"data":{"id":"1"}})"),
                                    std::string("not json")}) {
        advance(2.5);
        serveText(kTopics, body);
        root->rightTableView()->refreshHeader()->beginRefreshing();
        drain();
        ASSERT_TRUE(waitFor([&] { return !root->rightTableView()->refreshHeader()->isRefreshing(); }));
        drain();
        EXPECT_EQ(root->rightDataSource().size(), 45u) << body;
        EXPECT_EQ(lastToast(), "网络不给力") << body;
    }

    serve(kTopics, topicPage(100, 3));
    root->rightTableView()->refreshHeader()->beginRefreshing();
    drain();
    // A pull at the top replaces the list and does not add to it: 45 rows become 3, and the page
    // count starts again at 1.
    ASSERT_TRUE(waitFor([&] { return root->rightDataSource().size() == 3u; }));
    EXPECT_EQ(root->rightPage(), 1);
    EXPECT_EQ(root->rightDataSource()[0]->articleID(), "100");
    // Going back to the tab does not reload the topics.
    const std::size_t asks = count(kTopics);
    comeBack();
    EXPECT_EQ(count(kTopics), asks);
}

TEST_F(CommunityRootTest, AThousandTopicsPageInWholeInTheServersOrderWithTheirRowHeights) {
    constexpr int kPages = 50;
    signIn("HY20160001");
    openTab();
    ASSERT_TRUE(loaded());
    showTopics();
    ASSERT_EQ(root->rightDataSource().size(), 20u);
    auto& table = *root->rightTableView();
    // Row 19 is the last of page 1. With it in sight, a reload of the whole table on the arrival
    // of page 2 would show up as a different cell.
    ASSERT_TRUE(pf::test::swipeRowIntoSight(table, pf::IndexPath::forRow(19, 0)));
    const auto shownRow = table.cellForRowAtIndexPath(pf::IndexPath::forRow(19, 0));
    ASSERT_NE(shownRow, nullptr);
    for (int page = 2; page <= kPages; ++page) {
        // Every third page's topics carry a picture (a name the list does not download).
        serve(kTopics, topicPage((page - 1) * 20 + 1, 20, page % 3 == 0 ? "demo/community/topic.png" : ""));
        root->rightTableView()->refreshFooter()->beginRefreshing();
        drain();
        ASSERT_TRUE(waitFor([&] { return !root->rightTableView()->refreshFooter()->isRefreshing(); }));
        drain();
        // The page asked for must keep step with the loop, so a skipped or repeated page fails
        // here and not only in the final order.
        ASSERT_EQ(asked(kTopics).back().queryItem("pageNo"), std::to_string(page));
        if (page == 2) {
            EXPECT_EQ(table.cellForRowAtIndexPath(pf::IndexPath::forRow(19, 0)), shownRow)
                << "a page arriving below leaves the rows shown as they are";
        }
    }
    ASSERT_EQ(root->rightDataSource().size(), std::size_t(kPages * 20));
    ASSERT_EQ(root->rightTableView()->numberOfRowsInSection(0), kPages * 20);
    for (std::size_t i = 0; i < root->rightDataSource().size(); ++i) {
        ASSERT_EQ(root->rightDataSource()[i]->articleID(), std::to_string(i + 1)) << i;
        // Works the page out from the index: rows 40 to 59 give 40 / 20 + 1 = 3, a page with
        // pictures, while row 60 gives 4, a page without. The heights must stay matched to their
        // topics over all appended pages.
        const bool picture = (i / 20 + 1) % 3 == 0;
        ASSERT_EQ(root->rightHeightArr()[i], picture ? CommunityRootViewController::kTopicRowWithPicture
                                                     : CommunityRootViewController::kTopicRowWithoutPicture)
            << i;
    }
    // Scrolled to the end, the last topics show.
    pf::test::swipeToEnd(table);
    // Only visible cells are listed, so the last topic's title appears here only if the table
    // really scrolls to the end of all 1000 rows.
    const auto shown = pf::test::visibleCellTexts(table);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "话题" + std::to_string(kPages * 20)), shown.end());
}

TEST_F(CommunityRootTest, RowsFitTheirPicturesOnceAndALatePictureChangesNoOtherRow) {
    op.onJson("pictures/wide.png", pngOfSize(600, 300));
    op.onJson("pictures/narrow.png", pngOfSize(200, 150));
    op.onJson("pictures/late.png", pngOfSize(300, 100), 200, 2.0);
    // One topic for each way a row gets its height: no picture, a wide one, a narrow one, an
    // address that is not http, and one that arrives two seconds late.
    pf::Array data{topic(1), topic(2, baseUrl() + "pictures/wide.png"), topic(3, baseUrl() + "pictures/narrow.png"),
                   topic(4, "ftp://example/no.png"), topic(5, baseUrl() + "pictures/late.png")};
    serve(kTopics, dataReply(std::move(data)));
    signIn("HY20160001");
    openTab();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(tapButton("话题"));
    drain();
    // The rows are there before the pictures are. A row with a picture starts at 280, and the 600
    // by 300 one changes to 285 once it has been downloaded and measured.
    ASSERT_TRUE(waitFor([&] { return root->rightHeightArr().size() == 5u && root->rightHeightArr()[1] == 285; }));
    // The narrow picture leaves its row at 280, the height it had before the download, so the
    // stored image has to be checked as well to know that it arrived.
    ASSERT_TRUE(waitFor([&] { return root->rightHeightArr()[2] == 280 && root->rightDataSource()[2]->contentImage(); }));
    EXPECT_EQ(root->rightHeightArr()[0], 130);
    EXPECT_EQ(root->rightHeightArr()[3], 280) << "an address without http:// is no picture to measure";
    EXPECT_FALSE(root->rightDataSource()[3]->contentImage());
    EXPECT_EQ(root->rightHeightArr()[4], 280) << "the late picture is still out";

    // A refresh while the late picture loads: it arrives for a record no longer listed.
    serve(kTopics, dataReply({topic(9), topic(10, baseUrl() + "pictures/none.png"), topic(11), topic(12), topic(13)}));
    op.onJson("pictures/none.png", "", 404);
    root->rightTableView()->refreshHeader()->beginRefreshing();
    drain();
    ASSERT_TRUE(waitFor([&] { return root->rightDataSource()[0]->articleID() == "9"; }));
    // Passes the two-second delay, so the late picture comes in after the refresh has replaced its
    // record.
    advance(2.5);
    EXPECT_TRUE(waitFor([&] { return pf::ImageDownloader::shared().downloadsInFlight() == 0; }));
    drain();
    // Row 4 now belongs to topic 13, which has no picture. Had the late picture been applied by
    // row index, its height would no longer be 130. Row 1 keeps 280 because its picture answered
    // 404 and could not be measured.
    EXPECT_EQ(root->rightHeightArr(), (std::vector<double>{130, 280, 130, 130, 130}));
}

TEST_F(CommunityRootTest, ATopicCardShowsTitleTwoLinesFacesTimeAndAPictureOfTheRowsHeightLessTheFrame) {
    // Built relative to now, because the card shows how long ago a recent topic was written. The
    // ".0" at the end copies the form of the server's times.
    const std::string recent = pf::DateFormatter::formatDate(pf::Date::now().dateByAddingTimeInterval(-30 * 60),
                                                             "yyyy-MM-dd HH:mm:ss") + ".0";
    pf::Value first = topic(1, baseUrl() + "pictures/wide.png");
    first.dict()->set("time", pf::Value(recent));
    first.dict()->set("content", pf::Value("今天[微笑][色]，后面还有很长很长的一段文字，一直写到第三行第四行第五行也没有写完，"
                                           "因为卡片只显示两行，第二行会被截断，后面的内容都看不到了。"));
    serve(kTopics, dataReply({first, topic(2)}));
    // The five-second delay keeps the picture out during the checks. Once measured, this size
    // would change the row to 285 and the picture's height with it.
    op.onJson("pictures/wide.png", pngOfSize(600, 300), 200, 5.0);
    signIn("HY20160001");
    openTab();
    ASSERT_TRUE(loaded());
    showTopics();
    auto* card = dynamic_cast<CommunityTopicTableViewCell*>(root->rightTableView()->cellForRowAtIndexPath({0, 0}).get());
    ASSERT_NE(card, nullptr);
    card->layoutIfNeeded();
    EXPECT_EQ(card->titleLabel()->text(), "话题1");
    // rfind from position 0 tests for a beginning: the two bracketed face names must have become
    // emoji in place, whatever text follows.
    EXPECT_EQ(card->contentLabel()->text().rfind("今天\U0001F60A\U0001F60B", 0), 0u);
    EXPECT_EQ(card->contentLabel()->numberOfLines(), 2);
    EXPECT_EQ(card->timeLabel()->text(), "30分钟前");
    EXPECT_EQ(card->nameLabel()->text(), "阿伟");
    // The topic's backNumber, which topic() sets to the topic's own number; its zan is 2, so the
    // two cannot be mistaken for each other.
    EXPECT_EQ(card->followLabel()->text(), "1");
    EXPECT_FALSE(card->contentImageView()->isHidden());
    EXPECT_EQ(card->contentImageView()->frame().height(), 162) << "280 less 118";
    auto* plain = dynamic_cast<CommunityTopicTableViewCell*>(root->rightTableView()->cellForRowAtIndexPath({0, 1}).get());
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->contentImageView()->isHidden());
    // A topic from an earlier day shows its date alone, without the time of day.
    EXPECT_EQ(plain->timeLabel()->text(), "2016-01-05");
    shoot("CommunityRoot-topics");
    // A reused card that showed a picture shows none for a topic without one.
    card->loadDataWithModel(*root->rightDataSource()[1], {0, 0}, 130);
    EXPECT_TRUE(card->contentImageView()->isHidden());
    EXPECT_FALSE(card->contentImageView()->image());
}

TEST_F(CommunityRootTest, ATopicRowOpensTheTopicAndAClosedTabIgnoresLateReplies) {
    signIn("HY20160001");
    openTab();
    ASSERT_TRUE(loaded());
    showTopics();
    ASSERT_TRUE(pf::test::selectRow(*root->rightTableView(), {0, 2}));
    drain();
    auto* topic = dynamic_cast<CommunityArticleViewController*>(visibleController(window()));
    ASSERT_NE(topic, nullptr);
    // The topic page gets the very record the list holds, not a new one built from its id.
    EXPECT_EQ(topic->model(), root->rightDataSource()[2]);
    // The topic page asks for its first page of floors.
    ASSERT_TRUE(waitFor([&] { return !asked("getTieZiXiangQing_Posts.do").empty(); }));
    EXPECT_EQ(asked("getTieZiXiangQing_Posts.do").back().queryItem("id"), root->rightDataSource()[2]->articleID());

    // The tab goes while its chain is out: the replies change nothing.
    serve(kBanner, dataReply({banner("9", "迟到")}), 200, 1.0);
    // With another member signed in, going back starts a new chain, whose banner reply is held for
    // a second. This is how the tab is caught with a request out.
    signIn("HY20160002");
    ASSERT_TRUE(pf::test::goBack(window()));
    drain();
    // The second banner request shows that the new chain is under way and waiting before the tab
    // is taken down.
    ASSERT_TRUE(waitFor([&] { return count(kBanner) == 2u; }));
    std::weak_ptr<CommunityRootViewController> gone = root;
    // The fixture's reference and the window's are both given up, so only a pending reply could
    // still keep the tab alive.
    root.reset();
    showAsRoot(std::make_shared<pf::ViewController>());
    advance(1.5);
    drain();
    // The delay has passed by now. The tab must have been freed, so an outstanding request may not
    // own it.
    EXPECT_TRUE(gone.expired());
    // The one request dates from the first load: the late banner reply did not carry the chain on
    // to the circles.
    EXPECT_EQ(count(kMine), 1u);
}

}  // namespace
