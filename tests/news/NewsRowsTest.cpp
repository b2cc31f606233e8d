// The news rows: what they show of a record, and the banner's pages.
#include "news/BannersTableViewCell.h"
#include "news/ContentTableViewCell.h"
#include "news/NewsContentDetailViewController.h"
#include "screens/YHNLrelateNewsTableViewCell.h"
#include "platform/ui/PageControl.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Reads the record from a server-shaped dictionary, so the rows get it the way NewsRecord::read
// makes it. FXCS is left out on purpose, as the share count of "0" checked below depends on its
// absence.
NewsRecord rowRecord(const std::string& id, const std::string& time) {
    return NewsRecord::read(pf::Value(pf::Dict{{"ID", pf::Value(id)},
                              {"Title", pf::Value("资讯" + id)},
                              {"Time", pf::Value(time)},
                              {"Favorite", pf::Value(pf::Dict{{"Count", pf::Value(17)}})},
                              {"Images", pf::Value(pf::Dict{{"Small", pf::Value("")}, {"Large", pf::Value("")}})}}));
}

// A list of the banner row alone, over a screen that can push the article.
struct BannerList : pf::ViewController, pf::TableViewDataSource, pf::TableViewDelegate {
    // Must be filled before the list is shown, because cellForRow hands it to the banner during
    // layout.
    std::vector<NewsRecord> records;
    // Null until the table first asks for its row, so tests lay out the window and drain before
    // they use it.
    std::shared_ptr<BannersTableViewCell> banner;
    void viewDidLoad() override {
        auto table = std::make_shared<pf::TableView>(view()->bounds());
        table->registerClass<BannersTableViewCell>(BannersTableViewCell::kReuseIdentifier);
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
    }
    int numberOfRows(pf::TableView&, int) override { return 1; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath&) override {
        // The cast is unchecked and holds only while this identifier is registered for
        // BannersTableViewCell, as viewDidLoad does.
        banner = std::static_pointer_cast<BannersTableViewCell>(
            table.dequeueReusableCellWithIdentifier(BannersTableViewCell::kReuseIdentifier));
        banner->loadViewWithData(records);
        return banner;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return BannersTableViewCell::kHeight; }
};

}  // namespace

class NewsRowsTest : public ScreenTest {};

TEST_F(NewsRowsTest, BothListRowsShowTheTimeUpToItsFirstBlankAndACountOfZeroForNone) {
    // The cut is at the blank, not at a fixed length: the first ten characters of "2015-6-1 8:30"
    // would show as "2015-6-1 8". A time with no blank is shown whole.
    const struct {
        const char* time;
        const char* shown;
    } cases[] = {{"2015-06-01 08:30:00", "2015-06-01"}, {"2015-6-1 8:30", "2015-6-1"}, {"2015-6-1", "2015-6-1"}, {"", ""}};
    for (const auto& c : cases) {
        ContentTableViewCell content(pf::TableViewCellStyle::Default, ContentTableViewCell::kReuseIdentifier);
        content.loadViewWithDictionary(rowRecord("1", c.time));
        EXPECT_EQ(content.timeLabel()->text(), c.shown) << c.time;
        EXPECT_EQ(content.collectLabel()->text(), "17");
        EXPECT_EQ(content.shareLabel()->text(), "0") << "a record without FXCS";
        YHNLrelateNewsTableViewCell related(pf::TableViewCellStyle::Default, "relateCellID");
        related.loadDataFromNet(rowRecord("1", c.time), pf::IndexPath::forRow(0, 0));
        EXPECT_EQ(related.timeLabel()->text(), c.shown) << c.time;
    }
}

TEST_F(NewsRowsTest, TheRelatedRowTintsOddRows) {
    YHNLrelateNewsTableViewCell row(pf::TableViewCellStyle::Default, "relateCellID");
    const pf::Color tint = pf::Color::rgb(238, 239, 243);
    // One cell serves all three rows, as a reused one would, so row 2 also proves that the tint of
    // row 1 is taken off again.
    for (int r : {0, 1, 2}) {
        row.loadDataFromNet(rowRecord("1", ""), pf::IndexPath::forRow(r, 0));
        EXPECT_TRUE(colorsNear(*row.backgroundColor(), r % 2 ? tint : pf::Color::whiteColor())) << r;
    }
}

TEST_F(NewsRowsTest, ABannerOfThreeShowsDotsAndOpensThePageInViewWithTheChangedRecordNextTime) {
    auto list = std::make_shared<BannerList>();
    list->records = {rowRecord("1", ""), rowRecord("2", ""), rowRecord("3", "")};
    showAsRoot(list);
    window().layoutIfNeeded();
    drain();
    ASSERT_TRUE(list->banner);
    auto dots = findAllByClass(*list->banner, "PageControl");
    // Each page carries its own control, so three records give three controls, and the one at
    // index 1 stands fixed on page 1 of 3.
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(static_cast<pf::PageControl*>(dots[1])->currentPage(), 1);
    EXPECT_EQ(static_cast<pf::PageControl*>(dots[1])->numberOfPages(), 3);

    // A drag of one page width to the left moves from page 0 to page 1, so the tap has to open
    // record "2".
    dragScroll(*list->banner->scrollView(), {-320, 0});
    ASSERT_TRUE(tap(*list->banner->scrollView()));
    drain();
    auto* page = dynamic_cast<NewsContentDetailViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model().idText(), "2");
    // A copy is changed and handed back through the delegate, as the article page would do. The
    // second tap can show FXCS "1" only if the banner took that record in place of its old one.
    NewsRecord changed = page->model();
    changed.FXCS = "1";
    page->delegate()->collectionNewsChangeTheNewsInfomation(changed);
    ASSERT_TRUE(goBack(window()));
    ASSERT_TRUE(tap(*list->banner->scrollView()));
    drain();
    // Looked up afresh, since going back may have destroyed the controller the old pointer named.
    page = dynamic_cast<NewsContentDetailViewController*>(visibleController(window()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->model().FXCS, std::optional<std::string>("1"));
}

TEST_F(NewsRowsTest, ABannerOfOneShowsNoDots) {
    auto list = std::make_shared<BannerList>();
    list->records = {rowRecord("1", "")};
    showAsRoot(list);
    window().layoutIfNeeded();
    drain();
    ASSERT_TRUE(list->banner);
    EXPECT_TRUE(findAllByClass(*list->banner, "PageControl").empty());
    // Content exactly as wide as the view leaves no second page to scroll to.
    EXPECT_EQ(list->banner->scrollView()->contentSize().width, list->banner->scrollView()->bounds().width());
}
