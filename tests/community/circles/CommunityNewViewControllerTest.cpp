// 发帖 as a member writes a topic: the title and content checks, faces only in the content,
// the topic sent as typed with its picture, the nickname the server asks for first, and a
// second tap while the topic is out.
#include "community/circles/CommunityNewViewController.h"

#include "community/circles/ShareData.h"
#include "drivers/LayoutCheck.h"
#include "platform/sdk/ImagePickerController.h"
#include "tests/community/circles/CircleTestSupport.h"

namespace {

using namespace circletest;

// Joined to kServer when a reply is set up, but used alone when asked() looks up the requests that
// arrived.
constexpr const char* kPublishTopic = "addHuaTi_Posts.do";

// Result and message are separate fields because the editor uses them separately: the refusal test
// below changes only the message and expects a different toast.
std::string topicReply(const std::string& result, const std::string& message) {
    return pf::Json::write(pf::Value(pf::Dict{{"result", pf::Value(result)}, {"message", pf::Value(message)}}));
}

// Counts the calls instead of setting a flag, so a test can tell one notice from two and also
// check that none came.
struct ToldOfTopic : PulishNewArticleSuccessDelegate {
    void PulishNewArticleSuccess() override { ++count; }
    int count = 0;
};

class NewTopicTest : public CircleTest {
protected:
    void SetUp() override {
        CircleTest::SetUp();
        // Every topic succeeds unless a test sets another reply for the same address, as the
        // nickname and refusal tests do.
        op.onJson(std::string(kServer) + kPublishTopic, topicReply("发布成功", "发布成功"));
    }
    // Each call replaces editor with a new, empty one. The circle id "2" set here is the cricleId
    // that the published form is checked for.
    void open() {
        auto circle = std::make_shared<CommunityCirclModel>();
        circle->setCircleID("2");
        editor = std::make_shared<CommunityNewViewController>();
        editor->setModel(circle);
        editor->setPulishSuccessDelegate(told);
        showOver(std::make_shared<pf::ViewController>(), editor, true);
        drain();
    }
    // An empty argument leaves its field untouched, so an empty title or content is tested by
    // typing nothing. A failed ASSERT_ in here ends only this helper, not the test that called it.
    void write(const std::string& title, const std::string& content) {
        if (!title.empty()) {
            ASSERT_TRUE(pf::test::type(*editor->mainTextField(), title));
        }
        if (!content.empty()) {
            ASSERT_TRUE(pf::test::type(*editor->textView(), content));
        }
        // The button is not always on screen, so it is tapped only when found.
        if (pf::test::findByText(window(), "完成")) {
            ASSERT_TRUE(tapButton("完成"));
        }
        drain();
    }
    // The search finds the caption, but the tap goes to the view around it, which is the button. A
    // missing caption gives false instead of a null access.
    bool tapBar(const std::string& title) {
        pf::View* caption = pf::test::findByText(*editor->bottomView(), title);
        return caption && pf::test::tap(*caption->superview());
    }
    // sent is the total number of topics since the test began, not the number for this tap, so a
    // second call passes 2. The request arrives before its reply is handled, so the wait also
    // needs sending() to be over.
    void publish(std::size_t sent) {
        ASSERT_TRUE(tapButton("发布"));
        ASSERT_TRUE(waitFor([&] { return asked(kPublishTopic).size() >= sent && !editor->sending(); }));
        drain();
    }
    std::shared_ptr<ToldOfTopic> told = std::make_shared<ToldOfTopic>();
    std::shared_ptr<CommunityNewViewController> editor;
};

TEST_F(NewTopicTest, TitleAndContentAreCheckedWithoutTheirSpaces) {
    const std::string ninety(90, 'x');
    struct Case {
        std::string title, content;
        const char* toast;  // nothing when the topic goes
    };
    // Spaces at the ends don't count: 90 letters and two blanks pass, while 91 letters fail. An
    // emoji counts as two, so one with 88 letters makes 90 and passes, and one with 89 makes 91
    // and is refused.
    const Case cases[] = {
        {"   ", "内容", "标题不能为空"},
        {"x" + ninety, "内容", "标题内容不能超过90个字符"},
        {"标题", "", "内容不能为空"},
        {"标题", "  ", "内容不能为空"},
        {ninety + "  ", "内容", nullptr},
        {"😀" + std::string(88, 'x'), "内容", nullptr},
        {"😀" + std::string(89, 'x'), "内容", "标题内容不能超过90个字符"},
    };
    // Runs on across all cases, because the recorded requests pile up while the editors are
    // replaced.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        open();
        write(c.title, c.content);
        ASSERT_TRUE(tapButton("发布"));
        if (c.toast) {
            // A refused topic must show its toast and also leave the number of requests as it was.
            drain();
            EXPECT_EQ(lastToast(), c.toast) << c.title;
            EXPECT_EQ(asked(kPublishTopic).size(), sent) << c.title;
        } else {
            // Asks for exactly one more request and a finished exchange, so that the next case
            // doesn't open its editor while this one is still sending.
            ASSERT_TRUE(waitFor([&] { return asked(kPublishTopic).size() == sent + 1 && !editor->sending(); })) << c.title;
            ++sent;
        }
    }
}

TEST_F(NewTopicTest, TheTopicGoesAsTypedWithFacesAndThePicture) {
    open();
    ASSERT_TRUE(tapBar("表情"));
    // With the face panel up the picture button stays whole above the bar.
    window().layoutIfNeeded();
    // The bar and the picture button are both converted with a null target. This puts them in one
    // coordinate space, and their edges can be compared.
    const pf::Rect bar = editor->bottomView()->convertRect_toView(editor->bottomView()->bounds(), nullptr);
    const pf::Rect picture = editor->addImageView()->convertRect_toView(editor->addImageView()->bounds(), nullptr);
    EXPECT_LE(picture.maxY(), bar.minY());
    shoot("CommunityNewViewController-faces");
    // Neither field has been edited yet, and the tap is treated as one for the title: a toast
    // appears and the content stays empty.
    ASSERT_TRUE(pf::test::tap(*editor->faceView()->facesOfPage(0)[9]));
    EXPECT_EQ(lastToast(), "标题中不能加入表情") << "the title is assumed";
    EXPECT_EQ(editor->textView()->text(), "");
    // The title is typed first and the content last, so the tap on the same face below now adds to
    // the content.
    write("a b", "今天 吃燕麦");
    ASSERT_TRUE(pf::test::tap(*editor->faceView()->facesOfPage(0)[9]));  // 😊 is written [微笑]
    ASSERT_TRUE(tapBar("图片"));
    drain();
    // The cast gives null when some other controller is on top, which the next check catches
    // before the picker is used.
    auto* picker = dynamic_cast<pf::ImagePickerController*>(pf::test::presentedController(window()));
    ASSERT_NE(picker, nullptr);
    pf::GraphicsContext ctx(pf::Size{80, 60}, true, 1);
    ctx.setFillColor(pf::Color::red());
    ctx.fillRect(pf::Rect(0, 0, 80, 60));
    ASSERT_TRUE(picker->pick(ctx.makeImage()));
    drain();
    shoot("CommunityNewViewController");
    ASSERT_TRUE(tapButton("发布"));
    // Waits for the delegate, not the request, since the delegate is told only once the reply has
    // been read.
    ASSERT_TRUE(waitFor([&] { return told->count == 1; }));
    drain();
    EXPECT_EQ(asked(kPublishTopic).size(), 1u);
    const Form form = formOf(asked(kPublishTopic).back());
    // The face stands at the end of the content as its bracket name, and the blank inside the
    // title is kept. Only the check for emptiness and length ignores outer spaces.
    EXPECT_EQ(form.texts, (std::vector<std::pair<std::string, std::string>>{{"biaoqian", ""},
                                                                            {"content", "今天 吃燕麦[微笑]"},
                                                                            {"cricleId", "2"},
                                                                            {"title", "a b"},
                                                                            {"userId", "10086"}}));
    EXPECT_NE(form.fileHeaders.find("name=\"uploadFile\"; filename=\"uploadImage.png\""), std::string::npos);
    EXPECT_EQ(lastToast(), "发布成功");
    // The editor doesn't have to be gone at once. It is checked only after the time has been moved
    // on and the pending work has run.
    advance(2);
    drain();
    EXPECT_EQ(pf::test::visibleController(window()) == editor.get(), false) << "the editor left";
}

// The bar's titles sit on the screen's foot: each shows whole there, its line inside the
// screen, still on its button's bottom edge.
TEST_F(NewTopicTest, TheBarsTitlesShowWholeAtTheScreensFoot) {
    open();
    window().layoutIfNeeded();
    std::string cut;
    // All findings are gathered into one text, so a failure prints each of them and not just the
    // first.
    for (const auto& f : pf::driver::checkLayout(window())) cut += pf::driver::describeFinding(f) + "\n";
    EXPECT_EQ(cut, "");
    for (const char* title : {"表情", "图片", "拍照"}) {
        pf::View* caption = pf::test::findByText(*editor->bottomView(), title);
        ASSERT_NE(caption, nullptr) << title;
        const pf::Rect at = caption->convertRect_toView(caption->bounds(), nullptr);
        EXPECT_DOUBLE_EQ(at.maxY(), window().bounds().height()) << title;
        EXPECT_DOUBLE_EQ(caption->frame().maxY(), caption->superview()->bounds().height()) << title;
    }
}

TEST_F(NewTopicTest, TheServerAsksForANicknameFirstAndTheTopicStays) {
    // Replaces the success reply from SetUp() for this address, so both publish() calls in this
    // test get the request for a nickname.
    op.onJson(std::string(kServer) + kPublishTopic, topicReply("请先设置昵称", "请先设置昵称"));
    open();
    write("血压早晚差别大", "正常吗");
    publish(1);
    auto prompt = editor->popView();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->titleLabel()->text(), "请设置社区用户名");
    EXPECT_EQ(told->count, 0);
    EXPECT_EQ(editor->mainTextField()->text(), "血压早晚差别大");
    ASSERT_TRUE(tapButton("取消"));
    drain();
    EXPECT_EQ(prompt->superview(), nullptr);
    // Moves on further than the 2 that the success test waits before the editor has left, so a
    // departure set off by mistake would show here.
    advance(3);
    drain();
    EXPECT_EQ(pf::test::visibleController(window()), editor.get()) << "the editor stays";

    // A name the server answers without a result is told as a failure.
    serve("modifyUserDetail_User.do", pf::Value(pf::Dict{}));
    // The text is not typed again: the second topic goes out from what stayed in the fields. The 2
    // is the running total.
    publish(2);
    prompt = editor->popView();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(pf::test::type(prompt->updataUserNameTextField(), "阿伟"));
    // Earlier toasts stay on the list, so the wait looks for a longer list. lastToast() alone
    // could still be an old one.
    const std::size_t toldBefore = pf::test::toastTexts().size();
    ASSERT_TRUE(tapButton("确定"));
    ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toldBefore; }));
    drain();
    EXPECT_EQ(lastToast(), "网络不给力");
}

// A refusal is told in its words only when they are text: a number where the words go is
// no message, and the screen's own failure text is told; the topic stays to be sent again.
TEST_F(NewTopicTest, ARefusalIsToldInItsWordsOnlyWhenTheyAreText) {
    const struct {
        const char* what;
        pf::Value message;
        const char* told;
    } cases[] = {
        {"words", pf::Value("标题过长"), "标题过长"},
        {"a number", pf::Value(12345), "网络不给力"},
        {"none", pf::Value(), "网络不给力"},
    };
    // Opened and written once for all three refusals, so each later attempt also proves that the
    // text outlived the one before.
    open();
    write("血压早晚差别大", "正常吗");
    std::size_t sent = 0;
    for (const auto& c : cases) {
        pf::Dict reply{{"result", pf::Value("发布失败")}};
        // A null message in the table means the key is left out of the reply altogether, not sent
        // as a JSON null.
        if (!c.message.isNull()) reply.set("message", c.message);
        op.onJson(std::string(kServer) + kPublishTopic, pf::Json::write(pf::Value(std::move(reply))));
        // Raised before the call, since publish() waits for the total: 1, 2 and then 3.
        publish(++sent);
        EXPECT_EQ(lastToast(), c.told) << c.what;
        EXPECT_EQ(told->count, 0) << c.what;
        EXPECT_EQ(editor->mainTextField()->text(), "血压早晚差别大") << c.what;
    }
}

}  // namespace
