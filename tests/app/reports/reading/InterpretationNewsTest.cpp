// An interpretation's news tab shows the news' real rows and opens the news' real article,
// marked as coming from the encyclopedia while it shows.
#include "platform/core/UserDefaults.h"
#include "platform/ui/TableView.h"
#include "reports/reading/NewJiBingViewController.h"
#include "tests/reports/reading/ReadingFixtures.h"
#include "tests/reports/reading/ReadingScreensFixture.h"

using namespace pf::test;
using namespace readingtest;

namespace {

// Follows one path through the interpretation page: its own reply, the news tab's list, then an
// article and back. Each step adds a request to the loopback server, and the checks read the
// latest one, so their order matters.
class InterpretationNewsTest : public ReadingTest {};

TEST_F(InterpretationNewsTest, TheNewsTabLoadsOnceAndOpensAnArticle) {
    answerJson("/apiGene/Sick/TJXMDetail", kInterpretationReply);
    answerJson("/apiGene/News/List/", kNewsReply);
    push(interpretationPage());
    // Text from the interpretation's reply, so the page is filled before its tab is tapped.
    ASSERT_TRUE(waitForText("有用 35"));
    ASSERT_TRUE(tap(*findByTag(window(), 101)));
    auto* table = findFirst<pf::TableView>(window());
    ASSERT_TRUE(waitFor([&] { drain(); return table->numberOfRowsInSection(0) == 2; }));
    EXPECT_EQ(server.lastRequest()->queryItem("Tag"), "总胆固醇");
    EXPECT_EQ(server.lastRequest()->queryItem("ShowLocation"), "JD");
    shoot("interpretation-news");
    EXPECT_EQ(table->cellForRowAtIndexPath(pf::IndexPath{0, 0})->className(), "YHNLrelateNewsTableViewCell");
    EXPECT_EQ(table->rectForRowAtIndexPath(pf::IndexPath{0, 0}).height(), 80);
    ASSERT_TRUE(selectRow(*table, pf::IndexPath{0, 0}));
    drain();
    EXPECT_EQ(navigationStackClassNames(window()).back(), "NewsContentDetailViewController");
    EXPECT_TRUE(pf::UserDefaults::standard().boolForKey("news_from_baike"));
    // Interpretation, list, article: a second load of the list would take the third place and fail
    // the NewsID check.
    ASSERT_TRUE(server.waitForRequests(3));
    EXPECT_EQ(server.lastRequest()->queryItem("NewsID"), "501");
    ASSERT_TRUE(goBack(window()));
    drain();
    // The mark lives in the user defaults, so it has to be cleared on leaving or it would outlast
    // the article.
    EXPECT_FALSE(pf::UserDefaults::standard().boolForKey("news_from_baike"));
}

}  // namespace
