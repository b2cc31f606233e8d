// The disease and medicine browsers and the medicine lists as a person meets them: tabs and
// swipes, folding categories, the index, the local and the server search, the medicine
// products page by page with their badges, against the operator stub in a fresh home.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "encyclopedia/browse/BaiKeSearchViewController.h"
#include "encyclopedia/browse/JBBKSearchFLViewController.h"
#include "encyclopedia/browse/JBBKViewController.h"
#include "encyclopedia/browse/YPBKFLTableViewCell.h"
#include "encyclopedia/browse/YPBKFLViewController.h"
#include "encyclopedia/browse/YPBKViewController.h"
#include "encyclopedia/data/BaiKeCacheTool.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "encyclopedia/detail/JBBKDetailViewController.h"
#include "encyclopedia/detail/YYBKDetailViewController.h"
#include "platform/core/OutsideWork.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/ui/components/Toast.h"
#include "tests/encyclopedia/NotListReplies.h"
#include "tests/encyclopedia/SearchBackChecks.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/SoapReplies.h"

using namespace pf::test;

namespace {

// The index goes by the first letter of JP. QP is the same q in every row, so an index built on it
// by mistake would put all diseases under one letter. The category may be one that no
// diseaseCategory row names.
std::string diseaseRow(const char* number, const char* name, const char* jp, const char* category) {
    return std::string("<BK_JBXX><JBBH>") + number + "</JBBH><JBMC>" + name + "</JBMC><JP>" + jp + "</JP><QP>q</QP>" +
           "<JBFLBH>" + category + "</JBFLBH></BK_JBXX>";
}
std::string diseaseCategory(const char* number, const char* name) {
    return std::string("<BK_JBFL><JBFLBH>") + number + "</JBFLBH><JBFLMC>" + name + "</JBFLMC></BK_JBFL>";
}
std::string diseaseList(const std::string& rows, const std::string& categories) {
    return soapReply("GetJBBKList", statusBlock(0, "成功") + "<GXSJ>2016-06-01</GXSJ><JBXXList>" + rows +
                                        "</JBXXList><JBFLList>" + categories + "</JBFLList>");
}
// Every medicine belongs to sub-category F1; as with the diseases, only JP tells the rows apart
// for the index.
std::string medicineRow(const char* number, const char* name, const char* jp) {
    return std::string("<BK_YPXXX><YPBH>") + number + "</YPBH><YPMC>" + name + "</YPMC><JP>" + jp +
           "</JP><QP>q</QP><YPXXFLBH>F1</YPXXFLBH></BK_YPXXX>";
}
std::string medicineList(const std::string& rows) {
    return soapReply("GetYPBKList", statusBlock(0, "成功") + "<GXSJ>2016-06-01</GXSJ><YPXXList>" + rows + "</YPXXList>");
}
// 西药 holds the sub-categories F1 and F2, while 保健品 has no sub-category element at all, not even an
// empty one. The tests need both shapes.
std::string medicineCategories() {
    return soapReply("GetYPXXFLList",
                     statusBlock(0, "成功") +
                         "<YPFLList><BK_YPFL><YPFLBH>1</YPFLBH><YPFLMC>西药</YPFLMC><YPXXFLList><BK_YPXXFL>"
                         "<YPXXFLBH>F1</YPXXFLBH><YPXXFLMC>解热镇痛药</YPXXFLMC><YPFLBH>1</YPFLBH></BK_YPXXFL><BK_YPXXFL>"
                         "<YPXXFLBH>F2</YPXXFLBH><YPXXFLMC>抗感染药</YPXXFLMC><YPFLBH>1</YPFLBH></BK_YPXXFL>"
                         "</YPXXFLList></BK_YPFL><BK_YPFL><YPFLBH>3</YPFLBH><YPFLMC>保健品</YPFLMC></BK_YPFL></YPFLList>");
}
// For i = 7 this gives number P7, name 药品7 and maker 厂家7. Flags and picture are pasted in as ready
// XML elements, so a test can leave one out or give it an odd value.
std::string product(int i, const std::string& flags = "<XY>1</XY>", const std::string& picture = "") {
    const std::string n = std::to_string(i);
    return "<BK_YPXXInfo><YPBH>P" + n + "</YPBH><YPMC>药品" + n + "</YPMC><GSMC>厂家" + n + "</GSMC>" + flags +
           picture + "</BK_YPXXInfo>";
}
// productPage(method, 21, 20) holds P21 to P40. With a count of 0 the list element is left out
// altogether instead of being sent empty.
std::string productPage(const std::string& method, int from, int count) {
    std::string rows;
    for (int i = from; i < from + count; ++i) rows += product(i);
    return soapReply(method, statusBlock(0, "成功") + (count ? "<YPXXInfoList>" + rows + "</YPXXInfoList>" : ""));
}
// The enciphered parameters a paged request of the medicine lists carries.
std::string pagedSearch(const std::string& method, const char* first, const char* value, int page) {
    // Built with the service's own functions, so a handler can tell which page was asked by
    // looking for this text in the request's body, without having to decipher it.
    return BaiKeNetworkService::searchString(
        BaiKeNetworkService::plainText({{first, value}, {"PageIndex", std::to_string(page), true}, {"PageSize", "20", true}}),
        method);
}

class DiseaseMedicineBrowsersTest : public ScreenTest {
protected:
    // The lists a test stored in the background are written before the next test's home.
    void TearDown() override {
        pf::OutsideWork::runMainLoopUntilIdle();
        ScreenTest::TearDown();
    }
    // The screen shown over a plain root, its pages filled once the delayed load has run.
    template <class Screen>
    std::shared_ptr<Screen> open() {
        // The load runs inside this call, so the stub's answers must have been set before it.
        auto screen = std::make_shared<Screen>();
        showOver(std::make_shared<pf::ViewController>(), screen);
        advance(0.2);
        drain();
        return screen;
    }
    std::shared_ptr<JBBKViewController> openDiseases() {
        // Three categories but two sections expected: C2 has no disease and is left out. D3 names
        // the unknown category X, so it belongs to no section and can be reached only through the
        // index and the search.
        op.onSoap("GetJBBKList",
                  diseaseList(diseaseRow("D1", "高血压", "GXY", "C1") + diseaseRow("D2", "糖尿病", "TNB", "C3") +
                                  diseaseRow("D3", "中暑", "ZS", "X") + diseaseRow("D4", "低血压", "DXY", "C1"),
                              diseaseCategory("C1", "心血管疾病") + diseaseCategory("C2", "传染病") +
                                  diseaseCategory("C3", "内分泌疾病")));
        auto browser = open<JBBKViewController>();
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns the browser.
        EXPECT_TRUE(waitFor([&] { return browser->categoryTable()->numberOfSections() == 2; }));
        return browser;
    }
    pf::View* header(BaiKeTwoTabBrowser& browser, int section) {
        // Headers carry the tag kFirstHeaderTag + section and are found only once laid out, hence
        // the layout first. The result is null when the section has no header in the table at that
        // moment, so the tests ask for it anew after each fold.
        window().layoutIfNeeded();
        return findByTag(*browser.categoryTable(), BaiKeTwoTabBrowser::kFirstHeaderTag + section);
    }
    bool tapHeader(BaiKeTwoTabBrowser& browser, int section) {
        pf::View* h = header(browser, section);
        if (!h || !tap(*h)) return false;
        drain();
        return true;
    }
    // The medicine list of the sub-category F1 shown, once its first page of 20 is in.
    // The products of F1, once the first page came (with `rows` products).
    std::shared_ptr<YPBKFLViewController> openCategoryList(int rows = 20) {
        // The result of the wait is not reported, so a caller that needs the rows asserts their
        // number itself. With rows = 0 there is no wait at all, as an empty table looks the same
        // before and after its answer.
        auto list = std::make_shared<YPBKFLViewController>();
        list->setYPXXFLBH("F1");
        list->setYPXXFLMC("解热镇痛药");
        showOver(std::make_shared<pf::ViewController>(), list);
        if (rows > 0) waitFor([&] { return list->tableView() && list->tableView()->numberOfRowsInSection(0) == rows; });
        return list;
    }
    // Images are compared by their PNG bytes, not by name or address. A missing view or a view
    // without an image counts as not showing it.
    static bool shows(pf::ImageView* view, const char* name) {
        return view && view->image() && view->image()->pngData() == pf::Image::imageNamed(name)->pngData();
    }
    // The sub-category F1 with this many products over pages of 20, each with a picture of
    // its own of 240 x 240 pixels.
    void answerPicturedProducts(int products) {
        // 120 points at scale 2 make the 240 pixels.
        pf::ImageContext drawn(pf::Size{120, 120}, true, 2);
        drawn.context().setFillColor(pf::Color::rgb(60, 140, 200));
        drawn.context().fillRect(pf::Rect(10, 10, 100, 100));
        const pf::Bytes png = drawn.image()->pngData().value_or(pf::Bytes{});
        // The bytes are the same for all products, but each has its own address, so every picture
        // is fetched by itself.
        for (int i = 1; i <= products; ++i)
            server.answer("/p" + std::to_string(i) + ".png", 200, "image/png", std::string(png.begin(), png.end()));
        // The handler outlives this function, so it holds the number of products by value.
        op.onSoap("GetYPXXList", [this, products](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            const std::string body = r.bodyText();
            // Runs one page beyond the last full one, so that the end of the list can be answered:
            // for 200 products page 11 would start at 201, gets no rows and is sent without a list
            // element.
            for (int page = 1; page <= products / 20 + 1; ++page) {
                if (body.find(pagedSearch("GetYPXXList", "YPXXFLBH", "F1", page)) == std::string::npos) continue;
                std::string rows;
                for (int i = (page - 1) * 20 + 1; i <= std::min(page * 20, products); ++i)
                    rows += product(i, "<XY>1</XY>", "<TPLJ>" + server.url("/p" + std::to_string(i) + ".png") + "</TPLJ>");
                return OperatorStub::Reply{soapReply(
                    "GetYPXXList", statusBlock(0, "成功") + (rows.empty() ? "" : "<YPXXInfoList>" + rows + "</YPXXInfoList>"))};
            }
            // A request that is none of these pages gets no reply body, which the stub treats as a
            // server fault, so a wrong page number cannot pass for the end of the list.
            return std::nullopt;
        });
    }
    // Whether none of these rows shows the placeholder.
    static bool pictured(const std::vector<std::shared_ptr<pf::TableViewCell>>& cells) {
        // True for an empty set of rows as well, so callers make sure on their own that rows are
        // shown. The cast relies on the table holding this one class of cell.
        for (const auto& c : cells)
            if (shows(static_cast<YPBKFLTableViewCell&>(*c).pictureView(), "ypbk_placeholder")) return false;
        return true;
    }
};

TEST_F(DiseaseMedicineBrowsersTest, CategoriesWithDiseasesFoldAndEveryDiseaseStandsInTheIndex) {
    auto browser = openDiseases();
    auto& categories = *browser->categoryTable();
    // Sections keep the order in which the categories came. C2 stands between the two in the
    // reply, so finding C3 in section 1 shows that the empty category was skipped.
    EXPECT_NE(findByText(*header(*browser, 0), "心血管疾病"), nullptr);
    EXPECT_NE(findByText(*header(*browser, 1), "内分泌疾病"), nullptr);
    EXPECT_EQ(categories.numberOfRowsInSection(0) + categories.numberOfRowsInSection(1), 0);
    EXPECT_TRUE(shows(findFirst<pf::ImageView>(*header(*browser, 0)), "right_jb"));

    // A header folds its own section only.
    ASSERT_TRUE(tapHeader(*browser, 0));
    // Rows under a category start with a space, and D1 and D4 keep the order of the reply. The
    // same diseases stand in the index without the space.
    EXPECT_EQ(visibleCellTexts(categories), (std::vector<std::string>{" 高血压", " 低血压"}));
    EXPECT_TRUE(shows(findFirst<pf::ImageView>(*header(*browser, 0)), "bottom_jb"));
    ASSERT_TRUE(tapHeader(*browser, 1));
    shoot("disease-browser-unfolded");
    ASSERT_TRUE(tapHeader(*browser, 0));
    // With section 0 folded again, what remains on show is the one row of section 1: closing a
    // section must not close or refold another.
    EXPECT_EQ(visibleCellTexts(categories), (std::vector<std::string>{" 糖尿病"}));
    EXPECT_TRUE(browser->isSectionOpen(1));

    ASSERT_TRUE(selectRow(categories, pf::IndexPath{1, 0}));
    drain();
    auto* page = dynamic_cast<JBBKDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->JBBH(), "D2");
    EXPECT_EQ(page->JBMC(), "糖尿病");
    ASSERT_TRUE(goBack(window()));
    drain();

    // The index holds the disease of no known category too, without the leading space.
    auto& index = *browser->indexTable();
    // The letters are the initials of DXY, GXY, TNB and ZS, sorted; the reply had them in the
    // order G, T, Z, D.
    EXPECT_EQ(browser->sectionIndexTitles(index), (std::vector<std::string>{"D", "G", "T", "Z"}));
    EXPECT_EQ(visibleCellTexts(index), (std::vector<std::string>{"低血压", "高血压", "糖尿病", "中暑"}));
    // The local search finds it as well, after a space.
    auto& field = browser->searchBar()->textField();
    ASSERT_TRUE(tap(field));
    // The typed character is the second one of 中暑, so the search has to match inside a name and
    // not just at its start.
    ASSERT_TRUE(type(field, "暑"));
    drain();
    auto& results = browser->searchDisplayController()->searchResultsTableView();
    EXPECT_EQ(visibleCellTexts(results), (std::vector<std::string>{" 中暑"}));
    ASSERT_TRUE(selectRow(results, pf::IndexPath{0, 0}));
    drain();
    page = dynamic_cast<JBBKDetailViewController*>(nav->topViewController().get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->JBBH(), "D3");
}

TEST_F(DiseaseMedicineBrowsersTest, TwelveHundredDiseasesGroupUnderTheirCategoriesAndInitials) {
    // Disease i is in category C(i % 30) and has the initial of letter i % 26.
    constexpr int kDiseases = 1200, kCategories = 30;
    std::string rows, categories;
    for (int i = 0; i < kDiseases; ++i) {
        // Disease 27 is of category C27, and its letter is 27 % 26 = 1, so B, with JP "BB27". As
        // 30 and 26 differ, the two groupings cut across each other and neither can stand in for
        // the other.
        const std::string n = std::to_string(i), letter(1, char('A' + i % 26));
        // The temporary strings live until the end of this statement, and diseaseRow copies them
        // into its result, so the c_str() pointers do not dangle.
        rows += diseaseRow(("D" + n).c_str(), ("病" + n).c_str(), (letter + "B" + n).c_str(),
                           ("C" + std::to_string(i % kCategories)).c_str());
    }
    for (int c = 0; c < kCategories; ++c)
        categories += diseaseCategory(("C" + std::to_string(c)).c_str(), ("类" + std::to_string(c)).c_str());
    op.onSoap("GetJBBKList", diseaseList(rows, categories));
    auto browser = open<JBBKViewController>();
    ASSERT_TRUE(waitFor([&] { return browser->categoryTable()->numberOfSections() == kCategories; }));

    // Each category unfolds to its own forty diseases, in the order they came.
    auto& byCategory = *browser->categoryTable();
    // The first, one in the middle and the last section: the later two have to be scrolled to,
    // since a header can be tapped only when it is on the screen.
    for (int section : {0, 17, kCategories - 1}) {
        // Scrolled so that the header stands at the top, or as far as the list goes.
        const double top = byCategory.rectForHeaderInSection(section).y();
        // Kept between 0 and the furthest offset the list allows, because the last headers can
        // never reach the top. The drag below moves by current minus wanted offset.
        const double to = std::max(0.0, std::min(top, byCategory.contentSize().height - byCategory.bounds().height()));
        dragScroll(byCategory, pf::Point{0, byCategory.contentOffset().y - to});
        ASSERT_TRUE(tapHeader(*browser, section)) << section;
        ASSERT_EQ(byCategory.numberOfRowsInSection(section), kDiseases / kCategories) << section;
        // Folded again, so that the next round measures its header in a list with everything
        // closed.
        ASSERT_TRUE(tapHeader(*browser, section)) << section;
    }
    dragScroll(byCategory, pf::Point{0, byCategory.contentOffset().y});
    ASSERT_TRUE(tapHeader(*browser, 0));
    const auto firstShown = visibleCellTexts(byCategory);
    ASSERT_GE(firstShown.size(), 2u);
    // Category 0 takes the diseases 0, 30, 60 and so on, so the second row is 病30. Names sorted as
    // text would not give this order.
    EXPECT_EQ(firstShown[0], " 病0");
    EXPECT_EQ(firstShown[1], " 病30");

    // The index has a section for each initial, each holding every disease of that letter.
    auto& index = *browser->indexTable();
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
    EXPECT_EQ(browser->sectionIndexTitles(index), letters);
    int indexed = 0;
    for (int section = 0; section < 26; ++section) {
        // 1200 = 26 * 46 + 4, so the letters A to D have 47 diseases and the others 46.
        const int expected = kDiseases / 26 + (section < kDiseases % 26 ? 1 : 0);
        EXPECT_EQ(index.numberOfRowsInSection(section), expected) << section;
        indexed += index.numberOfRowsInSection(section);
    }
    // The sum over all sections catches diseases lost or listed twice.
    EXPECT_EQ(indexed, kDiseases);
}

TEST_F(DiseaseMedicineBrowsersTest, TabsMoveAtOnceAndOnlyTheSettledPagesMarkTheirTab) {
    auto browser = openDiseases();
    auto& pages = *browser->pagingView();
    const double width = pages.bounds().width();
    ASSERT_TRUE(tap(*browser->tab(1)));
    // Read straight after the tap with no time let pass: a tapped tab jumps, whereas a swipe has
    // to settle first.
    EXPECT_EQ(pages.contentOffset().x, width);
    EXPECT_TRUE(browser->tab(1)->isSelected());
    EXPECT_FALSE(browser->tab(0)->isSelected());
    shoot("disease-browser-index");

    // A list coming to rest inside the index page leaves the tabs alone.
    dragScroll(*browser->indexTable(), {0, -60}, {0, -900});
    // The index table is a scroll view inside the paging view. It is given time to come to rest,
    // since a handler that took its stop for the pages' would only then mark the wrong tab.
    advance(1);
    drain();
    EXPECT_TRUE(browser->tab(1)->isSelected());

    // A swipe back marks 疾病分类 only once the pages have settled.
    dragScroll(pages, {120, 0}, {900, 0});
    // The finger is up but no time has passed yet, so the old tab must still be marked; only after
    // the second below may the mark change.
    EXPECT_TRUE(browser->tab(1)->isSelected());
    advance(1);
    drain();
    EXPECT_EQ(pages.contentOffset().x, 0);
    EXPECT_TRUE(browser->tab(0)->isSelected());
    EXPECT_FALSE(browser->tab(1)->isSelected());
}

TEST_F(DiseaseMedicineBrowsersTest, TheSearchKeyRefusesBlanksAndHandsOnTheTextAsTyped) {
    op.onSoap("GetYPXXFLList", medicineCategories());
    op.onSoap("GetYPBKList", medicineList(medicineRow("M1", "布洛芬片", "BLFP")));
    // Spaces, tabs and newlines alone count as blank, but a text with a leading space is accepted
    // and handed on untrimmed: " 感冒" reaches both gjz() and the title with its space.
    const struct {
        bool diseases;
        const char* text;
        const char* opens;  // nullptr: the toast instead
    } cases[] = {{true, "  \t\n", nullptr},
                 {true, " 感冒", "JBBKSearchViewController"},
                 {false, " \n", nullptr},
                 {false, " 布洛芬", "YPBKSearchViewController"}};
    for (const auto& c : cases) {
        // Held as the common base, so the same steps serve the disease and the medicine browser.
        std::shared_ptr<BaiKeTwoTabBrowser> browser;
        if (c.diseases) browser = openDiseases();
        else browser = open<YPBKViewController>();
        // The field is free once the categories have come and the indicator has gone.
        ASSERT_TRUE(waitFor([&] { return browser->categoryTable()->numberOfSections() > 0; })) << c.text;
        advance(1);
        drain();
        // Clears the toast of an earlier case, which has the same words and would otherwise
        // satisfy the check.
        pf::Toast::resetForTesting();
        auto& field = browser->searchBar()->textField();
        ASSERT_TRUE(tap(field)) << c.text;
        browser->searchBar()->setText(c.text);
        pressReturn(field);
        drain();
        if (!c.opens) {
            EXPECT_EQ(lastToast(), "请输入内容") << c.text;
            // A refused search must leave the browser on top, besides showing the toast.
            EXPECT_EQ(nav->topViewController().get(), browser.get()) << c.text;
            continue;
        }
        auto* search = dynamic_cast<BaiKeSearchViewController*>(nav->topViewController().get());
        ASSERT_NE(search, nullptr) << c.text;
        EXPECT_EQ(search->className(), c.opens);
        EXPECT_EQ(search->gjz(), c.text);
        EXPECT_EQ(search->title(), c.text);
    }
}

// Back (by the entry's back arrow) from an entry found by search the search is still on,
// and the bar stays away from its field: the field takes a finger, and 取消 ends the search
// and brings the bar back.
TEST_F(DiseaseMedicineBrowsersTest, BackFromAnEntryFoundBySearchTheFieldAndCancelAreInReach) {
    op.onSoap("GetYPXXFLList", medicineCategories());
    op.onSoap("GetYPBKList", medicineList(medicineRow("M1", "布洛芬片", "BLFP")));
    const struct {
        bool diseases;
        const char* typed;
        const char* shot;
    } cases[] = {{true, "暑", "disease-browser-search-back"}, {false, "布洛芬", "medicine-browser-search-back"}};
    for (const auto& c : cases) {
        std::shared_ptr<BaiKeTwoTabBrowser> browser;
        if (c.diseases) browser = openDiseases();
        else browser = open<YPBKViewController>();
        ASSERT_TRUE(waitFor([&] {
            // Both tables are waited for: the medicine browser fills them from two separate
            // answers, and the search below needs the names, not just the categories.
            return browser->categoryTable()->numberOfSections() > 0 && browser->indexTable()->numberOfSections() > 0;
        })) << c.typed;
        advance(1);
        drain();
        auto& field = browser->searchBar()->textField();
        ASSERT_TRUE(tap(field)) << c.typed;
        ASSERT_TRUE(type(field, c.typed)) << c.typed;
        drain();
        auto& results = browser->searchDisplayController()->searchResultsTableView();
        // The typed text must match exactly one entry, 中暑 or 布洛芬片, so that row 0 is certain to be
        // the one opened.
        ASSERT_EQ(results.numberOfRowsInSection(0), 1) << c.typed;
        ASSERT_TRUE(selectRow(results, pf::IndexPath{0, 0})) << c.typed;
        drain();
        advance(1);
        auto* entry = dynamic_cast<BasesViewController*>(nav->topViewController().get());
        // The browser is itself a BasesViewController, so the cast would succeed even if nothing
        // had opened; the comparison with the browser rules that out.
        ASSERT_TRUE(entry && entry != browser.get() && entry->backButton()) << c.typed;
        ASSERT_TRUE(tap(*entry->backButton())) << c.typed;
        advance(1);
        drain();
        shoot(c.shot);
        SCOPED_TRACE(c.typed);
        // The state after going back is judged by a shared check, which gets the window, the
        // navigation, the browser and its search controller.
        baike_test::expectSearchInReachAfterBack(window(), *nav, *browser, *browser->searchDisplayController());
    }
}

TEST_F(DiseaseMedicineBrowsersTest, TheMedicinePagesFillFromTheirOwnAnswersInEitherOrder) {
    // One of the two answers is held back by 0.4 seconds in each case, so either page gets to fill
    // while the other is still waiting.
    const struct {
        const char* what;
        double categoriesDelay, medicinesDelay;
    } orders[] = {{"categories first", 0, 0.4}, {"medicines first", 0.4, 0}};
    for (const auto& o : orders) {
        op.onSoap("GetYPXXFLList", medicineCategories(), 200, o.categoriesDelay);
        op.onSoap("GetYPBKList", medicineList(medicineRow("M1", "布洛芬片", "BLFP") + medicineRow("M2", "阿莫西林胶囊", "AMXLJN")),
                  200, o.medicinesDelay);
        auto browser = open<YPBKViewController>();
        ASSERT_TRUE(waitFor([&] {
            // Two categories, as the medicine browser lists 保健品 although it has nothing under it,
            // unlike the disease browser, and two index letters, A and B.
            return browser->categoryTable()->numberOfSections() == 2 && browser->indexTable()->numberOfSections() == 2;
        })) << o.what;
        drain();
        const auto hud = hudState(*browser->pagingView());
        // Both having no indicator at all and having one that is no longer showing count as done;
        // the later of the two answers must have taken it away.
        EXPECT_TRUE(!hud || !hud->showing) << o.what;
        // 阿莫西林胶囊 came second in the reply but stands first, as AMXLJN sorts before BLFP.
        EXPECT_EQ(visibleCellTexts(*browser->indexTable()), (std::vector<std::string>{"阿莫西林胶囊", "布洛芬片"}))
            << o.what;
        ASSERT_TRUE(goBack(window())) << o.what;
        drain();
    }

    auto browser = open<YPBKViewController>();
    ASSERT_TRUE(waitFor([&] { return browser->categoryTable()->numberOfSections() == 2; }));
    // 保健品 has no sub-categories: unfolded, it shows nothing.
    ASSERT_TRUE(tapHeader(*browser, 1));
    EXPECT_TRUE(browser->isSectionOpen(1));
    EXPECT_EQ(browser->categoryTable()->numberOfRowsInSection(1), 0);
    ASSERT_TRUE(tapHeader(*browser, 0));
    EXPECT_EQ(visibleCellTexts(*browser->categoryTable()), (std::vector<std::string>{" 解热镇痛药", " 抗感染药"}));
    shoot("medicine-browser");

    // A sub-category opens its products with number and name; an index name with the name only.
    op.onSoap("GetYPXXList", productPage("GetYPXXList", 1, 0));
    // Both methods answer with an empty page: this part is about what the opened list was given,
    // not about its rows.
    op.onSoap("GetYPXXListByYPMC", productPage("GetYPXXListByYPMC", 1, 0));
    ASSERT_TRUE(selectRow(*browser->categoryTable(), pf::IndexPath{0, 0}));
    drain();
    auto* list = dynamic_cast<YPBKFLViewController*>(nav->topViewController().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->YPXXFLBH(), "F1");
    EXPECT_EQ(list->YPXXFLMC(), "解热镇痛药");
    ASSERT_TRUE(goBack(window()));
    drain();
    ASSERT_TRUE(tap(*browser->tab(1)));
    // Section 1 of the index is the letter B, so its first row is 布洛芬片.
    ASSERT_TRUE(selectRow(*browser->indexTable(), pf::IndexPath{1, 0}));
    drain();
    list = dynamic_cast<YPBKFLViewController*>(nav->topViewController().get());
    ASSERT_NE(list, nullptr);
    // With no number the list has just the name to go by, and that makes it ask through
    // GetYPXXListByYPMC, as the next test shows.
    EXPECT_EQ(list->YPXXFLBH(), std::nullopt);
    EXPECT_EQ(list->YPXXFLMC(), "布洛芬片");
    EXPECT_EQ(list->title(), "布洛芬片");
}

TEST_F(DiseaseMedicineBrowsersTest, AMedicineListAsksByNumberOrByNameAndShowsASingleRecord) {
    // Both cases set the same name; whether a number is set decides the method and the parameter.
    // With F1 the name does not enter the search text at all.
    const struct {
        std::optional<std::string> number;
        const char* method;
        std::string search;
    } cases[] = {{"F1", "GetYPXXList", pagedSearch("GetYPXXList", "YPXXFLBH", "F1", 1)},
                 {std::nullopt, "GetYPXXListByYPMC", pagedSearch("GetYPXXListByYPMC", "YPMC", "感冒灵颗粒", 1)}};
    for (const auto& c : cases) {
        op.onSoap(c.method, soapReply(c.method, statusBlock(0, "成功") + "<YPXXInfoList>" +
                                                     product(7, "<OTC>1</OTC><XY>1</XY>") + "</YPXXInfoList>"));
        auto list = std::make_shared<YPBKFLViewController>();
        list->setYPXXFLBH(c.number);
        list->setYPXXFLMC("感冒灵颗粒");
        showOver(std::make_shared<pf::ViewController>(), list);
        ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfRowsInSection(0) == 1; })) << c.method;
        // The whole enciphered parameter is compared, so a different page number, page size or
        // parameter name would show here.
        EXPECT_EQ(op.sent(c.method, "SearchString"), c.search) << c.method;
        window().layoutIfNeeded();
        auto* row = dynamic_cast<YPBKFLTableViewCell*>(list->tableView()->cellForRowAtIndexPath({0, 0}).get());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->nameLabel()->text(), "药品7");
        EXPECT_EQ(row->makerLabel()->text(), "厂家7");
        // The badges follow their flags in the product: OTC gives chu and XY gives xi.
        EXPECT_EQ(row->badgeNames(), (std::vector<std::string>{"chu", "xi"}));
        ASSERT_TRUE(selectRow(*list->tableView(), pf::IndexPath{0, 0}));
        drain();
        auto* page = dynamic_cast<YYBKDetailViewController*>(nav->topViewController().get());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->YPXXBH(), "P7");
        EXPECT_EQ(page->YPMC(), "药品7");
    }
}

TEST_F(DiseaseMedicineBrowsersTest, AFailedOrEmptyPageIsAskedAgainAndNoProductIsListedTwice) {
    // Page 2 fails twice: a server fault, then a reply cut off halfway, which says nothing of
    // the list (not its end).
    const std::string whole = productPage("GetYPXXList", 21, 20);
    // A missing value makes the handler return nothing, which is the server fault; the other entry
    // is the first half of a good page.
    const std::optional<std::string> badPages[] = {std::nullopt, whole.substr(0, whole.size() / 2)};
    std::size_t bad = 0;
    op.onSoap("GetYPXXList", [&](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        const std::string body = r.bodyText();
        const auto asked = [&](int page) { return body.find(pagedSearch("GetYPXXList", "YPXXFLBH", "F1", page)) != std::string::npos; };
        if (asked(1)) return OperatorStub::Reply{productPage("GetYPXXList", 1, 20)};
        // Each ask for page 2 uses up one bad reply; once both are spent the same request gets the
        // good page. This works only if a failed page is asked again under its own number.
        if (asked(2) && bad < std::size(badPages)) {
            const auto& reply = badPages[bad++];
            if (!reply) return std::nullopt;
            return OperatorStub::Reply{*reply};
        }
        if (asked(2)) return OperatorStub::Reply{productPage("GetYPXXList", 21, 20)};
        // Any page but the first two is answered as an empty one, which is the end of the list.
        return OperatorStub::Reply{productPage("GetYPXXList", 41, 0)};
    });
    auto list = openCategoryList();
    auto& table = *list->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 20);
    shoot("medicine-list");

    for (std::size_t failed = 0; failed < std::size(badPages); ++failed) {
        SCOPED_TRACE(failed);
        pf::Toast::resetForTesting();
        pullUp(table);  // page 2 fails
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        EXPECT_FALSE(list->footer()->isRefreshing());
        // The title must keep its usual words after a failure, since a changed one is the sign for
        // the end of the list.
        EXPECT_EQ(list->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
    }
    pullUp(table);  // page 2 again
    ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) == 40; }));
    // Page 1, the two failures and the good page 2: a retry sent without a pull would make it
    // more.
    EXPECT_EQ(op.requestsFor("GetYPXXList").size(), 4u);
    pullUp(table);  // page 3: nothing
    // The words for the end stay on the footer only for a while: after the second let pass below
    // the usual title is back, and the list can be pulled again.
    ASSERT_TRUE(waitFor([&] { return list->footer()->titleForState(pf::RefreshState::Refreshing) == "没有啦..."; }));
    EXPECT_FALSE(list->footer()->isRefreshing());
    advance(1);
    drain();
    EXPECT_EQ(list->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
    pullUp(table);  // page 3 again
    // The four before plus page 3 twice. The empty page did not advance the count, so the last
    // request still carries page 3.
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("GetYPXXList").size() == 6; }));
    const std::string last = op.requestsFor("GetYPXXList").back().bodyText();
    EXPECT_NE(last.find(pagedSearch("GetYPXXList", "YPXXFLBH", "F1", 3)), std::string::npos);
    std::set<std::string> numbers;
    for (const auto& p : list->products()) numbers.insert(p.YPBH.value_or(""));
    // 20 + 20 products with 40 distinct numbers: the repeated asks for page 2 added nothing twice.
    EXPECT_EQ(numbers.size(), 40u);
}

TEST_F(DiseaseMedicineBrowsersTest, APageThatIsNoProductPageFailsAndCountsNoPage) {
    for (const auto& c : baike_test::notListReplies()) {
        SCOPED_TRACE(c.kind);
        pf::Toast::resetForTesting();
        op.onSoap("GetYPXXList", c.body);
        auto list = std::make_shared<YPBKFLViewController>();
        list->setYPXXFLBH("F1");
        list->setYPXXFLMC("解热镇痛药");
        showOver(std::make_shared<pf::ViewController>(), list);
        // The failure toast, not "没有啦...": the next pull asks the first page again.
        ASSERT_TRUE(waitFor([&] { return lastToast() == "网络不给力"; }));
        EXPECT_EQ(list->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
        EXPECT_FALSE(list->footer()->isRefreshing());
        // The index holds the number of pages taken in, so it must still be 0 here. Had the bad
        // reply been counted, the next pull would ask page 2 and the first products would never be
        // shown.
        EXPECT_EQ(list->pageIndex(), 0);
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    }
}

TEST_F(DiseaseMedicineBrowsersTest, AFirstPageWithoutProductsEndsTheListAndIsNoFailure) {
    // The encyclopedia's replies carry no verdict: an empty list, a result that holds nothing
    // at all and a status the service never sets as one are all a page without products.
    const std::string empties[] = {productPage("GetYPXXList", 1, 0), soapReply("GetYPXXList", ""),
                                   soapReply("GetYPXXList", "<YPXXInfoList/>"),
                                   soapReply("GetYPXXList", statusBlock(1, "查询失败"))};
    for (const std::string& reply : empties) {
        SCOPED_TRACE(reply);
        pf::Toast::resetForTesting();
        op.onSoap("GetYPXXList", reply);
        // Asks for no rows and so returns without waiting; the footer's title below is what tells
        // that the answer has come.
        auto list = openCategoryList(0);
        ASSERT_TRUE(waitFor([&] { return list->footer()->titleForState(pf::RefreshState::Refreshing) == "没有啦..."; }));
        // The toast was cleared before the request, so an empty text proves that no failure was
        // reported, not even for the status 1 reply.
        EXPECT_EQ(lastToast(), "");
        EXPECT_FALSE(list->footer()->isRefreshing());
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
        advance(1);
        drain();
        EXPECT_EQ(list->footer()->titleForState(pf::RefreshState::Refreshing), "正在刷新...");
        EXPECT_TRUE(goBack(window()));
        drain();
    }
}

TEST_F(DiseaseMedicineBrowsersTest, BadgesCloseUpToTheLeftAndAReusedRowForgetsItsEarlierOnes) {
    // An XY of 0 gives zhong and a nonzero one xi. The flags are read as numbers: "01" counts as
    // 1, while "x" and "0" give no badge. The short third case follows the full second one, so
    // badges left over from an earlier product would be seen.
    const struct {
        const char* flags;
        std::vector<std::string> badges;
    } cases[] = {{"<XY>0</XY>", {"zhong"}},
                 {"<OTC>1</OTC><SFJY>1</SFJY><XY>1</XY><YB>1</YB>", {"chu", "ji", "xi", "bao"}},
                 {"<SFJY>1</SFJY><XY>1</XY>", {"ji", "xi"}},
                 {"<OTC>0</OTC><SFJY>x</SFJY><XY>01</XY>", {"xi"}}};
    YPBKFLTableViewCell row("cell_id");
    // The same row given each product in turn, as a list reuses it.
    for (const auto& c : cases) {
        const std::string reply =
            soapReply("GetYPXXList", statusBlock(0, "成功") + "<YPXXInfoList>" + product(1, c.flags) + "</YPXXInfoList>");
        // The product goes through the same reader as a real reply, so the flags are parsed from
        // XML and not set by hand.
        const auto page = BaiKeCacheTool::readProductPage(pf::Bytes(reply.begin(), reply.end()), "GetYPXXList");
        ASSERT_TRUE(page.value() && page.value()->size() == 1u) << c.flags;
        const auto& products = *page.value();
        row.setModel(products[0]);
        EXPECT_EQ(row.badgeNames(), c.badges) << c.flags;
        // Badges fill the slots from 0 without gaps. In the third case ji and xi take slots 0 and
        // 1, and slots 2 and 3, in use the round before, must be hidden again.
        for (std::size_t i = 0; i < YPBKFLTableViewCell::kSlots; ++i)
            EXPECT_EQ(row.slot(int(i))->isHidden(), i >= c.badges.size()) << c.flags << " slot " << i;
        EXPECT_TRUE(shows(row.slot(0), c.badges[0].c_str())) << c.flags;
    }
}

TEST_F(DiseaseMedicineBrowsersTest, APictureThatComesLateNeverShowsOnARowThatMovedOn) {
    // Any image different from the placeholder will do as the product's picture; this one is
    // already in the app.
    const pf::Bytes png = pf::Image::imageNamed("chu")->pngData().value_or(pf::Bytes{});
    const std::string picture(png.begin(), png.end());
    server.answer("/late.png", 200, "image/png", picture, {}, 0.5);
    server.answer("/now.png", 200, "image/png", picture);
    YPBKFLTableViewCell row("cell_id");
    YPBKProductModel first, second, third;
    first.TPLJ = server.url("/late.png");
    third.TPLJ = server.url("/now.png");
    row.setModel(first);
    // Gives the row a product without a picture while the first one's is still 0.5 seconds away;
    // the 1.0 second wait below outlasts that.
    row.setModel(second);  // no picture of its own
    // Long enough for the first product's picture to have come, had it not been let go.
    waitFor([] { return false; }, 1.0);
    drain();
    EXPECT_TRUE(shows(row.pictureView(), "ypbk_placeholder"));
    // Shows that the row can still load a picture, so the placeholder seen above was not merely
    // the result of loads that never work.
    row.setModel(third);
    ASSERT_TRUE(waitFor([&] { return !shows(row.pictureView(), "ypbk_placeholder"); }));
}

TEST_F(DiseaseMedicineBrowsersTest, ALongScrollReusesAFewRowsAndKeepsNoPicturesOutOfView) {
    // 200 products over ten pages, each with a picture of its own.
    constexpr int kProducts = 200;
    answerPicturedProducts(kProducts);
    auto list = openCategoryList();
    auto& table = *list->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 20);
    // Every row made, by its address; a finger drags the list up a screen at a time, each
    // screen's pictures come, and past the end the next page is pulled in.
    std::map<const pf::TableViewCell*, std::weak_ptr<pf::TableViewCell>> made;
    for (int drags = 0;; ++drags) {
        // Bounds the loop: if dragging or paging stopped making progress, the test would fail here
        // instead of running on for ever.
        ASSERT_LT(drags, 200);
        window().layoutIfNeeded();
        // The pictures of each screen are waited for before moving on, so every row has really
        // held a picture by the time it scrolls out of view.
        ASSERT_TRUE(waitFor([&] {
            drain();
            return pictured(table.visibleCells());
        })) << drags;
        for (const auto& c : table.visibleCells()) made.emplace(c.get(), c);
        // The point of tolerance keeps rounding of the offset from being read as more list to
        // come.
        if (table.contentOffset().y + table.bounds().height() < table.contentSize().height - 1) {
            dragScroll(table, pf::Point{0, -table.bounds().height()});
            advance(1);
            continue;
        }
        const int rows = table.numberOfRowsInSection(0);
        if (rows >= kProducts) break;
        pullUp(table);
        ASSERT_TRUE(waitFor([&] { return table.numberOfRowsInSection(0) > rows; })) << drags;
    }
    EXPECT_EQ(table.numberOfRowsInSection(0), kProducts);
    // A screen holds seven rows in part; a few more wait in the reuse queue at most.
    const std::size_t screenful = std::size_t(table.bounds().height() / YPBKFLTableViewCell::kRowHeight) + 2;
    // screenful is the number of whole rows that fit plus 2, for rows cut off at the top and
    // bottom. Without reuse this count would approach the 200 products.
    EXPECT_LE(made.size(), screenful + 2);
    window().layoutIfNeeded();
    const auto shown = table.visibleCells();
    std::size_t alive = 0;
    for (const auto& [address, weak] : made) {
        auto cell = weak.lock();
        if (!cell) continue;
        ++alive;
        // Rows still on the screen rightly show a picture; the placeholder is asked only of living
        // rows that wait out of view.
        const bool inView = std::find(shown.begin(), shown.end(), cell) != shown.end();
        if (!inView) {
            EXPECT_TRUE(shows(static_cast<YPBKFLTableViewCell&>(*cell).pictureView(), "ypbk_placeholder"))
                << "a row out of view keeps no product picture";
        }
    }
    EXPECT_LE(alive, screenful + 2);
    // The decoded pictures kept for going back stay within the memory cache's budget.
    auto& pictures = pf::ImageDownloader::shared();
    EXPECT_LE(pictures.memoryBytes(), pictures.memoryBudget());
    // An empty cache would meet the budget as well, so it must also hold something.
    EXPECT_GT(pictures.memoryBytes(), 0u);
}

TEST_F(DiseaseMedicineBrowsersTest, ListsOpenedAndClosedInTurnLeaveNoPictureBindingsBehind) {
    // The rows on the screen when a list closes go with it, their pictures shown: the
    // downloader forgets them however many lists come and go.
    answerPicturedProducts(20);
    auto& pictures = pf::ImageDownloader::shared();
    std::size_t screenful = 0;
    for (int lists = 0; lists < 30; ++lists) {
        // Watches the controller without owning it. The strong reference ends with the inner
        // block, so after going back only a forgotten owner could keep the list alive.
        std::weak_ptr<YPBKFLViewController> closed;
        {
            auto list = openCategoryList();
            ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 20) << lists;
            window().layoutIfNeeded();
            // The rows must have their pictures before the list closes, as the bindings to be
            // counted are those made for shown pictures.
            ASSERT_TRUE(waitFor([&] {
                drain();
                return pictured(list->tableView()->visibleCells());
            })) << lists;
            screenful = list->tableView()->visibleCells().size();
            closed = list;
        }
        ASSERT_TRUE(goBack(window()));
        advance(1);
        drain();
        ASSERT_TRUE(closed.expired()) << lists;
    }
    ASSERT_GT(screenful, 0u);
    // Before, every list left a binding for each row it showed: 30 lists' worth.
    EXPECT_LT(pictures.viewsBound(), 10 * screenful);
}

TEST_F(DiseaseMedicineBrowsersTest, ACategorysDiseasesComeFromTheStore) {
    // Opened only so that the browser fetches the disease list and stores it; the lists below then
    // read their rows from that store.
    openDiseases();
    ASSERT_TRUE(goBack(window()));
    // C1 has two diseases in the order of the reply, and C2 is a known category without any, which
    // must give an empty list.
    const struct {
        const char* number;
        std::vector<std::string> rows;
    } cases[] = {{"C1", {"高血压", "低血压"}}, {"C2", {}}};
    for (const auto& c : cases) {
        auto list = std::make_shared<JBBKSearchFLViewController>();
        list->setJBJGBH(c.number);
        list->setJBJGMC("心血管疾病");
        // The store is written in the background, so it has to be waited for before a list is
        // shown. The wait looks at C1 in both cases, as C2 stays empty and could not tell when the
        // writing is done.
        ASSERT_TRUE(waitFor([&] { return !BaiKeCacheTool::getJBBKFLItemArrayWithJBFLBH("C1").empty(); }));
        showOver(std::make_shared<pf::ViewController>(), list);
        EXPECT_EQ(visibleCellTexts(*list->tableView()), c.rows) << c.number;
        EXPECT_EQ(list->title(), "心血管疾病");
        if (c.rows.empty()) continue;
        // Row 1 rather than row 0, so that opening the first entry regardless of the row would be
        // noticed: it must be D4, 低血压.
        ASSERT_TRUE(selectRow(*list->tableView(), pf::IndexPath{0, 1}));
        drain();
        auto* page = dynamic_cast<JBBKDetailViewController*>(nav->topViewController().get());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->JBBH(), "D4");
    }
}

}  // namespace
