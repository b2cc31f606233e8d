// 健康自测 as a member meets it from the encyclopedia (index) and as 我的 opens it (last
// result): the addresses, the script that tells the page who the member is, the "yhnl:" links
// only from the self-test's own pages, sharing, and the alert without a network.
#include "foundation/Configuration.h"
#include "foundation/MyMD5.h"
#include "foundation/NSData_Encryption.h"
#include "plans/HealthTestViewController.h"
#include "doors/PlansDoors.h"
#include "plans/QRBHealthySelfTestViewController.h"
#include "platform/core/Crypto.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ShareKit.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Fixture for the self-test's web page. No real page is loaded: a test reads the addresses the web
// view was asked for, tells it that a load finished or failed, and then looks at the scripts run,
// the navigation stack and the dialogs. A link counts only on a page that has finished, so
// finishPage() normally comes before link().
class HealthTestScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // These two values come back in the script "setContactInfo ('HY123', 'T', 'IOS')" and in
        // the plain text "HYBH=HY123&SBBH=T". They must be stored before a test opens the screen.
        pf::UserDefaults::standard().setObject(pf::Value("HY123"), "SQL__LOCAL_HYBH");
        pf::UserDefaults::standard().setObject(pf::Value("T"), "Rand");
    }
    // Paths are joined straight onto this value, with no slash added in between.
    std::string api() { return Configuration::shared().string(ConfigKey::kApiHost); }
    // 首页 → a screen → the self-test, as the doors open it.
    std::shared_ptr<HealthTestViewController> openTest(bool iskey) {
        // Builds a stack of three: the root, a plain screen and the self-test. The depth tells the
        // ways out apart, since "返回" leaves two screens and "yhnl:back" leaves only the root.
        showAsRoot(std::make_shared<pf::ViewController>(), true);
        nav->pushViewController(std::make_shared<pf::ViewController>(), false);
        plans_doors::installed().openHealthTest(*nav, iskey);
        drain();
        advance(1);
        // Gives null when the door put some other screen on top, so each test asserts the result
        // before using it.
        return std::dynamic_pointer_cast<HealthTestViewController>(nav->topViewController());
    }
    // The page the web view is loading finishes on its address.
    void finishPage(HealthTestViewController& test) {
        ASSERT_TRUE(test.webView()->simulateFinishLoad("<html><body><a href='yhnl:Health'>健康习惯</a></body></html>"));
        drain();
    }
    // The result says whether the web view went on with the navigation. False means that the
    // application held it back, either because it acted on the link itself or because it refused
    // it. The waiting afterwards lets a push or pop finish before the stack is read.
    bool link(HealthTestViewController& test, const std::string& url) {
        const bool started = test.webView()->simulateNavigation(url);
        drain();
        advance(1);
        return started;
    }
};

TEST_F(HealthTestScreenTest, FromTheEncyclopediaTheIndexOpensWithoutAParameter) {
    auto test = openTest(false);
    ASSERT_TRUE(test);
    ASSERT_EQ(test->webView()->loads().size(), 1u);
    EXPECT_EQ(test->webView()->loads()[0].url, api() + "apiGene/JKZC/Index.html");
    EXPECT_EQ(test->webView()->frame(), pf::Rect(0, 20, window().bounds().width(), window().bounds().height() - 20));
    const auto hud = hudState(*test->webView());
    ASSERT_TRUE(hud && hud->showing);
    EXPECT_EQ(hud->labelText, "正在努力加载");
    EXPECT_EQ(hud->detailsLabelText, "请稍等");
    finishPage(*test);
    // Passes whether the indicator has been removed or is only hidden.
    EXPECT_FALSE(hudState(*test->webView()) && hudState(*test->webView())->showing);
    // Comparing the whole list also proves that the script ran once and that nothing else was run.
    EXPECT_EQ(test->webView()->evaluatedScripts(), std::vector<std::string>{"setContactInfo ('HY123', 'T', 'IOS')"});
    shoot("plans-self-test-index");
    // Every finished load tells the page again.
    ASSERT_TRUE(link(*test, api() + "apiGene/JKZC/Question2.html"));
    finishPage(*test);
    EXPECT_EQ(test->webView()->evaluatedScripts().size(), 2u);
}

TEST_F(HealthTestScreenTest, FromMyPageTheLastResultCarriesTheEncipheredMemberAndTag) {
    auto test = openTest(true);
    ASSERT_TRUE(test);
    const std::string url = test->webView()->loads().at(0).url;
    const std::string prefix = api() + "apiGene/JKZC/LastResult?pramList=";
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    const std::string param = url.substr(prefix.size());
    // These three characters occur in Base64 but have meanings of their own in a query, so they
    // may appear only as escapes.
    EXPECT_EQ(param.find_first_of("+/="), std::string::npos) << param;
    // 17 plain bytes make two cipher blocks, whose Base64 ends in one "=", sent escaped.
    EXPECT_TRUE(pf::Text::hasSuffix(param, "%3D")) << param;
    EXPECT_EQ(param, HealthTestViewController::lastResultParameter("HY123", "T"));
    // Undo the escapes, the Base64 and the cipher: the plain text comes back.
    std::string base64;
    for (std::size_t i = 0; i < param.size(); ++i) {
        // An escape is three characters long: the two digits after "%" are read as hexadecimal, so
        // "%3D" becomes "=", and i skips them in addition to the loop's own step.
        if (param[i] == '%') {
            base64 += char(std::stoi(param.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            base64 += param[i];
        }
    }
    const auto sealed = pf::Crypto::base64Decode(base64);
    ASSERT_TRUE(sealed);
    // The key is the MD5 text of a configured word, not the word itself; both sides must derive it
    // in the same way or the plain text does not come back.
    const auto plain = NSData_Encryption::AES256DecryptWithKey(
        *sealed, MyMD5::md5(Configuration::shared().string(ConfigKey::kHealthTestWord)));
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), "HYBH=HY123&SBBH=T");
    // Escaping works on UTF-8 bytes, so "中" turns into three escapes, and a blank becomes "%20"
    // and not "+".
    EXPECT_EQ(HealthTestViewController::encodeToPercentEscapeString("a+b/c=d!*'();:@&$,?%#[] 中"),
              "a%2Bb%2Fc%3Dd%21%2A%27%28%29%3B%3A%40%26%24%2C%3F%25%23%5B%5D%20%E4%B8%AD");
}

TEST_F(HealthTestScreenTest, TheSelfTestsLinksSteerTheApplication) {
    auto test = openTest(false);
    ASSERT_TRUE(test);
    finishPage(*test);
    // An ordinary page loads; an unknown "yhnl:" word loads too.
    EXPECT_TRUE(link(*test, api() + "apiGene/JKZC/Q1.html"));
    finishPage(*test);
    EXPECT_TRUE(link(*test, "yhnl:nothing"));
    // The unknown link really started a load. It is dropped and the index is loaded and finished
    // again, because the links below are obeyed only from one of the self-test's own pages.
    test->webView()->stopLoading();

    // Health: 健康习惯 on top, the page stays.
    test->webView()->loadRequest(api() + "apiGene/JKZC/Index.html");
    finishPage(*test);
    EXPECT_FALSE(link(*test, "yhnl:Health"));
    EXPECT_EQ(navigationStackClassNames(window()).back(), "QRBHealthySelfTestViewController");
    ASSERT_TRUE(goBack(window()));
    advance(1);
    // Diet: the diet home.
    EXPECT_FALSE(link(*test, "yhnl:Diet"));
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "diet_doors::openDietHome");
    ASSERT_EQ(door_fakes::callsOf("diet_doors::openDietHome").size(), 1u);
    // The door was called with the navigation stack alone and no page argument.
    EXPECT_EQ(door_fakes::callsOf("diet_doors::openDietHome").back().arguments.size(), 1u) << "on its first page";
    ASSERT_TRUE(goBack(window()));
    advance(1);
    // disp: the index again.
    EXPECT_TRUE(link(*test, "yhnl:disp"));
    drain();
    EXPECT_EQ(test->webView()->request(), api() + "apiGene/JKZC/Index.html");
    finishPage(*test);
    // back: to the root of the stack.
    EXPECT_FALSE(link(*test, "yhnl:back"));
    // All the screens above the root are gone, not just the self-test.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
}

TEST_F(HealthTestScreenTest, APageOfAnotherHostCannotSteerTheApplication) {
    auto test = openTest(false);
    ASSERT_TRUE(test);
    finishPage(*test);
    ASSERT_TRUE(link(*test, "http://elsewhere.example.com/page.html"));
    ASSERT_TRUE(test->webView()->simulateFinishLoad("<html></html>"));
    drain();
    // The one script is from the index, which finished before the member moved on; the foreign
    // page's finished load adds none.
    EXPECT_EQ(test->webView()->evaluatedScripts().size(), 1u) << "the member is told only to the self-test's pages";
    // The answer is false here even for "yhnl:disp", which the self-test's own page gets through.
    // The words are held back and also have no effect, which the stack and the empty list of
    // sheets show.
    for (const char* url : {"yhnl:back", "yhnl:Health", "yhnl:share:x:http", "yhnl:disp"}) {
        EXPECT_FALSE(link(*test, url)) << url;
        EXPECT_EQ(navigationStackClassNames(window()).back(), "HealthTestViewController") << url;
    }
    EXPECT_TRUE(pf::InProcessShareKit::installed()->sheets().empty());
}

TEST_F(HealthTestScreenTest, ShareOpensTheSheetWithTheLinkAndIgnoresAShortLink) {
    auto test = openTest(false);
    ASSERT_TRUE(test);
    finishPage(*test);
    auto kit = pf::InProcessShareKit::installed();
    // Counted by its colons this link has three pieces, and a share needs a fourth, which is the
    // link to pass on. The address in the next one brings a colon of its own, so "http" becomes
    // the third piece and the rest the fourth, and a sheet does open.
    EXPECT_FALSE(link(*test, "yhnl:share:only"));
    EXPECT_TRUE(kit->sheets().empty());
    EXPECT_FALSE(link(*test, "yhnl:share:http://x.example.com/r?id=1"));
    // The first sheet is closed so that the next share can open its own. The kit still lists
    // closed sheets, hence the two counted below.
    kit->closeSheet();
    drain();
    EXPECT_FALSE(link(*test, "yhnl:share:title:RESULT-LINK"));
    const auto sheets = kit->sheets();
    ASSERT_EQ(sheets.size(), 2u) << "the cut link of the first one is still shared";
    const auto& sheet = sheets.back();
    EXPECT_EQ(sheet.presenter, test.get());
    // The text carries an address that does not depend on the link; "RESULT-LINK" reaches only the
    // url of the single targets.
    EXPECT_EQ(sheet.text, "\"健康指数大比拼\", " + api() +
                              "apiGene/JKZC/SharePage?pramList=PHrmEGH0XWCxFPT2Plo6NdRrIII= "
                              "\"晒美食、晒旅行、晒幸福，不如晒健康指数!\"");
    EXPECT_EQ(sheet.targets.size(), 10u);
    EXPECT_EQ(sheet.targets.front(), pf::share_target::WechatSession);
    EXPECT_EQ(sheet.targets.back(), pf::share_target::Sms);
    EXPECT_EQ(sheet.defaults.wechatMessageType, 4);
    EXPECT_EQ(sheet.defaults.targets.at(pf::share_target::WechatTimeline).url, "RESULT-LINK");
    EXPECT_EQ(sheet.defaults.targets.at(pf::share_target::WechatSession).title, "悠衡在线APP_健康自测");
    EXPECT_EQ(sheet.defaults.targets.at(pf::share_target::QQ).url, "RESULT-LINK");
    EXPECT_EQ(sheet.defaults.targets.at(pf::share_target::Renren).appName, "悠衡在线APP_健康自测");
}

TEST_F(HealthTestScreenTest, WithoutANetworkAnAlertLeadsBack) {
    // The status is set before the screen opens, since the alert is expected from the opening
    // itself.
    pf::Reachability::shared().setStatus(pf::NetworkStatus::NotReachable);
    auto test = openTest(false);
    ASSERT_TRUE(test);
    EXPECT_EQ(dialogTitle(), "提 示");
    EXPECT_EQ(dialogMessage(), "网络异常,请检查!");
    advance(1);
    EXPECT_FALSE(hudState(*test->webView()) && hudState(*test->webView())->showing) << "the load failed quietly";
    ASSERT_TRUE(tapDialogButton("返回"));
    advance(1);
    EXPECT_EQ(navigationStackClassNames(window()).size(), 2u);
}

TEST_F(HealthTestScreenTest, TheLoadingIndicatorsBackButtonLeaves) {
    auto test = openTest(false);
    ASSERT_TRUE(test);
    // No page has finished yet, so the loading indicator is still up and this is its button.
    ASSERT_TRUE(tapButton("返回"));
    advance(1);
    EXPECT_EQ(navigationStackClassNames(window()).back(), "ViewController");
}

// A page that does not come says so over a white panel, which keeps the ways out: the same
// page again, and back. A load cut short by the next one is no failure.
TEST_F(HealthTestScreenTest, AFailedPageSaysSoAndOffersTheSamePageAgainAndTheWayBack) {
    auto test = openTest(true);
    ASSERT_TRUE(test);
    // The last result is used here because its address carries the member's parameter, so the
    // comparison after the retry shows that the parameter is kept as well.
    const std::string first = test->webView()->loads().at(0).url;
    ASSERT_TRUE(test->webView()->simulateFailLoad({.code = -1001, .description = "timed out"}));
    drain();
    advance(1);
    EXPECT_FALSE(hudState(*test->webView()) && hudState(*test->webView())->showing);
    ASSERT_TRUE(findByText(*test->view(), "重新加载"));
    EXPECT_TRUE(findByText(*test->view(), "网络异常,请检查!"));
    shoot("plans-self-test-failed");

    ASSERT_TRUE(tapButton("重新加载"));
    drain();
    ASSERT_EQ(test->webView()->loads().size(), 2u);
    EXPECT_EQ(test->webView()->loads()[1].url, first);
    // The panel goes as soon as the retry starts, without waiting for the page to arrive.
    EXPECT_FALSE(findByText(*test->view(), "重新加载"));
    // The next page cuts this one short: nothing to say.
    ASSERT_TRUE(link(*test, api() + "apiGene/JKZC/Question2.html"));
    EXPECT_FALSE(findByText(*test->view(), "重新加载"));
    // This failure belongs to the page that replaced the retry. It is a real one, so the panel
    // comes up again.
    ASSERT_TRUE(test->webView()->simulateFailLoad({.code = -1004, .description = "refused"}));
    drain();
    advance(1);
    ASSERT_TRUE(findByText(*test->view(), "重新加载"));
    ASSERT_TRUE(tapButton("返回"));
    advance(1);
    EXPECT_EQ(navigationStackClassNames(window()).back(), "ViewController");
}

}  // namespace
