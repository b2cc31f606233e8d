// Another member's home page as a person uses it: his head, signature, topics and replies;
// follow and unfollow, refused and failed; the entries to his follows, fans and circles; the
// conversation when followed and the alert when not; and his circles.
#include "community/circles/CommunityArticleViewController.h"
#include "community/circles/CommunityCircleViewController.h"
#include "community/members/MemberCalls.h"
#include "community/members/QDAllTopicsOrReplyViewController.h"
#include "community/members/QDFocusOrFansViewController.h"
#include "community/members/QDHisCircleTableViewCell.h"
#include "community/members/QDOtherPersonHomeViewController.h"
#include "community/members/RQM_HIsCircleViewController.h"
#include "community/members/WPGChatVC.h"
#include "screens/CommunityImages.h"
#include "tests/community/members/MembersTestSupport.h"

namespace {

using namespace memberstest;

// Opens another member's home page and the list of his circles against canned replies, and checks
// what is shown, what is sent and where the entries lead. homeReply builds a good reply, which
// some tests then spoil by changing or removing its verdict. The page is opened as "0010089" while
// the reply says 10089, so each later request shows which of the two ids it used. Replies must be
// served before open, which sends the load and waits for its answer; the tap helpers then act on
// the page kept in home.
pf::Value homeReply(pf::Value type, pf::Value name = pf::Value("营养师陈老师"), const std::string& mark = "注册营养师",
                    int topics = 3, int replies = 0) {
    pf::Array published, answered;
    // Topics get ids from 1 and circle "3", while replies get ids from 101 and the default circle
    // "2", so an opened article shows which list its row came from.
    for (int i = 1; i <= topics; ++i) published.push_back(memberPost(i, "3"));
    for (int i = 1; i <= replies; ++i) answered.push_back(memberPost(100 + i));
    pf::Dict user{{"user_name", std::move(name)},  {"user_mark", pf::Value(mark)},
                  {"imageUrl", pf::Value("")},     {"user_id", pf::Value(10089)},
                  {"user_score", pf::Value(3400)}, {"user_level", pf::Value(8)},
                  {"publishPosts", pf::Value(std::move(published))},
                  {"answerPosts", pf::Value(std::move(answered))}};
    user.set("type", std::move(type));  // a null type too
    return pf::Value(pf::Dict{{"result", pf::Value("success")}, {"userInfo", pf::Value(std::move(user))}});
}

// A bare verdict is a whole answer for the follow call. For the circles it lacks the list, so
// there even "success" counts as a failure.
pf::Value result(const std::string& r) { return pf::Value(pf::Dict{{"result", pf::Value(r)}}); }

class OtherPersonHomeTest : public MembersTest {
protected:
    // Opened with an id the server writes differently ("0010089" → 10089).
    void open(const std::string& id = "0010089") {
        // Each call replaces the page, so a reference taken from an earlier one must not be used
        // after open.
        home = std::make_shared<QDOtherPersonHomeViewController>();
        home->setUserID(id);
        const std::size_t before = asked(kHome).size();
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(home, false);
        drain();
        settle(*home, kHome, before + 1);
        // Lays out the table so that its texts can be read as soon as open returns.
        home->tableView()->layoutIfNeeded();
    }
    // Reads through home, so open must have run first.
    pf::Button& followButton() { return *home->headerView()->followButton(); }
    // A button without a title gives "", which is how the tests recognise a page whose member was
    // never read.
    std::string followTitle() { return followButton().currentTitle().value_or(""); }
    // Waits for a new follow request and so suits just the taps that send one. Tests of ignored
    // taps tap the button directly, since this helper would wait in vain.
    void tapFollow() {
        const std::size_t before = asked(kFollow).size();
        ASSERT_TRUE(pf::test::tap(followButton()));
        drain();
        settle(*home, kFollow, before + 1);
    }
    // Does not wait for a request, because the tap may end in an alert with nothing sent.
    void tapChat() {
        ASSERT_TRUE(pf::test::tap(*home->rightBarButton()));
        drain();
    }
    void back() {
        ASSERT_TRUE(pf::test::goBack(window()));
        drain();
    }
    // Holds the page while an article, a list or a conversation lies over it, so a test can go
    // back and look at it again.
    std::shared_ptr<QDOtherPersonHomeViewController> home;
};

TEST(FollowState, ReadsNumbersAndTextsAsTheServerMeansThem) {
    struct Case {
        pf::Value type;
        bool followed;
    };
    // Among the texts, a leading space and zeros do not decide: " 007" is followed through its 7,
    // while "000" is not. Words count too, as "yes" and "True" against "no". Null, an empty text
    // and an array all mean not followed.
    const Case cases[] = {{pf::Value("1"), true},     {pf::Value("0"), false},  {pf::Value(" 007"), true},
                          {pf::Value("yes"), true},   {pf::Value("True"), true}, {pf::Value("no"), false},
                          {pf::Value("000"), false},  {pf::Value(""), false},    {pf::Value(2), true},
                          {pf::Value(0), false},      {pf::Value(), false},      {pf::Value(pf::Array{}), false}};
    for (const Case& c : cases)
        EXPECT_EQ(member_calls::followState(&c.type), c.followed) << pf::Json::write(c.type);
    // A null pointer is a reply with no type field, while the null value in the table above is a
    // field that is present but null; both read as not followed.
    EXPECT_FALSE(member_calls::followState(nullptr)) << "missing";
}

TEST_F(OtherPersonHomeTest, ShowsHisHeadSignatureTopicsAndReplies) {
    serve(kHome, homeReply(pf::Value("1")));
    open();
    // Two members go into the load: userId is the signed-in one who looks, postsUserId the one
    // looked at, with his leading zeros kept.
    EXPECT_EQ(asked(kHome).back().queryItem("userId"), "10086");
    EXPECT_EQ(asked(kHome).back().queryItem("postsUserId"), "0010089");
    auto& head = *home->headerView();
    // The 320.0 keeps the fraction: 320.0 / 3 + 70 is about 176.67, whereas whole-number division
    // would give 106 + 70 = 176.
    EXPECT_EQ(head.frame().height(), 320.0 / 3 + 70);
    EXPECT_EQ(head.nickNameLabel()->text(), "营养师陈老师");
    EXPECT_EQ(head.levelLabel()->text(), "LV.8");
    EXPECT_EQ(head.scoreLabel()->text(), "当前积分:3400");
    EXPECT_EQ(followTitle(), "取消关注");
    EXPECT_EQ(followButton().frame(), pf::Rect(220, 320.0 / 3 + 7, 80, 20));
    auto& table = *home->tableView();
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    EXPECT_EQ(table.numberOfRowsInSection(2), 0);
    auto topicHeader = std::dynamic_pointer_cast<QDPCTopicHeaderView>(home->viewForHeader(table, 1));
    auto replyHeader = std::dynamic_pointer_cast<QDPCTopicHeaderView>(home->viewForHeader(table, 2));
    EXPECT_EQ(topicHeader->topicNumLabel()->text(), "他的话题(3)");
    // A reply that was read with an empty list shows "(0)"; a failed load shows no number at all.
    EXPECT_EQ(replyHeader->topicNumLabel()->text(), "回复话题(0)");
    const auto shown = pf::test::textsIn(table);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "注册营养师"), shown.end());
    shoot("OtherPersonHome-followed");

    // A topic opens with its circle; 全部话题 and 全部回复 list by the opening id.
    ASSERT_TRUE(pf::test::selectRow(table, pf::IndexPath::forRow(0, 1)));
    drain();
    auto* article = top<CommunityArticleViewController>();
    ASSERT_NE(article, nullptr);
    // Circle "3" belongs to the topics that homeReply made, so this row came from the topics and
    // not the replies.
    EXPECT_EQ(article->model()->circleID(), "3");
    back();
    for (const char* title : {"全部话题", "全部回复"}) {
        // The content of the list does not matter here, so an empty page is enough for the screen
        // to load.
        serve(kTopics, postPage(0, 0));
        auto* header = std::string(title) == "全部话题" ? topicHeader.get() : replyHeader.get();
        // Brings the section's header into view so that its button can be tapped.
        table.scrollRectToVisible(header->frame(), false);
        ASSERT_TRUE(pf::test::tap(*header->allButton())) << title;
        drain();
        auto* all = top<QDAllTopicsOrReplyViewController>();
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->allType, std::string(title) == "全部话题" ? "1" : "0");
        // The lists get the id the page was opened with, zeros included, and not the 10089 of the
        // reply.
        EXPECT_EQ(all->userIDString, "0010089");
        back();
    }
}

TEST_F(OtherPersonHomeTest, ANullNameAndAnEmptySignatureShowEmptyAndTheLazyLine) {
    // In order: a null type, a null name, an empty signature, no topics and two replies.
    serve(kHome, homeReply(pf::Value(), pf::Value(), "", 0, 2));
    open();
    EXPECT_EQ(home->headerView()->nickNameLabel()->text(), "");
    EXPECT_EQ(followTitle(), "关注") << "a null type is not followed";
    const auto shown = pf::test::textsIn(*home->tableView());
    // An empty signature in a reply that was read is replaced by this stock line; a failed load
    // must not show it.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "这个家伙很懒,什么都没有留下."), shown.end());
    EXPECT_EQ(home->tableView()->numberOfRowsInSection(2), 2);
}

TEST_F(OtherPersonHomeTest, FollowingByTheRepliesIdOpensTheConversationAndUnfollowingCloses) {
    serve(kHome, homeReply(pf::Value("0")));
    open();
    EXPECT_EQ(followTitle(), "关注");
    // Not followed yet, so the button raises the alert and the home page stays in front.
    tapChat();
    EXPECT_EQ(pf::test::dialogTitle(), "您还未关注，请先关注");
    EXPECT_EQ(pf::test::dialogButtonTitles(), std::vector<std::string>{"好的"});
    ASSERT_TRUE(pf::test::tapDialogButton("好的"));
    drain();
    EXPECT_EQ(front(), "QDOtherPersonHomeViewController");

    serve(kFollow, result("success"));
    tapFollow();
    const pf::test::RecordedRequest sent = asked(kFollow).back();
    EXPECT_EQ(sent.queryItem("userId"), "10086");
    EXPECT_EQ(sent.queryItem("attentionUserId"), "10089") << "the id the reply gave";
    // "1" asks to follow and "0" to unfollow; the page picks the one opposite to its present
    // state.
    EXPECT_EQ(sent.queryItem("type"), "1");
    EXPECT_EQ(lastToast(), "关注成功");
    EXPECT_EQ(followTitle(), "取消关注");
    // An empty object is put in place for the messages before the conversation opens, as this test
    // looks only at whom it is opened for.
    serve(kMessages, pf::Value(pf::Dict{}));
    tapChat();
    auto* chat = top<WPGChatVC>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->caredPesonModel().userID(), "10089");
    EXPECT_EQ(chat->titleLbl()->text(), "营养师陈老师");
    back();
    // The title changed on the follow reply alone, and coming back from the conversation did not
    // load the page again.
    EXPECT_EQ(asked(kHome).size(), 1u) << "no reload";

    // Refused and failed unfollows change nothing; a done one says so.
    struct Case {
        pf::Value reply;
        int status;
        const char *toast, *title;
    };
    // The order matters: the two failures leave him followed, so the third case still has
    // something to undo. A success placed earlier would turn the next tap into a follow of type
    // "1".
    const Case cases[] = {{result("fail"), 200, "网络不给力", "取消关注"},
                          {pf::Value(), 500, "网络不给力", "取消关注"},
                          {result("success"), 200, "取消关注成功", "关注"}};
    for (const Case& c : cases) {
        serve(kFollow, c.reply, c.status);
        tapFollow();
        EXPECT_EQ(asked(kFollow).back().queryItem("type"), "0");
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(followTitle(), c.title);
    }
    // The finished unfollow also closes the conversation, so the same button gives the alert
    // again.
    tapChat();
    EXPECT_EQ(pf::test::dialogTitle(), "您还未关注，请先关注");
    ASSERT_TRUE(pf::test::tapDialogButton("好的"));
}

TEST_F(OtherPersonHomeTest, TheFollowToggleWaitsForItsReply) {
    serve(kHome, homeReply(pf::Value("0")));
    open();
    // The last argument holds the reply back, so the second tap falls while the first request is
    // still unanswered.
    serve(kFollow, result("success"), 200, 0.3);
    ASSERT_TRUE(pf::test::tap(followButton()));
    // The result is not asserted, because a tap that the button refuses is as good here as one
    // that the page ignores.
    pf::test::tap(followButton());  // while the first is out
    ASSERT_TRUE(waitFor([&] { return lastToast() == "关注成功"; }));
    drain();
    // Had the second tap gone through, there would be two requests.
    EXPECT_EQ(asked(kFollow).size(), 1u);
}

TEST_F(OtherPersonHomeTest, EntriesUseTheOpeningIdForListsAndTheRepliesIdForCircles) {
    serve(kHome, homeReply(pf::Value("1")));
    open();
    // These replies carry no rows; the test checks the ids that the opened screens were given, not
    // their content.
    serve(kFollows, pf::Value(pf::Dict{}));
    serve(kFans, pf::Value(pf::Dict{}));
    serve(kCircles, result("fail"));
    for (int tag : {QDOtherProfileHomeView::kFocusTag, QDOtherProfileHomeView::kFansTag}) {
        ASSERT_TRUE(pf::test::tap(*home->headerView()->entry(tag)));
        drain();
        auto* list = top<QDFocusOrFansViewController>();
        ASSERT_NE(list, nullptr);
        // Both entries open the same class of screen, so isFocus is what tells follows from fans.
        EXPECT_EQ(list->isFocus, tag == QDOtherProfileHomeView::kFocusTag);
        EXPECT_EQ(list->userIDString, "0010089");
        back();
    }
    ASSERT_TRUE(pf::test::tap(*home->headerView()->entry(QDOtherProfileHomeView::kCirclesTag)));
    drain();
    auto* circles = top<RQM_HIsCircleViewController>();
    ASSERT_NE(circles, nullptr);
    // The circles take the id from the reply, 10089, so this entry needs a load that succeeded,
    // unlike the two lists above.
    EXPECT_EQ(circles->userIDString, "10089");
}

TEST_F(OtherPersonHomeTest, BeforeALoadSucceededTheToggleAndHisCirclesAreIgnored) {
    serve(kHome, pf::Value(), 500);
    open();
    EXPECT_EQ(lastToast(), "网络不给力哦");
    // Empty rather than 关注: without a reply it is not known whether he is followed.
    EXPECT_EQ(followTitle(), "");
    // Nothing of him was read: no signature line stands for him.
    const auto shown = pf::test::textsIn(*home->tableView());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "这个家伙很懒,什么都没有留下."), shown.end());
    // Neither tap may lead anywhere, since the id that both of them use comes from the reply.
    pf::test::tap(followButton());
    pf::test::tap(*home->headerView()->entry(QDOtherProfileHomeView::kCirclesTag));
    drain();
    EXPECT_TRUE(asked(kFollow).empty());
    EXPECT_EQ(front(), "QDOtherPersonHomeViewController");
    // The conversation button still answers before a load, and an unknown state is treated as not
    // followed.
    tapChat();
    EXPECT_EQ(pf::test::dialogTitle(), "您还未关注，请先关注");
    ASSERT_TRUE(pf::test::tapDialogButton("好的"));
}

TEST_F(OtherPersonHomeTest, AReplyThatCannotBeReadOrHoldsNoMemberIsAFailureNotAnEmptyPage) {
    pf::Value refused = homeReply(pf::Value("0"));
    // The member's data stays complete and just the verdict changes, so showing any of it would
    // mean the verdict was not checked.
    refused.dict()->set("result", pf::Value("fail"));
    // The member without the server's verdict is no answer either.
    pf::Value unjudged = homeReply(pf::Value("0"));
    unjudged.dict()->erase("result");
    for (const std::string& body : {std::string("<html>busy</html>"), gb18030(R"({"result":"success"})"),
                                    gb18030(pf::Json::write(refused)), gb18030(pf::Json::write(unjudged))}) {
        serveText(kHome, body);
        // Each body raises the same toast text, so a growing count is what shows that this load
        // failed too.
        const std::size_t toasts = pf::test::toastTexts().size();
        open();
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toasts; })) << body;
        EXPECT_EQ(lastToast(), "网络不给力哦") << body;
        shoot("OtherPersonHome-unreadable");
        EXPECT_EQ(home->headerView()->levelLabel()->text(), "") << body;
        EXPECT_EQ(followTitle(), "") << body;
        // No signature was read: the lazy line, his or any, is not his to show.
        home->tableView()->layoutIfNeeded();
        EXPECT_EQ(pf::test::findByText(*home->view(), "这个家伙很懒,什么都没有留下."), nullptr) << body;
        // This is homeReply's default signature, and the two bodies built from it contain it;
        // finding it would mean a refused member was shown.
        EXPECT_EQ(pf::test::findByText(*home->view(), "注册营养师"), nullptr) << body;
        pf::test::tap(followButton());
        drain();
        // Requests are counted over the whole test, so a follow sent for an earlier body would
        // show here as well.
        EXPECT_TRUE(asked(kFollow).empty()) << body;
    }
}

TEST_F(OtherPersonHomeTest, AFailedLoadCountsNoTopicsOrRepliesRatherThanZero) {
    // Three ways to have no member: a status of 500, a body that is no JSON, and a "success"
    // without userInfo.
    const struct {
        const char* what;
        std::string body;
        int status;
    } cases[] = {{"failed", "", 500}, {"unreadable", "<html>busy</html>", 200}, {"no member", gb18030(R"({"result":"success"})"), 200}};
    for (const auto& c : cases) {
        serveText(kHome, c.body, c.status);
        open();
        auto& table = *home->tableView();
        auto topicHeader = std::dynamic_pointer_cast<QDPCTopicHeaderView>(home->viewForHeader(table, 1));
        auto replyHeader = std::dynamic_pointer_cast<QDPCTopicHeaderView>(home->viewForHeader(table, 2));
        // Both headers must be of the expected class before their labels are read, or the lines
        // below would follow a null pointer.
        ASSERT_TRUE(topicHeader && replyHeader) << c.what;
        // A bare heading means that the number is unknown, while "(0)" would claim that he has
        // written nothing.
        EXPECT_EQ(topicHeader->topicNumLabel()->text(), "他的话题") << c.what;
        EXPECT_EQ(replyHeader->topicNumLabel()->text(), "回复话题") << c.what;
        EXPECT_EQ(topicHeader->allButton()->currentTitle(), "全部话题") << c.what;
    }
}

class HisCirclesTest : public MembersTest {
protected:
    std::shared_ptr<RQM_HIsCircleViewController> open() {
        auto screen = std::make_shared<RQM_HIsCircleViewController>();
        // Set before the push, because the first request already carries this id.
        screen->userIDString = "10089";
        const std::size_t before = asked(kCircles).size();
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(screen, false);
        drain();
        settle(*screen, kCircles, before + 1);
        return screen;
    }
};

// The last two arguments are the members and then the posts, and the posts travel under "repry";
// swapping them would swap the two numbers in the row.
pf::Value joined(const std::string& id, const std::string& name, const std::string& logo, int person, int posts) {
    return pf::Value(pf::Dict{{"repry", pf::Value(posts)}, {"logo", pf::Value(logo)},     {"cricleId", pf::Value(id)},
                              {"name", pf::Value(name)},   {"title", pf::Value(name + "的简介")},
                              {"person", pf::Value(person)}, {"type", pf::Value("1")}});
}

TEST_F(HisCirclesTest, ListsHisCirclesAndOpensOne) {
    pf::Array data{joined("2", "糖友交流圈", "", 12, 30), joined("5", "跑步运动", "", 1965, 742)};
    serve(kCircles, pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(std::move(data))}}));
    auto screen = open();
    EXPECT_EQ(screen->titleLbl()->text(), "他的圈子");
    EXPECT_EQ(asked(kCircles).back().queryItem("pageNo"), "1");
    EXPECT_EQ(asked(kCircles).back().queryItem("userId"), "10089");
    auto& table = *screen->tableView();
    table.layoutIfNeeded();
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(screen->heightForRow(table, pf::IndexPath::forRow(0, 0)), 60);
    auto cell = std::dynamic_pointer_cast<QDHisCircleTableViewCell>(table.cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    // The names of the labels do not tell what they show: followLabel holds the posts, 30, and
    // timeLabel the members, 12.
    EXPECT_EQ(cell->followLabel()->text(), "30");
    EXPECT_EQ(cell->followLabel()->frame().maxX(), cell->contentView()->bounds().width()) << "posts at the right edge";
    EXPECT_EQ(cell->timeLabel()->text(), "12");
    EXPECT_LT(cell->timeImageView()->frame().maxX(), cell->followImageView()->frame().x());
    // The circle was given an empty logo, so the row shows the stock picture instead.
    EXPECT_EQ(cell->headImageView()->image(), CommunityImages::named("def_02"));
    shoot("HisCircles-list");

    ASSERT_TRUE(pf::test::selectRow(table, pf::IndexPath::forRow(1, 0)));
    drain();
    auto* circle = top<CommunityCircleViewController>();
    ASSERT_NE(circle, nullptr);
    // Row 1 is the second circle of the reply, with id "5", so the rows keep the server's order.
    EXPECT_EQ(circle->model().circleID(), "5");
    EXPECT_EQ(circle->model().circleName(), "跑步运动");
}

TEST_F(HisCirclesTest, EmptyRefusedUndecodableAndFailedRepliesSaySo) {
    struct Case {
        std::string body;
        int status;
        const char* toast;
    };
    const auto json = [](const pf::Value& v) { return gb18030(pf::Json::write(v)); };
    // A refusal shows the server's own result text, whether "fail" or a sentence. A body that
    // cannot be read, or that lacks its verdict or its list, gives 网络不给力哦, while a failed request
    // gives the text without 哦.
    const Case cases[] = {
        {json(pf::Value(pf::Dict{{"result", pf::Value("success")}, {"data", pf::Value(pf::Array{})}})), 200, "还没有加入圈子"},
        {json(result("success")), 200, "网络不给力哦"},  // without its list: a failure, never "none"
        {json(result("fail")), 200, "fail"},
        {json(result("用户不存在")), 200, "用户不存在"},
        {"<html>", 200, "网络不给力哦"},
        {json(pf::Value(pf::Dict{{"data", pf::Value(pf::Array{})}})), 200, "网络不给力哦"},
        {"", 500, "网络不给力"},
    };
    for (const Case& c : cases) {
        serveText(kCircles, c.body, c.status);
        auto screen = open();
        EXPECT_EQ(lastToast(), c.toast) << c.body;
        // As with the other lists, no table is made unless there are rows to show, whatever the
        // reason.
        EXPECT_EQ(screen->tableView(), nullptr) << c.body;
    }
}

}  // namespace
