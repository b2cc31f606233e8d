// The phone-card page: carriers by the card's face value, the length checks, the
// confirmation and the order the pay server receives.
#include "personal/wallet/IphoneCostB.h"

#include "drivers/LayoutCheck.h"
#include "platform/core/OutsideWork.h"
#include "platform/ui/components/Toast.h"
#include "tests/personal/wallet/WalletTestSupport.h"
#include "tests/support/SoapFailures.h"

using namespace pf::test;
using namespace wallettest;

namespace {

// Works the phone-card page by touch: a carrier is chosen, number and password are typed, the
// button is tapped and the dialog is answered. Wrong input ends in a dialog that names the reason;
// good input asks for confirmation, and the order leaves one second after it, so a test has to
// advance the clock before it looks at the server. The reply comes back as a toast. The fixture's
// helpers act on the page opened last, so open comes before choosing, typing or submitting.
pf::Value cardProduct(const std::string& amount) {
    return pf::Value(pf::Dict{{"BH", pf::Value("CZ" + amount)}, {"JE", pf::Value(amount)},
                              {"MC", pf::Value(amount + "元充值")}, {"SM", pf::Value(amount + "元 = " + amount + "衡豆")}});
}

class PhoneCardTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        signIn();
        // An accepted card is the standing answer; tests of refusals replace it before they
        // submit.
        answerCard("T", "充值卡已提交，请稍后查看余额");
    }
    // The message goes into the XML as it is, so it must not hold characters such as < or &. An
    // empty message gives an empty content element.
    void answerCard(const std::string& success, const std::string& message) {
        server.answerMethod("POST", "/InterFace/kq99bill/czk/SendEx.aspx", 200, "text/xml",
                            "<result><is_success>" + success + "</is_success><content>" + message +
                                "</content><sign>s</sign></result>");
    }
    // Replaces the page of an earlier call, so a test that opens in a loop starts each round
    // without a chosen carrier and with empty fields.
    std::shared_ptr<IphoneCostB> open(const std::string& amount) {
        page = IphoneCostB::initwithdic(cardProduct(amount));
        showOver(std::make_shared<pf::ViewController>(), page);
        return page;
    }
    // Rows count from 0: 移动, 联通, 电信. A failed ASSERT here leaves only this helper, and the test
    // itself goes on.
    void chooseCarrier(int row) {
        ASSERT_TRUE(selectRow(*page->carrierTable(), pf::IndexPath::forRow(row, 0)));
        drain();
    }
    // Submits the card and confirms the amount; the order goes out a second later.
    void confirmOrder() {
        submit();
        ASSERT_TRUE(tapDialogButton("确定"));
        // The second has to pass before the order is sent; the main loop then runs until the reply
        // is handled, which the toast checks after this helper need.
        advance(1);
        ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    }
    void typeCard(const std::string& number, const std::string& password) {
        // The cast gives null both when the tag is not found and when it belongs to another kind
        // of view, so the two checks below cover both.
        auto* numberField = dynamic_cast<pf::TextField*>(findByTag(*page->view(), IphoneCostB::kNumberTag));
        auto* passwordField = dynamic_cast<pf::TextField*>(findByTag(*page->view(), IphoneCostB::kPasswordTag));
        ASSERT_NE(numberField, nullptr);
        ASSERT_NE(passwordField, nullptr);
        // An empty string leaves the field untouched, which is how a test leaves out the number or
        // the password.
        if (!number.empty()) {
            ASSERT_TRUE(type(*numberField, number));
        }
        if (!password.empty()) {
            ASSERT_TRUE(type(*passwordField, password));
        }
    }
    void submit() {
        // The label ends with a space, and the search text has to match it.
        auto* button = findByText(*page->view(), "提交 ");
        ASSERT_NE(button, nullptr);
        tapAt(window(), centreOf(*button));
        drain();
    }
    std::size_t ordersSent() {
        std::size_t n = 0;
        // Each comparison adds 1 or 0, so n counts the requests to the card address.
        for (const auto& r : server.requests()) n += r.path == "/InterFace/kq99bill/czk/SendEx.aspx";
        return n;
    }
    std::shared_ptr<IphoneCostB> page;
};

// The notice's six lines show whole above the carriers, from the first ("注意事项：") to the
// last, and the card table and the button keep their distances below.
TEST_F(PhoneCardTest, TheNoticeShowsWholeAboveTheCarriers) {
    open("50");
    window().layoutIfNeeded();
    std::string cut;
    // The findings are gathered into one string, so a failure prints every view that is cut off
    // and not just the first.
    for (const auto& f : pf::driver::checkLayout(window())) cut += pf::driver::describeFinding(f) + "\n";
    EXPECT_EQ(cut, "");
    auto* button = findByText(*page->view(), "提交 ");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(page->cardTable()->frame().y() - page->carrierTable()->frame().y(), 145);
    // With the card table 145 below the carriers' top, the button starts 270 - 145 = 125 below the
    // top of the card table.
    EXPECT_EQ(button->frame().y() - page->carrierTable()->frame().y(), 270);
    shoot("wallet-phone-card-notice");
}

TEST_F(PhoneCardTest, CarriersRefuseTheFaceValuesTheyDoNotHave) {
    struct Case {
        std::string amount;
        int row;
        std::string toast;  // "" when the carrier is chosen
    };
    // Row 1 lacks 10, and row 2 lacks both 10 and 30; 50 is taken by all three carriers.
    const std::vector<Case> cases = {
        {"10", 0, ""}, {"10", 1, "暂不支持联通卡10元面值"}, {"10", 2, "暂不支持电信卡 10，20，30 元面值"},
        {"30", 1, ""}, {"30", 2, "暂不支持电信卡 10，20，30 元面值"}, {"50", 0, ""}, {"50", 1, ""}, {"50", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount + " " + std::to_string(c.row));
        open(c.amount);
        chooseCarrier(c.row);
        // A refused tap leaves nothing chosen: 10 with row 1 gives -1, while 10 with row 0 gives
        // 0.
        EXPECT_EQ(page->chosenCarrier(), c.toast.empty() ? c.row : -1);
        if (!c.toast.empty()) {
            EXPECT_EQ(lastToast(), c.toast);
        }
    }
}

TEST_F(PhoneCardTest, OneCheckMarkAtATimeAndNoneAfterASecondTap) {
    open("50");
    chooseCarrier(0);
    // The second choice has to take the mark away from row 0, not add another one.
    chooseCarrier(2);
    EXPECT_EQ(page->chosenCarrier(), 2);
    // A row without a cell counts as unmarked, so EXPECT_TRUE also proves that the cell exists,
    // while EXPECT_FALSE does not.
    auto marked = [&](int row) {
        auto cell = page->carrierTable()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0));
        return cell && cell->accessoryType() == pf::TableViewCellAccessoryType::Checkmark;
    };
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(2));
    chooseCarrier(2);
    EXPECT_EQ(page->chosenCarrier(), -1);
    EXPECT_FALSE(marked(2));
    // Number and password are empty too, yet the dialog speaks of the carrier: that check comes
    // before the one for empty fields.
    submit();
    EXPECT_EQ(dialogTitle(), "操作提示");
    EXPECT_EQ(dialogMessage(), "请选择充值卡类型");
}

TEST_F(PhoneCardTest, WrongInputIsRefusedWithTheCarriersLengthsAndSendsNothing) {
    struct Case {
        int row;
        std::string number, password, message;
    };
    // Apart from the first case, one length is off by one and the other fits its carrier: 移动 takes
    // 17 and 18 digits, 联通 15 and 19, 电信 19 and 18. In the first case the 4-digit password is
    // wrong for 联通 as well, but the empty number is told first.
    const std::vector<Case> cases = {
        {1, "", "1234", "卡号和密码不可为空"},
        {0, std::string(16, '1'), std::string(18, '2'), "移动卡号为17位,请重新输入"},
        {1, std::string(15, '1'), std::string(18, '2'), "联通密码为19位,请重新输入"},
        {2, std::string(18, '1'), std::string(18, '2'), "电信卡号为19位,请重新输入"},
        {2, std::string(19, '1'), std::string(19, '2'), "电信密码为18位,请重新输入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        open("50");
        chooseCarrier(c.row);
        typeCard(c.number, c.password);
        submit();
        EXPECT_EQ(dialogTitle(), "操作提示");
        EXPECT_EQ(dialogMessage(), c.message);
        // The dialog is closed before the next case opens a fresh page.
        ASSERT_TRUE(tapDialogButton("确定"));
    }
    EXPECT_EQ(ordersSent(), 0u);
}

// The card's password shows as dots, never as typed; the number shows as typed.
TEST_F(PhoneCardTest, ThePasswordIsNeverShown) {
    open("50");
    chooseCarrier(0);
    typeCard("13579246801357924", "864213579086421357");
    window().layoutIfNeeded();
    // Finding the number shows that the search does see typed text; without this, not finding the
    // password would prove little.
    EXPECT_NE(findByText(window(), "13579246801357924"), nullptr);
    EXPECT_EQ(findByText(window(), "864213579086421357"), nullptr);
    shoot("wallet-phone-card-typed");
}

TEST_F(PhoneCardTest, AConfirmedCardGoesOutASecondLaterWithItsCarrierAndAmount) {
    open("50");
    chooseCarrier(2);
    typeCard(std::string(19, '1'), std::string(18, '2'));
    submit();
    EXPECT_EQ(dialogTitle(), "提示");
    EXPECT_EQ(dialogMessage(),
              "您当前选中的充值金额为50元，请务必确认您选择的金额与充值卡面额一致，以免给您带来不必要的损失");
    EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"确定", "取消"}));
    shoot("wallet-phone-card");
    ASSERT_TRUE(tapDialogButton("确定"));
    drain();
    // Confirming alone sends nothing yet; the order appears only after the clock has moved.
    EXPECT_EQ(ordersSent(), 0u);
    advance(1);
    ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    ASSERT_EQ(ordersSent(), 1u);
    std::string query;
    for (const auto& r : server.requests())
        if (r.path == "/InterFace/kq99bill/czk/SendEx.aspx") query = r.query;
    // The fragment fixes the order of the fields, with number and password as typed and Key
    // directly after the amount. Row 2 is sent as KLX=3.
    EXPECT_NE(query.find("&HYLB=M&SPBH=CZ50&KLX=3&KH=" + std::string(19, '1') + "&KM=" + std::string(18, '2') +
                         "&JE=50&Key="),
              std::string::npos);
    // Unlike the bank-card order, this one carries neither the order time nor the product's name.
    EXPECT_EQ(query.find("DDSJ"), std::string::npos);
    EXPECT_EQ(query.find("SPMC"), std::string::npos);
    EXPECT_EQ(lastToast(), "充值卡已提交，请稍后查看余额");
    // The page stays with what was typed.
    EXPECT_EQ(navigationStackClassNames(window()).back(), "IphoneCostB");
    EXPECT_EQ(page->chosenCarrier(), 2);
}

TEST_F(PhoneCardTest, ARefusedCardShowsTheServersMessageAndCancelSendsNothing) {
    answerCard("F", "充值卡密码错误");
    open("50");
    chooseCarrier(0);
    typeCard(std::string(17, '1'), std::string(18, '2'));
    submit();
    ASSERT_TRUE(tapDialogButton("取消"));
    // Two seconds are longer than the delay of a confirmed order, so an order sent in spite of 取消
    // would show up here.
    advance(2);
    EXPECT_EQ(ordersSent(), 0u);
    // Nothing is typed again: the page keeps carrier, number and password after a cancel and after
    // a refusal.
    submit();
    ASSERT_TRUE(tapDialogButton("确定"));
    advance(1);
    ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    EXPECT_EQ(lastToast(), "充值卡密码错误");
    // The same card once more, now with a server error and no words, gives the general failure
    // text.
    server.answerMethod("POST", "/InterFace/kq99bill/czk/SendEx.aspx", 500, "text/html", "");
    submit();
    ASSERT_TRUE(tapDialogButton("确定"));
    advance(1);
    ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
    EXPECT_EQ(lastToast(), "网络不给力哦");
}

// A refused card without a message is still told, never as an empty toast.
TEST_F(PhoneCardTest, ARefusedCardWithoutAMessageSaysTheNetworkFailure) {
    answerCard("F", "");
    open("50");
    chooseCarrier(0);
    typeCard(std::string(17, '1'), std::string(18, '2'));
    confirmOrder();
    // The order did reach the server, so the toast tells of the empty refusal and not of a failure
    // to send.
    EXPECT_EQ(ordersSent(), 1u);
    EXPECT_EQ(lastToast(), "网络不给力哦");
}

// A reply without a verdict of a known kind is told as any failure, with the server's words
// where it gave some; a lost sign-in is told and signs the member out.
TEST_F(PhoneCardTest, AnUnjudgedReplyOrALostSignInIsTold) {
    // The second case shows that words without a verdict are not passed on: 稍后再试 still ends in the
    // general failure text. Only the last case, with an F, shows the text of the reply.
    const struct {
        const char* what;
        std::string body, toast;
        bool signsOut;
    } cases[] = {
        // The pay server's verdict is is_success: neither T nor F is none.
        {"no verdict", "<result><is_success>N</is_success><content></content></result>", "网络不给力哦", false},
        {"no verdict with words", "<result><content>稍后再试</content></result>", "网络不给力哦", false},
        {"signed out by the card's answer",
         std::string("<result><is_success>F</is_success><content>") + kSoapFailureSignInLost + "</content></result>",
         kSoapFailureSignInLost, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round starts signed in, so an isload that is no longer 1 at the end was changed in
        // this round.
        signIn();
        // Two cases in a row expect the same text; without the reset, the toast of the first could
        // pass for that of the second.
        pf::Toast::resetForTesting();
        server.answerMethod("POST", "/InterFace/kq99bill/czk/SendEx.aspx", 200, "text/xml", c.body);
        open("50");
        chooseCarrier(0);
        typeCard(std::string(17, '1'), std::string(18, '2'));
        confirmOrder();
        EXPECT_EQ(lastToast(), c.toast);
        // Compares two truth values: isload has to be 1 exactly when the case does not sign out.
        EXPECT_EQ(pf::UserDefaults::standard().integerForKey("isload") == 1, !c.signsOut);
    }
}

}  // namespace
