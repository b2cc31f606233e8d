// The abnormality interpretation page as a member reads it: the sections of a reply, opening
// and closing them, links in a section, the panel for an abnormality without interpretation
// and a failed load, against the operator stub in a fresh application home.
#include <gtest/gtest.h>

#include "doors/EncyclopediaDoors.h"
#include "encyclopedia/JiBingViewController.h"
#include "encyclopedia/exam_nutrition_sport/CountTitle.h"
#include "encyclopedia/exam_nutrition_sport/JiBingViews.h"
#include "foundation/Configuration.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "screens/HelpWebViewController.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Text before the first marker is the head and is put in front of every section's body, so A with
// x and y gives Ax and Ay. In the second case the head loses its opening paragraph tag and its
// line break and becomes 头</p>. A body without markers gives no sections at all.
TEST(CountTitleTest, AMarkedBodyIsCutIntoSectionsThatEachCarryTheHead) {
    using S = std::vector<JiBingSection>;
    const struct {
        const char* body;
        S sections;
    } cases[] = {
        {"A【—T1—】x【—T2—】y", S{{"T1", "Ax"}, {"T2", "Ay"}}},
        {"<p>头</p><br />【—病因—】<p>甲</p>", S{{"病因", "头</p>甲</p>"}}},
        {"【—概述—】正文", S{{"概述", "正文"}}},
        {"没有标记的正文", S{}},
        // A piece without its closing marker has no title: it joins the section before it,
        // or the head when it comes first.
        {"A【—T1—】x【—残缺【—T2—】y", S{{"T1", "Ax残缺"}, {"T2", "Ay"}}},
        {"A【—残缺【—T1—】x", S{{"T1", "A残缺x"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CountTitle::CountTitleWithString(c.body), c.sections) << c.body;
}

// Both texts are pasted into the JSON as they are, so a quote inside them must already be escaped
// by the caller, as the link test does.
std::string section(const std::string& name, const std::string& html) {
    return R"({"name":")" + name + R"(","description":")" + html + R"("})";
}

class AbnormalityPageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Events are kept for the whole process, so without this a test would also read those of
        // the tests before it.
        pf::Analytics::resetForTesting();
    }
    // The page as the abnormality encyclopedia opens it for 7055.
    JiBingViewController* open(const std::string& reply, const std::string& title = "血压偏高") {
        // The reply has to be in place before the page is opened, because opening sends the
        // request. Each call also builds a new navigation stack, so a test may open the page
        // several times and still find one screen left after going back.
        op.onJson("api/Sick/SickDetail", reply);
        nav = showAsRoot(std::make_shared<pf::ViewController>());
        const std::string address =
            Configuration::shared().string(ConfigKey::kApiHost) + "api/Sick/SickDetail?YYBH=85&JBBH=7055";
        encyclopedia_doors::installed().openAbnormality(*nav, pf::HttpRequest(address), title);
        drain();
        // Null when another screen is on top, so callers check the pointer before using it.
        return dynamic_cast<JiBingViewController*>(nav->topViewController().get());
    }
    // Gives name and label of the recorded events in order, so one comparison covers their number
    // as well as their content.
    static std::vector<std::pair<std::string, std::string>> events() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : pf::InProcessAnalytics::installed()->events("ProjectDetail")) {
            out.emplace_back(e.name, e.label);
        }
        return out;
    }
};

// Positions follow from three numbers: a title is 35 high, the first section starts at 10, and the
// content ends 100 after the last part. The section heights are measured, since they depend on the
// font, and all other values are worked out from them.
TEST_F(AbnormalityPageTest, TheFirstSectionStaysOpenAndAnotherOpensAloneUnderItsTitle) {
    std::string longText;
    // Forty paragraphs make the third section taller than the visible area, which is asserted
    // below. Only then is there enough content to scroll its title towards the top.
    for (int i = 0; i < 40; ++i) longText += "<p>高血压患者宜低盐饮食，每日食盐不超过6克。</p>";
    auto* page = open(R"({"XMMC":"血压偏高","JBJD":[)" + section("概述", "<p>血压高于正常范围。</p>") + "," +
                      section("病因", "<p>遗传、高盐饮食、肥胖。</p>") + "," + section("饮食建议", longText) + "]}");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(op.requestsFor("api/Sick/SickDetail").size(), 1u);
    EXPECT_EQ(page->titleLbl()->text(), "血压偏高");
    EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{{"ProjectDetail", "血压偏高"}}));
    ASSERT_EQ(page->jibingArray().size(), 3u);
    const double w = page->backView()->bounds().width();
    const double H0 = page->webView(0)->frame().height();
    // A closed section is not laid out at its full height, so the height is asked for at the
    // page's width instead of being read from the frame.
    const double H2 = page->webView(2)->sizeThatFits(pf::Size{w, 1}).height;
    ASSERT_GT(H0, 0);
    ASSERT_GT(H2, page->backView()->bounds().height());
    // The first section fills 35 + H0 from y 10, so the second title starts at 10 + H0 + 35 and
    // the third 35 further down. A closed container is 36 high and so reaches one point into the
    // next.
    auto expectClosed = [&](const char* when) {
        EXPECT_EQ(page->container(0)->frame(), pf::Rect(0, 10, w, 35 + H0)) << when;
        for (std::size_t k = 1; k < 3; ++k) {
            EXPECT_EQ(page->container(k)->frame(), pf::Rect(0, 10 + H0 + 35 * double(k), w, 36)) << when << k;
            EXPECT_TRUE(page->webView(k)->isHidden()) << when << k;
        }
        EXPECT_EQ(page->backView()->contentSize().height, 35 * 3 + H0 + 100) << when;
        EXPECT_FALSE(page->titleView(2)->showsOpen()) << when;
    };
    expectClosed("at first");
    // The first section cannot be closed, so its title shows no sign for opening.
    EXPECT_TRUE(page->titleView(0)->iconImageView()->isHidden());
    shoot("abnormality-sections");

    // Opening the third moves nothing above it. Its container grows from 36 to 35 + H2, and the
    // content grows by exactly H2.
    auto expectThirdOpen = [&](const char* when) {
        EXPECT_EQ(page->container(1)->frame(), pf::Rect(0, 10 + H0 + 35, w, 36)) << when;
        EXPECT_EQ(page->container(2)->frame(), pf::Rect(0, 10 + H0 + 70, w, 35 + H2)) << when;
        EXPECT_FALSE(page->webView(2)->isHidden()) << when;
        EXPECT_EQ(page->backView()->contentSize().height, 35 * 3 + H0 + H2 + 100) << when;
        EXPECT_TRUE(page->titleView(2)->showsOpen()) << when;
    };
    const char* taps[] = {"first tap", "second tap", "third tap", "fourth tap"};
    // Taps 0 and 2 open the section and taps 1 and 3 close it. The second round would show a
    // height that is added on opening but not taken off again on closing.
    for (int i = 0; i < 4; ++i) {
        dragScroll(*page->backView(), pf::Point{0, page->backView()->contentOffset().y});
        ASSERT_TRUE(tap(*page->titleView(2))) << taps[i];
        advance(1);
        drain();
        if (i % 2 == 0) {
            expectThirdOpen(taps[i]);
            // The sum comes to H0. The third title stands at 10 + H0 + 70, so it ends up 80 below
            // the top edge with its text in view.
            EXPECT_EQ(page->backView()->contentOffset().y, 35 * 3 - 105 + H0) << taps[i];
            if (i == 0) shoot("abnormality-third-open");
        } else {
            expectClosed(taps[i]);
        }
    }
    shoot("abnormality-closed-again");
    // Opening the second closes the third; the first title ignores taps.
    ASSERT_TRUE(tap(*page->titleView(2)));
    // Tapped straight after the third, with no time in between, so closing one section and opening
    // another must also work while the first change is still under way.
    ASSERT_TRUE(tap(*page->titleView(1)));
    advance(1);
    EXPECT_TRUE(page->titleView(1)->showsOpen());
    EXPECT_FALSE(page->titleView(2)->showsOpen());
    EXPECT_TRUE(page->webView(2)->isHidden());
    const pf::Rect before = page->container(2)->frame();
    dragScroll(*page->backView(), pf::Point{0, page->backView()->contentOffset().y});
    ASSERT_TRUE(tap(*page->titleView(0)));
    // If the first title reacted, its section would close and everything below would move up by
    // H0.
    EXPECT_EQ(page->container(2)->frame(), before);
    EXPECT_EQ(page->lastClickedNumber(), 2);
}

TEST_F(AbnormalityPageTest, LinksInASectionOpenTheWebPageAndTheSectionStays) {
    // The quotes of the link are escaped twice, once for C++ and once for the JSON, so that the
    // parsed text holds plain ones.
    auto* page = open(R"({"JBJD":[)" + section("概述", "<p>见 <a href=\\\"https://api.example/more\\\">详情</a></p>") +
                      "," + section("病因", "<p>遗传</p>") + "]}");
    ASSERT_NE(page, nullptr);
    pf::WebView* web = page->webView(0);
    EXPECT_EQ(web->loads().size(), 1u);
    // Both taps return false, so the section never follows a link itself. The script address is
    // dropped, and the web address is opened in a page of its own.
    EXPECT_FALSE(web->simulateLinkTap("javascript:alert(1)"));
    drain();
    EXPECT_EQ(nav->topViewController().get(), page);
    EXPECT_FALSE(web->simulateLinkTap("https://api.example/more"));
    drain();
    auto* help = dynamic_cast<HelpWebViewController*>(nav->topViewController().get());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->myTitle(), "体检异常解读");
    EXPECT_EQ(help->urlStr(), "https://api.example/more");
    // The section still holds its own text, so going back finds it as it was.
    EXPECT_NE(web->pageHTML().find("详情"), std::string::npos);
}

TEST_F(AbnormalityPageTest, AMarkedFirstBodyReplacesTheListAndAnOpenMarkerAloneIsShownAsReceived) {
    // The markers in the first body take over the whole list: 其他 is gone, and the head 头, without
    // its break, stands before each piece.
    auto* page = open(R"({"JBJD":[)" + section("血脂异常", "头<br />【—概述—】甲【—病因—】乙") + "," +
                      section("其他", "丙") + "]}");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->jibingArray(), (std::vector<JiBingSection>{{"概述", "头甲"}, {"病因", "头乙"}}));
    EXPECT_EQ(page->titleView(1)->titleLabel()->text(), "病因");

    // Without a closing marker nothing can be cut, so both received sections stay, and the marker
    // is shown as plain text.
    page = open(R"({"JBJD":[)" + section("血脂异常", "只有【—开头") + "," + section("其他", "丙") + "]}");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->jibingArray(), (std::vector<JiBingSection>{{"血脂异常", "只有【—开头"}, {"其他", "丙"}}));
}

TEST_F(AbnormalityPageTest, NoSectionsShowThePanelWithTheItemNameAndItsButtonsWork) {
    // The title is empty here, so the panel's sentence and the event label can only have taken 尿蛋白
    // from XMMC.
    auto* page = open(R"({"XMMC":"尿蛋白","JBJD":[]})", "");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleLbl()->text(), "");
    auto* panel = findFirst<OBEmptyContentView>(window());
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(findByText(*panel, "抱歉,暂时还没有解读到相关信息,如果您想了解“尿蛋白”,请点击“咨询医生”"), nullptr);
    EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{{"ProjectDetail", "尿蛋白"}}));
    shoot("abnormality-empty");

    ASSERT_TRUE(tap(*findByTag(*panel, OBEmptyContentView::kConsultTag)));
    drain();
    // The consultation's doctor list, with no doctors named and no hospital.
    EXPECT_EQ(door_fakes::screenName(nav->topViewController().get()), "consultation_doors::openDoctorList");
    const auto lists = door_fakes::callsOf("consultation_doors::openDoctorList");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].arguments, (std::vector<std::string>{"?", "[]", "nullopt"}));
    // The consultation finds its department in the stored defaults and not in the call's
    // arguments. The pair is 全科 and an empty text.
    const auto stored = pf::UserDefaults::standard().objectForKey("Save_Zixun_Paramer");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, pf::Value(pf::Array{pf::Value("全科"), pf::Value("")}));
    // Back to the page itself, which stayed on the stack, so the panel found earlier can be used
    // for its second button.
    ASSERT_TRUE(goBack(window()));
    drain();

    ASSERT_TRUE(tap(*findByText(*panel, "返回体检报告")));
    drain();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A reply that cannot be used is not the same as one without sections: no panel, no event, only a
// message. The reply's own words are shown when it has some, otherwise the general network text.
// The case null is sound JSON but holds no object to read.
TEST_F(AbnormalityPageTest, AReplyThatIsNoInterpretationIsToldOverAnEmptyPageWithItsBackArrow) {
    const struct {
        const char* kind;
        std::string reply;
        const char* told;
    } cases[] = {{"not UTF-8", "{\"JBJD\":[{\"name\":\"\xff\xfe\"}]}", "网络不给力哦"},
                 {"not JSON", "<html>维护中</html>", "网络不给力哦"},
                 {"empty", "", "网络不给力哦"},
                 {"null", "null", "网络不给力哦"},
                 {"a refusal with words", R"({"success":false,"ReturnSuccess":1,"ReturnMsg":"解读维护中"})", "解读维护中"},
                 {"a refusal without words", R"({"success":false,"ReturnSuccess":-1})", "网络不给力哦"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        pf::Toast::resetForTesting();
        auto* page = open(c.reply);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(lastToast(), c.told);
        // Picks the refusal with words by its address, which works because the loop runs by
        // reference. The index has to follow if the cases are reordered.
        if (&c == &cases[4]) shoot("abnormality-refused");
        EXPECT_EQ(findFirst<OBEmptyContentView>(window()), nullptr);
        EXPECT_TRUE(page->jibingArray().empty());
        EXPECT_TRUE(events().empty());
        ASSERT_TRUE(goBack(window()));
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
}

}  // namespace
