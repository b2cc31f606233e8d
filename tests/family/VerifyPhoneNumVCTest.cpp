#include <gtest/gtest.h>

#include "family/VerifyPhoneNumVC.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/ListDriver.h"

namespace {

using familytest::soapReply;
using familytest::status;
using namespace pf::test;

class VerifyPhoneNumVCTest : public familytest::FamilyScreenTest {
protected:
    std::shared_ptr<VerifyPhoneNumVC> openVerify() {
        auto person = std::make_shared<PersonInfo>();
        person->setName(std::string("李华"));
        screen = std::make_shared<VerifyPhoneNumVC>();
        screen->setPersonInfo(person);
        open(screen);
        return screen;
    }
    void answerCode(const std::string& inner) {
        answer("Consultant.asmx", "GetVerifyCode", soapReply("GetVerifyCode", inner));
    }
    std::string buttonTitle() { return screen->sendCodeButton()->currentTitle().value_or(""); }
    std::shared_ptr<VerifyPhoneNumVC> screen;
};

TEST_F(VerifyPhoneNumVCTest, AMalformedNumberIsRefusedWithoutARequest) {
    for (const char* number : {"1380013800", "19800138000", "12800138000"}) {
        pf::Toast::resetForTesting();
        openVerify();
        ASSERT_TRUE(type(*screen->phoneTF(), number));
        ASSERT_TRUE(tap(*screen->sendCodeButton()));
        EXPECT_EQ(toastTexts(), (std::vector<std::string>{"手机号码格式有误"})) << number;
    }
    EXPECT_TRUE(requestsFor("GetVerifyCode").empty());
}

TEST_F(VerifyPhoneNumVCTest, TheCountdownRunsInMinutesAndSecondsOnTheClock) {
    answerCode("<ReturnSuccess>0</ReturnSuccess><ReturnMsg>已发送</ReturnMsg>");
    openVerify();
    EXPECT_EQ(findByText(window(), "李华") != nullptr, true);
    EXPECT_FALSE(screen->sendCodeButton()->isEnabled()) << "no number yet";
    ASSERT_TRUE(type(*screen->phoneTF(), "13800138000"));
    EXPECT_TRUE(screen->sendCodeButton()->isEnabled());
    ASSERT_TRUE(tap(*screen->sendCodeButton()));
    auto sent = requestsFor("GetVerifyCode");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].bodyText().find("<YZLB>1</YZLB><XM></XM><SJHM>13800138000</SJHM><HZBH></HZBH>"),
              std::string::npos);
    EXPECT_EQ(buttonTitle(), "00:59");
    EXPECT_FALSE(screen->sendCodeButton()->isUserInteractionEnabled());
    EXPECT_TRUE(toastTexts().empty());
    auto shot = shoot("VerifyPhoneNumVC-counting");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(5, 100), pf::Color::whiteColor())) << "the white panel";
    advance(1);
    EXPECT_EQ(buttonTitle(), "00:58");
    EXPECT_FALSE(tap(*screen->sendCodeButton())) << "a tap during the countdown does not reach the button";
    advance(57);
    EXPECT_EQ(buttonTitle(), "00:01");
    advance(1);
    EXPECT_EQ(buttonTitle(), "发送验证码");
    EXPECT_TRUE(screen->sendCodeButton()->isUserInteractionEnabled());
    EXPECT_EQ(requestsFor("GetVerifyCode").size(), 1u);
}

TEST_F(VerifyPhoneNumVCTest, RefusalsShowTheServersTextAndTheRightButtonDoesNothing) {
    answerCode("<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>发送太频繁</ReturnMsg>");
    openVerify();
    type(*screen->phoneTF(), "15900001111");
    ASSERT_TRUE(tap(*screen->sendCodeButton()));
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"发送太频繁"}));
    EXPECT_EQ(buttonTitle(), "发送验证码");

    answer("Consultant.asmx", "GetVerifyCode", "");
    ASSERT_TRUE(tap(*screen->sendCodeButton()));
    EXPECT_EQ(toastTexts().back(), "网络不给力哦");

    // A reply that does not say the code went out starts no countdown.
    answerCode("<ReturnMsg>已发送</ReturnMsg>");
    ASSERT_TRUE(tap(*screen->sendCodeButton()));
    EXPECT_EQ(toastTexts().size(), 3u);
    EXPECT_EQ(toastTexts().back(), "网络不给力哦");
    EXPECT_EQ(buttonTitle(), "发送验证码");

    // A refusal without words, and an ordinary one (neither 0 nor -1), are told too.
    const std::pair<const char*, const char*> refusals[] = {
        {"<ReturnSuccess>-1</ReturnSuccess><ReturnMsg></ReturnMsg>", "网络不给力哦"},
        {"<ReturnSuccess>1</ReturnSuccess><ReturnMsg>号码已绑定</ReturnMsg>", "号码已绑定"},
    };
    for (const auto& [inner, told] : refusals) {
        answerCode(inner);
        const std::size_t before = toastTexts().size();
        ASSERT_TRUE(tap(*screen->sendCodeButton()));
        ASSERT_EQ(toastTexts().size(), before + 1) << inner;
        EXPECT_EQ(toastTexts().back(), told);
        EXPECT_EQ(buttonTitle(), "发送验证码");
    }

    ASSERT_TRUE(tap(*screen->rightBarButton()));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "VerifyPhoneNumVC");
}

TEST_F(VerifyPhoneNumVCTest, AScreenClosedDuringTheCountdownIsReleased) {
    answerCode("<ReturnSuccess>0</ReturnSuccess>");
    openVerify();
    type(*screen->phoneTF(), "13800138000");
    tap(*screen->sendCodeButton());
    std::weak_ptr<VerifyPhoneNumVC> weak = screen;
    screen.reset();
    ASSERT_TRUE(goBack(window()));
    advance(1);
    EXPECT_TRUE(weak.expired());
    advance(60);
}

}  // namespace
