// The help pages for a code that does not arrive, and the report-query registration they
// lead to, as a person uses them.
#include "tests/account/ReportQueryRegistrationFixture.h"

using namespace accounttest;
using namespace pf::test;

TEST_F(ReportQueryRegistrationTest, TheRegistrationHelpPageDialsAndOpensTheReportQuery) {
    show(std::make_shared<NoMessageViewController>());
    EXPECT_TRUE(findByText(window(), "请检查输入的手机号码是否正确 ?"));
    EXPECT_TRUE(findByText(window(), "手机号码 : 13900001111"));
    auto shot = render("no-message-register");
    ASSERT_TRUE(shot);

    // The text to tap comes from the configuration, but the dialled address is spelled out below,
    // so a new hotline has to be changed in both places.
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
    // This page offers the hotline and no way on to the report query, unlike the registration help
    // page.
    EXPECT_FALSE(findByText(window(), "查询体检报告"));
    ASSERT_TRUE(tapText(Configuration::shared().string(ConfigKey::kServiceHotline)));
    EXPECT_EQ(pf::Application::shared().openedURLs().back(), "tel://4006608855");
    EXPECT_EQ(stack().back(), "NoMes2ViewController");
    auto shot = render("no-message-reset");
    ASSERT_TRUE(shot);
}

TEST_F(ReportQueryRegistrationTest, TheRegistrationPageSpacesItsBlocksByTheScreenHeight) {
    // Six gaps and 400 points of blocks make up the content: 6 * 2 + 400 = 412 on a 480 screen, 6
    // * 10 + 400 = 460 on a 568 one. Both fit, so scrolling stays off.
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
    // Ten and twelve digits are both refused, so the length must be exactly 11. The third row
    // leaves account and password empty and hears about the account, which shows that it is looked
    // at first.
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

TEST_F(ReportQueryRegistrationTest, OnSmallScreensTheViewMovesUpWhileAFieldIsEdited) {
    for (auto [height, lift] : {std::pair{480.0, -50.0}, std::pair{568.0, 0.0}}) {
        ASSERT_TRUE(pf::Screen::main().setSize({320, height}));
        auto& screen = show(std::make_shared<Register2ViewController>());
        // The resting place is measured on the opened screen and not taken as 0, so the check is
        // about the move alone: 50 points up at height 480, none at 568.
        const double top = screen.view()->frame().y();
        ASSERT_TRUE(type(*field("请输入帐号"), "A"));
        EXPECT_EQ(screen.view()->frame().y(), top + lift) << height;
        tapAt(window(), {4, 100});  // beside the fields: the keyboard goes, the view comes back
        EXPECT_FALSE(field("请输入帐号")->isFirstResponder());
        EXPECT_EQ(screen.view()->frame().y(), top) << height;
    }
    // The loop ended with the 568 height, so that is the size pictured.
    auto shot = render("report-query-registration");
    ASSERT_TRUE(shot);
}
