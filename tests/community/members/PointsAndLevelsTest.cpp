// The community points page and the level grid as a member opens them: at most five records
// and rules, the date without its time, the total, ten levels in rows of four, and what a
// failed request or an empty list leaves.
#include "community/members/QDCoinViewController.h"
#include "community/members/QDLevelViewController.h"
#include "tests/community/members/MembersTestSupport.h"

namespace {

using namespace memberstest;

constexpr const char* kPoints = "getPersonScore_PersonalCenter.do";
constexpr const char* kLevels = "getLevelInfo_PersonalCenter.do";

// One builder for both lists: records carry their second column under "date", rules under "count".
// Second column and score are plain values, so a test can send them as numbers or as text.
pf::Value row(const std::string& rule, pf::Value second, pf::Value score, const char* secondKey) {
    return pf::Value(pf::Dict{{"integralrule", pf::Value(rule)}, {secondKey, std::move(second)}, {"score", std::move(score)}});
}

// Each test serves a reply first and then opens a screen, since the screen sends its request on
// opening.
class PointsAndLevelsTest : public MembersTest {
protected:
    // Tests open the same endpoint several times, so the request count is taken before the push
    // and must grow; an older request cannot end the wait. The wait uses EXPECT because gtest's
    // ASSERT cannot be used in a function that returns a value.
    template <class Screen>
    std::shared_ptr<Screen> open(const char* endpoint) {
        auto screen = std::make_shared<Screen>();
        const std::size_t before = asked(endpoint).size();
        showAsRoot(std::make_shared<pf::ViewController>(), true)->pushViewController(screen, false);
        drain();
        EXPECT_TRUE(waitFor([&] {
            auto hud = pf::test::hudState(*screen->totalBkgView());
            return asked(endpoint).size() > before && !(hud && hud->showing);
        }));
        drain();
        return screen;
    }
    // Compares whole texts, so 2016-03-01 is not found in 2016-03-01 08:15:00, and the leading
    // spaces of the first column count.
    static bool shows(pf::View& v, const std::string& text) {
        const auto all = pf::test::textsIn(v);
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

TEST_F(PointsAndLevelsTest, PointsShowFiveRecordsTheTotalAndFiveRules) {
    pf::Array scores, rules;
    for (int i = 1; i <= 7; ++i) {
        // Record 2 has a date without a time, which must come through unchanged; the others lose
        // theirs. Scores are ten times the number, so the fifth and last visible record shows 50.
        scores.push_back(row("项目" + std::to_string(i), pf::Value(i == 2 ? "2016-03-0" + std::to_string(i) : "2016-03-0" + std::to_string(i) + " 08:15:00"), pf::Value(i * 10), "date"));
        rules.push_back(row("规则" + std::to_string(i), pf::Value(i), pf::Value("5"), "count"));
    }
    serve(kPoints, pf::Value(pf::Dict{{"userInfo", pf::Value(pf::Dict{{"scores", pf::Value(std::move(scores))},
                                                                      {"totalScore", pf::Value(120)},
                                                                      {"integrals", pf::Value(std::move(rules))}})}}));
    auto screen = open<QDCoinViewController>(kPoints);
    EXPECT_EQ(asked(kPoints).back().queryItem("userId"), "10086");
    auto& page = *screen->totalBkgView();
    for (const char* t : {"积分明细", "  加分项目", "日期", "分值", "  项目1", "2016-03-01", "2016-03-02", "50", "  项目5",
                          "当前积分:120", "积分规则", "  规则5"})
        EXPECT_TRUE(shows(page, t)) << t;
    // Seven records and seven rules were sent, so items 6 and 7 prove the cut at five, and the
    // full timestamp proves that the time was dropped.
    for (const char* t : {"  项目6", "  项目7", "  规则6", "2016-03-01 08:15:00"}) EXPECT_FALSE(shows(page, t)) << t;
    shoot("CommunityPoints");
}

TEST_F(PointsAndLevelsTest, PointsWithoutListsOrReplyDrawWhatTheyHave) {
    // Empty records: the whole history box; no rules list: no rules box.
    serve(kPoints, pf::Value(pf::Dict{{"userInfo", pf::Value(pf::Dict{{"scores", pf::Value(pf::Array{})},
                                                                      {"totalScore", pf::Value("0")}})}}));
    auto screen = open<QDCoinViewController>(kPoints);
    EXPECT_TRUE(shows(*screen->totalBkgView(), "当前积分:0"));
    EXPECT_TRUE(shows(*screen->totalBkgView(), "积分明细"));
    EXPECT_FALSE(shows(*screen->totalBkgView(), "积分规则"));
    serve(kPoints, pf::Value(), 500);
    screen = open<QDCoinViewController>(kPoints);
    EXPECT_EQ(lastToast(), "网络不给力");
    // Either outcome is accepted after a failed request: a page with no views, or one without the
    // history box.
    EXPECT_TRUE(screen->totalBkgView()->subviews().empty() || !shows(*screen->totalBkgView(), "积分明细"));
}

TEST_F(PointsAndLevelsTest, LevelsFillRowsOfFourAndAnEmptyListIsSilent) {
    pf::Array levels;
    for (int i = 1; i <= 10; ++i)
        levels.push_back(pf::Value(pf::Dict{{"level_image", pf::Value("")},
                                            {"level_name", pf::Value(i)},
                                            {"level_score", pf::Value(i * 100)}}));
    serve(kLevels, pf::Value(pf::Dict{{"Levels", pf::Value(std::move(levels))}}));
    auto screen = open<QDLevelViewController>(kLevels);
    ASSERT_EQ(screen->cells().size(), 10u);
    // Index 4 opens the second row: column 4 % 4 = 0 gives x 0, and row 4 / 4 = 1 gives y 10 + 80
    // = 90.
    EXPECT_EQ(screen->cells()[4]->frame(), pf::Rect(0, 90, 80, 80));
    // Index 9 is column 9 % 4 = 1 and row 9 / 4 = 2, so x is 80 and y is 10 + 2 * 80 = 170.
    EXPECT_EQ(screen->cells()[9]->frame(), pf::Rect(80, 170, 80, 80));
    EXPECT_TRUE(shows(*screen->cells()[2], "LV.3"));
    // Index 4 is level 5, whose score was sent as the number 5 * 100.
    EXPECT_TRUE(shows(*screen->cells()[4], "500积分"));
    shoot("CommunityLevels");

    serve(kLevels, pf::Value(pf::Dict{{"Levels", pf::Value(pf::Array{})}}));
    screen = open<QDLevelViewController>(kLevels);
    EXPECT_TRUE(screen->cells().empty());
    // This has to come before the failing request below, whose toast would otherwise be the last
    // one.
    EXPECT_NE(lastToast(), "网络不给力");
    serve(kLevels, pf::Value(), 500);
    screen = open<QDLevelViewController>(kLevels);
    EXPECT_EQ(lastToast(), "网络不给力");
}

TEST_F(PointsAndLevelsTest, AReplyThatCannotBeReadOrHoldsNoListIsAFailure) {
    const std::string unreadable = "<html>busy</html>";
    // The second body has a total but no records list. Unlike the empty list accepted above, a
    // missing one fails the whole reply, so the total of 12 is not drawn either.
    for (const std::string& body : {unreadable, gb18030(R"({"userInfo":{"totalScore":"12"}})"), gb18030(R"({"result":"ok"})")}) {
        serveText(kPoints, body);
        // The toast text is the same for each body, so a grown count is what ties it to this
        // round.
        const std::size_t toasts = pf::test::toastTexts().size();
        auto points = open<QDCoinViewController>(kPoints);
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toasts; })) << body;
        EXPECT_EQ(lastToast(), "网络不给力") << body;
        EXPECT_FALSE(shows(*points->totalBkgView(), "当前积分:12")) << body;
    }
    // The second body has Levels as a single object instead of an array, which counts as holding
    // no list.
    for (const std::string& body : {unreadable, gb18030(R"({"Levels":{"level_name":"1"}})"), gb18030(R"({"result":"ok"})")}) {
        serveText(kLevels, body);
        const std::size_t toasts = pf::test::toastTexts().size();
        auto levels = open<QDLevelViewController>(kLevels);
        ASSERT_TRUE(waitFor([&] { return pf::test::toastTexts().size() > toasts; })) << body;
        EXPECT_EQ(lastToast(), "网络不给力") << body;
        EXPECT_TRUE(levels->cells().empty()) << body;
    }
}

}  // namespace
