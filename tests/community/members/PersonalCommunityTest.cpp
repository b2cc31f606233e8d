// One's own community centre as a member uses it: the community sign-in it makes, the head
// and the lists from the centre reply, the entry rows, the four head buttons, 签到, the
// avatar from the album or the camera with its upload, and the topic row and section
// header that other member pages share.
#include "community/members/QDPesonnalCommunityVC.h"

#include "community/circles/CommunityArticleViewController.h"
#include "community/circles/ShareData.h"
#include "community/members/QDAllTopicsOrReplyViewController.h"
#include "community/members/QDFocusOrFansViewController.h"
#include "community/members/QDMyPostTableViewCell.h"
#include "community/members/QDsignNameCell.h"
#include "community/members/RQM_Get_Login.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/PhotoLibrary.h"
#include "tests/community/circles/CommunityTestSupport.h"
#include "tests/support/DoorFakeKit.h"

namespace {

using namespace communitytest;

// These names are the key for both serve(), which sets the reply a request gets, and asked(),
// which returns the requests made, so a test scripts and inspects an endpoint through the same
// constant.
constexpr const char* kLogin = "getUserId_User.do";
constexpr const char* kCentre = "getPersonCenterInfo_PersonalCenter.do";
constexpr const char* kPersonalCommunitySignIn = "addQuanZiQianDao_Cricle.do";
constexpr const char* kModify = "modifyUserDetail_User.do";

// The author id 10086 is the id that SetUp's login reply gives the member, so the posts are his
// own. Title and circle vary so that a test can tell which post it sees.
pf::Value post(const std::string& id, const std::string& name, const std::string& circle) {
    return pf::Value(pf::Dict{{"id", pf::Value(id)},          {"name", pf::Value(name)},
                              {"belong", pf::Value("糖友交流圈")}, {"cricleId", pf::Value(circle)},
                              {"imageUrl", pf::Value("")},    {"backNumber", pf::Value(4)},
                              {"time", pf::Value("2016-01-05 10:22:33.0")}, {"userId", pf::Value(10086)},
                              {"isTop", pf::Value("0")},      {"isFresh", pf::Value("1")},
                              {"isEssence", pf::Value("0")}});
}

// The name is a pf::Value rather than a string so that a test can pass null. Topics get ids from 1
// in circle 2, replies ids from 101 in circle 3: centre(name, mark, 2, 1) gives topics 1 and 2 and
// reply 101. Past 100 topics the two id ranges overlap, so tell long lists apart by title.
pf::Value centre(pf::Value name, const std::string& mark, int topics, int replies) {
    pf::Array published, answered;
    for (int i = 1; i <= topics; ++i) published.push_back(post(std::to_string(i), "我的话题" + std::to_string(i), "2"));
    for (int i = 1; i <= replies; ++i) answered.push_back(post(std::to_string(100 + i), "回复过" + std::to_string(i), "3"));
    return pf::Value(pf::Dict{{"result", pf::Value("success")},
                              {"userInfo", pf::Value(pf::Dict{{"user_name", std::move(name)},
                                                              {"user_mark", pf::Value(mark)},
                                                              {"user_image", pf::Value("")},
                                                              {"user_score", pf::Value(260)},
                                                              {"user_level", pf::Value("3")},
                                                              {"publishPosts", pf::Value(std::move(published))},
                                                              {"answerPosts", pf::Value(std::move(answered))}})}});
}

// A reply holding nothing but the server's words, enough for sign-in and for the profile change,
// whose outcome the tests steer by the message alone.
pf::Value said(const std::string& message) { return pf::Value(pf::Dict{{"message", pf::Value(message)}}); }

// Paints a plain 90 by 90 picture in memory, so picking an avatar needs no image file and no real
// album.
std::shared_ptr<pf::Image> drawn() {
    pf::GraphicsContext ctx(pf::Size{90, 90}, true, 1);
    ctx.setFillColor(pf::Color::rgb(200, 80, 60));
    ctx.fillRect(pf::Rect(0, 0, 90, 90));
    return ctx.makeImage();
}

// Tests run as SetUp, then any serve() that replaces a default reply, then open(). The replies
// must be in place before open(), because opening the screen already sends the login and the
// centre request.
class PersonalCommunityTest : public CommunityTest {
protected:
    // ShareData is shared by the whole process, so the id and nickname an earlier test stored are
    // wiped before the account is set. The replies served here are the defaults for a member with
    // two topics and one reply.
    void SetUp() override {
        CommunityTest::SetUp();
        ShareData::resetForTesting();
        // HYBH is the account's own number. The community login sends it as uuid, and the reply
        // maps it to the community id 10086 that later requests carry as userId.
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}});
        serve(kLogin, signInReply(pf::Value(10086), pf::Value("阿伟")));
        serve(kCentre, centre(pf::Value("阿伟"), "每天走一万步", 2, 1));
        serve("getPersonScore_PersonalCenter.do", pf::Value(pf::Dict{}));
    }
    // Builds a new controller on a plain root each time, so the navigation stack has somewhere to
    // go back to. Request, toast and message histories are not reset here: a test that opens twice
    // must compare with counts taken before.
    void open() {
        screen = std::make_shared<QDPesonnalCommunityVC>();
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(screen, false);
        drain();
        settle();
    }
    // Waits for two progress boxes, the one on the content view and the one on the table view.
    // Having no box is not enough by itself, since that also holds before anything has started, so
    // at least one login request must have been made too. The function returns void because
    // gtest's ASSERT macros demand it.
    void settle() {
        ASSERT_TRUE(waitFor([&] {
            auto hud = pf::test::hudState(*screen->contentView());
            auto upload = pf::test::hudState(*screen->tableView());
            return !(hud && hud->showing) && !(upload && upload->showing) && !asked(kLogin).empty();
        }));
        // Runs what the finished request left queued before the layout, so the table lays out its
        // rows from the new data.
        drain();
        screen->tableView()->layoutIfNeeded();
    }
    // Gives null when another kind of screen is on top, so a caller asserts on the result before
    // using it. The navigation stack keeps the object alive, and the pointer must not be used
    // after going back.
    template <class T>
    T* top() {
        return dynamic_cast<T*>(navigationController()->topViewController().get());
    }
    pf::NavigationController* navigationController() { return screen->navigationController(); }
    // The layout comes first because rows changed by a reload or a swipe exist as views only after
    // it. Rows far out of sight have to be swiped in before their text can be expected here.
    std::vector<std::string> texts() {
        screen->tableView()->layoutIfNeeded();
        return pf::test::textsIn(*screen->tableView());
    }
    // The message view takes touches until it hides.
    void waitOutMessage() { advance(1); drain(); }
    // The result tells whether the tap was delivered, not whether the button did anything.
    bool tapHead(int tag) { return pf::test::tap(*screen->headerView()->button(tag)); }
    // Walks the history from the newest record back and skips boxes shown without text, such as a
    // bare spinner. The history keeps old messages, so waiting for a text works only if the
    // message before it was different. With none shown the result is empty.
    std::string lastMessage() {
        const auto& history = pf::test::hudHistory();
        for (auto it = history.rbegin(); it != history.rend(); ++it)
            if (it->event == pf::HUDRecord::Event::Shown && !it->labelText.empty()) return it->labelText;
        return "";
    }
    // Null when nothing is presented or when the presented controller is not an image picker.
    pf::ImagePickerController* picker() {
        return dynamic_cast<pf::ImagePickerController*>(pf::test::presentedController(window()));
    }
    std::shared_ptr<QDPesonnalCommunityVC> screen;
};

// Runs the login parser without a screen. A reply counts only if it holds an id; a missing
// nickname does not spoil it.
TEST(CommunityLoginReply, KeepsTheIdAsTextAndRefusesARepliesWithoutOne) {
    struct Case {
        const char* what;
        std::string body;
        bool kept;
        const char* id;
        const char* nick;
    };
    // Encodes the body in GB 18030, the encoding the login parser reads.
    const auto json = [](const pf::Value& v) { return gb18030(pf::Json::write(v)); };
    const Case cases[] = {
        {"number id", json(signInReply(pf::Value(1024), pf::Value("阿伟"))), true, "1024", "阿伟"},
        {"text id", json(signInReply(pf::Value("1024"), pf::Value(""))), true, "1024", ""},
        {"null nickname", json(signInReply(pf::Value(7), pf::Value())), true, "7", ""},
        {"no data", json(pf::Value(pf::Dict{{"result", pf::Value("ok")}})), false, "", ""},
        {"null id", json(signInReply(pf::Value(), pf::Value("阿伟"))), false, "", ""},
        {"not JSON", "<html>", false, "", ""},
    };
    for (const Case& c : cases) {
        // Without this reset the id kept by one case would still be there in the next, and the
        // signed-out check of a refused reply would fail.
        ShareData::resetForTesting();
        pf::Dict account{{"HYBH", pf::Value("HY1")}};
        pf::test::signInAs(account);
        const pf::Bytes bytes(c.body.begin(), c.body.end());
        // Two steps: the bytes are first parsed to a value, then the login data is taken from it
        // and stored in ShareData, with the result telling whether that happened. The unreadable
        // body goes through both steps as well, so the second must cope with a failed parse.
        EXPECT_EQ(RQM_Get_Login::anylysisGetLoginData(RQM_Get_Login::anylysisWithResponsObj(bytes), std::string("HY1")), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(ShareData::sharedData().userIdText(), c.id) << c.what;
            // The "?" stands for no name stored at all, which keeps it apart from an empty one. A
            // null nickname must end up as stored and empty.
            EXPECT_EQ(ShareData::sharedData().isSetName().value_or("?"), c.nick) << c.what;
        } else {
            EXPECT_FALSE(ShareData::sharedData().isSignedIn()) << c.what;
        }
    }
    // A later login wins; a reply written in UTF-8 is read as GB 18030, never as meant.
    const std::string later = json(signInReply(pf::Value(2048), pf::Value("小明")));
    EXPECT_TRUE(RQM_Get_Login::anylysisGetLoginData(
        RQM_Get_Login::anylysisWithResponsObj(pf::Bytes(later.begin(), later.end())), std::string("HY1")));
    EXPECT_EQ(ShareData::sharedData().userIdText(), "2048");
    const std::string utf8 = pf::Json::write(signInReply(pf::Value(3), pf::Value("糖友")));
    RQM_Get_Login::anylysisGetLoginData(RQM_Get_Login::anylysisWithResponsObj(pf::Bytes(utf8.begin(), utf8.end())),
                                       std::string("HY1"));
    // The six UTF-8 bytes E7 B3 96 E5 8F 8B of this name pair up in GB 18030 as E7B3, 96E5 and
    // 8F8B, which makes three other characters. Only the name is compared; whether the reply was
    // kept is not asked.
    EXPECT_NE(ShareData::sharedData().isSetName().value_or(""), "糖友");
}

TEST_F(PersonalCommunityTest, ShowsTheHeadTheSignatureTheEntriesAndBothLists) {
    open();
    // The number from the signed-in account travels as the uuid of the login request.
    EXPECT_EQ(asked(kLogin).front().queryItem("uuid"), "HY20160001");
    // About 106.67 + 70 = 176.67. EXPECT_EQ compares doubles exactly, so the height is written as
    // a division and not as a rounded number.
    EXPECT_EQ(screen->headerView()->frame().height(), 320.0 / 3 + 70);
    EXPECT_EQ(screen->headerView()->nickNameLabel()->text(), "阿伟");
    EXPECT_EQ(screen->headerView()->levelLabel()->text(), "LV.3");
    EXPECT_EQ(screen->headerView()->scoreLabel()->text(), "当前积分:260");
    // The tags are the only handle the tests have on the head buttons: 5550 and 5551 open the two
    // member lists, 5552 the points page, and 5553 signs in.
    for (int tag = 5550; tag <= 5553; ++tag) EXPECT_NE(screen->headerView()->button(tag), nullptr);
    auto& table = *screen->tableView();
    // Section 2 holds the member's topics and section 3 his replies, matching the 2 and 1 passed
    // to centre() in SetUp.
    EXPECT_EQ(table.numberOfRowsInSection(2), 2);
    EXPECT_EQ(table.numberOfRowsInSection(3), 1);
    const auto shown = texts();
    for (const char* t : {"每天走一万步", "个人资料", "邀请好友", "等级规则", "我的话题1", "糖友交流圈"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end()) << t;
    EXPECT_EQ(screen->heightForHeader(table, 0), 10);
    EXPECT_EQ(screen->heightForHeader(table, 1), 5);
    EXPECT_EQ(screen->heightForHeader(table, 3), 30);
    EXPECT_EQ(screen->heightForRow(table, pf::IndexPath::forRow(0, 1)), 44);
    shoot("PersonalCommunity-centre");

    // 邀请好友 only says so; a topic row opens the topic with its circle.
    ASSERT_TRUE(pf::test::selectRow(table, pf::IndexPath::forRow(1, 1)));
    EXPECT_EQ(lastToast(), "暂时不能邀请好友!");
    // Section 3 is the last one and may lie below the visible part, so its row is brought into
    // sight before it is selected.
    ASSERT_TRUE(pf::test::swipeRowIntoSight(table, pf::IndexPath::forRow(0, 3)));
    ASSERT_TRUE(pf::test::selectRow(table, pf::IndexPath::forRow(0, 3)));
    drain();
    auto* article = top<CommunityArticleViewController>();
    ASSERT_NE(article, nullptr);
    // The first reply was built as 100 + 1 in circle 3. A topic opened by mistake would carry id 1
    // or 2 and circle 2.
    EXPECT_EQ(article->model()->articleID(), "101");
    EXPECT_EQ(article->model()->circleID(), "3");
}

// A long history: every topic and reply in its section, in the server's order.
TEST_F(PersonalCommunityTest, ALongHistoryShowsEveryTopicAndReplyInTheServersOrder) {
    constexpr int kTopics = 1200, kReplies = 1100;
    serve(kCentre, centre(pf::Value("阿伟"), "每天走一万步", kTopics, kReplies));
    open();
    auto& table = *screen->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(2), kTopics);
    ASSERT_EQ(table.numberOfRowsInSection(3), kReplies);
    // ASSERT stops at the first wrong index, where EXPECT could print over a thousand failures for
    // one shifted list. Topics are compared by title, since here their ids also run over the
    // replies' range.
    for (int i = 0; i < kTopics; ++i)
        ASSERT_EQ(screen->myTopicDataArray()[std::size_t(i)].articleName(), "我的话题" + std::to_string(i + 1)) << i;
    // Index 0 must be id 101, because centre() numbers replies from 100 + 1; index 1099 is then id
    // 1200.
    for (int i = 0; i < kReplies; ++i)
        ASSERT_EQ(screen->myReplyDataArray()[std::size_t(i)].articleID(), std::to_string(101 + i)) << i;
    // The header is asked for directly from the controller, so it need not be scrolled into sight.
    // It comes back as a general view and is cast to reach its label.
    auto header = std::dynamic_pointer_cast<QDPCTopicHeaderView>(screen->viewForHeader(table, 3));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->topicNumLabel()->text(), "回复话题(1100)");
    struct Row {
        int section, row;
        const char* text;
    };
    // Rows count from 0 and titles from 1, so row 600 shows 601. The two last rows and one in the
    // middle prove that rows far down are filled with their own data when they come into sight.
    for (const Row& r : {Row{2, kTopics - 1, "我的话题1200"}, Row{3, 600, "回复过601"}, Row{3, kReplies - 1, "回复过1100"}}) {
        ASSERT_TRUE(pf::test::swipeRowIntoSight(table, pf::IndexPath::forRow(r.row, r.section)));
        const auto shown = texts();
        EXPECT_NE(std::find(shown.begin(), shown.end(), r.text), shown.end()) << r.text;
    }
}

// Here the centre was read and is empty, so the counts say (0) and the placeholder signature
// appears. After a failed login or an unreadable centre neither may show.
TEST_F(PersonalCommunityTest, AnEmptyCentreShowsTheLazySignatureAndZeroTopics) {
    serve(kCentre, centre(pf::Value(), "", 0, 0));
    open();
    EXPECT_EQ(screen->headerView()->nickNameLabel()->text(), "") << "a null name is empty";
    auto& table = *screen->tableView();
    const auto shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "这个家伙很懒,什么都没有留下."), shown.end());
    EXPECT_EQ(table.numberOfRowsInSection(2), 0);
    auto header = std::dynamic_pointer_cast<QDPCTopicHeaderView>(screen->viewForHeader(table, 2));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->topicNumLabel()->text(), "我的话题(0)");
    ASSERT_TRUE(pf::test::tap(*header->allButton()));
    drain();
    auto* all = top<QDAllTopicsOrReplyViewController>();
    ASSERT_NE(all, nullptr);
    // The list type "1" comes from the header of the topics section, and the user id is the one
    // the login stored.
    EXPECT_EQ(all->allType, "1");
    EXPECT_EQ(all->userIDString, "10086");
}

TEST_F(PersonalCommunityTest, HeadButtonsOpenTheirScreensAndSignInShowsTheServersWord) {
    open();
    struct Case {
        int tag;
        const char* screen;
    };
    // Two buttons share one screen class, so the class name alone does not prove that the right
    // list opened: tag 5550 must set isFocus and 5551 must leave it off.
    for (const Case& c : {Case{5550, "QDFocusOrFansViewController"}, Case{5551, "QDFocusOrFansViewController"},
                          Case{5552, "QDCoinViewController"}}) {
        ASSERT_TRUE(tapHead(c.tag));
        drain();
        EXPECT_EQ(front(), c.screen);
        // On the points page the cast gives null and the list checks are skipped.
        if (auto* list = top<QDFocusOrFansViewController>()) {
            EXPECT_EQ(list->isFocus, c.tag == 5550);
            EXPECT_EQ(list->userIDString, "10086");
        }
        // The head can be tapped again only when the centre is back on top.
        ASSERT_TRUE(pf::test::goBack(window()));
        drain();
    }
    serve(kPersonalCommunitySignIn, said("签到成功，积分+5"));
    ASSERT_TRUE(tapHead(5553));
    ASSERT_TRUE(waitFor([&] { return lastMessage() == "签到成功，积分+5"; }));
    waitOutMessage();
    EXPECT_EQ(asked(kPersonalCommunitySignIn).back().queryItem("userId"), "10086");
    // The sign-in sends the fixed circle id 1, which is neither circle used by the posts in the
    // centre reply.
    EXPECT_EQ(asked(kPersonalCommunitySignIn).back().queryItem("cricleId"), "1");
    serve(kPersonalCommunitySignIn, said("今天已经签到过了"));
    ASSERT_TRUE(tapHead(5553));
    ASSERT_TRUE(waitFor([&] { return lastMessage() == "今天已经签到过了"; }));
    // The second tap sends a request of its own: the screen does not remember an earlier sign-in
    // and leaves the answer to the server.
    EXPECT_EQ(asked(kPersonalCommunitySignIn).size(), 2u);
    EXPECT_EQ(screen->headerView()->scoreLabel()->text(), "当前积分:260") << "points are not reloaded";
    EXPECT_EQ(asked(kCentre).size(), 1u);
    waitOutMessage();
    // Without the server's word the sign-in failed: told, never an empty box.
    for (const std::string& body : {std::string(), std::string("null"), std::string(R"({"message":""})"),
                                    std::string(R"({"result":"fail"})")}) {
        serveText(kPersonalCommunitySignIn, body);
        // Each body must lead to the same toast, so its text alone could come from the round
        // before. Counting toasts before the tap proves that a new one appeared.
        const std::size_t toasts = pf::test::toastTexts().size();
        ASSERT_TRUE(tapHead(5553));
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toasts; })) << body;
        EXPECT_EQ(lastToast(), "网络不给力哦") << body;
        advance(2.5);  // the toast goes
    }
}

TEST_F(PersonalCommunityTest, AFailedLoginLoadsNothingAndKeepsSignInAndUploadOff) {
    // The reply is readable but has no id, which the login parser refuses. Without an id the
    // centre is not asked for.
    serve(kLogin, pf::Value(pf::Dict{{"result", pf::Value("fail")}}));
    open();
    EXPECT_EQ(lastToast(), "网络不给力哦");
    EXPECT_TRUE(asked(kCentre).empty());
    EXPECT_FALSE(ShareData::sharedData().isSignedIn());
    // Nothing was read, so the lists' headers count nothing rather than 0.
    const auto shown = texts();
    // The search compares whole texts, so a header reading 我的话题(0) would not match and the test
    // would fail.
    for (const char* header : {"我的话题", "回复话题"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), header), shown.end()) << header;
    // No signature was read: the lazy line is not his.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "这个家伙很懒,什么都没有留下."), shown.end());
    shoot("PersonalCommunity-loginFailed");
    // The result of the tap is ignored on purpose; what counts is that no sign-in request follows.
    tapHead(5553);
    ASSERT_TRUE(pf::test::tap(*screen->headerView()->iconImageView()));
    drain();
    // Both actions need the community id, so neither a request, a dialog nor the album choice may
    // appear while there is none.
    EXPECT_TRUE(asked(kPersonalCommunitySignIn).empty());
    EXPECT_EQ(pf::test::visibleDialog(), nullptr);
    EXPECT_EQ(button("相册"), nullptr);
    // A transport failure says the same.
    serve(kLogin, pf::Value(), 500);
    open();
    EXPECT_EQ(lastToast(), "网络不给力哦");
}

TEST_F(PersonalCommunityTest, TheAvatarComesFromTheAlbumOrTheCameraAndIsUploaded) {
    open();
    // Served before the picture is picked, because picking it starts the upload straight away.
    serve(kModify, said("用户资料修改成功"));
    ASSERT_TRUE(pf::test::tap(*screen->headerView()->iconImageView()));
    drain();
    ASSERT_TRUE(tapButton("相册"));
    drain();
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->sourceType(), pf::ImagePickerSourceType::PhotoLibrary);
    EXPECT_TRUE(picker()->allowsEditing());
    ASSERT_TRUE(picker()->pick(drawn()));
    // Opening made the first centre request, and a successful upload makes the second to fetch the
    // new head. Waiting for the count of 2 therefore waits for the upload to finish and the reload
    // to begin.
    ASSERT_TRUE(waitFor([&] { return asked(kCentre).size() == 2; }));
    settle();
    EXPECT_EQ(lastMessage(), "修改成功!!");
    waitOutMessage();
    const Form form = formOf(asked(kModify).back());
    // The form sends the signature from the centre reply back as remark along with the user id,
    // while the other fields go out empty.
    const std::vector<std::pair<std::string, std::string>> sent{{"age", ""},   {"name", ""},   {"remark", "每天走一万步"},
                                                                 {"sex", ""},   {"telephone", ""}, {"userId", "10086"}};
    EXPECT_EQ(form.texts, sent);
    // The headers of a file part show that the picture itself was in the form and not just the
    // text fields.
    EXPECT_NE(form.fileHeaders, "");
    EXPECT_EQ(asked(kLogin).size(), 1u) << "no new login";

    // Refused: "修改失败!!" and nothing reloaded; no camera: the alert.
    serve(kModify, said("修改失败"));
    pf::CameraAccess::setHasCamera(true);
    ASSERT_TRUE(pf::test::tap(*screen->headerView()->iconImageView()));
    drain();
    ASSERT_TRUE(tapButton("拍照"));
    drain();
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->sourceType(), pf::ImagePickerSourceType::Camera);
    ASSERT_TRUE(picker()->pick(drawn()));
    ASSERT_TRUE(waitFor([&] { return lastMessage() == "修改失败!!"; }));
    waitOutMessage();
    // Still the two requests from the opening and the successful upload: a refused change does not
    // reload the centre.
    EXPECT_EQ(asked(kCentre).size(), 2u);
    pf::CameraAccess::setHasCamera(false);
    ASSERT_TRUE(pf::test::tap(*screen->headerView()->iconImageView()));
    drain();
    ASSERT_TRUE(tapButton("拍照"));
    drain();
    EXPECT_EQ(pf::test::dialogMessage(), "您的设备没有相机");
    ASSERT_TRUE(pf::test::tapDialogButton("确定"));
}

TEST_F(PersonalCommunityTest, ACentreReplyThatCannotBeReadOrHoldsNoMemberIsAFailureAndWhatWasShownStays) {
    // A complete centre of someone else, refused only by its result field. If the screen went by
    // the presence of userInfo alone, this name and signature would show up.
    pf::Value refused = centre(pf::Value("别人"), "别人的签名", 2, 1);
    refused.dict()->set("result", pf::Value("fail"));
    // Three ways to fail: a body that is not JSON, a success without userInfo, and a full member
    // under a result of fail.
    for (const std::string& body : {std::string("<html>busy</html>"), gb18030(R"({"result":"success"})"),
                                    gb18030(pf::Json::write(refused))}) {
        // On opening: the failure, and no empty centre built.
        serveText(kCentre, body);
        const std::size_t toasts = pf::test::toastTexts().size();
        open();
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toasts; })) << body;
        EXPECT_EQ(lastToast(), "网络不给力") << body;
        // An empty label means the head was left unfilled; a centre built from missing data could
        // show a level or a score with nothing behind it.
        EXPECT_EQ(screen->headerView()->levelLabel()->text(), "") << body;
        EXPECT_EQ(screen->headerView()->scoreLabel()->text(), "") << body;
        const auto shown = texts();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "我的话题"), shown.end()) << body;
        for (const char* his : {"这个家伙很懒,什么都没有留下.", "别人的签名", "别人"})
            EXPECT_EQ(std::find(shown.begin(), shown.end(), his), shown.end()) << body << " " << his;
    }
    shoot("PersonalCommunity-centreRefused");
    // On a reload after a new avatar: the centre shown stays, its rows still open.
    serve(kCentre, centre(pf::Value("阿伟"), "每天走一万步", 2, 1));
    open();
    // Counted after the good opening and before the broken reload, so the failure toast awaited
    // below must be a new one.
    const std::size_t toasts = pf::test::toastTexts().size();
    // Swapped only now: the opening above needs the readable centre, and the reload after the
    // upload must meet the broken one.
    serveText(kCentre, "<html>busy</html>");
    serve(kModify, said("用户资料修改成功"));
    ASSERT_TRUE(pf::test::tap(*screen->headerView()->iconImageView()));
    drain();
    ASSERT_TRUE(tapButton("相册"));
    drain();
    ASSERT_TRUE(picker()->pick(drawn()));
    ASSERT_TRUE(waitFor([&] { return asked(kCentre).size() == 4; }));
    settle();
    ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toasts; }));
    EXPECT_EQ(lastToast(), "网络不给力");
    waitOutMessage();
    shoot("PersonalCommunity-reloadFailed");
    EXPECT_EQ(screen->headerView()->scoreLabel()->text(), "当前积分:260");
    auto& table = *screen->tableView();
    // Makes the table ask the controller again. Without it the counts could come from what the
    // table remembered, even if the controller had dropped its lists.
    table.reloadData();
    EXPECT_EQ(table.numberOfRowsInSection(2), 2);
    EXPECT_EQ(table.numberOfRowsInSection(3), 1);
    ASSERT_TRUE(pf::test::selectRow(table, pf::IndexPath::forRow(0, 2)));
    drain();
    EXPECT_EQ(front(), "CommunityArticleViewController");
}

TEST(TopicRow, ShowsTheTimeWithoutItsFractionAndTheHeaderTellsItsDelegate) {
    // Only the date is left, whether or not the time ends in a fraction: everything from the space
    // on is dropped.
    EXPECT_EQ(QDMyPostTableViewCell::timeText("2016-01-05 10:22:33.0"), "2016-01-05");
    EXPECT_EQ(QDMyPostTableViewCell::timeText("2016-01-05 10:22:33"), "2016-01-05");
    QDPCTopicHeaderView header(320);
    // With a width of 320 the button ends at 205 + 90 = 295, which leaves 25 points on the right.
    EXPECT_EQ(header.allButton()->frame(), pf::Rect(205, 5, 90, 25));
    EXPECT_EQ(header.topicNumLabel()->frame(), pf::Rect(10, 5, 100, 25));
    header.allButton()->sendActionsForControlEvents(pf::ControlEvents::TouchUpInside);  // no delegate: nothing
    // Records the title of the button it is handed, which shows both that the delegate was called
    // and that it got the button that was pressed.
    struct Told : QDPCTopicHeaderViewDelegate {
        void QDPCTopicHeaderViewButton(QDPCTopicHeaderView&, pf::Button& b) override { title = b.currentTitle().value_or(""); }
        std::string title;
    } told;
    header.setDelegate(&told);
    header.allButton()->setTitle("全部回复", pf::ControlState::Normal);
    header.allButton()->sendActionsForControlEvents(pf::ControlEvents::TouchUpInside);
    EXPECT_EQ(told.title, "全部回复");
}

}  // namespace
