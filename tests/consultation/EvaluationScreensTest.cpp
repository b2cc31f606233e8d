// 评价 as a member meets it: star rows, tags and comment, the confirmation, what is sent for
// a consultation (type 12) and for a doctor (type 33), the replies and where the screen goes.
#include "consultation/EvaluationViewController.h"
#include "consultation/UVSingleTon.h"
#include "consultation/ViewController.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/components/StarRatingView.h"
#include "platform/ui/components/KeyboardManager.h"
#include "tests/consultation/ConsultationTestSupport.h"

using namespace consulttest;
using namespace pf::test;

namespace {

// ReturnSuccess of 0 is the reply the screen takes as success.
constexpr const char* kAccepted = R"({"ReturnSuccess":0,"ReturnMsg":"评价成功"})";

// Counts the calls, so a test can tell one announcement from none or from two.
struct Heard : EvalutionSuccessDelegate {
    int times = 0;
    void evalutionSuccess() override { ++times; }
};

// The fixture owns the delegate, so it outlives the screens a test opens. Its count is not cleared
// by open() and runs on through the whole test.
class EvaluationTest : public ConsultationTest {
protected:
    // The stack: root, the consultation, the evaluation over it.
    std::shared_ptr<ViewController> open(std::shared_ptr<ViewController> screen = nullptr, bool deep = true) {
        // Without a screen of its own a test gets a consultation's evaluation, with doctor D7,
        // consultation ZX1 and kind "0".
        if (!screen) {
            screen = std::make_shared<ViewController>();
            screen->setYSBH("D7");
            screen->setZXBH("ZX1");
            screen->setZXLB("0");
        }
        screen->setSuccessDelegate(&heard);
        showAsRoot(std::make_shared<pf::ViewController>(), true);
        // deep puts a plain screen between the root and the evaluation, making a stack of three.
        // Without it the evaluation lies straight on the root, and the stack is two high.
        if (deep) nav->pushViewController(std::make_shared<pf::ViewController>(), false);
        nav->pushViewController(screen, false);
        drain();
        return screen;
    }
    // share is the part of the row's width, from the left, where the finger lands: on five stars
    // 0.6 means three. The point is converted to window coordinates because the tap is aimed at
    // the window.
    void touchStars(ViewController& screen, int row, double share) {
        auto& s = *screen.starRows().at(std::size_t(row))->star();
        tapAt(window(), s.convertPoint_toView(pf::Point{s.bounds().size.width * share, 5}, nullptr));
    }
    // Both the screen's button and the one in the confirmation are titled 提交, so sending takes two
    // taps. Tests that need to stop at the question tap the first button themselves.
    void submit() {
        ASSERT_TRUE(tapButton("提交"));
        ASSERT_TRUE(tapDialogButton("提交"));
        drain();
    }
    // Reads the newest request of the type, or gives an empty value when none was sent.
    pf::Value sent(const std::string& type) {
        auto r = requestsOfType(type);
        return r.empty() ? pf::Value() : params(r.back(), ConfigKey::kCipherConsultEvaluation);
    }

    Heard heard;
};

TEST_F(EvaluationTest, AStarValueScoresInFifths) {
    // The value is rounded up to a whole star worth 20, with one star as the least: 1.01 counts as
    // 2 stars and scores 40, 4.2 scores 100, and 0 still scores 20. A text that is no number
    // scores the full 100.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"0.000000", 20}, {"1.000000", 20}, {"1.010000", 40}, {"2.000000", 40}, {"3.000000", 60},
        {"4.000000", 80}, {"4.200000", 100}, {"5.000000", 100}, {"没有", 100}};
    for (const auto& [text, score] : cases) EXPECT_EQ(EvaluationForm::starStringToScore(text), score) << text;
}

TEST_F(EvaluationTest, TheChoicesAreSentAndTheScreenLeavesBelowItsOpener) {
    signIn("HY1");
    answer("12", kAccepted);
    auto screen = open();
    // Row 0 gets three of five stars, sent as ZHPJ 60, and row 3 is touched at its left edge, sent
    // as YSSP 20. Rows 1 and 2 stay untouched and go out as 100.
    touchStars(*screen, 0, 0.6);
    touchStars(*screen, 3, 0.0);
    ASSERT_TRUE(tapButton("专业很强"));
    ASSERT_TRUE(tapButton("态度很好"));
    // Tapped twice, a tag is chosen and then dropped again, so 医生一流 must be missing from BQPL.
    ASSERT_TRUE(tapButton("医生一流"));
    ASSERT_TRUE(tapButton("医生一流"));
    shoot("evaluation-chosen");
    ASSERT_TRUE(tapButton("提交"));
    EXPECT_EQ(dialogMessage(), "确定要提交您的评价吗?");
    // Choosing to change the evaluation closes the question without a request, and the choices
    // made so far still go out with the next submit.
    ASSERT_TRUE(tapDialogButton("我要修改"));
    EXPECT_TRUE(requestsOfType("12").empty());
    submit();
    ASSERT_TRUE(waitFor([&] { return heard.times == 1; }));
    const pf::Value p = sent("12");
    EXPECT_EQ(p.text("HYBH"), "HY1");
    EXPECT_EQ(p.text("ZXBH"), "ZX1");
    EXPECT_EQ(p.text("YSBH"), "D7");
    EXPECT_EQ(p.text("ZXLB"), "0");
    EXPECT_EQ(p.get("ZHPJ")->intValue(), 60);
    EXPECT_EQ(p.get("TJZS")->intValue(), 100);
    EXPECT_EQ(p.get("FWTD")->intValue(), 100);
    EXPECT_EQ(p.get("YSSP")->intValue(), 20);
    // The tags are joined with # in the screen's order, not the order of the taps: 专业很强 was tapped
    // first but stands second.
    EXPECT_EQ(p.text("BQPL"), "态度很好#专业很强");
    EXPECT_EQ(p.text("PJNR"), "");
    // Success does not close the screen at once: it is still in front when the delegate has been
    // told, the thanks show within a second, and the screen leaves after 2.5 seconds in all.
    EXPECT_EQ(front(), "ViewController");
    advance(1);
    EXPECT_EQ(lastToast(), "评价成功,感谢您的评价!");
    advance(1.5);
    drain();
    // The stack goes from three to one, so the consultation that opened the evaluation is taken
    // off together with it.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
}

TEST_F(EvaluationTest, ARefusalOrNoReplyKeepsTheScreenAndASecondSubmitWaits) {
    signIn();
    for (const FailedAnswer& c : std::vector<FailedAnswer>{{"refused", refused("您已评价过"), 200, "您已评价过"},
                                           {"no reply", "", 500, "网络不给力"}}) {
        SCOPED_TRACE(c.name);
        op.onJson(kWebApi, c.body, c.status, 1);
        // Requests of the earlier round stay recorded, so each round counts from what was there
        // before it.
        const auto before = requestsOfType("12").size();
        auto screen = open();
        ASSERT_TRUE(tapButton("服务很好"));
        submit();
        // The second submit comes while the first is still unanswered. It goes through the
        // question again but must not send another request.
        submit();
        ASSERT_TRUE(waitFor([&] { return lastToast() == c.toast; }));
        advance(3);
        drain();
        EXPECT_EQ(requestsOfType("12").size(), before + 1);
        EXPECT_EQ(front(), "ViewController");
        // A failure must not reach the delegate, or the opener would take the consultation for
        // evaluated.
        EXPECT_EQ(heard.times, 0);
        // Index 5 is 服务很好, chosen before the submit. It stays chosen, so the member can try again
        // without filling the form in anew.
        EXPECT_TRUE(screen->form().chosen[5]);
    }
}

TEST_F(EvaluationTest, TheCommentKeepsItsPlaceholderAndIsCutAt200Units) {
    signIn();
    auto screen = open();
    auto& box = *screen->commentView();
    EXPECT_EQ(box.text(), "点击此处输入评论");
    ASSERT_TRUE(tap(box));
    EXPECT_EQ(box.text(), "");
    // The emoji takes two UTF-16 units, so 199 + 2 = 201 is over the limit. It is dropped whole
    // and the text stays at 199, since cutting at exactly 200 would leave half a character.
    std::string long199(199, 'a');
    ASSERT_TRUE(type(box, long199 + "😀"));
    EXPECT_EQ(box.text(), long199);
    EXPECT_EQ(lastToast(), "最多输入200字");
    // One unit is left, so of "bc" only the first letter fits.
    ASSERT_TRUE(type(box, "bc"));
    EXPECT_EQ(pf::Text::utf16Length(box.text()), 200u);
    // The placeholder is ordinary text in the box. It comes back when an empty box loses the focus
    // and goes away when editing starts again.
    deleteBackward(box, 0, true);
    box.resignFirstResponder();
    EXPECT_EQ(box.text(), "点击此处输入评论");
    ASSERT_TRUE(tap(box));
    EXPECT_EQ(box.text(), "");
}

TEST_F(EvaluationTest, ADoctorsEvaluationNamesNoConsultationAndGoesBackToTheDoctor) {
    signIn("HY2");
    answer("33", kAccepted);
    auto doctor = std::make_shared<QRBDoctorQuestionModel>();
    doctor->setDIdStr(std::string("D9"));
    // A consultation number and kind are set on purpose: with a doctor model the request has type
    // 33 and both fields must go out empty, while YSBH comes from the model.
    auto screen = std::make_shared<EvaluationViewController>();
    screen->setDoctorModel(doctor);
    screen->setZXBH("ZX5");
    screen->setZXLB("1");
    open(screen);
    submit();
    ASSERT_TRUE(waitFor([&] { return heard.times == 1; }));
    const pf::Value p = sent("33");
    EXPECT_EQ(p.text("YSBH"), "D9");
    EXPECT_EQ(p.text("ZXBH"), "");
    EXPECT_EQ(p.text("ZXLB"), "");
    EXPECT_EQ(p.text("HYBH"), "HY2");
    advance(2.5);
    drain();
    // Only the evaluation itself is taken off here, three screens becoming two, so the member is
    // back at the doctor.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 2u);
}

TEST_F(EvaluationTest, WithoutAMemberOrADoctorNothingIsSent) {
    // Nobody is signed in, so a confirmed submit ends at the sign-in.
    auto screen = open();
    submit();
    EXPECT_EQ(front(), "AccountDoors::openSignIn");
    EXPECT_EQ(doorCalls("AccountDoors::openSignIn"), (std::vector<std::vector<std::string>>{{"?"}}));
    signIn();
    // A signed-in member with a screen that names no doctor gets a toast in place of a request.
    auto nobody = std::make_shared<ViewController>();
    open(nobody, false);
    submit();
    EXPECT_EQ(lastToast(), "暂时无法评价，请稍后再试");
    answer("12", kAccepted);
    // A doctor's number alone is enough to send a consultation's evaluation; ZXBH is not required.
    auto named = std::make_shared<ViewController>();
    named->setYSBH("D3");
    open(named, false);
    submit();
    ASSERT_TRUE(waitFor([&] { return heard.times == 1; }));
    EXPECT_EQ(sent("12").text("YSBH"), "D3");
    advance(2.5);
    drain();
    // With only the root below, leaving stops at the root: there is no opener to take off as well.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
    EXPECT_TRUE(requestsOfType("33").empty());
}

}  // namespace

TEST_F(EvaluationTest, TheCommentRisesAboveTheKeyboardAndComesBackDown) {
    signIn("HY1");
    auto screen = open();
    // The comment box sits directly in a scroll view, and it is that view's offset which lifts the
    // box. The cast also guards the checks below against a changed layout.
    auto* boxes = dynamic_cast<pf::ScrollView*>(screen->commentView()->superview());
    ASSERT_TRUE(boxes);
    ASSERT_TRUE(tap(*screen->commentView()));
    advance(0.5);
    drain();
    ASSERT_TRUE(pf::Application::shared().isKeyboardVisible());
    const double H = screen->view()->bounds().height();
    // distance is the room between the bottom of the box and the bottom of the screen. The offset
    // is the keyboard's height, cut to whole points, less that room, plus 64: with a room of 168
    // and a keyboard of 253 it would be 253 - 168 + 64 = 149.
    const double distance = H - screen->commentView()->frame().maxY();
    const double keyboard = pf::Application::shared().keyboardFrame().height();
    EXPECT_DOUBLE_EQ(boxes->contentOffset().y, double(int(keyboard)) - distance + 64);
    // Ending the editing has to bring the offset back to 0, or the boxes would stay shifted once
    // the keyboard is gone.
    window().endEditing(true);
    advance(0.5);
    drain();
    EXPECT_DOUBLE_EQ(boxes->contentOffset().y, 0);
}

TEST_F(EvaluationTest, LeavingGivesTheKeyboardManagerBackAsItWasFound) {
    signIn("HY1");
    auto& keyboard = pf::KeyboardManager::shared();
    // The manager is shared by the whole app, so its state before the screen opens is asserted
    // first. Without that, the last two checks could not show that the screen restored anything.
    ASSERT_TRUE(keyboard.isEnabled());
    ASSERT_FALSE(keyboard.shouldResignOnTouchOutside());
    auto screen = open();
    EXPECT_FALSE(keyboard.isEnabled()) << "the boxes move themselves while the screen shows";
    ASSERT_TRUE(goBack(window()));
    advance(1);
    drain();
    EXPECT_TRUE(keyboard.isEnabled());
    EXPECT_FALSE(keyboard.shouldResignOnTouchOutside());
}
