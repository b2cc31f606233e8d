// Changing the sign-in mobile number, against a loopback operator service.
#include "account/LoginIphoneVC.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/TextView.h"
#include "tests/account/AccountScreenTest.h"

using namespace pf::test;
using accounttest::status;

namespace {

// Shows the number change screen for a stored member whose number is 13800138000. All three
// requests succeed by default, so a test replaces only the reply whose failure it wants to see.
class LoginIphoneTest : public accounttest::AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        defaults().setObject(pf::Value(pf::Dict{{"HYBH", "HY1"}, {"XM", "张伟"}, {"NC", "阿伟"}, {"XB", "男"},
                                                {"CSRQ", "1981-04-12"}, {"SSDQ", "杭州"}, {"SJHM", "13800138000"}}),
                             "DoctorDict");
        // The current number is held here and in DoctorDict; a successful change has to reach
        // both.
        defaults().setObject("13800138000", "APP_Mobile_Number");
        reply("GetVerifyCode", status(0, "发送成功", "XT-5"));
        reply("VerifyCode", status(0, "验证成功"));
        reply("UpdateConsultorBaseInfo", status(0, "修改成功"));
        screen = std::make_shared<LoginIphoneVC>();
        showAsRoot(screen);
    }
    pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
    // Sets the fields directly instead of typing. Leaving out the code empties that field, so no
    // code carries over from an earlier step.
    void fill(const std::string& password, const std::string& phone, const std::string& code = "") {
        screen->password().setText(password);
        screen->phoneTxt().setText(phone);
        screen->codeTxt().setText(code);
    }
    std::optional<std::string> storedNumber() {
        auto d = defaults().objectForKey("DoctorDict");
        return d ? d->text("SJHM") : std::nullopt;
    }
    std::shared_ptr<LoginIphoneVC> screen;
};

}  // namespace

TEST_F(LoginIphoneTest, ACodeGoesOnlyToAnotherFullNumberWithAPassword) {
    EXPECT_EQ(navigationStackTitles(window()).back(), "更改帐号");
    // Each row breaks one rule and keeps the other field valid: ten digits, the member's own
    // number, then a password of five characters where six are enough.
    const struct {
        const char* password;
        const char* phone;
        const char* toast;
    } refused[] = {
        {"secret1", "1390013900", "手机号码不对"},
        {"secret1", "13800138000", "不能修改为本机号码"},
        {"secre", "13900139000", "密码不正确"},
    };
    for (const auto& c : refused) {
        fill(c.password, c.phone);
        ASSERT_TRUE(tapButton("获取验证码"));
        EXPECT_EQ(lastToast(), c.toast) << c.phone;
    }
    // All three refusals are decided on the screen, before anything is sent.
    EXPECT_EQ(server.requestCount(), 0u);

    fill("secret", "139001390001");  // twelve characters pass the length test
    ASSERT_TRUE(tapButton("获取验证码"));
    EXPECT_EQ(lastToast(), "验证码已发送到您的手机");
    EXPECT_EQ(sent("GetVerifyCode", "YZLB"), "2");
    EXPECT_EQ(sent("GetVerifyCode", "XM"), "张伟");
    EXPECT_EQ(sent("GetVerifyCode", "HZBH"), "HY1");
    // The value of the code reply is kept, because the later VerifyCode request has to send it
    // back.
    EXPECT_EQ(screen->XTBH(), "XT-5");
    render("login-iphone");
}

TEST_F(LoginIphoneTest, ARefusalIsToldWithItsWordsOrTheNetworkFailure) {
    // What is told depends on the message and not on the number: a refusal with words shows them,
    // and one with an empty message shows the network text, for 1 as well as for -1.
    const struct {
        const char* method;
        int returnSuccess;
        const char* message;
        const char* told;
    } refusals[] = {
        {"GetVerifyCode", -1, "", "网络不给力哦"},
        {"GetVerifyCode", 1, "发送过于频繁", "发送过于频繁"},
        {"VerifyCode", -1, "", "网络不给力哦"},
        {"VerifyCode", 1, "验证码错误", "验证码错误"},
        {"UpdateConsultorBaseInfo", -1, "", "网络不给力哦"},
        {"UpdateConsultorBaseInfo", 1, "", "网络不给力哦"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(std::string(r.method) + " " + std::to_string(r.returnSuccess));
        // Every reply goes back to success first, otherwise the refusal of the previous row would
        // stop this one too early.
        reply("GetVerifyCode", status(0, "发送成功", "XT-5"));
        reply("VerifyCode", status(0, "验证成功"));
        reply("UpdateConsultorBaseInfo", status(0, "修改成功"));
        reply(r.method, status(r.returnSuccess, r.message));
        fill("secret", "13900139000");
        // Several rows expect the same text, so the count shows that a toast appeared in this row
        // and was not left by the last one.
        const std::size_t before = toastTexts().size();
        ASSERT_TRUE(tapButton("获取验证码"));
        // A refused code request is the end of its row; the other methods are reached only by
        // submitting.
        if (std::string(r.method) != "GetVerifyCode") {
            ASSERT_TRUE(type(screen->codeTxt(), "1234\n"));  // the return key puts the keyboard away
            ASSERT_TRUE(tapButton("提交"));
        }
        ASSERT_GT(toastTexts().size(), before);
        EXPECT_EQ(lastToast(), r.told);
        EXPECT_EQ(storedNumber(), "13800138000");
    }
}

TEST_F(LoginIphoneTest, SubmitVerifiesTheCodeThenSavesTheNewNumberWithThePassword) {
    fill("secret1", "13900139000");
    ASSERT_TRUE(tapButton("获取验证码"));
    ASSERT_TRUE(tapButton("提交"));
    EXPECT_EQ(lastToast(), "请先填写验证码");

    // The password is checked again on submitting, since it can be edited after the code was
    // requested. It stops the submission before the code is sent for verification.
    fill("secre", "13900139000", "1234");
    ASSERT_TRUE(tapButton("提交"));
    EXPECT_EQ(lastToast(), "请输入密码");
    EXPECT_TRUE(requestsFor("VerifyCode").empty());

    reply("VerifyCode", status(-1, "验证码已过期"));
    fill("secret1", "13900139000", "1234");
    ASSERT_TRUE(tapButton("提交"));
    EXPECT_EQ(lastToast(), "验证码已过期");
    EXPECT_EQ(sent("VerifyCode", "XTBH"), "XT-5");

    reply("VerifyCode", status(0, "验证成功"));
    fill("secret1", "13700137000", "1234");  // changed after the code was sent
    ASSERT_TRUE(tapButton("提交"));
    // The number is held against the one the code went to, so a code sent to 13900139000 cannot
    // confirm 13700137000, even with a verification reply that says success.
    EXPECT_EQ(lastToast(), "手机号码不正确");
    EXPECT_TRUE(requestsFor("UpdateConsultorBaseInfo").empty());

    reply("UpdateConsultorBaseInfo", status(-1, "该号码已被使用"));
    fill("secret1", "13900139000", "1234");
    ASSERT_TRUE(tapButton("提交"));
    EXPECT_EQ(lastToast(), "该号码已被使用");
    EXPECT_EQ(storedNumber(), "13800138000");

    reply("UpdateConsultorBaseInfo", status(0, "修改成功"));
    // The fields are untouched since the refusal, so a second tap is enough to retry and no new
    // code has to be requested.
    ASSERT_TRUE(tapButton("提交"));
    EXPECT_EQ(lastToast(), "工作手机修改成功");
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "SJHM"), "13900139000");
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "HYMM"), "secret1");
    // The stored name goes along unchanged with the new number.
    EXPECT_EQ(sent("UpdateConsultorBaseInfo", "XM"), "张伟");
    // Only now do the stored copies change: the member record, the current number and the first
    // saved number, which must agree afterwards.
    EXPECT_EQ(storedNumber(), "13900139000");
    EXPECT_EQ(defaults().stringForKey("APP_Mobile_Number"), "13900139000");
    EXPECT_EQ(defaults().stringForKey("Save_First_MobileNumber"), "13900139000");
    EXPECT_EQ(navigationStackClassNames(window()).back(), "LoginIphoneVC") << "the screen stays";
}

TEST_F(LoginIphoneTest, TheNoticeShowsEveryLineAboveTheSubmitButton) {
    auto* notice = dynamic_cast<pf::TextView*>(findView(window(), [](const pf::View& v) {
        auto* t = dynamic_cast<const pf::TextView*>(&v);
        return t && pf::Text::hasPrefix(t->text(), "1.登录手机号码");
    }));
    ASSERT_NE(notice, nullptr);
    window().layoutIfNeeded();
    // Nothing of the text lies past the notice's bottom edge.
    EXPECT_LE(notice->contentSize().height, notice->bounds().height() + 0.5);
    pf::View* submit = findByText(window(), "提交");
    ASSERT_NE(submit, nullptr);
    // Both frames are converted to window coordinates, since frames of views under different
    // parents cannot be compared directly.
    EXPECT_GE(submit->convertRect_toView(submit->bounds(), nullptr).minY(),
              notice->convertRect_toView(notice->bounds(), nullptr).maxY());
    render("login-iphone-notice");
}
