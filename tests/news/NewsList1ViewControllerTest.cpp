// The news tab as a member uses it: categories, paged lists with their banner, the offline
// copy of each first page, member changes, the subscribe button and a pushed article.
#include "news/NewsList1ViewController.h"
#include "screens/IntroduceView.h"

#include <algorithm>
#include <sqlite3.h>

#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "news/BannersTableViewCell.h"
#include "news/ContentTableViewCell.h"
#include "news/NewsCateTableViewCell.h"
#include "news/NewsCateViewController.h"
#include "news/NewsContentDetailViewController.h"
#include "news/NewsDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/RefreshComponent.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "tests/support/DoorFakeKit.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Icon is a null on purpose: a test checks that the copy kept in the user defaults leaves such
// members out.
pf::Value newsCategory(int id, const char* name, int isDefault, int enjoy) {
    return pf::Value(pf::Dict{{"ID", pf::Value(id)},
                              {"Name", pf::Value(name)},
                              {"Default", pf::Value(isDefault)},
                              {"Enjoy", pf::Value(enjoy)},
                              {"Icon", pf::Value()}});
}

// Small and Large differ ("s21" and "l21" for ID 21), so a test can tell which picture was kept.
// Without a title the record is called 资讯 and its ID, as in 资讯21. The 5 and the 3 turn up in a
// row's share and collect labels.
pf::Value newsItem(int id, int category, const char* style, const std::string& title = "") {
    return pf::Value(pf::Dict{
        {"ID", pf::Value(id)},
        {"CategoryID", pf::Value(category)},
        {"Title", pf::Value(title.empty() ? "资讯" + std::to_string(id) : title)},
        {"Style", pf::Value(style)},
        {"Author", pf::Value("健康编辑部")},
        {"Favorite", pf::Value(pf::Dict{{"Count", pf::Value(3)}})},
        {"Time", pf::Value("2016-05-03 08:30:00")},
        {"Images", pf::Value(pf::Dict{{"Small", pf::Value("s" + std::to_string(id))},
                                      {"Large", pf::Value("l" + std::to_string(id))}})},
        {"FXCS", pf::Value(5)},
    });
}

std::string newsData(pf::Array items) { return pf::Json::write(pf::Value(pf::Dict{{"data", pf::Value(std::move(items))}})); }

}  // namespace

// Tests set the replies, show the tab and then read its tables and toasts or the recorded
// requests. The page handler looks into served_ at each request, so pages changed while the tab is
// open count from the next request, without registering the handler again.
class NewsTabTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        useScreen(320, 568);
        // Marks the first-use guide as seen, so that it does not cover the tab; the test of the
        // guide sets this back to false.
        pf::UserDefaults::standard().setBool(true, "newsListIntroduce");
        serveCategories({newsCategory(1, "健康", 1, 0), newsCategory(2, "养生", 1, 1), newsCategory(3, "其它", 0, 1),
                         newsCategory(4, "饮食", 0, 1), newsCategory(5, "运动", 0, 0), newsCategory(6, "慢病", 0, 0)});
        // These two records make two rows: the picture article 12 leads as the banner in row 0,
        // and the text 11 follows in row 1.
        setPages(1, {{newsItem(11, 1, "TXT"), newsItem(12, 1, "IMG")}});
    }

    void serveCategories(pf::Array categories) { op.onJson("apiGene/News/Category", newsData(std::move(categories))); }
    void failCategories() { op.onJson("apiGene/News/Category", "", 500); }

    // Pages by category and page number; a missing page answers an empty list, a page
    // marked failing a server fault. The server's thread reads them: change them only
    // through setPages, addPage and setFailing.
    void setPages(int category, std::vector<pf::Array> list) {
        std::lock_guard lock(served_->mutex);
        served_->pages[category] = std::move(list);
    }
    // The new page takes the next free number: after two pages, this one answers PageIndex 3.
    void addPage(int category, pf::Array page) {
        std::lock_guard lock(served_->mutex);
        served_->pages[category].push_back(std::move(page));
    }
    // Replaces the whole set of (category, page) pairs, so an empty set lets all pages answer
    // again.
    void setFailing(std::set<std::pair<int, int>> failing) {
        std::lock_guard lock(served_->mutex);
        served_->failing = std::move(failing);
    }
    void servePages() {
        // The handler holds its own share of the pages, so they stay alive for as long as the
        // server keeps the handler. "Cateogry" is the name the request really uses; spelled
        // otherwise here, each lookup would fall back to category 0.
        op.onJson("apiGene/News/List", [served = served_](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
            const int category = std::stoi(r.queryItem("Cateogry").value_or("0"));
            const int page = std::stoi(r.queryItem("PageIndex").value_or("0"));
            std::lock_guard lock(served->mutex);
            if (served->failing.count({category, page})) return std::nullopt;
            // Indexing the map adds an empty list for an unknown category, so even this lookup
            // writes and needs the lock.
            const auto& list = served->pages[category];
            // Page numbers start at 1 and the vector at 0. With two pages stored, PageIndex 2
            // gives list[1], while 0 and 3 give an empty list.
            return OperatorStub::Reply{newsData(page >= 1 && page <= int(list.size()) ? list[page - 1] : pf::Array{})};
        });
    }

    // Each call builds a new tab and registers the page handler again. A test with its own reply
    // for the list must therefore set it after this call, or build the tab by itself.
    std::shared_ptr<NewsList1ViewController> showTab() {
        servePages();
        tab = std::make_shared<NewsList1ViewController>();
        showAsRoot(tab, true);
        return tab;
    }

    // Tables carry the tags 666, 667 and so on in category order, just as the category buttons
    // carry 555, 556. The table must exist here; use rows to ask whether it does.
    pf::TableView& table(int index) { return *dynamic_cast<pf::TableView*>(pf::driver::findByTag(*tab->view(), 666 + index)); }
    int rows(int index) {
        auto* t = dynamic_cast<pf::TableView*>(pf::driver::findByTag(*tab->view(), 666 + index));
        // -1 means that there is no such table, 0 that the table is there but empty. The sign-out
        // test depends on this difference.
        return t ? t->numberOfRowsInSection(0) : -1;
    }
    bool rowsBecome(int index, int n) { return waitFor([&] { drain(); return rows(index) == n; }); }
    std::vector<std::string> buttonTitles() {
        std::vector<std::string> out;
        // Read from the tab's data, not from the drawn buttons, so tests that care about the
        // drawing look for the text or the tag as well.
        for (const auto& c : tab->categoryArray()) out.push_back(c.name());
        return out;
    }
    std::vector<RecordedRequest> listRequests() { return op.requestsFor("apiGene/News/List"); }
    void pull(pf::TableView& t, bool up) {
        (up ? t.refreshFooter() : t.refreshHeader())->beginRefreshing();
        drain();
        // Waits for the header and the footer alike, whichever was pulled, so rows and toasts are
        // settled on return. While a reply is being held back, start the refresh directly instead,
        // or this wait may run out.
        ASSERT_TRUE(waitFor([&] {
            drain();
            return !t.refreshFooter()->isRefreshing() && !t.refreshHeader()->isRefreshing();
        }));
        drain();
    }
    std::string rowTitle(int index, int row) {
        auto cell = table(index).cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0));
        if (auto* content = dynamic_cast<ContentTableViewCell*>(cell.get())) return content->titleLabel()->text();
        // The brackets tell a banner from an ordinary row with the same title. A missing cell or
        // one of another kind gives "?".
        if (auto* banner = dynamic_cast<BannersTableViewCell*>(cell.get()))
            return "[" + banner->dataSource().front().Title.value_or("") + "]";
        return "?";
    }

    std::shared_ptr<NewsList1ViewController> tab;

private:
    struct ServedPages {
        std::mutex mutex;
        std::map<int, std::vector<pf::Array>> pages;
        std::set<std::pair<int, int>> failing;
    };
    // Shared with the handler given to the server, which may outlast the fixture object.
    std::shared_ptr<ServedPages> served_ = std::make_shared<ServedPages>();
};

TEST_F(NewsTabTest, ShowsDefaultAndSubscribedCategoriesAndOfflineOnlyTheSavedDefaults) {
    showTab();
    ASSERT_TRUE(rowsBecome(0, 2));
    // The defaults 1 and 2 show whatever their Enjoy, 4 shows because it is subscribed, and 其它
    // stays out despite its Enjoy of 1.
    EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"健康", "养生", "饮食"}));
    auto saved = pf::UserDefaults::standard().arrayForKey("news_category_array").value_or(pf::Array{});
    // Only the two defaults are saved. 饮食 is one member's choice and must not reach the copy that
    // anyone sees offline.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].text("Name"), "养生");
    EXPECT_EQ(saved[1].get("Icon"), nullptr) << "nulls are left out of the saved copy";
    auto* first = dynamic_cast<NewsCategoryButton*>(pf::driver::findByTag(*tab->view(), 555));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(first->label()->text(), "健康");

    failCategories();
    // A new tab with no reply to show can only fill its strip from the saved copy, so 饮食 is gone.
    showTab();
    EXPECT_TRUE(waitFor([&] { drain(); return lastToast() == "网络不给力哦"; }));
    EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"健康", "养生"}));
}

TEST_F(NewsTabTest, TheFirstUseGuideLeavesTheCategoriesReadable) {
    pf::UserDefaults::standard().setBool(false, "newsListIntroduce");
    showTab();
    ASSERT_TRUE(rowsBecome(0, 2));
    auto* guide = dynamic_cast<IntroduceView*>(pf::driver::findByClass(window(), "IntroduceView"));
    ASSERT_TRUE(guide);
    // The stroke's arrow lies over the list, not over a category's name.
    const pf::Rect arrow = guide->swipeNewsListImageView()->convertRect_toView(guide->swipeNewsListImageView()->bounds(), nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* button = pf::driver::findByTag(*tab->view(), 555 + int(i));
        ASSERT_TRUE(button);
        EXPECT_FALSE(arrow.intersects(button->convertRect_toView(button->bounds(), nullptr))) << i;
    }
    shoot("news-tab-guide");
}

TEST_F(NewsTabTest, CategoriesSavedByAnEarlierVersionStillShowOffline) {
    // Saved as the reply wrote them, with members this version does not read.
    pf::UserDefaults::standard().setObject(
        pf::Value(pf::Array{pf::Value(pf::Dict{{"ID", pf::Value(3)}, {"Name", pf::Value("健康")}, {"Default", pf::Value(true)},
                                               {"Enjoy", pf::Value(0)}, {"Order", pf::Value(2)}}),
                            pf::Value(pf::Dict{{"ID", pf::Value("8")}, {"Name", pf::Value("养生")}})}),
        "news_category_array");
    // With the fetch failing, the strip can come only from the entries above. One has a number as
    // its ID and a member more, the other a text ID and neither Default nor Enjoy.
    failCategories();
    showTab();
    ASSERT_TRUE(waitFor([&] { drain(); return tab->categoryArray().size() == 2; }));
    EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"健康", "养生"}));
    std::vector<std::string> ids;
    for (int tag : {555, 556}) ids.push_back(dynamic_cast<NewsCategoryButton&>(*pf::driver::findByTag(*tab->view(), tag)).categoryID());
    // A number and a text both end as text, so the 3 and the "8" can be used alike in a request.
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "8"}));
}

TEST_F(NewsTabTest, NothingSavedAndTheNetworkDownLeavesTheTabEmptyAndTheNextAppearanceAsksAgain) {
    failCategories();
    showTab();
    ASSERT_TRUE(waitFor([&] { drain(); return lastToast() == "网络不给力哦"; }));
    EXPECT_TRUE(tab->categoryArray().empty());
    serveCategories({newsCategory(1, "健康", 1, 0)});
    // Called by hand in place of leaving and coming back. An empty strip is reason enough to ask
    // again, while a filled one with nothing changed is left alone.
    tab->viewWillAppear(false);
    EXPECT_TRUE(waitFor([&] { drain(); return tab->categoryArray().size() == 1; }));
    EXPECT_EQ(op.requestsFor("apiGene/News/Category").size(), 2u);
}

TEST_F(NewsTabTest, ListsTheFirstPictureAsBannerThenPicturesAndTextsWithGreyEvenRows) {
    setPages(1, {{newsItem(1, 1, "TXT", "a"), newsItem(2, 1, "IMG", "b"), newsItem(3, 1, "VIDEO", "c"),
                 newsItem(4, 1, "IMG", "d"), newsItem(5, 1, "TXT", "e")}});
    showTab();
    ASSERT_TRUE(rowsBecome(0, 4));
    // b is the first picture article, so it moves up to lead the list; c is of the style VIDEO and
    // gets no row. Five records thus give four rows, the others in the order they came.
    EXPECT_EQ((std::vector<std::string>{rowTitle(0, 0), rowTitle(0, 1), rowTitle(0, 2), rowTitle(0, 3)}),
              (std::vector<std::string>{"[b]", "a", "d", "e"}));
    EXPECT_EQ(table(0).delegate()->heightForRow(table(0), pf::IndexPath::forRow(0, 0)), 200);
    EXPECT_EQ(table(0).delegate()->heightForRow(table(0), pf::IndexPath::forRow(1, 0)), 70);
    const pf::Color grey = pf::Color::rgb(247, 247, 247);
    // The colour follows the row number, with the banner counted as row 0: row 1 is white and row
    // 2 grey.
    EXPECT_TRUE(colorsNear(*table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0))->backgroundColor(), pf::Color::whiteColor()));
    EXPECT_TRUE(colorsNear(*table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(2, 0))->backgroundColor(), grey));
    auto shot = shoot("news-tab-list");
    ASSERT_TRUE(shot);

    // Without a picture article there is no banner.
    setPages(2, {{newsItem(21, 2, "TXT"), newsItem(22, 2, "TXT")}});
    // Tag 556 is the second category's button, and its list is the table of index 1.
    ASSERT_TRUE(tap(*pf::driver::findByTag(*tab->view(), 556)));
    ASSERT_TRUE(rowsBecome(1, 2));
    EXPECT_EQ(rowTitle(1, 0), "资讯21");
    // A later page's first picture article still leads the list; the second stays a row.
    addPage(2, {newsItem(23, 2, "IMG", "f"), newsItem(24, 2, "TXT", "g"), newsItem(25, 2, "IMG", "h")});
    // The banner is chosen anew over all records loaded so far: f jumps ahead of the first page's
    // two texts, and h, the second picture, keeps its place at the end.
    pull(table(1), true);
    ASSERT_EQ(rows(1), 5);
    EXPECT_EQ((std::vector<std::string>{rowTitle(1, 0), rowTitle(1, 1), rowTitle(1, 2), rowTitle(1, 3), rowTitle(1, 4)}),
              (std::vector<std::string>{"[f]", "资讯21", "资讯22", "g", "h"}));
}

TEST_F(NewsTabTest, ASwipeSelectsTheNextCategoryAndLoadsItOnce) {
    setPages(2, {{newsItem(21, 2, "TXT")}});
    showTab();
    ASSERT_TRUE(rowsBecome(0, 2));
    pf::driver::dragScroll(*tab->pager(), {-200, 0}, {-900, 0});
    drain();
    advance(1);
    ASSERT_TRUE(rowsBecome(1, 1));
    EXPECT_EQ(tab->selectedButton()->label()->text(), "养生");
    // One page of the pager is as wide as the screen, 320, so the swipe has settled on the second
    // page and not between two.
    EXPECT_EQ(tab->pager()->contentOffset().x, 320);
    pf::driver::dragScroll(*tab->pager(), {200, 0}, {900, 0});
    drain();
    advance(1);
    pf::driver::dragScroll(*tab->pager(), {-200, 0}, {-900, 0});
    drain();
    advance(1);
    // One request for each of the two categories, although the first was returned to and the
    // second entered twice.
    EXPECT_EQ(listRequests().size(), 2u) << "a category shown before is not fetched again";
}

// The page number must move on only when a page brought records. Moving it when the request goes
// out would skip a page after each failure or empty reply.
TEST_F(NewsTabTest, APageNumberAdvancesOnlyWithItsRecords) {
    setPages(7, {{newsItem(71, 7, "TXT")}, {newsItem(72, 7, "TXT")}});
    serveCategories({newsCategory(7, "饮食", 1, 0)});
    showTab();
    ASSERT_TRUE(rowsBecome(0, 1));
    EXPECT_EQ(listRequests().back().queryItem("PageIndex"), "1");

    setFailing({{7, 2}});
    pull(table(0), true);
    EXPECT_EQ(lastToast(), "网络不给力哦");
    setFailing({});
    pull(table(0), true);
    // Page 2 again, not 3, after the failure. The text also fixes the order of the fields, the
    // empty Tag and the page size of 20.
    const std::string query = listRequests().back().query;
    EXPECT_NE(query.find("Cateogry=7&Tag=&PageSize=20&PageIndex=2"), std::string::npos) << query;
    EXPECT_EQ(rows(0), 2);

    pull(table(0), true);  // page 3 is empty
    EXPECT_EQ(lastToast(), "没有更多资讯了");
    EXPECT_EQ(rows(0), 2);
    // The page that was empty a moment ago now has a record, as when news is published while the
    // member reads.
    addPage(7, {newsItem(73, 7, "TXT")});
    pull(table(0), true);
    EXPECT_EQ(listRequests().back().queryItem("PageIndex"), "3") << "the same page again";
    EXPECT_EQ(rows(0), 3);

    // Pulling down starts over: page 1 replaces the three rows with its single one.
    pull(table(0), false);
    EXPECT_EQ(listRequests().back().queryItem("PageIndex"), "1");
    EXPECT_EQ(rows(0), 1);
}

TEST_F(NewsTabTest, AnEmptyNullOrWronglyTypedReplyIsSaidAsAFailureNotShownAsNothing) {
    // What the server says once a toast has come after those shown so far.
    const auto nextToast = [&](std::size_t before) {
        // Several bodies in a row give the same text, so waiting for the text would be satisfied
        // by the previous toast. The growing count proves a new one.
        EXPECT_TRUE(waitFor([&] {
            drain();
            return pf::driver::toastTexts().size() > before;
        }));
        return lastToast();
    };
    // Nothing, or a list of values of another kind than records (never an empty list).
    const std::vector<std::string> nothing = {"", "null", R"({"data":[1,2]})", R"({"data":["健康"]})",
                                              R"({"data":{"ID":1}})"};
    // The categories, with none kept from before: the strip stays empty, and the member is
    // told why.
    for (const std::string& body : nothing) {
        SCOPED_TRACE("categories '" + body + "'");
        op.onJson("apiGene/News/Category", body);
        const std::size_t before = pf::driver::toastTexts().size();
        showTab();
        EXPECT_EQ(nextToast(before), "网络不给力哦");
        EXPECT_TRUE(tab->categoryArray().empty());
    }
    // A later page of a category's list: no "no more news", and the same page is asked again.
    serveCategories({newsCategory(7, "饮食", 1, 0)});
    setPages(7, {{newsItem(71, 7, "TXT")}, {newsItem(72, 7, "TXT")}});
    showTab();
    ASSERT_TRUE(rowsBecome(0, 1));
    for (const std::string& body : nothing) {
        SCOPED_TRACE("page '" + body + "'");
        // Set after showTab, which registers the page handler; the first page has thus loaded
        // normally and only the later ones get this body.
        op.onJson("apiGene/News/List", body);
        const std::size_t before = pf::driver::toastTexts().size();
        pull(table(0), true);
        EXPECT_EQ(nextToast(before), "网络不给力哦");
        EXPECT_EQ(rows(0), 1);
    }
    // Brings back the real pages. After five bad replies the next pull still asks for page 2, so
    // none of them moved the number.
    servePages();
    pull(table(0), true);
    EXPECT_EQ(listRequests().back().queryItem("PageIndex"), "2");
    EXPECT_EQ(rows(0), 2);
}

TEST_F(NewsTabTest, ARefusalIsSaidAndAFailedFirstPageIsNeverTheEndOfTheNews) {
    const std::string refused = R"({"success":false,"ReturnSuccess":-1,"ReturnMsg":"登录已失效"})";
    const std::string silent = R"({"success":false,"ReturnSuccess":-1})";
    const std::vector<std::pair<std::string, std::string>> cases = {{refused, "登录已失效"},
                                                                     {silent, "网络不给力哦"}};
    // The categories, with none kept from before: the member is told why the strip is empty.
    for (const auto& [body, said] : cases) {
        SCOPED_TRACE("categories " + body);
        op.onJson("apiGene/News/Category", body);
        const std::size_t before = pf::driver::toastTexts().size();
        showTab();
        ASSERT_TRUE(waitFor([&] { drain(); return pf::driver::toastTexts().size() > before; }));
        EXPECT_EQ(lastToast(), said);
        EXPECT_TRUE(tab->categoryArray().empty());
    }
    // A first page that fails, with no offline copy: the list says the failure, not "no more".
    serveCategories({newsCategory(7, "饮食", 1, 0)});
    for (const auto& [body, said] : cases) {
        SCOPED_TRACE("first page " + body);
        const std::size_t before = pf::driver::toastTexts().size();
        op.onJson("apiGene/News/List", body);
        // Built here and not with showTab, which would put the page handler over the refusing
        // reply.
        tab = std::make_shared<NewsList1ViewController>();
        showAsRoot(tab, true);
        ASSERT_TRUE(waitFor([&] { drain(); return pf::driver::toastTexts().size() > before; }));
        const auto told = pf::driver::toastTexts();
        EXPECT_EQ(told.back(), said);
        // Counts only the toasts of this round. The failure being the last toast is not enough, as
        // "no more" could have come just before it.
        EXPECT_EQ(std::count(told.begin() + static_cast<long>(before), told.end(),
                             std::string("没有更多资讯了")), 0);
        // 0 and not -1: the category has its table, and the table is empty.
        EXPECT_EQ(rows(0), 0);
    }
    shoot("news-first-page-refused");
}

TEST_F(NewsTabTest, APullDownWhileALaterPageIsOutStartsOverWithoutThatPage) {
    setPages(7, {{newsItem(71, 7, "TXT")}, {newsItem(72, 7, "TXT")}});
    serveCategories({newsCategory(7, "饮食", 1, 0)});
    showTab();
    ASSERT_TRUE(rowsBecome(0, 1));
    pull(table(0), true);
    ASSERT_EQ(rows(0), 2);

    // Page 3 is held while the list is pulled down: page 1 comes, then page 3.
    ReplyGate gate;
    // The gate keeps page 3's reply back until release, so the test decides that it arrives after
    // the new first page.
    const auto held = gate.hold({newsData({newsItem(73, 7, "TXT")})});
    op.onJson("apiGene/News/List", [held](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        if (r.queryItem("PageIndex") == "3") return held(r);
        return OperatorStub::Reply{newsData({newsItem(71, 7, "TXT")})};
    });
    // Started directly, since pull would wait for the footer to finish, and that cannot come from
    // a reply still held. The three requests are pages 1, 2 and 3.
    table(0).refreshFooter()->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { drain(); return listRequests().size() == 3u; }));
    // Returns only once the footer has stopped too, though page 3 is still out, so starting over
    // must also end the refresh of the page it gives up.
    pull(table(0), false);
    ASSERT_EQ(rows(0), 1);
    gate.release();
    // The wait is meant to run its full second: the late page has time to arrive and must change
    // nothing.
    EXPECT_FALSE(waitFor([&] { drain(); return rows(0) != 1; }, 1.0)) << "the page asked before goes unshown";
    pull(table(0), true);
    // Page 2, not 4: neither the pages read before nor the dropped one count after starting over.
    EXPECT_EQ(listRequests().back().queryItem("PageIndex"), "2") << "the list goes on after its first page";
}

TEST_F(NewsTabTest, ManyPagesGoInBelowInOrderAndTheRowsShownStay) {
    // Fifty-five pages of twenty: the first brings the banner, every third record is a
    // picture article, which stays a row.
    constexpr int kPages = 55;
    std::vector<pf::Array> pages;
    for (int p = 0; p < kPages; ++p) {
        pf::Array page;
        // IDs run on from 1000 over all pages. Record 1000 is a picture and already first, so
        // making it the banner moves nothing and row n is record 1000 + n throughout.
        for (int i = 0; i < 20; ++i) page.push_back(newsItem(1000 + p * 20 + i, 7, i % 3 == 0 ? "IMG" : "TXT"));
        pages.push_back(std::move(page));
    }
    setPages(7, pages);
    serveCategories({newsCategory(7, "饮食", 1, 0)});
    showTab();
    ASSERT_TRUE(rowsBecome(0, 20));
    ASSERT_TRUE(swipeRowIntoSight(table(0), pf::IndexPath::forRow(19, 0)));
    const auto shownRow = table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(19, 0));
    ASSERT_NE(shownRow, nullptr);
    pull(table(0), true);
    // Compares the cell objects themselves. A full reload could show the same text in another
    // cell, and this would notice it.
    EXPECT_EQ(table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(19, 0)), shownRow)
        << "a page arriving below leaves the rows on the screen as they are";
    for (int p = 3; p <= kPages; ++p) pull(table(0), true);
    ASSERT_EQ(rows(0), kPages * 20);
    // One banner of 200 and 1099 rows of 70, which makes 77130.
    EXPECT_EQ(table(0).contentSize().height, 200 + (kPages * 20 - 1) * 70);

    // Down at the end the rows follow the records' order, grey and white by turns.
    const int last = kPages * 20 - 1;
    ASSERT_TRUE(swipeRowIntoSight(table(0), pf::IndexPath::forRow(last, 0)));
    EXPECT_EQ(rowTitle(0, last), "资讯" + std::to_string(1000 + last));
    // Row 1098 is the 19th record of its page, with i at 18, so it is a picture article. Its title
    // without brackets shows that it is drawn as an ordinary row.
    EXPECT_EQ(rowTitle(0, last - 1), "资讯" + std::to_string(1000 + last - 1));
    const pf::Color grey = pf::Color::rgb(247, 247, 247);
    EXPECT_TRUE(colorsNear(*table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(last, 0))->backgroundColor(),
                           pf::Color::whiteColor()));
    EXPECT_TRUE(colorsNear(*table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(last - 1, 0))->backgroundColor(), grey));
}

TEST_F(NewsTabTest, AFailedFirstPageShowsTheCategorysOfflineCopy) {
    serveCategories({newsCategory(7, "饮食", 1, 0), newsCategory(8, "运动", 1, 0)});
    setPages(7, {{newsItem(30, 7, "TXT"), newsItem(10, 7, "TXT"), newsItem(20, 7, "IMG")}});
    // ID 10 is in both categories. As 7 is loaded first, this shows what the store does with an ID
    // it already has.
    setPages(8, {{newsItem(10, 8, "TXT"), newsItem(40, 8, "TXT")}});
    showTab();
    ASSERT_TRUE(rowsBecome(0, 3));
    ASSERT_TRUE(tap(*pf::driver::findByTag(*tab->view(), 556)));
    ASSERT_TRUE(rowsBecome(1, 2));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((pf::AppHome::documents() / "news.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "select sql from sqlite_master where name='informations'", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const std::string create = NewsDataBase::kCreate;
    const std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // SQLite keeps the table's definition as text beginning with "CREATE TABLE". The expected text
    // is kCreate from the table's name on, with the share column put in just before its last
    // character, the closing bracket.
    EXPECT_EQ(stored, "CREATE TABLE " + create.substr(create.find("informations(")).insert(create.size() - create.find("informations(") - 1, ", share text"));
    // The column's text belongs to the statement and was copied into a string above. The statement
    // has to be finalized before closing, as sqlite3_close refuses while one is open.
    sqlite3_finalize(statement);
    sqlite3_close(db);

    setFailing({{7, 1}, {8, 1}});
    // Of category 8's two records only 40 comes back.
    pull(table(1), false);
    EXPECT_EQ(rows(1), 1) << "ID 10 is kept under category 7 only";
    ASSERT_TRUE(tap(*pf::driver::findByTag(*tab->view(), 555)));
    pull(table(0), false);
    EXPECT_EQ(lastToast(), "网络不给力哦");
    ASSERT_EQ(rows(0), 3);
    // The copy is read in order of ID, 10, 20, 30, and not in the reply's order 30, 10, 20. Then
    // the picture 20 moves up as the banner.
    EXPECT_EQ((std::vector<std::string>{rowTitle(0, 0), rowTitle(0, 1), rowTitle(0, 2)}),
              (std::vector<std::string>{"[资讯20]", "资讯10", "资讯30"}));
    auto banner = std::dynamic_pointer_cast<BannersTableViewCell>(table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    const NewsRecord& cached = banner->dataSource().front();
    EXPECT_EQ(cached.idText(), "20");
    // The reply had "l20" as the large picture; read back from the store, Large holds the small
    // one's name.
    EXPECT_EQ(cached.Images.Large, std::optional<std::string>("s20"));
    auto row = std::dynamic_pointer_cast<ContentTableViewCell>(table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0)));
    EXPECT_EQ(row->shareLabel()->text(), "5") << "the stored share count, never 0";
    EXPECT_EQ(row->collectLabel()->text(), "3");

    // An empty first page leaves the copy as it was.
    setFailing({});
    setPages(7, {});
    pull(table(0), false);
    // The IDs 10, 20, 30 and 40, with 10 stored once for both categories.
    EXPECT_EQ(NewsDataBase::shareNewsDataBase().allInformations().size(), 4u);
}

TEST_F(NewsTabTest, AnotherMemberOrAChangedSubscriptionReloadsTheCategories) {
    showTab();
    ASSERT_TRUE(rowsBecome(0, 2));
    auto categoryCalls = [&] { return op.requestsFor("apiGene/News/Category").size(); };
    // The fallback "?" tells a missing field from an empty one: the request must carry user.UserID
    // even when nobody is signed in.
    EXPECT_EQ(op.requestsFor("apiGene/News/Category").back().queryItem("user.UserID").value_or("?"), "")
        << "signed out, the member number goes empty";

    tab->viewWillAppear(false);
    drain();
    EXPECT_EQ(categoryCalls(), 1u) << "nothing changed";

    // A member signs in: the lists loaded before are forgotten.
    setPages(2, {{newsItem(21, 2, "TXT")}});
    ASSERT_TRUE(tap(*pf::driver::findByTag(*tab->view(), 556)));
    ASSERT_TRUE(rowsBecome(1, 1));
    signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
    // The second category now has nothing, so if its old row were still shown, the check for 0
    // rows below would catch it.
    setPages(2, {});
    tab->viewWillAppear(false);
    ASSERT_TRUE(waitFor([&] { drain(); return categoryCalls() == 2u; }));
    EXPECT_EQ(op.requestsFor("apiGene/News/Category").back().queryItem("user.UserID"), "900");
    ASSERT_TRUE(rowsBecome(0, 2));
    ASSERT_TRUE(tap(*pf::driver::findByTag(*tab->view(), 556)));
    EXPECT_TRUE(waitFor([&] { drain(); return listRequests().back().queryItem("Cateogry") == "2"; }))
        << "the second category is fetched again for the new member";
    EXPECT_EQ(rows(1), 0);

    // The subscription screen changed a subscription.
    pf::UserDefaults::standard().setObject(pf::Value("1"), "isFromFavoriteVC");
    // The same flag that the subscription screen sets after an accepted change. The tab puts it
    // back to "0" when it acts on it, so one change causes one reload.
    tab->viewWillAppear(false);
    EXPECT_TRUE(waitFor([&] { drain(); return categoryCalls() == 3u; }));
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("isFromFavoriteVC"), "0");
}

TEST_F(NewsTabTest, ACategoryReadBeforeKeepsItsRowsWhenASubscriptionReloadsTheCategories) {
    signInAs(pf::Dict{{"HYBH", pf::Value("900")}, {"SJHM", pf::Value("13800138000")}});
    setPages(2, {{newsItem(21, 2, "TXT"), newsItem(22, 2, "TXT")}, {newsItem(23, 2, "TXT")}});
    op.onJson("api/News/Enjoy", R"({"success":1})");
    showTab();
    ASSERT_TRUE(rowsBecome(0, 2));
    ASSERT_TRUE(tap(*pf::driver::findByTag(*tab->view(), 556)));
    ASSERT_TRUE(rowsBecome(1, 2));
    const auto asked = [&](const char* category) {
        std::size_t n = 0;
        // Counts the requests of one category, as the reload may also fetch lists of others.
        for (const auto& r : listRequests()) n += r.queryItem("Cateogry") == category ? 1 : 0;
        return n;
    };
    ASSERT_EQ(asked("2"), 1u);

    // The member subscribes to 运动 and comes back.
    ASSERT_TRUE(tap(*tab->subscribeButton()));
    drain();
    auto* subscriptions = dynamic_cast<NewsCateViewController*>(nav->topViewController().get());
    ASSERT_TRUE(subscriptions);
    ASSERT_TRUE(waitFor([&] { drain(); return subscriptions->tableView()->numberOfRowsInSection(0) == 3; }));
    // Served before the change is made, so that the tab finds 运动 subscribed when it asks again on
    // the way back.
    serveCategories({newsCategory(1, "健康", 1, 0), newsCategory(2, "养生", 1, 1), newsCategory(3, "其它", 0, 1),
                     newsCategory(4, "饮食", 0, 1), newsCategory(5, "运动", 0, 1), newsCategory(6, "慢病", 0, 0)});
    // The screen offers 饮食, 运动 and 慢病, so row 1 is 运动.
    auto cell = subscriptions->tableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0));
    ASSERT_TRUE(tap(*dynamic_cast<NewsCateTableViewCell&>(*cell).subscribeButton()));
    drain();
    ASSERT_TRUE(tap(*subscriptions->backButton()));
    drain();
    advance(1);
    ASSERT_TRUE(waitFor([&] { drain(); return buttonTitles().size() == 4u; }));
    EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"健康", "养生", "饮食", "运动"}));

    // Back on 养生, where he left, with the rows it had, not asked for again; its next page
    // follows them.
    ASSERT_TRUE(tab->selectedButton());
    EXPECT_EQ(tab->selectedButton()->label()->text(), "养生");
    EXPECT_EQ(tab->pager()->contentOffset().x, tab->pager()->bounds().width()) << "its page in front";
    EXPECT_EQ(rows(1), 2);
    ASSERT_TRUE(tap(*pf::driver::findByTag(*tab->view(), 556)));
    drain();
    EXPECT_EQ(rows(1), 2);
    EXPECT_EQ(asked("2"), 1u) << "a category read before is not asked for its first page again";
    EXPECT_EQ(rowTitle(1, 0), "资讯21");
    shoot("news-tab-after-subscription");
    // The page number has survived the reload together with the rows: page 2 is asked for, and its
    // one record makes three.
    pull(table(1), true);
    ASSERT_TRUE(rowsBecome(1, 3));
    EXPECT_EQ(listRequests().back().queryItem("PageIndex"), "2");
}

TEST_F(NewsTabTest, ASignOutForgetsTheMembersSubscriptionsAtOnceAndTheNextMemberOfflineSeesTheDefaults) {
    signInAs(pf::Dict{{"HYBH", pf::Value("900")}});
    showTab();
    ASSERT_TRUE(rowsBecome(0, 2));
    ASSERT_EQ(buttonTitles(), (std::vector<std::string>{"健康", "养生", "饮食"}));
    ASSERT_NE(pf::driver::findByText(*tab->view(), "饮食", false), nullptr);

    signOutAsTheAccountDoes();
    // Checked without drain or wait: the subscriptions must be gone when the sign-out call
    // returns, not after a later reply.
    EXPECT_TRUE(tab->categoryArray().empty());
    EXPECT_EQ(pf::driver::findByText(*tab->view(), "饮食", false), nullptr);
    EXPECT_EQ(rows(0), -1) << "the lists go with the categories";

    // The next member's categories cannot be fetched: only the saved defaults show.
    signInAs(pf::Dict{{"HYBH", pf::Value("901")}});
    failCategories();
    // Any screen over the tab will do. Going back from it makes the tab appear again in the
    // ordinary way, now for member 901 with the fetch failing.
    tab->navigationController()->pushViewController(
        std::make_shared<QRBCustomNavigationViewController>(ScreenBar{.title = "订阅"}), false);
    drain();
    ASSERT_TRUE(goBack(window()));
    ASSERT_TRUE(waitFor([&] { drain(); return lastToast() == "网络不给力哦"; }));
    EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"健康", "养生"}));
    EXPECT_EQ(pf::driver::findByText(*tab->view(), "饮食", false), nullptr);
}

TEST_F(NewsTabTest, ASignOutWhileTheTabIsInFrontAsksForTheGuestsCategoriesAndSaysWhenThatFails) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the categories fail" : "the categories come");
        signInAs(pf::Dict{{"HYBH", pf::Value("900")}});
        serveCategories({newsCategory(1, "健康", 1, 0), newsCategory(2, "养生", 1, 1), newsCategory(4, "饮食", 0, 1)});
        showTab();
        ASSERT_TRUE(rowsBecome(0, 2));
        ASSERT_EQ(buttonTitles(), (std::vector<std::string>{"健康", "养生", "饮食"}));
        // Requests of the earlier round are still recorded, so the check below is made against
        // this count and not against a fixed number.
        const std::size_t asked = op.requestsFor("apiGene/News/Category").size();
        if (fails) failCategories();
        else serveCategories({newsCategory(1, "健康", 1, 0), newsCategory(2, "养生", 1, 0)});
        signOutAsTheAccountDoes();
        // The sign-out empties the strip first, so a filled one here is the guest's and not a
        // remnant of the member's.
        ASSERT_TRUE(waitFor([&] { drain(); return !tab->categoryArray().empty(); }));
        EXPECT_EQ(op.requestsFor("apiGene/News/Category").size(), asked + 1);
        EXPECT_EQ(op.requestsFor("apiGene/News/Category").back().queryItem("user.UserID").value_or("?"), "");
        // The same two titles in both rounds, by different ways: from the guest's reply when it
        // comes, from the saved defaults when it fails.
        EXPECT_EQ(buttonTitles(), (std::vector<std::string>{"健康", "养生"}));
        if (fails) {
            EXPECT_EQ(lastToast(), "网络不给力哦");
        }
        ASSERT_TRUE(rowsBecome(0, 2));
    }
}

TEST_F(NewsTabTest, TheSubscribeButtonAsksASignedOutMemberToSignInFirst) {
    showTab();
    ASSERT_TRUE(rowsBecome(0, 2));
    ASSERT_TRUE(tap(*tab->subscribeButton()));
    drain();
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey("LoginAccount_Success_Back"), "2");
    // A fake door stands in for the sign-in screen and records its calls, so the test can see that
    // it was opened, and only once.
    EXPECT_EQ(door_fakes::screenName(pf::driver::visibleController(window())), "AccountDoors::openSignIn");
    EXPECT_EQ(door_fakes::callsOf("AccountDoors::openSignIn").size(), 1u);

    ASSERT_TRUE(pf::driver::goBack(window()));
    signInAs(pf::Dict{{"HYBH", pf::Value("900")}});
    ASSERT_TRUE(tap(*tab->subscribeButton()));
    drain();
    EXPECT_EQ(pf::driver::navigationStackClassNames(window()).back(), "NewsCateViewController");
}

TEST_F(NewsTabTest, ARowOpensItsArticleAndKeepsTheChangedCounts) {
    showTab();
    ASSERT_TRUE(rowsBecome(0, 2));
    // Row 0 is the banner for picture article 12, so the text article 11 is in row 1.
    auto row = std::dynamic_pointer_cast<ContentTableViewCell>(table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->timeLabel()->text(), "2016-05-03");
    ASSERT_TRUE(tap(*row));
    drain();
    auto* page = dynamic_cast<NewsContentDetailViewController*>(pf::driver::visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model().idText(), "11");
    NewsRecord changed = page->model();
    changed.FXCS = "6";
    ASSERT_NE(page->delegate(), nullptr);
    // Makes the call to the list by hand, with a changed copy of the record. The row on the screen
    // must follow at once, before any reload.
    page->delegate()->collectionNewsChangeTheNewsInfomation(changed);
    EXPECT_EQ(row->shareLabel()->text(), "6");
    ASSERT_TRUE(pf::driver::goBack(window()));
    // Redrawing fills the cells from the list's records, so a 6 that had been written into the
    // label alone would fall back to 5 here.
    table(0).reloadData();
    auto redrawn = std::dynamic_pointer_cast<ContentTableViewCell>(table(0).cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0)));
    EXPECT_EQ(redrawn->shareLabel()->text(), "6") << "the list keeps the changed record";
}

TEST_F(NewsTabTest, APushedArticleOpensOnceAndLeavesTheCategoriesAlone) {
    servePages();
    tab = std::make_shared<NewsList1ViewController>();
    std::string pushed = "77";
    // The exchange hands out "77" once and an empty string from then on, so the article is not
    // opened again when the tab reappears. It has to be set before the tab is shown, so showTab
    // cannot be used.
    tab->setPushedArticle([&] { return std::exchange(pushed, ""); });
    showAsRoot(tab, true);
    drain();
    auto* page = dynamic_cast<PushNewsViewController*>(pf::driver::visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model().idText(), "77");
    // While the article is in front the tab asks for nothing; its categories are fetched once the
    // member goes back to it.
    EXPECT_TRUE(op.requestsFor("apiGene/News/Category").empty());
    ASSERT_TRUE(pf::driver::goBack(window()));
    EXPECT_TRUE(waitFor([&] { drain(); return !op.requestsFor("apiGene/News/Category").empty(); }));
}

