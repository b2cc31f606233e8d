// The reply editor as a member writes with it: the content, faces, a picture from the
// album or the camera, publishing to the topic or to a floor, the nickname the server asks
// for first (取消, 确定, the backdrop), and a failure of each request.
#include "community/circles/QDPublishNewPostViewController.h"

#include "community/circles/CommunityNetWork.h"
#include "community/circles/ShareData.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/TextField.h"
#include "tests/community/circles/CommunityTestSupport.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ImageChecks.h"

namespace {

using namespace communitytest;
using pf::test::visibleController;

// Both names are the last part of an address and are put after kServer; asked() finds the recorded
// requests by the same names.
constexpr const char* kPublish = "addHuaTiHuiFu_Posts.do";
constexpr const char* kNickname = "modifyUserDetail_User.do";

// The result and the message are set separately because the editor shows the message: "fail" with
// a reason puts the reason in the toast. The text stays in UTF-8, as the JSON writer gives it.
std::string utf8Reply(const std::string& result, const std::string& message) {
    return pf::Json::write(pf::Value(pf::Dict{{"result", pf::Value(result)}, {"message", pf::Value(message)}}));
}

// The default of 80 by 60 is not square on purpose of comparison: a picture passed on whole keeps
// these sides, while an edited one comes back square.
std::shared_ptr<pf::Image> drawn(pf::Color colour, double w = 80, double h = 60) {
    pf::GraphicsContext ctx(pf::Size{w, h}, true, 1);
    ctx.setFillColor(colour);
    ctx.fillRect(pf::Rect(0, 0, w, h));
    return ctx.makeImage();
}

struct ToldOfReply : PulishPostSuccessDelegate {
    void pulishPostSuccess() override { ++count; }
    int count = 0;
};

// Opens the editor over a plain screen for a member who is signed in, and drives it through its
// visible buttons. Publishing succeeds unless a test registers another reply for the same address,
// which then takes over. The number of requests and the told count run on through a test, even
// when it opens several editors.
class ReplyEditorTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY20160001")}});
        // The id 10086 stored here is the userId that the publish and nickname forms are expected
        // to carry.
        ShareData::sharedData().storeSignIn(std::string("HY20160001"), "10086", "阿伟");
        op.onJson(std::string(kServer) + kPublish, utf8Reply("回复成功", "回复成功"));
    }
    // Without a reply id the editor answers the topic itself; with one it answers that floor. The
    // topic's ids, 7 and 3, come back in the form as postId and cricleId.
    std::shared_ptr<QDPublishNewPostViewController> open(std::optional<std::string> replyID = std::nullopt) {
        auto topic = std::make_shared<CommunityArticleModel>();
        topic->setArticleID("7");
        topic->setCircleID("3");
        editor = std::make_shared<QDPublishNewPostViewController>();
        editor->setModel(topic);
        editor->setReplyID(std::move(replyID));
        editor->setPulishSuccessDelegate(told);
        // Kept in the fixture so that a test can tell by the visible screen whether the editor has
        // been popped.
        below = std::make_shared<pf::ViewController>();
        showOver(below, editor, true);
        drain();
        return editor;
    }
    // Types into the content, then puts the keyboard away with its 完成.
    void write(const std::string& text) {
        ASSERT_TRUE(pf::test::type(*editor->textView(), text));
        ASSERT_TRUE(tapButton("完成"));
        drain();
    }
    // Taps 发布 and waits for that many replies to have been answered.
    void publish(std::size_t sent) {
        ASSERT_TRUE(tapButton("发布"));
        // The argument is the total for the whole test, not for this tap. A request is recorded
        // before its answer is handled, so the editor must also have stopped sending before its
        // toast or prompt is looked at.
        ASSERT_TRUE(waitFor([&] { return asked(kPublish).size() >= sent && !editor->sending(); }));
        drain();
    }
    // The bar's buttons carry their title in a label of their own.
    bool tapBar(const std::string& title) {
        // The search stays inside the bar, and the tap goes to the view that holds the label. A
        // title that isn't found gives false.
        pf::View* caption = pf::test::findByText(*editor->bottomView(), title);
        return caption && pf::test::tap(*caption->superview());
    }
    pf::ImagePickerController* picker() {
        // Gives null both when nothing is presented and when what is presented is no picker, so it
        // also serves to check that none has opened.
        return dynamic_cast<pf::ImagePickerController*>(pf::test::presentedController(window()));
    }
    std::shared_ptr<ToldOfReply> told = std::make_shared<ToldOfReply>();
    std::shared_ptr<QDPublishNewPostViewController> editor;
    std::shared_ptr<pf::ViewController> below;
};

TEST_F(ReplyEditorTest, TheReplyGoesAsTypedToTheTopicOrToTheFloorWithItsPicture) {
    struct Case {
        const char* name;
        std::optional<std::string> replyID;
        bool picture;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    // An empty reply id is treated like none: type 0 and no replyId in the form. Only "5002" gives
    // type 1 and the extra field. The fields are compared as a list, so their order is part of the
    // check.
    const Case cases[] = {
        {"topic", std::nullopt, false,
         {{"content", "a b [微笑]"}, {"cricleId", "3"}, {"postId", "7"}, {"type", "0"}, {"userId", "10086"}}},
        {"empty reply id", std::string(""), true,
         {{"content", "a b [微笑]"}, {"cricleId", "3"}, {"postId", "7"}, {"type", "0"}, {"userId", "10086"}}},
        {"floor", std::string("5002"), true,
         {{"content", "a b [微笑]"}, {"cricleId", "3"}, {"postId", "7"}, {"replyId", "5002"}, {"type", "1"},
          {"userId", "10086"}}},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        open(c.replyID);
        // The space at the end must survive: with the face added, the content is "a b [微笑]".
        write("a b ");
        ASSERT_TRUE(tapBar("表情"));
        ASSERT_TRUE(pf::test::tap(*editor->faceView()->facesOfPage(0)[9]));  // 😊 is written [微笑]
        if (c.picture) {
            ASSERT_TRUE(tapBar("图片"));
            drain();
            ASSERT_NE(picker(), nullptr);
            ASSERT_TRUE(picker()->pick(drawn(pf::Color::red())));
            drain();
            // A picture from the album is kept whole, 80 by 60, where the camera's is cropped in a
            // later test.
            EXPECT_EQ(editor->editImage()->size(), (pf::Size{80, 60}));
        }
        publish(++sent);
        const Form form = formOf(asked(kPublish).back());
        EXPECT_EQ(form.texts, c.texts) << c.name;
        EXPECT_EQ(form.fileHeaders.empty(), !c.picture) << c.name;
        if (c.picture) {
            EXPECT_NE(form.fileHeaders.find("filename=\"uploadImage.png\""), std::string::npos);
            EXPECT_NE(form.fileHeaders.find("Content-Type: image/jpeg"), std::string::npos);
        }
        EXPECT_EQ(lastToast(), "回复成功");
        EXPECT_EQ(told->count, int(sent)) << c.name;
        EXPECT_EQ(visibleController(window()), editor.get()) << "the toast stays 2 seconds";
        // Just past the 2 seconds of the toast, after which the editor pops and the screen below
        // shows.
        advance(2.1);
        drain();
        EXPECT_EQ(visibleController(window()), below.get()) << c.name;
    }
}

TEST_F(ReplyEditorTest, AReplyStopsAtAThousandCharactersPastedTypedOrPickedAsFaces) {
    open();
    std::string pasted, kept;
    // The character takes three bytes in UTF-8, so 34000 of them are 102000 bytes.
    for (int i = 0; i < 34000; ++i) pasted += "好";
    for (int i = 0; i < 999; ++i) kept += "好";
    // The string is cut by bytes: 999 * 3 ends exactly after the 999th character and leaves one
    // place free below the limit.
    ASSERT_TRUE(pf::test::paste(*editor->textView(), pasted.substr(0, 999 * 3)));
    EXPECT_EQ(editor->textView()->text(), kept);
    ASSERT_TRUE(tapButton("完成"));
    drain();
    // A face that does not fit whole is left out; a pasted 100 KB stops at the last place.
    ASSERT_TRUE(tapBar("表情"));
    // With 999 characters written, the name would make 1003. It is dropped as a whole, as a part
    // of it, such as a lone bracket, could not be shown as a face.
    ASSERT_TRUE(pf::test::tap(*editor->faceView()->facesOfPage(0)[9]));  // [微笑]: four characters
    EXPECT_EQ(editor->textView()->text(), kept);
    // One place is left, so one character of the paste is taken and the text is full at 1000. The
    // character typed next finds no room.
    ASSERT_TRUE(pf::test::paste(*editor->textView(), pasted));
    ASSERT_TRUE(pf::test::type(*editor->textView(), "再"));
    kept += "好";
    EXPECT_EQ(editor->textView()->text(), kept);
    publish(1);
    const Form form = formOf(asked(kPublish).back());
    ASSERT_FALSE(form.texts.empty());
    EXPECT_EQ(form.texts.front(), (std::pair<std::string, std::string>{"content", kept}));
}

TEST_F(ReplyEditorTest, BlanksOnlyAreRefusedAndASecondTapWaitsForTheFirstReply) {
    open();
    // Spaces and a line break count as nothing written, so the refusal comes before any request.
    write("  \n ");
    ASSERT_TRUE(tapButton("发布"));
    drain();
    EXPECT_EQ(lastToast(), "内容不能为空");
    EXPECT_TRUE(asked(kPublish).empty());

    // The reply is held back for one second, which leaves time for the second tap and for another
    // screen to be pushed.
    op.onJson(std::string(kServer) + kPublish, utf8Reply("回复成功", "回复成功"), 200, 1.0);
    write("好");
    ASSERT_TRUE(tapButton("发布"));
    tapButton("发布");  // under the busy indicator, or ignored while the reply is out
    ASSERT_TRUE(waitFor([&] { return asked(kPublish).size() == 1u; }));
    EXPECT_TRUE(editor->sending());
    // Another screen comes over the editor before the pop: the editor stays where it is.
    auto over = std::make_shared<pf::ViewController>();
    editor->navigationController()->pushViewController(over, false);
    drain();
    // The first step passes the delay of the reply, the second the 2 seconds of the toast. By then
    // the pop would have happened, so the pushed screen still being visible shows that it was left
    // out.
    advance(1.1);
    ASSERT_TRUE(waitFor([&] { return !editor->sending(); }));
    advance(2.1);
    drain();
    EXPECT_EQ(asked(kPublish).size(), 1u) << "the second tap came while the first was out";
    EXPECT_EQ(visibleController(window()), over.get());
    // The reply is reported although the editor was covered when it came.
    EXPECT_EQ(told->count, 1);
}

TEST_F(ReplyEditorTest, TheBarsButtonsCloseTheFacePanelAndFetchThePicture) {
    open();
    auto bar = editor->bottomView();
    // The bar's resting place, against which both the rise and the return are measured.
    const double barY = bar->frame().y();
    ASSERT_TRUE(tapBar("表情"));
    EXPECT_TRUE(editor->facePanelUp());
    // The bar rises by 160 and the panel starts 40 below the bar's new top, so the two move as one
    // block.
    EXPECT_EQ(bar->frame().y(), barY - 160);
    EXPECT_EQ(editor->faceView()->frame().y(), barY + 40 - 160);
    shoot("QDPublishNewPost-faces");
    ASSERT_TRUE(tapBar("图片"));
    drain();
    EXPECT_FALSE(editor->facePanelUp()) << "the album closes the panel";
    EXPECT_EQ(bar->frame().y(), barY);
    ASSERT_NE(picker(), nullptr);
    EXPECT_FALSE(picker()->allowsEditing());
    ASSERT_TRUE(picker()->cancel());
    drain();
    EXPECT_EQ(editor->editImage(), nullptr);

    // 拍照 without a camera: the alert; with one: the camera with editing, the edit kept.
    ASSERT_TRUE(tapBar("表情"));
    // The panel was opened again just before, so that 拍照 is seen to close it even when it ends in
    // the alert. The camera setting is shared, so it is turned back on below.
    pf::CameraAccess::setHasCamera(false);
    ASSERT_TRUE(tapBar("拍照"));
    drain();
    EXPECT_FALSE(editor->facePanelUp());
    EXPECT_EQ(pf::test::dialogTitle(), "温馨提示");
    EXPECT_EQ(pf::test::dialogMessage(), "您的设备没有相机");
    EXPECT_EQ(pf::test::dialogButtonTitles(), std::vector<std::string>{"确定"});
    ASSERT_TRUE(pf::test::tapDialogButton("确定"));
    pf::CameraAccess::setHasCamera(true);
    ASSERT_TRUE(tapBar("拍照"));
    drain();
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->sourceType(), pf::ImagePickerSourceType::Camera);
    EXPECT_TRUE(picker()->allowsEditing());
    ASSERT_TRUE(picker()->pick(drawn(pf::Color::black(), 120, 80)));
    drain();
    ASSERT_NE(editor->editImage(), nullptr);
    // The picked picture was 120 by 80; equal sides show that the edited crop was kept and not the
    // original.
    EXPECT_EQ(editor->editImage()->size().width, editor->editImage()->size().height) << "the edited crop";
    EXPECT_EQ(editor->addImageView()->image(), editor->editImage());
    shoot("QDPublishNewPost-picture");

    // The picture place: without a picture it opens the album; with one, shows it large.
    editor = nullptr;
    // The first editor already has a picture, so a new one is needed to try the empty picture
    // place.
    open();
    ASSERT_TRUE(pf::test::tap(*editor->addImageView()));
    drain();
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->sourceType(), pf::ImagePickerSourceType::PhotoLibrary);
    ASSERT_TRUE(picker()->cancel());
    drain();
    pf::PhotoLibrary::shared().setAvailable(false);
    ASSERT_TRUE(tapBar("图片"));
    drain();
    EXPECT_EQ(picker(), nullptr) << "no library: nothing happens";
}

TEST_F(ReplyEditorTest, TheServerAsksForANicknameFirstAndTheReplyGoesAgainAfterwards) {
    // Replaces the fixture's success: the editor takes these words as the request for a nickname
    // and opens the prompt.
    op.onJson(std::string(kServer) + kPublish, utf8Reply("请先设置用户昵称", "请先设置用户昵称"));
    serve(kNickname, pf::Value(pf::Dict{{"result", pf::Value("修改成功")}}));
    open();
    write("第一次回复");
    publish(1);
    auto prompt = editor->popView();
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(prompt->superview(), nullptr);
    EXPECT_EQ(prompt->titleLabel()->text(), "请设置社区用户名");
    EXPECT_EQ(prompt->updataUserNameTextField().text(), "");
    EXPECT_TRUE(prompt->updataUserNameTextField().isFirstResponder());
    EXPECT_EQ(editor->textView()->text(), "第一次回复") << "the reply stays";
    window().layoutIfNeeded();
    EXPECT_EQ(prompt->box()->frame(), pf::Rect(15, 110, 290, 150));
    shoot("QDPublishNewPost-nickname");

    // 取消 and the backdrop close it without a request.
    ASSERT_TRUE(tapButton("取消"));
    EXPECT_EQ(prompt->superview(), nullptr);
    // The text is still in the editor, so tapping 发布 again is enough to be asked for the nickname
    // once more.
    publish(2);
    // The prompt is fetched again after each publish and not reused, since the earlier one has
    // been closed.
    prompt = editor->popView();
    ASSERT_TRUE(pf::test::tap(*prompt->backdrop()));
    EXPECT_EQ(prompt->superview(), nullptr);
    EXPECT_TRUE(asked(kNickname).empty());

    // 确定 sends the name as typed.
    publish(3);
    prompt = editor->popView();
    ASSERT_TRUE(pf::test::type(prompt->updataUserNameTextField(), " 小 明 "));
    ASSERT_TRUE(tapButton("确定"));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "修改成功"; }));
    EXPECT_EQ(prompt->superview(), nullptr);
    const Form form = formOf(asked(kNickname).back());
    // The blanks around and inside the name are kept. The fields that the prompt doesn't ask for
    // are sent all the same, empty except for sex, which is "1".
    EXPECT_EQ(form.texts, (std::vector<std::pair<std::string, std::string>>{
                              {"age", ""}, {"name", " 小 明 "}, {"remark", ""}, {"sex", "1"}, {"telephone", ""},
                              {"userId", "10086"}}));
    // From here the reply is accepted. It goes out with the text written at the start, so the
    // three refusals and the prompt have cost the member nothing.
    op.onJson(std::string(kServer) + kPublish, utf8Reply("回复成功", "回复成功"));
    publish(4);
    EXPECT_EQ(formOf(asked(kPublish).back()).texts[0].second, "第一次回复");
    EXPECT_EQ(told->count, 1);
}

TEST_F(ReplyEditorTest, EachRequestsFailureIsToldAndTheWritingStays) {
    open(std::string("5002"));
    write("回复内容");
    serveText(kPublish, "", 500);
    publish(1);
    EXPECT_EQ(lastToast(), "网络不给力");
    EXPECT_EQ(editor->textView()->text(), "回复内容");
    // The percent sign in the message must reach the toast unchanged, so the text can't have been
    // used as a format.
    op.onJson(std::string(kServer) + kPublish, utf8Reply("fail", "回复内容包含敏感词%@"));
    publish(2);
    EXPECT_EQ(lastToast(), "回复内容包含敏感词%@");
    EXPECT_EQ(told->count, 0);
    EXPECT_EQ(visibleController(window()), editor.get());

    op.onJson(std::string(kServer) + kPublish, utf8Reply("请先设置用户昵称", "请先设置用户昵称"));
    publish(3);
    serveText(kNickname, "", 500);
    // Nothing has been typed into the prompt: an empty name is sent as well, and the failure comes
    // from the server's reply.
    ASSERT_TRUE(tapButton("确定"));
    ASSERT_TRUE(waitFor([&] { return asked(kNickname).size() == 1u; }));
    ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
    // The prompt closes on a failure just as on success; a further try starts with 发布 again.
    EXPECT_EQ(editor->popView()->superview(), nullptr);

    // Signed out: a reply to a floor and the nickname open the sign-in instead.
    ShareData::sharedData().reset();
    // The button is tapped directly because publish() would wait for a fourth request, and signed
    // out none is sent.
    ASSERT_TRUE(tapButton("发布"));
    drain();
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "AccountDoors::openSignIn");
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), 1u);
    EXPECT_EQ(asked(kPublish).size(), 3u);
}

TEST_F(ReplyEditorTest, AReplyThatCannotBeReadOrRefusesWithoutAMessageSaysTheFailure) {
    open();
    write("回复内容");
    // The first body can't be parsed at all; the second is a proper refusal whose message is
    // empty. Both must end in the general failure text and not in an empty toast.
    const std::string bodies[] = {"<html>busy</html>", utf8Reply("fail", "")};
    std::size_t sent = 0;
    for (const std::string& body : bodies) {
        serveText(kPublish, body);
        // Both bodies lead to the same words, so the second one is proved by the count of toasts
        // and not by their text.
        const std::size_t toasts = pf::test::toastTexts().size();
        publish(++sent);
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toasts; })) << body;
        EXPECT_EQ(lastToast(), "网络不给力") << body;
        EXPECT_EQ(told->count, 0) << body;
        EXPECT_EQ(editor->textView()->text(), "回复内容") << body;
        EXPECT_EQ(visibleController(window()), editor.get()) << body;
    }
}

TEST_F(ReplyEditorTest, AReplyForAClosedEditorChangesNothing) {
    // The delay of one second lets the editor be left while its reply is still on the way.
    op.onJson(std::string(kServer) + kPublish, utf8Reply("回复成功", "回复成功"), 200, 1.0);
    open();
    write("走开之前");
    ASSERT_TRUE(tapButton("发布"));
    ASSERT_TRUE(waitFor([&] { return asked(kPublish).size() == 1u; }));
    // Sending shows a progress view; the back arrow is in reach all the same.
    ASSERT_TRUE(pf::driver::goBack(window()));
    // Taken before the fixture gives up its own reference. If the waiting request held the editor
    // strongly, the weak pointer would still be alive when the reply comes.
    std::weak_ptr<QDPublishNewPostViewController> gone = editor;
    editor.reset();
    // Goes past the delay of one second, so the reply has arrived before the count is checked.
    advance(1.5);
    drain();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(told->count, 0);
}

TEST_F(ReplyEditorTest, ThePromptStandsHigherOnAShortScreen) {
    // The size is set before the editor opens, so that both it and the prompt are laid out for the
    // short screen.
    useScreen(320, 480);
    op.onJson(std::string(kServer) + kPublish, utf8Reply("请先设置用户昵称", "请先设置用户昵称"));
    open();
    write("短屏");
    publish(1);
    window().layoutIfNeeded();
    // Only the top differs from the frame in the nickname test: 70 here in place of 110, with the
    // same sides.
    EXPECT_EQ(editor->popView()->box()->frame(), pf::Rect(15, 70, 290, 150));
    // An empty title leaves the label blank, the rest unchanged.
    auto prompt = std::make_shared<QRBPOPView>(editor->view()->bounds());
    prompt->showView("", "原名", "取消", "确定");
    EXPECT_EQ(prompt->titleLabel()->text(), "");
    // The placeholder stays the fixed one although "原名" was passed in.
    EXPECT_EQ(prompt->updataUserNameTextField().placeholder(), "请输入用户名");
    // The two tags tell the buttons apart: 100 for the first, 101 for the second.
    EXPECT_EQ(prompt->firstButton()->tag(), 100);
    EXPECT_EQ(prompt->secondButton()->tag(), 101);
}

}  // namespace
