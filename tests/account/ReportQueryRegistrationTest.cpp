// The help pages for a code that does not arrive, and the report-query registration they
// lead to, as a person uses them.
#include "account/NoMes2ViewController.h"
#include "account/NoMessageViewController.h"
#include "account/Register2ViewController.h"
#include "foundation/Configuration.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "tests/account/AccountScreenTest.h"

using namespace accounttest;
using namespace pf::test;

namespace {

class ReportQueryRegistrationTest : public AccountScreenTest {
protected:
    void SetUp() override {
        AccountScreenTest::SetUp();
        setDefault("APP_Mobile_Number", "13900001111");
    }
    void fill(const std::string& phone, const std::string& account, const std::string& password) {
        for (auto [placeholder, text] : {std::pair{"请输入手机号码", phone}, std::pair{"请输入帐号", account},
                                         std::pair{"请输入密码", password}}) {
            auto* f = field(placeholder);
            ASSERT_TRUE(f);
            f->setText("");
            if (!text.empty()) {
                ASSERT_TRUE(type(*f, text));
            }
        }
    }
};

}  // namespace

TEST_F(ReportQueryRegistrationTest, TheRegistrationHelpPageDialsAndOpensTheReportQuery) {
    show(std::make_shared<NoMessageViewController>());
    EXPECT_TRUE(findByText(window(), "请检查输入的手机号码是否正确 ?"));
    EXPECT_TRUE(findByText(window(), "手机号码 : 13900001111"));
    auto shot = render("no-message-register");
    ASSERT_TRUE(shot);

    const std::string hotline = Configuration::shared().string(ConfigKey::kServiceHotline);
    ASSERT_TRUE(tapText(hotline));
    ASSERT_FALSE(pf::Application::shared().openedURLs().empty());
    EXPECT_EQ(pf::Application::shared().openedURLs().back(), "tel://4006608855");

    ASSERT_TRUE(tapText("查询体检报告"));
    drain();
    EXPECT_EQ(stack().back(), "Register2ViewController");
}

TEST_F(ReportQueryRegistrationTest, TheResetHelpPageOnlyDials) {
    show(std::make_shared<NoMes2ViewController>());
    EXPECT_FALSE(findByText(window(), "查询体检报告"));
    ASSERT_TRUE(tapText(Configuration::shared().string(ConfigKey::kServiceHotline)));
    EXPECT_EQ(pf::Application::shared().openedURLs().back(), "tel://4006608855");
    EXPECT_EQ(stack().back(), "NoMes2ViewController");
    auto shot = render("no-message-reset");
    ASSERT_TRUE(shot);
}

TEST_F(ReportQueryRegistrationTest, TheRegistrationPageSpacesItsBlocksByTheScreenHeight) {
    for (auto [height, gap] : {std::pair{480.0, 2.0}, std::pair{568.0, 10.0}}) {
        ASSERT_TRUE(pf::Screen::main().setSize({320, height}));
        auto& page = show(std::make_shared<NoMessageViewController>());
        EXPECT_EQ(page.betweenHeight(), gap);
        EXPECT_EQ(page.totalScrollView()->contentSize().height, 6 * gap + 400);
        EXPECT_FALSE(page.totalScrollView()->isScrollEnabled());
    }
}

TEST_F(ReportQueryRegistrationTest, WrongInputGetsItsToastInOrder) {
    show(std::make_shared<Register2ViewController>());
    EXPECT_EQ(field("请输入手机号码")->text(), "13900001111");
    const struct { const char* phone; const char* account; const char* password; const char* toast; } cases[] = {
        {"1390000111", "A1", "p", "号码格式不正确"},
        {"139000011112", "A1", "p", "号码格式不正确"},
        {"13900001111", "", "", "帐号不能为空"},
        {"13900001111", "A1", "", "密码不能为空"},
    };
    for (const auto& c : cases) {
        fill(c.phone, c.account, c.password);
        ASSERT_TRUE(tapText("下一步"));
        EXPECT_EQ(lastToast(), c.toast) << c.phone << "/" << c.account;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ReportQueryRegistrationTest, EachAttemptSendsANewMadeUpPasswordAndSuccessOpensTheReportHome) {
    show(std::make_shared<Register2ViewController>());
    answer("ConsultantRegV3", account("ConsultantRegV3", -1, "体检报告帐号或密码错误"));
    fill("13900001111", "TJ001", "tj-pass");
    ASSERT_TRUE(tapText("下一步"));
    EXPECT_EQ(lastToast(), "体检报告帐号或密码错误");
    const std::string first = sent("ConsultantRegV3", "HYMM");
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(secret("APP_Register_PassWord"), first);  // the attempt's password stays
    EXPECT_EQ(sent("ConsultantRegV3", "HYXM"), "139XXXX1111");
    EXPECT_EQ(sent("ConsultantRegV3", "TJBGZH"), "TJ001");
    EXPECT_EQ(sent("ConsultantRegV3", "TJBGMM"), "tj-pass");
    EXPECT_FALSE(defaultText("isload"));

    answer("ConsultantRegV3", account("ConsultantRegV3", 0, "注册成功"));
    ASSERT_TRUE(tapText("下一步"));
    const std::string second = sent("ConsultantRegV3", "HYMM");
    EXPECT_EQ(secret("APP_Register_PassWord"), second);
    EXPECT_EQ(requestsFor("ConsultantRegV3").size(), 2u);
    EXPECT_EQ(defaultText("isload"), "1");
    EXPECT_EQ(defaultText("Save_First_MobileNumber"), "13900001111");
    drain();
    EXPECT_EQ(stack(), (std::vector<std::string>{"OpenerScreen", "Register2ViewController", "NewTopViewController"}));
}

TEST_F(ReportQueryRegistrationTest, OnSmallScreensTheViewMovesUpWhileAFieldIsEdited) {
    for (auto [height, lift] : {std::pair{480.0, -50.0}, std::pair{568.0, 0.0}}) {
        ASSERT_TRUE(pf::Screen::main().setSize({320, height}));
        auto& screen = show(std::make_shared<Register2ViewController>());
        const double top = screen.view()->frame().y();
        ASSERT_TRUE(type(*field("请输入帐号"), "A"));
        EXPECT_EQ(screen.view()->frame().y(), top + lift) << height;
        tapAt(window(), {4, 100});  // beside the fields: the keyboard goes, the view comes back
        EXPECT_FALSE(field("请输入帐号")->isFirstResponder());
        EXPECT_EQ(screen.view()->frame().y(), top) << height;
    }
    auto shot = render("report-query-registration");
    ASSERT_TRUE(shot);
}
