/*
 * Tests the page that interprets one exam item, from its sections and praise button to its news
 * tab and failure texts. Each test sets the server's reply, pushes a page made by
 * interpretationPage and waits for a text that marks the end of the load. A recurring rule is that
 * a failure must never look like an empty result: the page says there is nothing only when the
 * server sends an empty list. Failed loads keep a retry button, and the page can be left at any
 * time, even while a reply is still due.
 */
#include "reports/reading/NewJiBingViewController.h"

#include "platform/core/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "reports/reading/ReadingCardView.h"
#include "tests/reports/reading/ReadingFixtures.h"
#include "tests/reports/reading/ReadingScreensFixture.h"
#include "tests/reports/reading/ReadingTestSupport.h"
#include "tests/support/DoorFakeKit.h"

using namespace pf::test;
using namespace readingtest;

namespace {

class NewJiBingViewControllerTest : public ReadingTest {
protected:
    std::shared_ptr<NewJiBingViewController> page(const std::string& title = "总胆固醇") { return interpretationPage(title); }
    // Collects the card titles in the order the view tree yields them, so a comparison checks the
    // order of the sections as well as their names.
    std::vector<std::string> cardTitles() {
        std::vector<std::string> out;
        for (auto* v : findAllByClass(window(), "ReadingCardView"))
            out.push_back(static_cast<ReadingCardView*>(v)->titleLabel()->text());
        return out;
    }
};

TEST_F(NewJiBingViewControllerTest, TheInterpretationShowsItsSectionsAndAsksWithThePlainItemName) {
    answerJson("/apiGene/Sick/TJXMDetail", kInterpretationReply);
    push(page("总胆固醇 (TC)"));
    ASSERT_TRUE(waitForText("临床意义"));
    EXPECT_EQ(cardTitles(), (std::vector<std::string>{"项目简介", "临床意义", "健康建议"}));
    EXPECT_NE(findByText(window(), "总胆固醇 (TC)"), nullptr);  // the bar's title
    const auto r = *server.lastRequest();
    // The server must receive the title unchanged, including the part in brackets.
    EXPECT_EQ(r.queryItem("XMMC"), "总胆固醇 (TC)");  // escaped once on the way
    // Looks at the raw target because decoding could hide a second escaping. 总 is three UTF-8
    // bytes and becomes %E6%80%BB; escaped twice it would read %25E6%2580%25BB.
    EXPECT_NE(r.target.find("XMMC=%E6%80%BB%E8%83%86%E5%9B%BA%E9%86%87%20(TC)"), std::string::npos) << r.target;
    EXPECT_EQ(r.queryItem("YYBH"), "85");
    // The request names the item by its title only, although the page was given the item id 2031.
    EXPECT_FALSE(r.queryItem("XMBH").has_value());
    EXPECT_EQ(r.queryItem("OrganID"), "1");
    EXPECT_EQ(r.queryItem("PublishID"), "TJ20261120001");
    // The 35 is the DZS of the reply.
    EXPECT_NE(findByText(window(), "有用 35"), nullptr);

    auto shot = shoot("interpretation-sections");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(regionShows(*shot, around(10, 30), pf::Color::rgb(36, 157, 216)));     // the bar
    EXPECT_TRUE(regionShows(*shot, around(200, 160, 2), pf::Color::whiteColor()));         // the first card
}

TEST_F(NewJiBingViewControllerTest, ANewsTabThatFailsSaysSoNeverThatThereIsNoNews) {
    // Only the last case, a list that is present and empty, may say that there is no news. A
    // refusal, an error, null or an object without a list all have to show the network text,
    // whatever words the server sent along.
    const struct {
        const char* name;
        const char* body;
        const char* shown;
    } cases[] = {
        {"refused", R"({"success":false,"ReturnSuccess":-1,"ReturnMsg":"服务暂停"})", "网络不给力，请稍后再试"},
        {"refused ordinarily", R"({"success":false,"ReturnSuccess":1,"ReturnMsg":"服务暂停"})", "网络不给力，请稍后再试"},
        {"refused without words", R"({"ReturnSuccess":2})", "网络不给力，请稍后再试"},
        {"an error", R"({"error":"查询失败"})", "网络不给力，请稍后再试"},
        {"null", "null", "网络不给力，请稍后再试"},
        {"no list", "{}", "网络不给力，请稍后再试"},
        {"an empty list", R"({"data":[]})", "暂无相关资讯"},
    };
    answerJson("/apiGene/Sick/TJXMDetail", kInterpretationReply);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerJson("/apiGene/News/List/", c.body);
        auto shown = page();
        push(shown);
        // The praise count comes with the interpretation, so once it shows the page has loaded and
        // the tab can be tapped.
        ASSERT_TRUE(waitForText("有用 35"));
        ASSERT_TRUE(tap(*findByTag(window(), 101)));
        EXPECT_TRUE(waitForText(c.shown));
        // The loop variable is a reference into the array, so its address identifies the first
        // case and just one picture is taken.
        if (&c == &cases[0]) shoot("interpretation-news-refused");
        if (std::string(c.shown) != "暂无相关资讯") {
            EXPECT_EQ(findByText(window(), "暂无相关资讯"), nullptr);
        }
        // Leaves the page before the next case, because the text searches cover the whole window
        // and could meet an old page.
        ASSERT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(NewJiBingViewControllerTest, APraiseCountsOnceAndOnlyWhenTheServerAcceptsIt) {
    answerJson("/apiGene/Sick/TJXMDetail", kInterpretationReply);
    // The 0.3 second delay keeps the first praise under way while the second tap arrives.
    server.answer("/apiGene/Sick/TJJDDZ", 200, "application/json", R"({"success":true})", {}, 0.3);
    push(page());
    ASSERT_TRUE(waitForText("有用 35"));
    auto* button = findByText(window(), "有用 35");
    ASSERT_TRUE(tap(*button));
    tap(*button);  // a second tap while the first is out is ignored
    ASSERT_TRUE(waitForText("已赞 36"));
    auto praises = 0;
    // The label alone could read 36 after two requests as well, so the requests themselves are
    // counted.
    for (auto& r : server.requests())
        if (r.path == "/apiGene/Sick/TJJDDZ") {
            ++praises;
            EXPECT_EQ(r.queryItem("XMBH"), "2031");
            // This is the full verify code, not the shorter 8361 that interpretationPage sets on
            // the page.
            EXPECT_EQ(r.queryItem("SBBH"), "8361,YHNL,IOS,V3.7");
        }
    EXPECT_EQ(praises, 1);
}

TEST_F(NewJiBingViewControllerTest, NoSectionsOfferTheDoctorsAndAFailedLoadOffersARetry) {
    server.answer("/apiGene/Sick/TJXMDetail", 500, "text/plain", "down");
    push(page("尿酸"));
    ASSERT_TRUE(waitForText("重新加载"));
    EXPECT_EQ(visibleToastTexts(), (std::vector<std::string>{"网络不给力"}));
    shoot("interpretation-failed");

    // A successful reply with an empty list is not a failure: after the retry the page offers the
    // doctors and names the item in its text.
    answerJson("/apiGene/Sick/TJXMDetail", R"({"XMMC":"尿酸","data":[]})");
    ASSERT_TRUE(tap(*findByText(window(), "重新加载")));
    ASSERT_TRUE(waitForText("抱歉,暂时还没有解读到相关信息,如果您想了解“尿酸”,请点击“咨询医生”"));
    EXPECT_NE(findByText(window(), "暂无解读"), nullptr);
    EXPECT_EQ(findByText(window(), "有用 0"), nullptr);  // nothing to praise
    shoot("interpretation-empty");
    ASSERT_TRUE(tap(*findByText(window(), "咨询医生")));
    drain();
    EXPECT_EQ(door_fakes::screenName(visibleController(window())), "consultation_doors::openDoctorList");
    const auto asked = door_fakes::callsOf("consultation_doors::openDoctorList");
    ASSERT_EQ(asked.size(), 1u);
    // The list is the one interpretationPage sets, 全科 and an empty name. No hospital is passed on,
    // although the page does have an OrganID.
    EXPECT_EQ(asked[0].arguments, (std::vector<std::string>{"?", "[全科, ]", "nullopt"})) << "the item's doctors, no hospital";
    ASSERT_TRUE(goBack(window()));
    ASSERT_TRUE(tap(*findByText(window(), "返回")));
    drain();
    // Back from an empty page leads to the root, the only controller left.
    EXPECT_EQ(navigationStackClassNames(window()).size(), 1u);
}

TEST_F(NewJiBingViewControllerTest, AnInterpretationPastTheReadersLimitsShowsTheFailureNeverItsMarkup) {
    // The 300 elements stay unclosed inside an otherwise valid JSON string, so it is the HTML and
    // not the JSON that goes too deep.
    const std::string deep = R"({"XMMC":"尿酸","data":[{"name":"简介","description":")" +
                             nestedHtml(300) + R"(深"}]})";
    // 2 << 20 is 2097152 characters in a single element, which tests the size and not the depth.
    const std::string large = R"({"XMMC":"尿酸","data":[{"name":"简介","description":"<div>)" +
                              std::string(2 << 20, 'x') + R"("}]})";
    for (const std::string* reply : {&deep, &large}) {
        answerJson("/apiGene/Sick/TJXMDetail", *reply);
        push(page("尿酸"));
        ASSERT_TRUE(waitForText("重新加载"));
        ASSERT_FALSE(visibleToastTexts().empty());
        EXPECT_EQ(visibleToastTexts().back(), "网络不给力");
        EXPECT_EQ(findView(window(), [](const pf::View& v) {
                      auto* l = dynamic_cast<const pf::Label*>(&v);
                      return l && pf::Text::contains(l->text(), "<div>");
                  }),
                  nullptr);
    }
    shoot("interpretation-refused");
}

TEST_F(NewJiBingViewControllerTest, AnInterpretationThatCannotBeReadIsSaidNeverShownAsNone) {
    // Each pair is a reply and the words the toast must show. Words that come with a refusal are
    // passed on, from ReturnMsg or from error; without any, or when the status says success but no
    // interpretation is there, the network text is used.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"success":false,"ReturnSuccess":-1,"ReturnMsg":"登录已失效"})", "登录已失效"},
        {R"({"success":false,"ReturnSuccess":-1})", "网络不给力"},
        // A refusal in the JSON APIs' own form, with its words.
        {R"({"success":false,"error":"项目解读暂停服务"})", "项目解读暂停服务"},
        // A success's words beside no interpretation are never the failure's.
        {R"({"ReturnSuccess":0,"ReturnMsg":"查询成功"})", "网络不给力"},
        {"null", "网络不给力"}};
    for (const auto& [body, said] : cases) {
        SCOPED_TRACE(body);
        answerJson("/apiGene/Sick/TJXMDetail", body);
        push(page("尿酸"));
        ASSERT_TRUE(waitForText("重新加载"));
        ASSERT_FALSE(visibleToastTexts().empty());
        EXPECT_EQ(visibleToastTexts().back(), said);
        // The toast gives the reason while the page itself reads 加载失败; 暂无解读 is reserved for a
        // reply with an empty list.
        EXPECT_NE(pf::test::findByText(window(), "加载失败"), nullptr);
        EXPECT_EQ(pf::test::findByText(window(), "暂无解读"), nullptr);
        ASSERT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(NewJiBingViewControllerTest, AReplyForAClosedPageIsDropped) {
    answerJson("/apiGene/Sick/TJXMDetail", kInterpretationReply, 0.3);
    std::weak_ptr<NewJiBingViewController> weak;
    {
        // The strong pointer ends with this block, which leaves the navigation stack as the page's
        // holder on the test's side.
        auto p = page();
        weak = p;
        push(p);
    }
    // Still loading under its progress view: its back arrow is in reach all the same.
    ASSERT_TRUE(goBack(window()));
    ASSERT_TRUE(server.waitForRequests(1));
    // The condition is never true, so the loop runs for the full 0.6 seconds, twice the reply's
    // delay, and the reply arrives after the page was closed.
    pf::RunLoop::main().runUntil([] { return false; }, 0.6);
    // Expired means that neither the request nor its late reply kept the page alive.
    EXPECT_TRUE(weak.expired());
}

}  // namespace
