#pragma once
// A scrolling list of rows in sections. The data source tells the table its sections,
// rows and cells; the delegate its heights, header and footer views and what a tap does.
// Only the rows in view have cells: rows scrolled out of view give their cell back to a
// reuse queue by the cell's identifier, and dequeueReusableCellWithIdentifier hands it
// out again (after prepareForReuse) for the next row that comes into view.
//
// Rows lie down the content: the table header view, then per section its header, its
// rows and its footer, then the table footer view. In the plain style a section's header
// stays pinned to the top while its rows scroll under it.
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace pf {

class TableView;
class Label;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic = 100 };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowActionStyle { Default, Destructive = Default, Normal };

// A button revealed by swiping a row to the left.
class TableViewRowAction {
public:
    using Handler = std::function<void(TableViewRowAction&, const IndexPath&)>;
    TableViewRowAction(TableViewRowActionStyle style, std::string title, Handler handler)
        : style_(style), title_(std::move(title)), handler_(std::move(handler)) {}
    static std::shared_ptr<TableViewRowAction> rowActionWithStyle(TableViewRowActionStyle style, std::string title,
                                                                  Handler handler) {
        return std::make_shared<TableViewRowAction>(style, std::move(title), std::move(handler));
    }
    TableViewRowActionStyle style() const { return style_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    std::optional<Color> backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> c) { backgroundColor_ = c; }
    void perform(const IndexPath& path) {
        if (handler_) handler_(*this, path);
    }

private:
    TableViewRowActionStyle style_;
    std::string title_;
    Handler handler_;
    std::optional<Color> backgroundColor_;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) = 0;
    virtual std::optional<std::string> titleForHeader(TableView&, int section) { (void)section; return std::nullopt; }
    virtual std::optional<std::string> titleForFooter(TableView&, int section) { (void)section; return std::nullopt; }
    // Answer true for the rows that may be swiped to reveal edit actions.
    virtual bool canEditRow(TableView&, const IndexPath&) { return false; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
    // The A-Z index at the right edge; empty: none.
    virtual std::vector<std::string> sectionIndexTitles(TableView&) { return {}; }
    virtual int sectionForSectionIndexTitle(TableView&, const std::string& title, int index) {
        (void)title;
        return index;
    }
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // The defaults give the table's own heights (rowHeight, and the automatic header and
    // footer heights: see TableView::sectionHeaderHeight).
    virtual double heightForRow(TableView& tv, const IndexPath&);
    virtual double heightForHeader(TableView& tv, int section);
    virtual double heightForFooter(TableView& tv, int section);
    // Null: a standard header or footer showing the data source's title, if any.
    virtual std::shared_ptr<View> viewForHeader(TableView&, int section) { (void)section; return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, int section) { (void)section; return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void didSelectRow(TableView&, const IndexPath&) {}
    virtual void didDeselectRow(TableView&, const IndexPath&) {}
    // Empty: a single "删除" action that commits the Delete editing style (when the row's
    // editing style is Delete).
    virtual std::vector<std::shared_ptr<TableViewRowAction>> editActionsForRow(TableView&, const IndexPath&) {
        return {};
    }
    virtual TableViewCellEditingStyle editingStyleForRow(TableView&, const IndexPath&) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::optional<std::string> titleForDeleteConfirmationButton(TableView&, const IndexPath&) {
        return std::nullopt;
    }
};

// One change the table was told of, kept for tests to read (TableView::keepUpdatesForTesting).
struct TableViewUpdate {
    enum class Kind { ReloadData, ReloadRows, ReloadSections, InsertRows, DeleteRows, InsertSections, DeleteSections };
    Kind kind;
    std::vector<IndexPath> rows;
    std::set<int> sections;
    TableViewRowAnimation animation = TableViewRowAnimation::None;
};

class TableView : public ScrollView {
public:
    explicit TableView(Rect frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;
    std::string className() const override { return "TableView"; }
    TableViewStyle style() const { return style_; }

    TableViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* d);
    TableViewDelegate* delegate() const { return tableDelegate_; }
    // Also the scroll view delegate.
    void setDelegate(TableViewDelegate* d);

    // ---- sizes ----
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h);
    // Negative (the default): automatic. Automatic is, for the plain style, 22 when the
    // section has a header title or view and 0 otherwise; for the grouped style, 38 with
    // a title or view and 18 without (the same rule for footers).
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double h);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double h);
    double automaticHeaderHeight(int section);
    double automaticFooterHeight(int section);

    // ---- cells ----
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;
    void registerClass(CellFactory factory, const std::string& identifier);
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerClass([](const std::string& id) { return std::make_shared<Cell>(TableViewCellStyle::Default, id); },
                      identifier);
    }
    // A queued cell (after prepareForReuse), else one made by the registered factory,
    // else null.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The same, for a row: never null when a factory is registered.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                     const IndexPath& path);
    // Visible rows only.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& path);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell);
    std::optional<IndexPath> indexPathForRowAtPoint(Point p);
    // Header and footer views on screen (null when the section's is not in view or none).
    std::shared_ptr<View> headerViewForSection(int section);
    std::shared_ptr<View> footerViewForSection(int section);

    // ---- geometry (content coordinates) ----
    int numberOfSections();
    int numberOfRowsInSection(int section);
    Rect rectForRowAtIndexPath(const IndexPath& path);
    Rect rectForSection(int section);
    Rect rectForHeaderInSection(int section);
    Rect rectForFooterInSection(int section);

    // ---- table header and footer ----
    std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> v);
    std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> v);
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);

    // ---- separators ----
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle s);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color c);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets e);
    // From system 8.0 a row's separator and standard labels keep at least the layout
    // margins (15 points at the sides here), which the rows take from the table unless
    // they have margins of their own.
    void setLayoutMargins(EdgeInsets m) override;

    // ---- selection ----
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool a) { allowsMultipleSelection_ = a; }
    // By code: the delegate is not told.
    void selectRowAtIndexPath(const IndexPath& path, bool animated,
                              TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRowAtIndexPath(const IndexPath& path, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    // What a finger's tap on the row does: (de)selects it and tells the delegate.
    void tapRow(const IndexPath& path);

    // ---- reloading and updates ----
    // Every row measured and made again, at the next layout pass (or use of the geometry).
    void reloadData();
    // The rows made again and measured again alone: the other rows keep their heights, and
    // those below move by what the reloaded rows grew or shrank (rows whose height changed
    // as a picture arrived cost what they do, however long the list).
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(std::initializer_list<IndexPath> paths, TableViewRowAnimation animation);
    void reloadSections(const std::set<int>& sections, TableViewRowAnimation animation);
    // The data source must already hold the new rows (or no longer hold the deleted
    // ones). A count that does not add up is the caller's fault, as a phone's table refuses
    // it: logged, answered with a full reload and recorded (countFaults), which a test
    // fails on.
    // Rows inserted as one run per section (a page of a list arriving at its end, or older
    // rows put in at its top) are measured alone: the rows the table knows keep their
    // heights and cells, so a page costs what its own rows cost however long the list has
    // grown. Rows put in before rows in view leave those rows where they are on the
    // screen: the offset moves down by the height put in above them, as far as the
    // content allows.
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
    void insertSections(const std::set<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<int>& sections, TableViewRowAnimation animation);
    // Updates between these are checked together at endUpdates.
    void beginUpdates();
    void endUpdates();
    // The changes told since the table was made (or clearUpdates), kept only while the
    // tests ask for them: the application's tables keep none.
    const std::vector<TableViewUpdate>& updates() const { return updates_; }
    void clearUpdates() { updates_.clear(); }
    static void keepUpdatesForTesting(bool keep);
    // Every change whose rows did not add up to the data source's new counts, since the
    // last reset: what was changed and the counts expected and given.
    static const std::vector<std::string>& countFaults();
    static void resetForTesting();

    // ---- scrolling ----
    void scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated);

    // ---- swipe to edit ----
    // Reveals the row's edit actions as a swipe to the left does; false when the row
    // cannot be edited or has none.
    bool swipeRow(const IndexPath& path);
    std::optional<IndexPath> swipedRow() const { return swipedRow_; }
    const std::vector<std::shared_ptr<TableViewRowAction>>& revealedActions() const { return revealedActions_; }
    // Taps a revealed action by title: hides the actions, then runs the handler.
    bool tapEditAction(const std::string& title);
    void hideEditActions();

    // ---- section index ----
    std::vector<std::string> sectionIndexTitles();
    int sectionForSectionIndexTitle(const std::string& title, int index);
    // A touch on the index: scrolls the chosen section's top into view.
    void tapSectionIndex(int index);
    std::optional<Color> sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(std::optional<Color> c) { sectionIndexColor_ = c; }
    std::optional<Color> sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(std::optional<Color> c) { sectionIndexBackgroundColor_ = c; }

    void layoutSubviews() override;
    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    void contentOffsetDidChange() override;
    // A sideways pan on an editable row slides it open to its edit actions (or, on the
    // open row, shut); a short or slow one springs back.
    bool takesSidewaysPan(Point translation, Point start) override;
    void sidewaysPanMoved(Point translation) override;
    void sidewaysPanEnded(Point translation, Point velocity) override;

private:
    // A row's stored top and its height.
    struct RowSpan {
        double top = 0, height = 0;
    };
    // The rows of a section in one block, with room kept at both ends: rows going in at
    // either end move no others, and rows going in between move those on the shorter side.
    class RowSpans {
    public:
        std::size_t size() const { return end_ - begin_; }
        bool empty() const { return end_ == begin_; }
        RowSpan& operator[](std::size_t i) { return buf_[begin_ + i]; }
        const RowSpan& operator[](std::size_t i) const { return buf_[begin_ + i]; }
        const RowSpan* begin() const { return buf_.data() + begin_; }
        const RowSpan* end() const { return buf_.data() + end_; }
        const RowSpan& back() const { return buf_[end_ - 1]; }
        void push_back(RowSpan row) { *open(size(), 1) = row; }
        // Room for `count` rows before row `at` (the rows from `at` on move behind it); the
        // first of them, to be filled.
        RowSpan* open(std::size_t at, std::size_t count);

    private:
        std::vector<RowSpan> buf_;
        std::size_t begin_ = 0, end_ = 0;
    };
    struct SectionGeometry {
        double top = 0, headerHeight = 0, footerHeight = 0;
        // Row tops are kept less `base`: rows going in near the front move the rows before
        // them up and the base down, so a change costs what the rows on its shorter side do.
        double base = 0;
        RowSpans spans;
        // The rows from `stale` on stand `shift` below their stored tops: a row that grew
        // moves the rows below it by this alone, and the stored tops take it up only between
        // the rows changed (see moveRowsFrom), or before the rows are inserted into.
        int stale = 0;
        double shift = 0;
        int rows() const { return int(spans.size()); }
        double rowTop(int r) const { return base + spans[size_t(r)].top + (r >= stale ? shift : 0); }
        double rowHeight(int r) const { return spans[size_t(r)].height; }
        double rowsEnd() const;
        double bottom() const;
        // The first row whose bottom is below y (rows() when none).
        int rowBelow(double y) const;
        // The last row whose top is at or above y, else 0.
        int rowAtOrAbove(double y) const;
        // The rows from `first` on moved down by `by`.
        void moveRowsFrom(int first, double by);
        // The stored tops made the rows' own (the pending shift taken up).
        void settle();
    };
    // Rows inserted into a section since the geometry was measured, as one run.
    struct InsertedRun {
        int first = 0, count = 0;
    };
    void ensureGeometry();
    void computeGeometry();
    // Whether the data source's sections and rows are those the geometry holds.
    bool countsAsKnown();
    void measureReloadedRows();
    bool extendGeometry(double& heightAbove);
    double insertMeasured(SectionGeometry& g, int section, InsertedRun run, double rowsStart);
    void finishGeometry(double bottom);
    void holdReloadsThroughChange();
    void startChange();
    void tile();
    void recycle(const IndexPath& path);
    void configureCell(TableViewCell& cell, const IndexPath& path);
    std::shared_ptr<View> makeSectionView(int section, bool header);
    void layoutTableViews();
    void placeHeaderFooters(Rect visible);
    void recordUpdate(TableViewUpdate::Kind kind, std::span<const IndexPath> rows, const std::set<int>* sections,
                      TableViewRowAnimation animation);
    void reloadRows(std::span<const IndexPath> paths, TableViewRowAnimation animation);
    void applyRowChange(const std::vector<IndexPath>& paths, bool insert);
    void applySectionChange(const std::set<int>& sections, bool insert);
    void checkCounts();
    void invalidate();
    std::optional<IndexPath> pathAtContentPoint(Point p);

    TableViewStyle style_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    double rowHeight_ = 44;
    double sectionHeaderHeight_ = -1, sectionFooterHeight_ = -1;
    std::map<std::string, CellFactory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<int, std::shared_ptr<View>> visibleHeaders_, visibleFooters_;
    std::shared_ptr<View> tableHeaderView_, tableFooterView_, backgroundView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool allowsSelection_ = true, allowsMultipleSelection_ = false;
    std::set<IndexPath> selected_;
    std::vector<TableViewUpdate> updates_;
    int updateDepth_ = 0;
    // Row counts the table last knew of (what inserts and deletes are checked against).
    std::vector<int> knownCounts_;
    std::vector<int> expectedCounts_;
    bool geometryValid_ = false;
    // True while the changes since the geometry was measured only inserted rows, one run
    // of them per section (insertedRuns_): the measured rows stand, and only the new ones
    // need measuring.
    bool onlyInserted_ = false;
    std::map<int, InsertedRun> insertedRuns_;
    // Rows reloaded since the geometry was measured, to measure again alone.
    std::vector<IndexPath> rowsToMeasure_;
    // Those of them waiting while rows are put in or taken out: the data source has changed
    // already, so they are measured once the change is checked, where it moved them.
    std::vector<IndexPath> reloadsThroughChange_;
    // Whether a reload's reading of the counts is posted and has not run yet.
    bool geometryPosted_ = false;
    bool tiling_ = false;
    std::vector<SectionGeometry> sections_;
    double contentTop_ = 0, contentBottom_ = 0;
    std::optional<IndexPath> swipedRow_;
    std::vector<std::shared_ptr<TableViewRowAction>> revealedActions_;
    std::vector<std::shared_ptr<View>> actionButtons_;
    std::optional<IndexPath> touchedRow_;
    // The row a sideways pan is sliding, and whether it was open when the pan began.
    std::optional<IndexPath> slidingRow_;
    bool slidingWasOpen_ = false;
    std::optional<Color> sectionIndexColor_, sectionIndexBackgroundColor_;
};

}  // namespace pf
