// The gene encyclopedia as a person meets it: the browser's categories, search and numbered
// articles, the gene disease page with its relation cards, the article page with its parts,
// and collecting both with their own kinds, against the operator stub in a fresh home.
#include <gtest/gtest.h>

#include "encyclopedia/browse/JYBKTableViewCell.h"
#include "encyclopedia/browse/JYBKViewController.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/JYBKKPDetailViewController.h"
#include "encyclopedia/detail/JYJBXXDetailViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"
#include "tests/encyclopedia/NotListReplies.h"
#include "tests/encyclopedia/SearchBackChecks.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/encyclopedia/SectionPageTest.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// One relation card. The tests leave fields out of it to see what a card shows for a missing gene.
std::string geneCard(const std::string& fields) { return "<BK_JYJBGX>" + fields + "</BK_JYJBGX>"; }
std::string geneRecord(const std::string& fields) {
    return soapReply("GetJYJBXXModel", statusBlock(0, "成功") + "<JYJBXX>" + fields + "</JYJBXX>");
}
// The inner text stands directly beside the status, not in a list, so a test can put IsSC at the
// level of the whole reply as well as inside a part.
std::string articleReply(const std::string& inner) {
    return soapReply("GetJYKPMXList", statusBlock(0, "成功") + inner);
}
// The category number ties the disease to the geneCategory with the same JYJBFLBH. A number
// without such a category gives a disease that no section holds.
std::string geneDisease(const char* number, const char* name, const char* category) {
    return std::string("<BK_JYJBXX><JYJBBH>") + number + "</JYJBBH><JYJBMC>" + name + "</JYJBMC><JYJBFLBH>" + category +
           "</JYJBFLBH></BK_JYJBXX>";
}
// Without rows the JYJBList element is left out altogether, not sent empty. This is the reply of a
// service that has no diseases.
std::string geneDiseases(const std::string& rows) {
    return soapReply("GetJYBKList", statusBlock(0, "成功") + "<GXSJ>2016-06-01</GXSJ>" +
                                        (rows.empty() ? "" : "<JYJBList>" + rows + "</JYJBList>"));
}
std::string geneCategories(const std::string& rows) {
    return soapReply("GetJYBKList", statusBlock(0, "成功") + "<JYJBFLList>" + rows + "</JYJBFLList>");
}
std::string geneCategory(const char* number, const char* name) {
    return std::string("<BK_JYJBFL><JYJBFLBH>") + number + "</JYJBFLBH><JYJBFLMC>" + name + "</JYJBFLMC></BK_JYJBFL>";
}
std::string geneArticles(const std::string& rows) {
    return soapReply("GetJYBKList", statusBlock(0, "成功") + "<JYKPList>" + rows + "</JYKPList>");
}
// The order number SX is passed as text because the browser shows it as a two-digit label: "3"
// appears as "03".
std::string geneArticle(const char* sx, const char* title, const char* number) {
    return std::string("<BK_JYKPLB><SX>") + sx + "</SX><JYKPBT>" + title + "</JYKPBT><JYKPBH>" + number +
           "</JYKPBH></BK_JYKPLB>";
}
// The GetJYBKList plain text of a type.
std::string geneListSent(const char* type) {
    // Built with the service's own functions, so it is the same text the browser sends. GXSJ is
    // empty here, so it matches a request that names no earlier update time.
    return BaiKeNetworkService::searchString(BaiKeNetworkService::plainText({{"GXSJ", ""}, {"Type", type}}), "GetJYBKList");
}

class GenePagesTest : public SectionPageTest {
protected:
    void TearDown() override {
        // Runs the work still queued for the main loop before the base class takes the test's
        // surroundings down, so that no late reply is handled after them.
        pf::OutsideWork::runMainLoopUntilIdle();
        ScreenTest::TearDown();
    }
    // Opens the gene disease page and waits for its bar, so it suits replies that build a page:
    // one that fails would run into the EXPECT. The layout at the end makes frames readable for
    // the caller. JY001 is the number the collecting test expects as XXBH.
    std::shared_ptr<JYJBXXDetailViewController> openGeneDisease(const std::string& reply) {
        op.onSoap("GetJYJBXXModel", reply);
        auto page = std::make_shared<JYJBXXDetailViewController>();
        page->setJYJBBH("JY001");
        page->setJYJBMC("遗传性乳腺癌");
        showOver(std::make_shared<pf::ViewController>(), page);
        EXPECT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        window().layoutIfNeeded();
        return page;
    }
    // The same for an article. The name set here appears on the title line inside the page, while
    // the navigation title is 基因百科.
    std::shared_ptr<JYBKKPDetailViewController> openArticle(const std::string& reply) {
        op.onSoap("GetJYKPMXList", reply);
        auto page = std::make_shared<JYBKKPDetailViewController>();
        page->setJYKPBH("KP1");
        page->setJYKPMC("什么是基因");
        showOver(std::make_shared<pf::ViewController>(), page);
        EXPECT_TRUE(waitFor([&] { return page->shareView() != nullptr; }));
        window().layoutIfNeeded();
        return page;
    }
    // The browser with categories, articles and diseases as given.
    std::shared_ptr<JYBKViewController> openBrowser(const std::string& categories, const std::string& articles,
                                                    const std::string& diseases) {
        // One method serves all three lists, so the reply is chosen by the request text found in
        // the body. What matches neither categories nor articles gets the diseases. The replies
        // are captured by value because the handler runs after this function has returned.
        op.onSoap("GetJYBKList", [=](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            const std::string body = r.bodyText();
            if (body.find(geneListSent("JYJBFL")) != std::string::npos) return OperatorStub::Reply{categories};
            if (body.find(geneListSent("JYKP")) != std::string::npos) return OperatorStub::Reply{articles};
            return OperatorStub::Reply{diseases};
        });
        auto browser = std::make_shared<JYBKViewController>();
        showOver(std::make_shared<pf::ViewController>(), browser);
        // Returned without waiting: the three lists load on their own, and some tests expect one
        // of them to fail. Callers wait for the table they need.
        return browser;
    }
};

TEST_F(GenePagesTest, TheGeneDiseasePageOpensWithItsIntroductionAndCardsAtTheirHeights) {
    // JKJY is the escaped text "<null>" and must show as blank. The second card has no JY, to see
    // the label of a missing gene. IsSC 1 gives the collected icon.
    auto page = openGeneDisease(geneRecord(
        "<JJ>本检测分析BRCA1和BRCA2基因。</JJ><JKJY>&lt;null&gt;</JKJY><IsSC>1</IsSC><JYJBGX>" +
        geneCard("<JY>BRCA1</JY><WD>rs80357906</WD><JYGNMS>修复DNA</JYGNMS>") +
        geneCard("<WD>rs80359550</WD><JYGNMS>抑制肿瘤</JYGNMS>") + "</JYJBGX>"));
    auto* content = page->detailView();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(page->title(), "遗传性乳腺癌");
    EXPECT_EQ(page->shareView()->collectImageName(), "news_collect_click");
    // 检测说明 is open, the other two closed and following one another.
    EXPECT_EQ(top(content->row(0)), 10);
    EXPECT_EQ(content->row(0)->frame().height(), 40);
    EXPECT_FALSE(content->body(0)->isHidden());
    // The row starts at 10 and is 40 high, so it ends at 50 and the open text starts at 60.
    EXPECT_EQ(top(content->body(0)), bottom(content->row(0)) + 10);
    EXPECT_EQ(top(content->row(1)), bottom(content->body(0)) + 10);
    EXPECT_TRUE(content->body(1)->isHidden());
    // A closed body takes up no room, so the next row follows directly, within about a tenth of a
    // point.
    EXPECT_NEAR(top(content->row(2)), bottom(content->row(1)), 0.11);
    EXPECT_EQ(static_cast<pf::Label*>(content->body(2))->text(), std::string(29, ' '));

    // Two one-line cards: 90 each, the section 90 + 90 + 10 × 2 + 10.
    ASSERT_EQ(content->relations()->cards().size(), 2u);
    for (const auto& card : content->relations()->cards()) EXPECT_EQ(card->totalHeight(), 90);
    EXPECT_EQ(content->secondCoentHeight(), 210);
    const auto& missing = *content->relations()->cards()[1];
    // A missing gene leaves the bare label. It neither drops the card nor shows "(null)", and the
    // site beside it still appears.
    EXPECT_EQ(missing.geneLabel()->attributedText()->string(), "基因: ");
    EXPECT_EQ(missing.siteLabel()->attributedText()->string(), "   位点: rs80359550");
    // Even an empty text counts 40 points, so a card with missing fields does not shrink below a
    // one-line card.
    EXPECT_EQ(JYBKSecondSubCell::countTextHeight("", 270), 40);

    // Opening the relations: the cards at their height; closing 检测说明 keeps the next row 10 under it.
    ASSERT_TRUE(tapRow(content->row(1)));
    EXPECT_FALSE(content->body(1)->isHidden());
    // The open section takes the height worked out from its cards, and the next row moves down to
    // 10 under it.
    EXPECT_EQ(content->body(1)->frame().height(), 210);
    EXPECT_EQ(top(content->row(2)), bottom(content->body(1)) + 10);
    shoot("gene-disease-page");
    ASSERT_TRUE(tapRow(content->row(0)));
    EXPECT_TRUE(content->body(0)->isHidden());
    EXPECT_DOUBLE_EQ(top(content->row(1)), bottom(content->body(0)) + 10);
    // Closing the relations again brings 健康建议's row directly under them; it moves no row itself.
    ASSERT_TRUE(tapRow(content->row(1)));
    EXPECT_NEAR(top(content->row(2)), bottom(content->row(1)), 0.11);
    const double rowTwo = top(content->row(2));
    // The last row has nothing below it to push, so opening it must leave its own position as it
    // was.
    ASSERT_TRUE(tapRow(content->row(2)));
    EXPECT_EQ(top(content->row(2)), rowTwo);
    // The container has to grow with the open sections and leave at least 40 points after the last
    // one, or the end could not be scrolled into view.
    EXPECT_GE(content->containerView()->frame().height(), bottom(content->body(2)) + 40);
}

TEST_F(GenePagesTest, RelationCardsComeFromARecordAListOrNothing) {
    // No relation element, one card, and an element without any card in it. One card gives 90 + 10
    // + 10 = 110, in line with the 210 of two cards. Without cards the height is 0, not the 10
    // that the margin alone would give.
    const struct {
        std::string relation;
        std::size_t cards;
        double height;
    } cases[] = {{"", 0, 0},
                 {"<JYJBGX>" + geneCard("<JY>APOE</JY><WD>rs429358</WD><JYGNMS>转运胆固醇</JYGNMS>") + "</JYJBGX>", 1, 110},
                 {"<JYJBGX><Other>1</Other></JYJBGX>", 0, 0}};
    for (const auto& c : cases) {
        auto page = openGeneDisease(geneRecord("<JJ>说明</JJ>" + c.relation));
        EXPECT_EQ(page->detailView()->relations()->cards().size(), c.cards) << c.relation;
        EXPECT_EQ(page->detailView()->secondCoentHeight(), c.height) << c.relation;
        EXPECT_EQ(page->isCollect(), 0);
        // Leaves the page before the next case, so that the screens do not pile up over the loop.
        ASSERT_TRUE(goBack(window())) << c.relation;
        drain();
    }
}

TEST_F(GenePagesTest, AnArticleShowsItsPartsPairedAndItsOwnCollectedFlag) {
    // The two flags differ on purpose: 1 for the reply, 0 inside the first part. The second part
    // has no MC, to check that it keeps its place among the titles.
    auto page = openArticle(articleReply(
        "<IsSC>1</IsSC><JYKPMXList><JYKPMXModel><MC>基因是什么</MC><NR>&lt;p&gt;基因是&lt;b&gt;遗传&lt;/b&gt;的基本单位。&lt;/p&gt;"
        "&lt;p&gt;它位于染色体上。&lt;/p&gt;</NR><IsSC>0</IsSC></JYKPMXModel><JYKPMXModel><NR>没有标题的一段</NR></JYKPMXModel>"
        "<JYKPMXModel><MC>基因检测</MC><NR>检测可以了解风险。</NR></JYKPMXModel></JYKPMXList>"));
    auto* content = page->detailView();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(page->title(), "基因百科");
    EXPECT_EQ(content->titleLine()->text(), "  什么是基因");
    EXPECT_EQ(page->isCollect(), 1);  // the reply's own flag, not the part's
    ASSERT_EQ(content->sectionCount(), 3);
    // The part without a title holds an empty string in the list. If it were skipped, 基因检测 would
    // move up and stand over the wrong text.
    EXPECT_EQ(content->titleArray(), (std::vector<std::string>{"基因是什么", "", "基因检测"}));
    EXPECT_EQ(content->text(2)->attributedText()->string(), "检测可以了解风险。");
    const std::string first = content->text(0)->attributedText()->string();
    // The bold tag is gone without splitting the sentence, and the end of the paragraph has become
    // a line break.
    EXPECT_NE(first.find("基因是遗传的基本单位。\n"), std::string::npos);
    // The first part open, the others closed 3 points apart.
    EXPECT_EQ(top(content->row(0)), 50);
    EXPECT_FALSE(content->text(0)->isHidden());
    EXPECT_EQ(top(content->row(1)), bottom(content->text(0)) + 3);
    EXPECT_TRUE(content->text(1)->isHidden());
    // The closed text between the rows has no height but keeps a gap of 3 points on both sides,
    // which makes 6.
    EXPECT_NEAR(top(content->row(2)), bottom(content->row(1)) + 6, 0.11);
    shoot("gene-article-page");
    // Opening the second and third together; closing the second leaves the third open.
    ASSERT_TRUE(tapRow(content->row(1)));
    ASSERT_TRUE(tapRow(content->row(2)));
    ASSERT_TRUE(tapRow(content->row(1)));
    EXPECT_TRUE(content->text(1)->isHidden());
    EXPECT_FALSE(content->text(2)->isHidden());
    ASSERT_TRUE(tapRow(content->row(0)));
    // With the first text closed, its two gaps of 3 points remain, as between the other closed
    // rows.
    EXPECT_NEAR(top(content->row(1)), bottom(content->row(0)) + 6, 0.11);
}

TEST_F(GenePagesTest, OneArticlePartOrNoneAndNoNumberAsksForNothing) {
    auto one = openArticle(articleReply("<JYKPMXList><JYKPMXModel><MC>唯一</MC><NR>内容</NR></JYKPMXModel></JYKPMXList>"));
    EXPECT_EQ(one->detailView()->sectionCount(), 1);
    EXPECT_TRUE(one->detailView()->row(0)->isOpen());
    ASSERT_TRUE(goBack(window()));
    drain();
    // A reply without a list of parts still builds the page with its bar, which openArticle waits
    // for. It has no sections and is not collected.
    auto none = openArticle(articleReply(""));
    EXPECT_EQ(none->detailView()->sectionCount(), 0);
    EXPECT_EQ(none->isCollect(), 0);
    ASSERT_TRUE(goBack(window()));
    drain();

    // Forgets the requests of the two articles above, so that the empty checks at the end speak
    // for the pages without a number.
    server.clear();
    // The progress display keeps a history that already holds the pages above, so the count is
    // compared with its value from before.
    const std::size_t hudsBefore = hudHistory().size();
    auto article = std::make_shared<JYBKKPDetailViewController>();
    auto disease = std::make_shared<JYJBXXDetailViewController>();
    // Neither page has been given a number. Both are handled through their common base, since the
    // checks are the same.
    for (std::shared_ptr<EncyDetailViewController> page : {std::shared_ptr<EncyDetailViewController>(article),
                                                            std::shared_ptr<EncyDetailViewController>(disease)}) {
        showOver(std::make_shared<pf::ViewController>(), page);
        // Gives a wrongly sent request the time to go out. Without it the checks for nothing would
        // pass too early.
        advance(1);
        drain();
        EXPECT_EQ(page->shareView(), nullptr);
        EXPECT_EQ(hudHistory().size(), hudsBefore);
    }
    EXPECT_TRUE(op.requestsFor("GetJYKPMXList").empty());
    EXPECT_TRUE(op.requestsFor("GetJYJBXXModel").empty());
}

TEST_F(GenePagesTest, CollectingAndSharingSendEachPagesKinds) {
    signInAs(pf::Dict{{"HYBH", pf::Value("HY9")}, {"SJHM", pf::Value("13800138000")}});
    // The delay keeps the first collect request out long enough for the second tap to fall within
    // it.
    op.onJson("InforCollect", R"({"success":true})", 200, 0.5);
    op.onJson("apiGene/News/ShareLink", R"({"success":false})");
    // collect is the XXLB expected for the page, and number is the XXBH, which matches what the
    // two open functions set.
    const struct {
        bool gene;
        const char* collect;
        const char* share;
        const char* number;
    } cases[] = {{true, "0", "2", "JY001"}, {false, "5", "0", "KP1"}};
    for (const auto& c : cases) {
        // The requests are counted for each page alone, so those of the page before are dropped.
        server.clear();
        std::shared_ptr<EncyDetailViewController> page;
        if (c.gene) page = openGeneDisease(geneRecord("<JJ>说明</JJ><IsSC>1</IsSC>"));
        else page = openArticle(articleReply("<IsSC>1</IsSC>"));
        // A second tap while the first request is out sends nothing.
        ASSERT_TRUE(tap(*page->shareView()->collectButton())) << c.collect;
        // Left unchecked, as the button may refuse the tap while it waits. The single request
        // counted below is the proof.
        tap(*page->shareView()->collectButton());
        ASSERT_TRUE(waitFor([&] { return page->isCollect() == 0; })) << c.collect;
        const auto sent = op.requestsFor("InforCollect");
        ASSERT_EQ(sent.size(), 1u) << c.collect;
        EXPECT_EQ(sent[0].queryItem("XXLB"), c.collect);
        EXPECT_EQ(sent[0].queryItem("XXBH"), c.number);
        // SFSC carries the state before the tap. Both pages start with IsSC 1, so the tap takes
        // the entry out of the collection and the flag falls to 0.
        EXPECT_EQ(sent[0].queryItem("SFSC"), "1");
        EXPECT_EQ(lastToast(), "取消收藏成功");
        EXPECT_EQ(page->shareView()->collectImageName(), "news_collect");
        ASSERT_TRUE(tap(*page->shareView()->shareButton()));
        // The last toast was 取消收藏成功, so the failure toast can only come from this share. The
        // request is checked too, to show that the service was really asked.
        ASSERT_TRUE(waitFor([&] { return !op.requestsFor("ShareLink").empty() && lastToast() == "网络不给力"; }));
        drain();
        // A refused share must give the button back, or the member could not try again.
        EXPECT_TRUE(page->shareView()->shareButton()->isUserInteractionEnabled());
        ASSERT_TRUE(goBack(window())) << c.number;
        drain();
    }
}

TEST_F(GenePagesTest, ArticleNumbersTakeTwoDigits) {
    // A single character gets a "0" in front, so "0" becomes "00" and an empty text becomes a lone
    // "0". Texts of two digits stay as they are.
    const struct {
        const char* sx;
        const char* shown;
    } cases[] = {{"1", "01"}, {"9", "09"}, {"10", "10"}, {"0", "00"}, {"", "0"}, {"20", "20"}};
    for (const auto& c : cases) EXPECT_EQ(JYBKViewController::articleNumber(std::string(c.sx)), c.shown) << c.sx;
}

TEST_F(GenePagesTest, TheBrowserGroupsDiseasesByCategoryAndSearchesThemAll) {
    // The categories hold G1 twice and G9 without diseases. JY4 belongs to X, which is no category
    // here, so the search alone can reach it.
    auto browser = openBrowser(
        geneCategories(geneCategory("G1", "遗传性肿瘤") + geneCategory("G2", "心血管疾病") + geneCategory("G1", "重复的分类") +
                       geneCategory("G9", "罕见病")),
        geneArticles(geneArticle("1", "什么是基因", "KP1") + geneArticle("12", "基因检测怎么做", "KP12")),
        geneDiseases(geneDisease("JY1", "遗传性乳腺癌", "G1") + geneDisease("JY2", "家族性高胆固醇血症", "G2") +
                     geneDisease("JY3", "遗传性结直肠癌", "G1") + geneDisease("JY4", "孤立的遗传病", "X")));
    auto& categories = *browser->categoryTable();
    // Four sections for four records: the repeated G1 is not merged. The articles arrive by their
    // own request and are waited for separately.
    ASSERT_TRUE(waitFor([&] { return categories.numberOfSections() == 4; }));
    ASSERT_TRUE(waitFor([&] { return browser->articleTable()->numberOfRowsInSection(0) == 2; }));
    window().layoutIfNeeded();
    // Both sections of G1 hold its diseases and take the first record's name; G9 shows with none.
    EXPECT_EQ(browser->sections()[0].entries.size(), 2u);
    EXPECT_EQ(browser->sections()[2].entries.size(), 2u);
    EXPECT_EQ(browser->sections()[3].entries.size(), 0u);
    // The tag of a header is kFirstHeaderTag plus its section, so this is the repeated G1. It must
    // show 遗传性肿瘤, the name of the first G1 record, not its own.
    auto* thirdHeader = findByTag(categories, JYBKViewController::kFirstHeaderTag + 2);
    ASSERT_NE(thirdHeader, nullptr);
    EXPECT_NE(findByText(*thirdHeader, "遗传性肿瘤"), nullptr);
    // Sections start closed: the two diseases are held in entries, but the table reports no rows
    // until the header is tapped.
    EXPECT_EQ(categories.numberOfRowsInSection(0), 0);
    ASSERT_TRUE(tap(*findByTag(categories, JYBKViewController::kFirstHeaderTag)));
    drain();
    window().layoutIfNeeded();
    EXPECT_EQ(visibleCellTexts(categories), (std::vector<std::string>{"遗传性乳腺癌", "遗传性结直肠癌"}));
    ASSERT_TRUE(tap(*findByTag(categories, JYBKViewController::kFirstHeaderTag + 3)));
    drain();
    // Opening a category without diseases marks it open and still gives no rows.
    EXPECT_EQ(categories.numberOfRowsInSection(3), 0);
    EXPECT_TRUE(browser->isSectionOpen(3));
    shoot("gene-browser");

    // The search finds a disease in no category, from the middle of its name.
    const struct {
        const char* text;
        std::vector<std::string> hits;
    } searches[] = {{"遗传", {"遗传性乳腺癌", "遗传性结直肠癌", "孤立的遗传病"}},
                    {"孤立", {"孤立的遗传病"}},
                    {"yichuan", {}},
                    {"", {}}};
    for (const auto& s : searches) {
        browser->searchBar()->setText(s.text);
        auto& results = browser->searchDisplayController()->searchResultsTableView();
        // The text was set by code and not typed, so the table is made to ask for its rows again.
        results.reloadData();
        EXPECT_EQ(results.numberOfRowsInSection(0), int(s.hits.size())) << s.text;
    }
    browser->searchBar()->setText("");
    auto& field = browser->searchBar()->textField();
    ASSERT_TRUE(tap(field));
    ASSERT_TRUE(type(field, "孤立"));
    drain();
    auto& results = browser->searchDisplayController()->searchResultsTableView();
    EXPECT_EQ(visibleCellTexts(results), (std::vector<std::string>{"孤立的遗传病"}));
    ASSERT_TRUE(selectRow(results, pf::IndexPath{0, 0}));
    drain();
    auto* page = dynamic_cast<JYJBXXDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(page, nullptr);
    // The row of a disease without a category must still hand over its own number and name.
    EXPECT_EQ(page->JYJBBH(), "JY4");
    EXPECT_EQ(page->JYJBMC(), "孤立的遗传病");

    // Back by the page's arrow the search is still on, and the bar stays away from its field:
    // the search can be changed and ended.
    advance(1);
    // Checked before it is dereferenced in the tap on the next line.
    ASSERT_TRUE(page->backButton());
    ASSERT_TRUE(tap(*page->backButton()));
    advance(1);
    drain();
    shoot("gene-browser-search-back");
    baike_test::expectSearchInReachAfterBack(window(), *nav, *browser, *browser->searchDisplayController());
}

TEST_F(GenePagesTest, AListReplyThatIsNoListReplyFailsWithTheToastNotAnEmptyList) {
    for (const auto& c : baike_test::notListReplies()) {
        SCOPED_TRACE(c.kind);
        // The articles: the toast and no article, while the categories come.
        pf::Toast::resetForTesting();
        // The articles get the bad reply while the other two lists are good, so one failure must
        // not spoil the rest. A disease is supplied because the categories show no header when
        // there are no diseases.
        auto browser = openBrowser(geneCategories(geneCategory("G1", "遗传性肿瘤")), c.body,
                                   geneDiseases(geneDisease("JY1", "遗传性乳腺癌", "G1")));
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        ASSERT_TRUE(waitFor([&] { return browser->categoryTable()->numberOfSections() == 1; }));
        EXPECT_EQ(browser->articleTable()->numberOfRowsInSection(0), 0);
        // One picture is enough, so it is taken for a single kind of bad reply.
        if (std::string(c.kind) == "a gateway's page") {
            ASSERT_TRUE(tap(*browser->tab(1)));
            drain();
            shoot("gene-articles-not-a-list");
        }
        // The categories: the toast and no section, while the articles come.
        pf::Toast::resetForTesting();
        // The roles are swapped: now the categories fail. The disease that did arrive has no
        // category to stand in, so there must be no section.
        browser = openBrowser(c.body, geneArticles(geneArticle("1", "什么是基因", "KP1")),
                              geneDiseases(geneDisease("JY1", "遗传性乳腺癌", "G1")));
        ASSERT_TRUE(waitFor([&] { return browser->articleTable()->numberOfRowsInSection(0) == 1; }));
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        drain();
        EXPECT_EQ(browser->categoryTable()->numberOfSections(), 0);
    }
}

TEST_F(GenePagesTest, TabsTurnThePagesAndOnlyThePagingSwipeMarksThem) {
    auto browser = openBrowser(geneCategories(geneCategory("G1", "遗传性肿瘤")),
                               geneArticles(geneArticle("3", "基因与健康", "KP3")), geneDiseases(""));
    ASSERT_TRUE(waitFor([&] { return browser->articleTable()->numberOfRowsInSection(0) == 1; }));
    // Categories, articles and diseases are asked for one by one. Counting three requests and then
    // draining makes sure the missing header below is not just a reply that has yet to come.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("GetJYBKList").size() == 3; }));
    drain();
    // No diseases at all: no header, although the category came.
    EXPECT_EQ(browser->categoryTable()->numberOfSections(), 0);

    ASSERT_TRUE(tap(*browser->tab(1)));
    drain();
    EXPECT_TRUE(browser->tab(1)->isSelected());
    EXPECT_TRUE(browser->searchBar()->isHidden());
    // The second page lies one width to the right. The search field belongs to the diseases and is
    // hidden with them.
    EXPECT_EQ(browser->pagingView()->contentOffset().x, browser->pagingView()->bounds().width());
    window().layoutIfNeeded();
    // The cell is fetched after a layout pass, and the cast gives null if there is no cell or one
    // of another class.
    auto* row = dynamic_cast<JYBKTableViewCell*>(browser->articleTable()->cellForRowAtIndexPath({0, 0}).get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->leftLabel()->text(), "03");
    EXPECT_EQ(row->rightLabel()->text(), "基因与健康");
    shoot("gene-articles");

    // An inner list coming to rest marks nothing; the pages' swipe back marks 疾病与基因 but
    // leaves the field hidden.
    dragScroll(*browser->articleTable(), {0, -60}, {0, -900});
    advance(1);
    drain();
    EXPECT_TRUE(browser->tab(1)->isSelected());
    // A sideways drag back to the first page, whose offset is 0. This is the one scroll that may
    // move the mark.
    dragScroll(*browser->pagingView(), {120, 0}, {900, 0});
    advance(1);
    drain();
    EXPECT_EQ(browser->pagingView()->contentOffset().x, 0);
    EXPECT_TRUE(browser->tab(0)->isSelected());
    EXPECT_FALSE(browser->tab(1)->isSelected());
    EXPECT_TRUE(browser->searchBar()->isHidden());
    // Tapping the tab brings the search field back, even though its page is already the one shown.
    ASSERT_TRUE(tap(*browser->tab(0)));
    EXPECT_FALSE(browser->searchBar()->isHidden());

    ASSERT_TRUE(tap(*browser->tab(1)));
    drain();
    ASSERT_TRUE(selectRow(*browser->articleTable(), pf::IndexPath{0, 0}));
    drain();
    auto* article = dynamic_cast<JYBKKPDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(article, nullptr);
    // The row hands the article's number and title to the page, which needs the number to ask for
    // its parts.
    EXPECT_EQ(article->JYKPBH(), "KP3");
    EXPECT_EQ(article->JYKPMC(), "基因与健康");
}

}  // namespace
