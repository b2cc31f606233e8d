// Recharging as a member does it: the recharge page's products and carousel, the pay types
// with the bank-card plug-in and the web payment page.
#include "personal/wallet/AccountRechargeVC.h"
#include "personal/wallet/ChargeTypeViewController.h"
#include "personal/wallet/PayWebViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/PaymentPlugin.h"
#include "platform/ui/WebView.h"
#include "services/ClientXMLObject.h"
#include "tests/personal/wallet/WalletTestSupport.h"
#include "tests/support/DoorFakeKit.h"

using namespace pf::test;
using namespace wallettest;

namespace {

// Plays a member's way through the recharge screens by touch: the product list with its adverts,
// the pay types, then the bank-card plug-in, the phone-card page or the web payment page. Products
// and purchase answers come from the pay server and adverts from a separate SOAP reply, so each
// can fail without the other. Answers have to be set before the page that asks for them opens, and
// settle lets the replies arrive before anything is checked. Tests that need only the pay types
// open that page directly with one product and its place in the list.
std::string productRows(int count) {
    static const char* amounts[] = {"10", "20", "30", "50", "100", "200"};
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::string("<row><BH>CZ") + amounts[i] + "</BH><JE>" + amounts[i] + "</JE><MC>" + amounts[i] +
                "元充值</MC><SM>" + amounts[i] + "元 = " + amounts[i] + "衡豆</SM></row>";
    return rows;
}

// The same fields that productRows writes for an amount, as the dictionary the pay-type page
// takes.
pf::Value product(const std::string& amount) {
    return pf::Value(pf::Dict{{"BH", pf::Value("CZ" + amount)}, {"JE", pf::Value(amount)},
                              {"MC", pf::Value(amount + "元充值")}, {"SM", pf::Value(amount + "元 = " + amount + "衡豆")}});
}

class RechargeTest : public WalletTest {
protected:
    void SetUp() override {
        WalletTest::SetUp();
        signIn();
        // Four products, 10 to 50, are the standing list; index 3 is therefore 50.
        setProducts(4);
    }
    // productRows has six amounts, so count has to stay between 0 and 6. The rows stand side by
    // side without a root element.
    void setProducts(int count) {
        server.answerMethod("POST", "/InterFace/Alpay/Show.aspx", 200, "text/xml", productRows(count));
    }
    void settle() { ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle()); }
    // Returns once the page's requests have been answered, so products and carousel can be checked
    // at once.
    std::shared_ptr<AccountRechargeVC> openRecharge() {
        auto page = std::make_shared<AccountRechargeVC>();
        showOver(std::make_shared<pf::ViewController>(), page);
        settle();
        return page;
    }
    // The product and its index are set before the page is shown. index is the product's place in
    // the list, counted from 0, and has to fit the amount: 50 is 3 and 200 is 5.
    std::shared_ptr<ChargeTypeViewController> openPayTypes(const std::string& amount, int index) {
        auto page = std::make_shared<ChargeTypeViewController>();
        page->setUserDict(product(amount));
        page->setCostType(index);
        showOver(std::make_shared<pf::ViewController>(), page);
        return page;
    }
    void purchaseAnswer(const std::string& body) {
        server.answerMethod("POST", "/InterFace/Uppay2/bllpay/purchase.aspx", 200, "text/xml", body);
    }
    // A finger on the pay-type tile with this title (its button lies over the title).
    bool tapTile(const std::string& title) {
        pf::View* label = findByText(window(), title);
        while (label && label->className() != "OBChargeTypeView") label = label->superview();
        // The climb from the title ends at null when the title is not shown or lies in no tile;
        // both give false, not a crash.
        if (!label || !tap(*label)) return false;
        drain();
        return true;
    }
    // A finger on a product's row (its text lies over the row's touch area).
    bool tapProduct(const std::string& text) {
        pf::View* label = findByText(window(), text);
        if (!label) return false;
        // The tap goes through the window at the middle of the text, so whatever lies on top there
        // receives it. True means only that the text was found; callers check chosenIndex to learn
        // whether the row took the tap.
        tapAt(window(), centreOf(*label));
        drain();
        return true;
    }
    // A finger strokes the recharge page up, on the products above the 支付 button.
    void strokeUp() {
        // The stroke covers 300 points, from 400 up to 100, which pulls the page past its end.
        // That is why the clock moves on before the last settle.
        drag(window(), pf::Point{160, 400}, pf::Point{160, 100});
        settle();
        advance(1);  // the page springs back to its end
        settle();
    }
    // The names of the recorded events, in the order they were made.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& call : pf::InProcessAnalytics::installed()->calls()) out.push_back(call.name);
        return out;
    }
};

TEST_F(RechargeTest, ProductsShareTheScreenAndPayNeedsAChoice) {
    auto page = openRecharge();
    ASSERT_EQ(page->products().size(), 4u);
    // 568 points high: the whole part of (568 - 270) / 4 - 2.
    EXPECT_EQ(page->rowHeight(), 72);
    // Opening the page also asks for the adverts.
    EXPECT_EQ(op.sent("GetADList", "FunName"), "GetADList");

    strokeUp();
    ASSERT_TRUE(tapButton("支付"));
    EXPECT_EQ(lastToast(), "请选择充值金额再执行下一步操作");
    EXPECT_EQ(navigationStackClassNames(window()).back(), "AccountRechargeVC");
    // A tap on 支付 without a choice is refused before it is counted as an event.
    EXPECT_TRUE(events().empty());

    ASSERT_TRUE(tapProduct("20元 = 20衡豆"));
    ASSERT_TRUE(tapProduct("50元 = 50衡豆"));
    // The second choice replaces the first; 50 is the fourth of 10, 20, 30 and 50.
    EXPECT_EQ(page->chosenIndex(), 3);
    shoot("wallet-recharge");
    ASSERT_TRUE(tapButton("支付"));
    auto* next = dynamic_cast<ChargeTypeViewController*>(visibleController(window()));
    ASSERT_NE(next, nullptr);
    // Both the index and the product's row are handed to the next page, and they have to belong
    // together.
    EXPECT_EQ(next->costType(), 3);
    EXPECT_EQ(next->userDict().text("BH"), "CZ50");
    const auto calls = pf::InProcessAnalytics::installed()->calls();
    // 支付 was tapped twice, but just the tap that led on is counted.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Pay1");
    EXPECT_EQ(calls[0].label, "HY20160001");
}

TEST_F(RechargeTest, PayIsInViewWithEveryNumberOfProductsAndTheLastProductScrollsOutAboveIt) {
    for (int count : {4, 1, 6}) {
        SCOPED_TRACE(count);
        // The list has to be set before the page opens, because opening is what asks for it.
        setProducts(count);
        auto page = openRecharge();
        ASSERT_EQ(page->products().size(), std::size_t(count));
        // The member chooses the first amount, then finds 支付 on the screen without a stroke.
        ASSERT_TRUE(tapProduct("10元 = 10衡豆"));
        shoot("wallet-recharge-" + std::to_string(count) + "-products");
        auto* pay = dynamic_cast<pf::Button*>(findByText(window(), "支付"));
        ASSERT_NE(pay, nullptr);
        // Converted to the window's coordinates, so that it can be compared with the window's
        // height and with the scroll view below.
        const pf::Rect frame = pay->convertRect_toView(pay->bounds(), nullptr);
        EXPECT_LE(frame.maxY(), window().bounds().height());
        // The button keeps 70 points to the bottom edge whatever the number of products: on 568
        // points it ends at 498.
        EXPECT_EQ(frame.maxY(), window().bounds().height() - 70);
        // No product lies under it: the page ends above it.
        pf::View* products = findByText(window(), "10元 = 10衡豆");
        while (products && products->className() != "ScrollView") products = products->superview();
        ASSERT_NE(products, nullptr);
        // The scroll view's lower edge is compared, not that of a single row, so it holds for rows
        // that are scrolled out of sight as well.
        EXPECT_LE(products->convertRect_toView(products->bounds(), nullptr).maxY(), frame.minY());
        // A finger on its middle reaches it, not a product under it.
        tapAt(window(), pf::Point{frame.midX(), frame.midY()});
        drain();
        ASSERT_EQ(navigationStackClassNames(window()).back(), "ChargeTypeViewController");
        // Index 0 is the 10 chosen above; another value would mean that the tap had landed on a
        // product.
        EXPECT_EQ(dynamic_cast<ChargeTypeViewController*>(visibleController(window()))->costType(), 0);
    }
    // Stroked up, the last of four products comes whole into the page above 支付 and can be chosen.
    setProducts(4);
    auto page = openRecharge();
    strokeUp();
    auto* last = findByText(window(), "50元 = 50衡豆");
    auto* pay = findByText(window(), "支付");
    // Both pointers are read in the next statement, so a missing text has to stop the test here.
    ASSERT_TRUE(last && pay);
    EXPECT_LE(last->convertRect_toView(last->bounds(), nullptr).maxY(),
              pay->convertRect_toView(pay->bounds(), nullptr).minY());
    ASSERT_TRUE(tapProduct("50元 = 50衡豆"));
    EXPECT_EQ(page->chosenIndex(), 3);
    shoot("wallet-recharge-4-products-stroked");
}

TEST_F(RechargeTest, TheCarouselGoesBackAndForthOnlyWhileInTheWindow) {
    // The three adverts are set before the page opens, as it asks for them then.
    op.onSoap("GetADList", advertsReply("GetADList", 3));
    auto page = openRecharge();
    // One advert is as wide as the carousel, so the offset divided by the width is the number of
    // the advert shown.
    const double w = page->carousel()->bounds().width();
    std::vector<double> pages;
    for (int i = 0; i < 7; ++i) {
        advance(2);
        pages.push_back(page->carousel()->contentOffset().x / w);
    }
    // One sample every two seconds. After the last advert it turns round (2, 1, 0) and does not
    // jump back to the first, and the first sample still shows advert 0.
    EXPECT_EQ(pages, (std::vector<double>{0, 1, 2, 1, 0, 1, 2}));

    // Covered by another screen, it stands still; back in view, it goes on.
    page->navigationController()->pushViewController(std::make_shared<pf::ViewController>(), false);
    drain();
    EXPECT_FALSE(page->carouselRunning());
    const double stopped = page->carousel()->contentOffset().x;
    // Six seconds would be three moves if it were still running.
    advance(6);
    EXPECT_EQ(page->carousel()->contentOffset().x, stopped);
    ASSERT_TRUE(goBack(window()));
    drain();
    // Coming back into view starts it again without a new opening.
    EXPECT_TRUE(page->carouselRunning());

    // A new opening starts at the first advert.
    auto again = openRecharge();
    advance(2);
    EXPECT_EQ(again->carousel()->contentOffset().x, 0);
    // The counter is already one ahead of the advert shown: the offset is still 0 while the next
    // page is 1.
    EXPECT_EQ(again->carouselPage(), 1);
}

TEST_F(RechargeTest, AnAdvertReplyOfALostSignInSignsOutAndSaysSo) {
    // Pairs of what the server says and what the member is told. With no words from the server, a
    // text of the app's own stands in, so the toast is not empty.
    for (const auto& [said, told] : {std::pair<std::string, std::string>{"登录已失效", "登录已失效"},
                                     std::pair<std::string, std::string>{"", "登录已失效，请重新登录"}}) {
        SCOPED_TRACE(told);
        // The round before has signed the member out, so each round signs in again.
        signIn();
        // The recorded calls run on from round to round; counting from here shows that this round
        // signs out exactly once.
        const std::size_t signOuts = door_fakes::callsOf("AccountDoors::signOut").size();
        op.onSoap("GetADList", soapReply("GetADList", statusBlock(-1, said)));
        auto page = openRecharge();
        EXPECT_EQ(lastToast(), told);
        EXPECT_EQ(door_fakes::callsOf("AccountDoors::signOut").size(), signOuts + 1);
        // Without adverts no carousel is made, so code that uses it has to expect null.
        EXPECT_EQ(page->carousel(), nullptr);
    }
}

// The products do not wait for the adverts: whatever became of those, the products show
// and the failure is said.
TEST_F(RechargeTest, FailedAdvertsAreSaidAndTheProductsShowAllTheSame) {
    // Reply, HTTP status and the text told. A server error gives the general text; a reply with a
    // status of 2 and words of its own gives those words.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"", 500, "网络不给力哦"},
        {soapReply("GetADList", statusBlock(2, "广告维护中")), 200, "广告维护中"},
    };
    for (const auto& [body, status, text] : cases) {
        SCOPED_TRACE(text);
        op.onSoap("GetADList", body, status);
        auto page = openRecharge();
        EXPECT_EQ(lastToast(), text);
        EXPECT_EQ(page->carousel(), nullptr);
        // The same four products as with adverts, in both cases.
        ASSERT_EQ(page->products().size(), 4u);
        EXPECT_TRUE(findByText(window(), "50元 = 50衡豆"));
        if (status == 500) shoot("wallet-recharge-without-adverts");
    }
}

// A product list that did not come says so in the block and is asked for again on a tap.
TEST_F(RechargeTest, AFailedProductListSaysSoAndIsAskedAgain) {
    server.answerMethod("POST", "/InterFace/Alpay/Show.aspx", 500, "text/plain", "");
    auto page = openRecharge();
    EXPECT_TRUE(page->products().empty());
    EXPECT_TRUE(findByText(window(), "网络不给力哦"));
    shoot("wallet-recharge-products-failed");
    // With an empty list nothing can be chosen, and 支付 answers as it does when no choice was made.
    ASSERT_TRUE(tapButton("支付"));
    EXPECT_EQ(lastToast(), "请选择充值金额再执行下一步操作");

    // The good answer has to be in place before 重新加载 is tapped, since the tap sends the new
    // request.
    setProducts(4);
    ASSERT_TRUE(tapButton("重新加载"));
    settle();
    ASSERT_EQ(page->products().size(), 4u);
    // The failure text has to go when the products come, not stay beside them.
    EXPECT_FALSE(findByText(window(), "网络不给力哦"));
    ASSERT_TRUE(tapProduct("20元 = 20衡豆"));
    EXPECT_EQ(page->chosenIndex(), 1);
}

TEST_F(RechargeTest, TheSixthProductTakesNoPhoneCard) {
    // 200 is the sixth product, index 5, and is not among the amounts the toast lists.
    auto page = openPayTypes("200", 5);
    ASSERT_TRUE(tapTile("手机充值卡"));
    EXPECT_EQ(lastToast(), "只能支持10元，20元，30元，50元， 100元的电话充值卡消费");
    // The tap is counted as Pay2 even though it is refused, unlike 支付 without a choice on the
    // recharge page.
    EXPECT_EQ(events(), (std::vector<std::string>{"Pay2"}));
    EXPECT_EQ(navigationStackClassNames(window()).back(), "ChargeTypeViewController");

    // The neighbouring value: 100 at index 4 is the largest amount taken, and it opens the
    // phone-card page.
    auto fifth = openPayTypes("100", 4);
    ASSERT_TRUE(tapTile("手机充值卡"));
    EXPECT_EQ(navigationStackClassNames(window()).back(), "IphoneCostB");
}

TEST_F(RechargeTest, TilesStandInTwoColumnsOfThree) {
    auto page = openPayTypes("50", 3);
    std::vector<pf::Rect> frames;
    for (pf::View* tile : findAllByClass(*page->view(), "OBChargeTypeView"))
        frames.push_back(tile->convertRect_toView(tile->bounds(), nullptr));
    ASSERT_EQ(frames.size(), 6u);
    // The 25 is a margin of 10 on each side and a gap of 5. The tiles are 147.5 wide and about
    // 106.67 high, so the columns start at 10 and 162.5 and the rows at 74, about 185.67 and about
    // 297.33.
    const double w = 320, tileWidth = (w - 25) / 2, tileHeight = w / 3;
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(frames[k].origin.x, k % 2 == 0 ? 10 : 10 + tileWidth + 5) << k;
        // k / 2 is divided as whole numbers before the cast, so tiles 0 and 1 share a row, then 2
        // and 3, then 4 and 5.
        EXPECT_DOUBLE_EQ(frames[k].origin.y, 74 + static_cast<double>(k / 2) * (tileHeight + 5)) << k;
    }
    shoot("wallet-pay-types");
}

TEST_F(RechargeTest, OnlyAnExplicitSuccessWithANumberStartsTheBankCardPayment) {
    // One reply of the purchase address and what must follow from it: whether the plug-in is
    // reached, the toast, and whether the member is still signed in.
    struct Case {
        const char* what;
        std::string answer;
        int status;                // 0: no server answers
        std::string pluginResult;  // "" when the plug-in must not be reached
        std::string toast;
        std::string isload;
    };
    // Holds both a transaction number and a message. Code that went by the number alone would
    // start a payment for the refused and unjudged replies that use it.
    const std::string withNumber = "<content><tn>201605011234</tn><content>订单已失效</content></content>";
    // The plug-in starts only for a T with a number in a well-formed reply that came with status
    // 200. The message is shown for an F; without a clear T or F it is left out, as in "no
    // is_success". A Web_Service_Status of 4 written by the server must not pass for the 4 that
    // marks success when an answer is read.
    const std::vector<Case> cases = {
        {"success", "<result><is_success>T</is_success><content><tn>201605011234</tn></content></result>", 200,
         "success", "支付成功", "1"},
        {"success, payment cancelled",
         "<result><is_success>T</is_success><content><tn>201605011234</tn></content></result>", 200, "cancel",
         "支付失败", "1"},
        {"refused with a number", "<result><is_success>F</is_success>" + withNumber + "</result>", 200, "",
         "订单已失效", "1"},
        {"refused", "<result><is_success>F</is_success><content><content>商品已下架</content></content></result>",
         200, "", "商品已下架", "1"},
        {"refused without a message", "<result><is_success>F</is_success><content/></result>", 200, "",
         "网络不给力哦", "1"},
        {"refused, sign in again",
         "<result><is_success>F</is_success><content><content>请重新登录</content></content></result>", 200, "",
         "账号异常，请重新登录", "0"},
        {"no is_success", "<result>" + withNumber + "</result>", 200, "", "网络不给力哦", "1"},
        {"is_success neither T nor F", "<result><is_success>1</is_success>" + withNumber + "</result>", 200, "",
         "网络不给力哦", "1"},
        {"a status of its own", "<result><is_success>1</is_success><Web_Service_Status>4</Web_Service_Status>" +
                                    withNumber + "</result>",
         200, "", "网络不给力哦", "1"},
        {"success without a number", "<result><is_success>T</is_success><content/></result>", 200, "",
         "网络不给力哦", "1"},
        {"malformed", "<result><is_success>T</is_success><content><tn>201605011234</tn>", 200, "", "网络不给力哦",
         "1"},
        {"empty", "", 200, "", "网络不给力哦", "1"},
        {"server error", "<result><is_success>T</is_success>" + withNumber + "</result>", 500, "", "网络不给力哦",
         "1"},
        {"no server", "", 0, "", "网络不给力哦", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One case signs the member out, so every case signs in first to begin with isload at 1.
        signIn();
        server.answerMethod("POST", "/InterFace/Uppay2/bllpay/purchase.aspx", c.status, "text/xml", c.answer);
        // Status 0 points the pay host at a local port where nothing answers. The other cases set
        // the host back, so one case does not reach into the next.
        Configuration::shared().set(ConfigKey::kPayHost, c.status ? server.baseUrl() : "http://127.0.0.1:1/");
        auto plugin = pf::InProcessPaymentPlugin::installed();
        // The plug-in keeps its starts over the cases, so a new one shows as one more than before.
        const std::size_t before = plugin->starts().size();
        openPayTypes("50", 3);
        ASSERT_TRUE(tapTile("银联卡支付"));
        if (!c.pluginResult.empty()) {
            ASSERT_EQ(plugin->starts().size(), before + 1);
            EXPECT_EQ(plugin->starts().back().transactionNumber, "201605011234");
            EXPECT_EQ(plugin->starts().back().mode, "00");
            // The payment waits until the plug-in's result is given here by hand; the toast
            // checked below belongs to that result.
            ASSERT_TRUE(plugin->answer(c.pluginResult));
            drain();
        } else {
            EXPECT_EQ(plugin->starts().size(), before);
        }
        EXPECT_EQ(lastToast(), c.toast);
        // Of all the cases, only the one that asks for a new sign-in leaves 0 here; an ordinary
        // failure keeps the member signed in.
        EXPECT_EQ(defaultsText("isload"), c.isload);
        // Whatever the outcome, the member stays on the pay types and can try again.
        EXPECT_EQ(navigationStackClassNames(window()).back(), "ChargeTypeViewController");
    }
}

TEST_F(RechargeTest, AWebPaymentFinishesOnTheCallBackPageOfTheWebPayServerOnly) {
    struct Case {
        std::string callBack;
        bool finishes;
    };
    const std::string host = server.baseUrl();
    const std::vector<Case> cases = {
        {host + "InterFace/AlpayWeb/Call_Back.aspx?x=1", true},
        {"HTTP://" + host.substr(7) + "INTERFACE/ALPAYWEB/CALL_BACK.ASPX", true},
        {"http://pay.elsewhere.cn/interface/alpayweb/call_back.aspx?x=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callBack);
        // The full way is built here, root, recharge and pay types, because the number of screens
        // left after going back is what tells the two outcomes apart.
        auto recharge = std::make_shared<AccountRechargeVC>();
        showOver(std::make_shared<pf::ViewController>(), recharge);
        settle();
        auto types = std::make_shared<ChargeTypeViewController>();
        types->setUserDict(product("50"));
        types->setCostType(3);
        nav->pushViewController(types, false);
        drain();
        ASSERT_TRUE(tapTile("支付宝支付"));
        auto* page = dynamic_cast<PayWebViewController*>(visibleController(window()));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), std::optional<std::string>("支付宝充值"));
        const auto& load = page->webView()->currentRequest();
        ASSERT_TRUE(load.has_value());
        // The signed order goes in the body of a POST, so the address itself shows none of its
        // fields.
        EXPECT_EQ(load->method, "POST");
        EXPECT_EQ(load->url, host + "InterFace/AlpayWeb/Trade2.aspx");
        const std::string body(load->body.begin(), load->body.end());
        // The letter for this tile is Z, and it stands before Key because the digest covers it.
        EXPECT_NE(body.find("&ZFLB=Z&Key="), std::string::npos);
        ASSERT_TRUE(page->webView()->simulateFinishLoad("<p>确认支付</p>"));
        drain();
        // A finished load alone does not mean paid; the address of the page decides.
        EXPECT_FALSE(page->paymentFinished());
        // The page moves to the case's address first and then finishes loading, and the outcome is
        // looked at after both.
        page->webView()->simulateNavigation(c.callBack);
        ASSERT_TRUE(page->webView()->simulateFinishLoad("<p>支付完成</p>"));
        drain();
        EXPECT_EQ(page->paymentFinished(), c.finishes);
        ASSERT_NE(page->backButton(), nullptr);
        ASSERT_TRUE(tap(*page->backButton()));
        drain();
        // Four screens are open before the tap. After a finished payment it goes back to the root,
        // leaving 1; otherwise it closes just the web page, leaving 3.
        EXPECT_EQ(navigationStackClassNames(window()).size(), c.finishes ? 1u : 3u);
    }
}

TEST_F(RechargeTest, AFailedPayPageSaysSoAndTheComputerRechargeGoesBackPastTheRecharge) {
    auto types = openPayTypes("50", 3);
    ASSERT_TRUE(tapTile("储蓄卡快捷支付"));
    auto* page = dynamic_cast<PayWebViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), std::optional<std::string>("储蓄卡充值"));
    // The load ends with a timeout error; the toast is the app's own text and not that of the
    // error.
    ASSERT_TRUE(page->webView()->simulateFailLoad({-1001, "NSURLErrorDomain", "timed out"}));
    drain();
    EXPECT_EQ(lastToast(), "数据获取失败");
    ASSERT_TRUE(goBack(window()));
    drain();

    // openPayTypes puts no recharge page underneath, so the stack is built by hand here to see how
    // far 充值完成 goes back.
    auto recharge = std::make_shared<AccountRechargeVC>();
    showOver(std::make_shared<pf::ViewController>(), recharge);
    settle();
    auto again = std::make_shared<ChargeTypeViewController>();
    again->setUserDict(product("50"));
    nav->pushViewController(again, false);
    drain();
    ASSERT_TRUE(tapTile("通过电脑充值"));
    EXPECT_EQ(events().back(), "Pay7");
    shoot("wallet-computer-recharge");
    ASSERT_TRUE(tapButton("充值完成"));
    drain();
    // 充值完成 passes over both the pay types and the recharge page and leaves only the root.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
}

}  // namespace
