// A symptom list with a search bar: typing lays the matches over the list, every change
// of the text filters again, cancel returns to the list.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/Window.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/Gallery.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"

using namespace pf;
using namespace pf::test;

namespace {

// The order matters to the checks: "头痛" stands first, and the second entry, "头晕", differs from the
// second match for the text "头痛", so a row opened from the wrong list would show.
const std::vector<std::string> kEntries = {"头痛", "头晕", "发热", "咳嗽", "偏头痛", "腹痛", "Aa", "失眠"};

// One object feeds both the full list and the results list, so the row callbacks first ask
// isResults which table is calling. Counting rows rebuilds `results`, and the cell and selection
// callbacks then index into it. `events` keeps the order in which the bar and the search
// controller report.
class SymptomScreen : public ViewController,
                      public TableViewDataSource,
                      public TableViewDelegate,
                      public SearchBarDelegate,
                      public SearchDisplayDelegate {
public:
    std::string className() const override { return "SymptomScreen"; }
    void viewDidLoad() override {
        setTitle("症状百科");
        double w = view()->bounds().width();
        bar = std::make_shared<SearchBar>(Rect(0, 64, w, 40));
        bar->setPlaceholder("搜索");
        bar->setDelegate(this);
        view()->addSubview(bar);
        // 104 is the bar's top, 64, plus its height, 40, so the list begins where the bar ends and
        // takes the rest of the view.
        list = std::make_shared<TableView>(Rect(0, 104, w, view()->bounds().height() - 104));
        list->setDataSource(this);
        list->setDelegate(this);
        view()->addSubview(list);
        search = std::make_unique<SearchDisplayController>(bar, this);
        search->setSearchResultsDataSource(this);
        search->setSearchResultsDelegate(this);
        search->setDelegate(this);
    }
    // The results list filters when it counts its rows: exact, case-sensitive substrings.
    int numberOfRows(TableView& tv, int) override {
        if (!isResults(tv)) return int(kEntries.size());
        // Cleared on each count, so matches of an earlier text never linger. Rows of the results
        // list may be asked for only after this count, as they index straight into `results`.
        results.clear();
        // With no text nothing is filtered in, and the results list has zero rows.
        if (!bar->text().empty())
            for (const auto& e : kEntries)
                if (Text::contains(e, bar->text())) results.push_back(e);
        return int(results.size());
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView& tv, const IndexPath& p) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText(isResults(tv) ? results[std::size_t(p.row)] : kEntries[std::size_t(p.row)]);
        return cell;
    }
    void didSelectRow(TableView& tv, const IndexPath& p) override {
        opened.push_back(isResults(tv) ? results[std::size_t(p.row)] : kEntries[std::size_t(p.row)]);
    }
    void didBeginSearch(SearchDisplayController&) override { events.push_back("begin"); }
    void didEndSearch(SearchDisplayController&) override { events.push_back("end"); }
    void searchBarTextDidBeginEditing(SearchBar&) override { events.push_back("editing"); }

    // The list gets its data source before `search` is made, so the null check lets a question
    // asked in between count as coming from the full list.
    bool isResults(TableView& tv) const { return search && &tv == &search->searchResultsTableView(); }

    std::shared_ptr<SearchBar> bar;
    std::shared_ptr<TableView> list;
    std::unique_ptr<SearchDisplayController> search;
    std::vector<std::string> results, opened, events;
};


class SearchDisplayTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screen = std::make_shared<SymptomScreen>();
        nav = NavigationController::initWithRootViewController(screen);
        setRootViewController(window(), nav);
        // Runs what putting the screens up has queued, so each test starts from a settled window.
        drain();
    }
    std::shared_ptr<SymptomScreen> screen;
    std::shared_ptr<NavigationController> nav;
};

}  // namespace

TEST_F(SearchDisplayTest, TypingFiltersLiveAndCancelReturnsToTheList) {
    ASSERT_TRUE(tap(screen->bar->textField()));
    drain();
    EXPECT_TRUE(screen->search->isActive());
    // The screen is delegate of both the bar and the search, and the bar's report comes first.
    EXPECT_EQ(screen->events, (std::vector<std::string>{"editing", "begin"}));
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(screen->bar->cancelButton().isHidden());
    EXPECT_FALSE(screen->search->isShowingResults()) << "no text yet: the list is dimmed, not covered";

    ASSERT_TRUE(type(screen->bar->textField(), "头"));
    EXPECT_TRUE(screen->search->isShowingResults());
    auto& results = screen->search->searchResultsTableView();
    EXPECT_EQ(visibleCellTexts(results), (std::vector<std::string>{"头痛", "头晕", "偏头痛"}));
    // Typing adds to the text, which is now "头痛". Were it replaced by "痛", "腹痛" would match as
    // well.
    ASSERT_TRUE(type(screen->bar->textField(), "痛"));
    EXPECT_EQ(visibleCellTexts(results), (std::vector<std::string>{"头痛", "偏头痛"}));
    // Both rectangles are converted to window coordinates, since the bar and the results need not
    // share a superview.
    Rect over = results.convertRect_toView(results.bounds(), nullptr);
    Rect barRect = screen->bar->convertRect_toView(screen->bar->bounds(), nullptr);
    EXPECT_NEAR(over.minY(), barRect.maxY(), 0.5) << "the results lie right below the bar";

    auto path = pf::test::galleryPath("search-display-results");
    ASSERT_TRUE(screenshot(window(), path));
    auto shot = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    // Read back from a file name without a scale mark, the picture counts device pixels as points.
    const double k = shot->size().width / window().bounds().size.width;
    // Turns a window point into a place in the picture. With k = 2, the point (10, 20) is looked
    // for around (20, 40), within 4 pixels.
    auto at = [&](double x, double y) { return pf::test::around(x * k, y * k, 2 * k); };
    EXPECT_TRUE(pf::test::regionShows(*shot, at(2, barRect.midY()), Color::rgb(201, 201, 206))) << "the grey bar";
    EXPECT_TRUE(pf::test::regionShows(*shot, at(over.maxX() - 4, over.minY() + 100), Color::whiteColor()))
        << "the results, not the dimming";

    // A tap on a result opens that result, not the list's row at the same place.
    ASSERT_TRUE(selectRow(results, IndexPath{0, 1}));
    // Row 1 of the matches for "头痛" is "偏头痛", while row 1 of the full list is "头晕".
    EXPECT_EQ(screen->opened, std::vector<std::string>{"偏头痛"});

    ASSERT_TRUE(tap(screen->bar->cancelButton()));
    drain();
    EXPECT_FALSE(screen->search->isActive());
    EXPECT_EQ(screen->bar->text(), "");
    EXPECT_FALSE(screen->bar->isFirstResponder());
    EXPECT_TRUE(screen->bar->cancelButton().isHidden());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    // The results table is taken out of the view tree, not just hidden. The reference stays valid
    // because the search controller, which the screen owns, still hands out that table.
    EXPECT_EQ(results.superview(), nullptr);
    EXPECT_EQ(screen->events.back(), "end");
    EXPECT_EQ(visibleCellTexts(*screen->list).front(), "头痛");
}

TEST_F(SearchDisplayTest, AnEmptiedTextDimsTheListAndATapThereEndsTheSearch) {
    // No tap comes first here: typing into the field is enough to start the search.
    ASSERT_TRUE(type(screen->bar->textField(), "发"));
    auto& results = screen->search->searchResultsTableView();
    EXPECT_EQ(visibleCellTexts(results), std::vector<std::string>{"发热"});
    // One deletion removes the whole character, though it takes several bytes in UTF-8, and leaves
    // the text empty.
    ASSERT_TRUE(screen->bar->textField().deleteBackward());
    EXPECT_FALSE(screen->search->isShowingResults());
    EXPECT_TRUE(screen->search->isActive());

    // The dimmed list takes the tap; the list below does not open anything.
    tapAt(window(), Point{160, 300});
    drain();
    EXPECT_FALSE(screen->search->isActive());
    EXPECT_TRUE(screen->opened.empty());
    EXPECT_FALSE(nav->isNavigationBarHidden());

    // Ending the editing with an empty text ends the search too.
    ASSERT_TRUE(tap(screen->bar->textField()));
    // Neither this check nor the one after resigning drains the run loop first, so the search has
    // to start and end within the call itself.
    EXPECT_TRUE(screen->search->isActive());
    screen->bar->resignFirstResponder();
    EXPECT_FALSE(screen->search->isActive());
}
