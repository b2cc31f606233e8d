// The article rows of the cell family and the plain article row: what a list made of row
// descriptions shows, sizes and reports.
#include <vector>

#include "news/NewContentCell.h"
#include "news/OBContentCell.h"
#include "news/OBSingleBanImageCell.h"
#include "screens/CellModel.h"
#include "tests/support/ScreenTest.h"

using namespace pf::test;

namespace {

// Values compare by content, so a record built again with the same arguments equals the one a row
// was given; the tap check relies on that.
pf::Value contentRowRecord(const std::string& title, int count) {
    return pf::Value(pf::Dict{{"Title", pf::Value(title)}, {"Author", pf::Value("小悠")}, {"Count", pf::Value(count)}});
}

// A list screen made of row descriptions, the delegate of its rows.
struct ContentRowsList : pf::ViewController, pf::TableViewDataSource, pf::TableViewDelegate, OBViewDelegates {
    // Must be filled before the view loads, since viewDidLoad hands the table to the descriptions
    // present at that moment.
    std::vector<std::shared_ptr<CellModel>> rows;
    std::shared_ptr<pf::TableView> table;
    struct Report {
        pf::View* row;
        std::int64_t index;
        std::any model;
    };
    std::vector<Report> reports;

    void viewDidLoad() override {
        table = std::make_shared<pf::TableView>(view()->bounds());
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
        // cell() takes no argument, so each description has to know its table before a row is
        // asked for.
        for (auto& r : rows) r->setCellTableView(table);
    }
    int numberOfRows(pf::TableView&, int) override { return int(rows.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath& at) override {
        auto cell = rows[std::size_t(at.row)]->cell();
        cell->setOBdelegate(this);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath& at) override {
        return rows[std::size_t(at.row)]->cellHeight();
    }
    void OBView_Index_Model(pf::View& row, std::int64_t index, const std::any& model) override {
        reports.push_back({&row, index, model});
    }
};

}  // namespace

class ContentRowsTest : public ScreenTest {
protected:
    // The rows go in before the screen is shown because viewDidLoad walks over them, and the
    // layout pass comes before the return so that shownRow has cells to find.
    std::shared_ptr<ContentRowsList> showList(std::vector<std::shared_ptr<CellModel>> rows) {
        auto list = std::make_shared<ContentRowsList>();
        list->rows = std::move(rows);
        showAsRoot(list, true);
        window().layoutIfNeeded();
        return list;
    }
    // The pointer does not own the cell and is good only while the table holds it. It may be null,
    // so callers assert before use.
    pf::TableViewCell* shownRow(ContentRowsList& list, int row) {
        return list.table->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0)).get();
    }
};

// Both descriptions carry the whole list of three banners, yet the model the first row ends up
// with is banner-1 alone.
TEST_F(ContentRowsTest, SingleBannerRowIs170HighMadeAfreshAndKeepsTheFirstBanner) {
    const pf::Array banners{pf::Value("banner-1"), pf::Value("banner-2"), pf::Value("banner-3")};
    const auto cls = OBCellClass::of<OBSingleBanImageCell>();
    auto list = showList({CellModel::tableCellModelWithClass(cls, pf::Value(banners)),
                          CellModel::tableCellModelWithClass(cls, pf::Value(banners))});
    auto* first = dynamic_cast<OBSingleBanImageCell*>(shownRow(*list, 0));
    auto* second = dynamic_cast<OBSingleBanImageCell*>(shownRow(*list, 1));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->reuseIdentifier(), "");
    EXPECT_EQ(first->frame().height(), 170);
    EXPECT_EQ(second->frame().minY(), 170);
    // A model of another type gives a null pointer, so this must hold before the next line follows
    // it.
    ASSERT_TRUE(OBModel::as<pf::Value>(first->model()));
    EXPECT_EQ(*OBModel::as<pf::Value>(first->model()), pf::Value("banner-1"));
    EXPECT_FALSE(first->bannerImageView() || first->bannerImageLabel()) << "declared, never built";

    // Other shapes of list, and what is no list at all.
    const struct {
        const char* what;
        std::any list;
        const char* kept;  // null: no model
    } cases[] = {
        {"models", std::vector<std::any>{std::string("a"), std::string("b"), std::string("c")}, "a"},
        {"records", banners, "banner-1"},
        {"empty list", pf::Value(pf::Array{}), nullptr},
        {"not a list", pf::Value("banner"), nullptr},
        {"nothing", std::any(), nullptr},
    };
    for (const auto& c : cases) {
        OBSingleBanImageCell cell;
        // The old model makes the null cases tell something: a cell that merely ignored an empty
        // list or a plain text would still hold stale.
        cell.setModel(std::string("stale"));
        cell.setCellModel(c.list);
        if (!c.kept) {
            EXPECT_FALSE(cell.model().has_value()) << c.what;
        } else if (auto* text = OBModel::as<std::string>(cell.model())) {
            EXPECT_EQ(*text, c.kept) << c.what;
        } else {
            // An entry keeps its own type: the vector's entries are std::string, the array's are
            // pf::Value, so the second kind is looked for once the first cast fails.
            auto* record = OBModel::as<pf::Value>(cell.model());
            ASSERT_TRUE(record) << c.what;
            EXPECT_EQ(*record, pf::Value(c.kept)) << c.what;
        }
    }
}

TEST_F(ContentRowsTest, ContentRowsAre110HighShowTheCount21AndATapAnywhereReportsIndex0) {
    // The expected frames hold for this width: the title starts at 110 and is 195 wide, which ends
    // it at 305, 15 short of 320.
    useScreen(320, 568);
    const auto cls = OBCellClass::of<OBContentCell>();
    auto list = showList({CellModel::tableCellModelWithClass(cls, contentRowRecord("春季养肝", 5)),
                          CellModel::tableCellModelWithClass(cls, contentRowRecord("", 0))});
    EXPECT_EQ(list->rows[0]->reuseIdentifier(), list->rows[1]->reuseIdentifier());
    EXPECT_EQ(list->rows[0]->reuseIdentifier().rfind("cell", 0), 0u);
    for (int i : {0, 1}) {
        auto* row = dynamic_cast<OBContentCell*>(shownRow(*list, i));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->frame(), pf::Rect(0, 110.0 * i, 320, 110));
        EXPECT_EQ(row->markCountLabel()->text(), "21") << "whatever the model holds";
        EXPECT_EQ(row->titleLabel()->text(), "");
        EXPECT_FALSE(row->iconImageView()->image());
    }
    auto* row = dynamic_cast<OBContentCell*>(shownRow(*list, 0));
    const struct {
        const char* what;
        pf::View* view;
        // Down the row, 15 above the picture, its 80 and 15 below make 110. Title, text and author
        // lie 8 apart: 31 to 39 and 71 to 79.
        pf::Rect frame;
    } frames[] = {
        {"picture", row->iconImageView().get(), pf::Rect(5, 15, 100, 80)},
        {"title", row->titleLabel().get(), pf::Rect(110, 15, 195, 16)},
        {"text", row->contentLabel().get(), pf::Rect(110, 39, 195, 32)},
        {"author", row->authorLabel().get(), pf::Rect(110, 79, 195, 16)},
        {"mark", row->markImageView().get(), pf::Rect(265, 79, 20, 20)},
        {"count", row->markCountLabel().get(), pf::Rect(295, 79, 30, 16)},
        {"touch", row->touchControl().get(), pf::Rect(0, 0, 320, 110)},
    };
    for (const auto& f : frames) EXPECT_EQ(f.view->frame(), f.frame) << f.what;

    // The picture takes touches too, yet the row's control lies over it: every tap on the
    // row reports the row, index 0 and the row's own model.
    const pf::Point points[] = {{55, 55}, {200, 20}, {300, 85}, {2, 108}};
    // In turn these lie on the picture, the title, the count and bare ground, as (2, 108) is left
    // of the picture's 5 and below its 95. They are row coordinates, so they are converted for the
    // window.
    for (const auto& p : points) tapAt(window(), row->convertPoint_toView(p, &window()));
    // Exactly one report a tap: a picture that answered by itself as well would push the number
    // above four.
    ASSERT_EQ(list->reports.size(), std::size(points));
    for (const auto& r : list->reports) {
        EXPECT_EQ(r.row, row);
        EXPECT_EQ(r.index, 0);
        ASSERT_TRUE(OBModel::as<pf::Value>(r.model));
        EXPECT_EQ(*OBModel::as<pf::Value>(r.model), contentRowRecord("春季养肝", 5));
    }
    shoot("content-rows-cell-family");
}

TEST_F(ContentRowsTest, PlainArticleRowLaysOutItsMarksAgainstTheRightEdge) {
    useScreen(375, 667);
    auto screen = std::make_shared<pf::ViewController>();
    auto shown = std::make_shared<NewContentCell>();
    shown->setFrame(pf::Rect(0, 0, 375, 100));
    screen->view()->addSubview(shown);
    showAsRoot(screen, true);
    NewContentCell& row = *shown;
    EXPECT_EQ(row.frame().width(), 375);
    const struct {
        const char* what;
        pf::View* view;
        // From the right edge inwards: the share count ends at 340 + 35 = 375, its mark starts at
        // 325 where the collect count ends, and each mark leaves 5 points before its count.
        pf::Rect frame;
    } frames[] = {
        {"picture", row.iconImageView().get(), pf::Rect(5, 10, 100, 80)},
        {"title", row.titleLabel().get(), pf::Rect(110, 10, 250, 16)},
        {"text", row.contentLabel().get(), pf::Rect(110, 34, 250, 32)},
        {"author", row.authorLabel().get(), pf::Rect(110, 79, 250, 16)},
        {"collect mark", row.markImageView().get(), pf::Rect(275, 81, 10, 10)},
        {"collect count", row.markCountLabel().get(), pf::Rect(290, 79, 35, 16)},
        {"share mark", row.shareImageView().get(), pf::Rect(325, 81, 10, 10)},
        {"share count", row.shareCountLabel().get(), pf::Rect(340, 79, 35, 16)},
    };
    for (const auto& f : frames) {
        EXPECT_EQ(f.view->frame(), f.frame) << f.what;
        // A frame is relative to its superview, so the numbers compare with one another only
        // because all eight views sit directly in the content view.
        EXPECT_EQ(f.view->superview(), row.contentView()) << f.what;
    }
    // No model was set here, so 21 is what a fresh row shows.
    EXPECT_EQ(row.markCountLabel()->text(), "21");
    EXPECT_EQ(row.shareCountLabel()->text(), "21");
    EXPECT_FALSE(row.lineImageView() || row.touchControl()) << "declared, never built";
    shoot("content-rows-plain-article-row");
}
