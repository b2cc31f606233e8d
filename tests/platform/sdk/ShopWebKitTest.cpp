/*
 * Tests the bridge between the app and a shop's web page, and the payment plugin, through their
 * in-process implementations. The page speaks to the app in URLs that carry an action name and
 * data, and the app answers with scripts. Registrations and payments wait until the test supplies
 * a result, and their callbacks run once the main queue is drained.
 */
#include "platform/sdk/ShopWebKit.h"

#include <gtest/gtest.h>

#include "platform/core/Json.h"
#include "platform/sdk/PaymentPlugin.h"
#include "tests/support/AppTest.h"

using namespace pf;

class ShopWebKitTest : public pf::test::AppTest {};

TEST_F(ShopWebKitTest, RecordsSetUpAndRegistrationsAndAnswersOnTheMainQueue) {
    auto kit = InProcessShopWebKit::installed();
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->userAgent(), "");
    // The user agent is empty until setUp() has run; afterwards it contains the key given here.
    kit->setUp({true, "ua-key", "", "app-id", "app-secret", ""});
    EXPECT_EQ(kit->setup()->appId, "app-id");
    EXPECT_NE(kit->userAgent().find("ua-key"), std::string::npos);

    ShopUser user{"HY100", "张三", "张三", "1", "http://img.example/a.png", "13800000000"};
    std::vector<std::pair<int, std::string>> answers;
    // The callback receives the message first and the failure code second, while the pair stores
    // them the other way round. Registering the same user twice gives two separate requests, with
    // no merging of duplicates.
    kit->registerUser(user, [&](const std::string& msg, int failure) { answers.push_back({failure, msg}); });
    kit->registerUser(user, [&](const std::string& msg, int failure) { answers.push_back({failure, msg}); });
    EXPECT_EQ(kit->registrations(), (std::vector<ShopUser>{user, user}));
    ASSERT_TRUE(kit->answerRegistration(0, "ok"));
    ASSERT_TRUE(kit->answerRegistration(1, "refused"));
    // Two registrations have taken two answers, so a third finds nothing pending. The accepted
    // answers still have not reached the callbacks, because the queue has not been drained.
    EXPECT_FALSE(kit->answerRegistration(0));
    EXPECT_TRUE(answers.empty());
    drain();
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{0, "ok"}, {1, "refused"}}));

    int paid = 0;
    kit->handleWxPay(InProcessShopWebKit::requestUrl("wx_pay"), [&] { ++paid; });
    drain();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(kit->wxPayRequests().size(), 1u);

    int owner = 0;
    EXPECT_TRUE(kit->logout(&owner));
    // From here logout() returns the preset answer. The refused attempt is recorded as well, which
    // makes two entries.
    kit->setLogoutAnswer(false);
    EXPECT_FALSE(kit->logout(&owner));
    EXPECT_EQ(kit->logouts().size(), 2u);
}

TEST_F(ShopWebKitTest, ReadsShopRequestsAndWritesScriptsSafely) {
    auto kit = ShopWebKit::shared();
    // The scheme is matched without regard to case, as "SHOPKIT" shows. An empty action, a name
    // with a hyphen and URLs of other schemes give no action at all.
    struct Case {
        std::string url;
        std::optional<std::string> action;
    } cases[] = {
        {InProcessShopWebKit::requestUrl("check_login"), "check_login"},
        {InProcessShopWebKit::requestUrl("share_data", Dict{{"title", Value("好物")}}), "share_data"},
        {"SHOPKIT://action/web_ready", "web_ready"},
        {"shopkit://action/", std::nullopt},
        {"shopkit://action/bad-name", std::nullopt},
        {"https://shop.example/v2/showcase/homepage?alias=x", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(kit->parseAction(c.url), c.action) << c.url;

    // Both values hold characters with a meaning in URLs, such as & and ?. They come back
    // unchanged only if requestUrl() and shareData() agree on how these are escaped.
    auto share = kit->shareData(InProcessShopWebKit::requestUrl(
        "share_data", Dict{{"title", Value("血压计 & 体温计")}, {"link", Value("https://shop.example/p?id=1&b=2")}}));
    EXPECT_EQ(share.find("title")->description(), "血压计 & 体温计");
    EXPECT_EQ(share.find("link")->description(), "https://shop.example/p?id=1&b=2");
    // A request without data still yields a title entry, with empty text, so find() can be
    // dereferenced here.
    EXPECT_EQ(kit->shareData("shopkit://action/share_data").find("title")->description(), "");

    // A name that tries to end the script's string stays inside one JSON literal.
    ShopUser user{"HY1", "\"); steal(); (\"", "", "", "", ""};
    std::string script = kit->loginScript(user);
    // The JSON argument lies between the first '(' and the last ')'. The user name contains
    // parentheses itself, so searching forward for ')' would cut the literal short.
    auto open = script.find('('), close = script.rfind(')');
    auto literal = Json::parse(script.substr(open + 1, close - open - 1));
    ASSERT_TRUE(literal);
    EXPECT_EQ(literal->text("user_name"), user.userName);
    EXPECT_FALSE(kit->pageLoadedScript().empty());
    EXPECT_FALSE(kit->shareButtonScript().empty());
}

TEST_F(ShopWebKitTest, PaymentPluginRecordsEachStartAndReportsOneResult) {
    auto plugin = InProcessPaymentPlugin::installed();
    ASSERT_TRUE(plugin);
    std::vector<std::string> results;
    int screen = 0;
    // An empty transaction number is refused and leaves no trace: three calls are made, but
    // starts() holds two.
    EXPECT_FALSE(plugin->startPay("", "00", &screen, [&](const std::string& r) { results.push_back(r); }));
    EXPECT_TRUE(plugin->startPay("201606150001", "00", &screen, [&](const std::string& r) { results.push_back(r); }));
    EXPECT_TRUE(plugin->startPay("201606150002", "00", &screen, [&](const std::string& r) { results.push_back(r); }));
    ASSERT_EQ(plugin->starts().size(), 2u);
    EXPECT_EQ(plugin->starts()[0].transactionNumber, "201606150001");
    EXPECT_EQ(plugin->starts()[0].mode, "00");
    EXPECT_EQ(plugin->starts()[0].presenter, &screen);
    ASSERT_TRUE(plugin->answer("success"));
    ASSERT_TRUE(plugin->answer("cancel"));
    // Each accepted answer settles one start, so with both settled a third answer returns false.
    EXPECT_FALSE(plugin->answer("success"));
    drain();
    EXPECT_EQ(results, (std::vector<std::string>{"success", "cancel"}));
}
