/*
 * Lays out sections of rows in a scroll view and keeps cells just for the rows in view, taking
 * counts, cells and heights from a data source and a delegate. Layout and scrolling both lead to
 * tile, which first brings the geometry up to date and then recycles, places and makes cells.
 * Settings drop the geometry; reloaded or inserted rows can be measured alone. The data source
 * must already hold the new rows when the table is told of a change, since checkCounts compares
 * its counts with those expected and reloads everything when they differ. Taps, swipes and edit
 * actions build on the same geometry and cells.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

namespace pf {

namespace {
// A finger that moves this far is no tap (the movement a pan waits for).
constexpr double kTableTapSlop = 10;
// Header and footer heights used when no height is set: a plain section takes 22 with a title or
// view and 0 without, a grouped one 38 or 18.
constexpr double kPlainHeader = 22;
constexpr double kGroupedWithTitle = 38;
constexpr double kGroupedWithout = 18;
// The width of each edit action's button, and so the distance the row is moved left for each
// action.
constexpr double kActionMinWidth = 74;
// A sideways pan past this many points, or a flick faster than kSwipeVelocity points per
// second, opens (or shuts) a row's edit actions.
constexpr double kSwipeDistance = 30;
constexpr double kSwipeVelocity = 300;

// The standard header or footer: a title on the section's background.
class HeaderFooterView : public View {
public:
    HeaderFooterView(const std::string& title, bool grouped) {
        label_ = std::make_shared<Label>();
        label_->setText(title);
        label_->setBackgroundColor(std::nullopt);
        if (grouped) {
            setBackgroundColor(std::nullopt);
            label_->setFont(Font::systemFont(13));
            label_->setTextColor(Color::rgb(109, 109, 114));
        } else {
            setBackgroundColor(Color::rgb(247, 247, 247));
            label_->setFont(Font::boldSystemFont(14));
            label_->setTextColor(Color::rgb(51, 51, 51));
        }
        grouped_ = grouped;
        addSubview(label_);
    }
    std::string className() const override { return "TableViewHeaderFooterView"; }
    void layoutSubviews() override {
        View::layoutSubviews();
        Rect b = bounds();
        // In a grouped table the label takes at most the lowest 30 points: in a header 38 high it
        // runs from 8 to 38. In a plain one it fills the height.
        double h = grouped_ ? std::min(b.height(), 30.0) : b.height();
        label_->setFrame(Rect(15, b.height() - h, std::max(0.0, b.width() - 30), h));
    }

private:
    std::shared_ptr<Label> label_;
    bool grouped_ = false;
};
// Whether tables keep the changes they are told of, for the tests (TableView::updates).
bool keepsTableUpdates = false;

// The changes whose rows did not add up, for the tests (TableView::countFaults).
std::vector<std::string>& tableCountFaults() {
    static std::vector<std::string> faults;
    return faults;
}

}  // namespace

// The delegate that gives the heights: the table's own, else one answering the defaults.
static TableViewDelegate& heightsOf(TableViewDelegate* delegate) {
    // One default delegate serves every table without its own, as the heights it answers come from
    // the table passed in.
    static TableViewDelegate standardHeights;
    return delegate ? *delegate : standardHeights;
}

// ---- delegate defaults ----

double TableViewDelegate::heightForRow(TableView& tv, const IndexPath&) { return tv.rowHeight(); }

double TableViewDelegate::heightForHeader(TableView& tv, int section) {
    // A negative height means none was set; 0 is a real height and hides the header.
    return tv.sectionHeaderHeight() >= 0 ? tv.sectionHeaderHeight() : tv.automaticHeaderHeight(section);
}

double TableViewDelegate::heightForFooter(TableView& tv, int section) {
    return tv.sectionFooterHeight() >= 0 ? tv.sectionFooterHeight() : tv.automaticFooterHeight(section);
}

// Opens a gap of count slots before row `at` and returns its first slot. Only the shorter side is
// moved, into the spare room kept at both ends of the buffer. The slots hold leftover values until
// the caller fills them, and pointers to rows taken earlier no longer hold.
TableView::RowSpan* TableView::RowSpans::open(std::size_t at, std::size_t count) {
    const std::size_t n = size();
    // With 10 rows, a gap at row 3 moves the 3 rows before it towards the front; a gap at row 8
    // moves the 2 rows after it towards the back.
    const bool front = 2 * at <= n;
    if (front ? begin_ >= count : buf_.size() - end_ >= count) {
        RowSpan* rows = buf_.data();
        if (front) {
            // The ranges may overlap: rows moving to the front are copied first to last, those
            // moving to the back last to first, so that none is overwritten before it is read.
            std::copy(rows + begin_, rows + begin_ + at, rows + begin_ - count);
            begin_ -= count;
        } else {
            std::copy_backward(rows + begin_ + at, rows + end_, rows + end_ + count);
            end_ += count;
        }
        return rows + begin_ + at;
    }
    // A larger block, as much room again as rows, most of it at the end that ran out (rows
    // keep going in where they went in).
    std::vector<RowSpan> grown(2 * (n + count) + 16);
    // With 80 rows and 20 more the block has 216 slots, 116 of them spare: 87 go in front when the
    // front ran out, otherwise 29.
    const std::size_t room = grown.size() - n - count;
    const std::size_t head = front ? room - room / 4 : room / 4;
    std::copy(begin(), begin() + at, grown.begin() + std::ptrdiff_t(head));
    std::copy(begin() + at, end(), grown.begin() + std::ptrdiff_t(head + at + count));
    buf_.swap(grown);
    begin_ = head;
    end_ = head + n + count;
    return buf_.data() + begin_ + at;
}

double TableView::SectionGeometry::rowsEnd() const {
    // A section without rows ends them where they would start, right below its header.
    return spans.empty() ? top + headerHeight : rowTop(rows() - 1) + spans.back().height;
}

double TableView::SectionGeometry::bottom() const { return rowsEnd() + footerHeight; }

namespace {
// How many rows start at or above y: the row tops ascend, the stored ones on each side of
// the pending shift.
template <class Span>
int rowsStartingBy(const Span* first, const Span* last, double base, int stale, double shift, double y) {
    const int n = int(last - first);
    const auto startsAfter = [](double at, const Span& row) { return at < row.top; };
    // With no shift pending the stored tops are all right as they stand, whatever stale says.
    // upper_bound counts a row starting exactly at y too: for tops 0, 44 and 88, y = 44 gives 2.
    if (shift == 0) return int(std::upper_bound(first, last, y - base, startsAfter) - first);
    // The rows from stale on lie shift lower than stored. If the first of them starts by y, the
    // answer is among them, and the shift is taken off y instead of being added to each top;
    // otherwise only the rows before stale can count.
    if (stale < n && base + first[stale].top + shift <= y)
        return int(std::upper_bound(first + stale, last, y - base - shift, startsAfter) - first);
    return int(std::upper_bound(first, first + std::min(stale, n), y - base, startsAfter) - first);
}
}  // namespace

// The row holding y, or else the next one below it; rows() when y is past the last row. With three
// rows 44 high from 0, y = 50 gives row 1 and y = 200 gives 3.
int TableView::SectionGeometry::rowBelow(double y) const {
    // Rows follow each other without gaps: the last row starting at or above y is the one
    // holding it, unless it ends there.
    int r = rowsStartingBy(spans.begin(), spans.end(), base, stale, shift, y);
    if (r > 0 && rowTop(r - 1) + rowHeight(r - 1) > y) --r;
    return r;
}

// The last row starting at or above y, even when it ends before y; 0 when y lies above the first
// row. A section without rows gives 0 too, so callers must still compare with rows().
int TableView::SectionGeometry::rowAtOrAbove(double y) const {
    return std::max(0, rowsStartingBy(spans.begin(), spans.end(), base, stale, shift, y) - 1);
}

// Moves row `first` and all below it by `by`. Just one shift can be pending, for the rows from
// stale on, so a second change writes out only the rows between the two places. With 10 pending
// from row 5, moving row 8 on by 4 adds 10 to the stored tops of rows 5 to 7 and leaves 14 pending
// from row 8.
void TableView::SectionGeometry::moveRowsFrom(int first, double by) {
    if (by == 0 || std::size_t(first) >= spans.size()) return;
    if (shift == 0) {
        stale = first;
        shift = by;
    } else if (first >= stale) {
        // The rows between the two changes take up the shift pending; those below carry both.
        for (int r = stale; r < first; ++r) spans[size_t(r)].top += shift;
        stale = first;
        shift += by;
    } else {
        // The change starts above the pending one: the rows between get only the new shift, and
        // those from stale on carry both, so stale stays where it is.
        for (int r = first; r < stale; ++r) spans[size_t(r)].top += by;
        shift += by;
    }
}

// Writes the pending shift into the stored tops. This must come before rows are put in or tops are
// changed by hand, because stale is a row number and would then point at another row.
void TableView::SectionGeometry::settle() {
    if (shift != 0)
        for (int r = stale; r < rows(); ++r) spans[size_t(r)].top += shift;
    stale = 0;
    shift = 0;
}

// ---- construction and settings ----

TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {
    setAlwaysBounceVertical(true);
    // The base class's version is enough here, as there are no cells yet to hand the margins to.
    View::setLayoutMargins(EdgeInsets{8, 15, 8, 15});
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgb(239, 239, 244) : Color::whiteColor());
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* d) {
    dataSource_ = d;
    invalidate();
}

void TableView::setDelegate(TableViewDelegate* d) {
    tableDelegate_ = d;
    // The scroll view gets the same delegate, so that scrolling is reported to it as well.
    ScrollView::setDelegate(d);
    invalidate();
}

void TableView::setRowHeight(double h) {
    rowHeight_ = h;
    invalidate();
}

void TableView::setSectionHeaderHeight(double h) {
    sectionHeaderHeight_ = h;
    invalidate();
}

void TableView::setSectionFooterHeight(double h) {
    sectionFooterHeight_ = h;
    invalidate();
}

// The delegate is asked for a view only when the data source has no title. The view serves here
// just to tell whether there is one; makeSectionView asks for the one that is shown.
double TableView::automaticHeaderHeight(int section) {
    bool has = (dataSource_ && dataSource_->titleForHeader(*this, section)) ||
               (tableDelegate_ && tableDelegate_->viewForHeader(*this, section));
    if (style_ == TableViewStyle::Plain) return has ? kPlainHeader : 0;
    return has ? kGroupedWithTitle : kGroupedWithout;
}

double TableView::automaticFooterHeight(int section) {
    bool has = (dataSource_ && dataSource_->titleForFooter(*this, section)) ||
               (tableDelegate_ && tableDelegate_->viewForFooter(*this, section));
    if (style_ == TableViewStyle::Plain) return has ? kPlainHeader : 0;
    return has ? kGroupedWithTitle : kGroupedWithout;
}

// Drops the geometry with everything that was waiting on it, so the next use measures every row.
// Nothing is measured here, and several settings in a row cost one measure. Clearing onlyInserted_
// also makes a batch of updates under way end in a full measure.
void TableView::invalidate() {
    geometryValid_ = false;
    rowsToMeasure_.clear();
    reloadsThroughChange_.clear();
    onlyInserted_ = false;
    insertedRuns_.clear();
    setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle s) {
    separatorStyle_ = s;
    // Only cells on screen need the change now; a cell from the pool gets the current settings
    // from configureCell when tile places it.
    for (auto& [p, c] : visible_) configureCell(*c, p);
}

void TableView::setSeparatorColor(Color c) {
    separatorColor_ = c;
    for (auto& [p, cell] : visible_) configureCell(*cell, p);
}

void TableView::setSeparatorInset(EdgeInsets e) {
    separatorInset_ = e;
    for (auto& [p, c] : visible_) configureCell(*c, p);
}

void TableView::setLayoutMargins(EdgeInsets m) {
    View::setLayoutMargins(m);
    for (auto& [p, c] : visible_) configureCell(*c, p);
}

void TableView::setTableHeaderView(std::shared_ptr<View> v) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(v);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    // The header view's height is where the first section starts, so a change of header moves
    // every row.
    invalidate();
}

void TableView::setTableFooterView(std::shared_ptr<View> v) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(v);
    if (tableFooterView_) addSubview(tableFooterView_);
    invalidate();
}

void TableView::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    // It goes in at index 0, behind all else; tile then puts cells in at index 1. It takes no room
    // in the content, so the geometry stays valid.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// ---- cells ----

void TableView::registerClass(CellFactory factory, const std::string& identifier) {
    factories_[identifier] = std::move(factory);
}

// A cell from the pool comes first, the one put there last, and only such a cell is told to
// prepare for reuse. Otherwise the registered factory makes one; null when the identifier has
// none.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reusePool_.find(identifier);
    if (it != reusePool_.end() && !it->second.empty()) {
        auto cell = it->second.back();
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto f = factories_.find(identifier);
    if (f != factories_.end()) return f->second(identifier);
    return nullptr;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                            const IndexPath& path) {
    auto cell = dequeueReusableCellWithIdentifier(identifier);
    if (cell) {
        // The cell gets its row's size before the data source fills it, so content laid out at
        // once already has the right width and height. When tile is asking, the geometry is
        // already up to date and this costs nothing.
        ensureGeometry();
        Rect r = rectForRowAtIndexPath(path);
        cell->setFrame(Rect(0, r.y(), bounds().width(), r.height()));
    }
    return cell;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& path) {
    // Pending changes are laid out first, so the answer fits the current rows. A row out of view
    // has no cell and gives null.
    layoutIfNeeded();
    auto it = visible_.find(path);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> out;
    for (auto& [p, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    std::vector<IndexPath> out;
    for (auto& [p, c] : visible_) out.push_back(p);
    return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) {
    // Looks only among the cells on screen, by identity, so a cell that has gone back to the pool
    // has no path.
    for (auto& [p, c] : visible_)
        if (c.get() == &cell) return p;
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) { return pathAtContentPoint(p); }

std::shared_ptr<View> TableView::headerViewForSection(int section) {
    layoutIfNeeded();
    auto it = visibleHeaders_.find(section);
    return it == visibleHeaders_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) {
    layoutIfNeeded();
    auto it = visibleFooters_.find(section);
    return it == visibleFooters_.end() ? nullptr : it->second;
}

// ---- geometry ----

void TableView::ensureGeometry() {
    // Each question about places passes through here. A dropped geometry is measured whole; a
    // valid one with reloaded rows waiting has just those measured.
    if (!geometryValid_) computeGeometry();
    else if (!rowsToMeasure_.empty()) measureReloadedRows();
}

// Whether the data source still answers the counts of the last measure. Negative counts are read
// as 0, as computeGeometry does, or the two would never agree. No row is measured here.
bool TableView::countsAsKnown() {
    if (!dataSource_) return sections_.empty();
    const int n = std::max(0, dataSource_->numberOfSections(*this));
    if (n != int(knownCounts_.size())) return false;
    for (int s = 0; s < n; ++s)
        if (std::max(0, dataSource_->numberOfRows(*this, s)) != knownCounts_[size_t(s)]) return false;
    return true;
}

// The rows reloaded since the geometry was measured, measured again; the rows below each
// of them (and the later sections) move by what it grew or shrank, without the rows between
// being visited when the changes stand close together.
void TableView::measureReloadedRows() {
    // The list is emptied before the delegate is called: a height callback that asks the table for
    // a place would otherwise start this again through ensureGeometry.
    auto rows = std::move(rowsToMeasure_);
    rowsToMeasure_.clear();
    if (!countsAsKnown()) return computeGeometry();
    TableViewDelegate& d = heightsOf(tableDelegate_);
    std::vector<double> grown(sections_.size(), 0);
    for (const IndexPath& p : rows) {
        SectionGeometry& g = sections_[size_t(p.section)];
        double& height = g.spans[size_t(p.row)].height;
        const double was = height;
        height = d.heightForRow(*this, p);
        // Only the difference moves the rows below: a row going from 44 to 60 moves them by 16.
        // For the last row of a section moveRowsFrom does nothing.
        g.moveRowsFrom(p.row + 1, height - was);
        grown[size_t(p.section)] += height - was;
    }
    double moved = 0;  // what the sections before grew by
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        SectionGeometry& g = sections_[s];
        // Top and base move together, so the rows of a later section follow without their stored
        // tops being touched. A section's own growth is added only after it has been moved, as it
        // affects just the sections below.
        g.top += moved;
        g.base += moved;
        moved += grown[s];
    }
    finishGeometry(contentBottom_ + moved);
}

void TableView::computeGeometry() {
    // Set before any callback, so that a delegate or data source asking the table something while
    // it is being measured does not start another measure. Such a caller sees only the sections
    // finished so far.
    geometryValid_ = true;
    rowsToMeasure_.clear();
    reloadsThroughChange_.clear();
    onlyInserted_ = false;
    insertedRuns_.clear();
    sections_.clear();
    knownCounts_.clear();
    // Everything is stacked in one running y: the table's header view, then each section's header,
    // rows and footer. With no header view, a 22 point header and rows of 44, the rows start at
    // 22, 66 and 110.
    double y = tableHeaderView_ ? tableHeaderView_->bounds().height() : 0;
    contentTop_ = y;
    TableViewDelegate& d = heightsOf(tableDelegate_);
    int n = dataSource_ ? std::max(0, dataSource_->numberOfSections(*this)) : 0;
    sections_.reserve(size_t(n));
    knownCounts_.reserve(size_t(n));
    for (int s = 0; s < n; ++s) {
        SectionGeometry g;
        g.top = y;
        g.headerHeight = d.heightForHeader(*this, s);
        y += g.headerHeight;
        int rows = std::max(0, dataSource_->numberOfRows(*this, s));
        // The count is kept as read here; later changes are checked against it.
        knownCounts_.push_back(rows);
        for (int r = 0; r < rows; ++r) {
            double h = d.heightForRow(*this, IndexPath{s, r});
            g.spans.push_back(RowSpan{y, h});
            y += h;
        }
        g.footerHeight = d.heightForFooter(*this, s);
        y += g.footerHeight;
        sections_.push_back(std::move(g));
    }
    finishGeometry(y);
}

// The geometry measured before, grown by the rows inserted since (one run per section): only
// the new rows are measured; the headers and footers are asked again (one each), and a
// section whose start moved takes its rows along. False when the data source's sections or
// rows do not match: then only a full measure is right. heightAbove is the height put in
// before rows that were in view (runs at the ends of their sections left out).
bool TableView::extendGeometry(double& heightAbove) {
    // The flag and the runs are used up whatever the outcome, so that a later change cannot take
    // these rows in a second time.
    onlyInserted_ = false;
    heightAbove = 0;
    auto runs = std::move(insertedRuns_);
    insertedRuns_.clear();
    if (!dataSource_) return false;
    const int n = std::max(0, dataSource_->numberOfSections(*this));
    if (n != int(sections_.size())) return false;
    std::vector<int> counts(size_t(n), 0);
    for (int s = 0; s < n; ++s) {
        counts[size_t(s)] = std::max(0, dataSource_->numberOfRows(*this, s));
        auto run = runs.find(s);
        const int added = run == runs.end() ? 0 : run->second.count;
        // All counts are compared before anything is changed, so a false return leaves the old
        // sections whole. With 20 rows known and a run of 5, the data source must answer exactly
        // 25.
        if (counts[size_t(s)] != sections_[size_t(s)].rows() + added) return false;
    }
    const double viewBottom = bounds().maxY();
    TableViewDelegate& d = heightsOf(tableDelegate_);
    double y = tableHeaderView_ ? tableHeaderView_->bounds().height() : 0;
    contentTop_ = y;
    for (int s = 0; s < n; ++s) {
        SectionGeometry& g = sections_[size_t(s)];
        const double header = d.heightForHeader(*this, s);
        // Decided while this section still has its old places, which are the ones the view's
        // bounds refer to. A run that would start at or below the bottom of the view pushes
        // nothing the user sees.
        const bool beforeRowsInView = [&] {
            auto run = runs.find(s);
            if (run == runs.end() || run->second.first >= g.rows()) return false;
            return g.rowTop(run->second.first) < viewBottom;
        }();
        // The base moves by as much as the start of the rows does. If they began at 522 and now
        // begin at 610, the base grows by 88 and no stored top has to change.
        g.base += y + header - (g.top + g.headerHeight);
        g.top = y;
        g.headerHeight = header;
        y += header;
        if (auto run = runs.find(s); run != runs.end()) {
            const double added = insertMeasured(g, s, run->second, y);
            if (beforeRowsInView) heightAbove += added;
        }
        // Taken from the section itself, as the new rows may have gone in anywhere within it.
        y = g.rowsEnd();
        g.footerHeight = d.heightForFooter(*this, s);
        y += g.footerHeight;
        // The new counts become the known ones, for checkCounts to compare with those expected.
        knownCounts_[size_t(s)] = counts[size_t(s)];
    }
    finishGeometry(y);
    geometryValid_ = true;
    return true;
}

// Measures a run of rows put in at run.first and moves the rows on its shorter side; the
// run's height.
double TableView::insertMeasured(SectionGeometry& g, int section, InsertedRun run, double rowsStart) {
    TableViewDelegate& d = heightsOf(tableDelegate_);
    // The code below changes stored tops directly and gives rows new numbers, which a pending
    // shift would not survive.
    g.settle();
    std::vector<double> heights(size_t(run.count));
    double added = 0;
    // The heights are all asked first, since their sum is needed to move the other rows before the
    // gap is opened. The paths are the rows' new numbers, the ones the data source now uses.
    for (int i = 0; i < run.count; ++i) added += heights[size_t(i)] = d.heightForRow(*this, IndexPath{section, run.first + i});
    const int before = run.first, after = g.rows() - run.first;
    // Where the run starts in the content, worked out before base or tops change: at the start of
    // the rows, or where the row before it ends.
    double at = before == 0 ? rowsStart : g.rowTop(before - 1) + g.rowHeight(before - 1);
    // With 2 rows before the run and 98 after it, moving the base and correcting the 2 spares
    // touching the 98. For a 44 point row put in at 0 with base 0, the base becomes 44: the old
    // first row, stored as 0, now starts at 44, and the new one is stored as -44.
    if (before < after) {
        // The rows before the run keep their places: their stored tops go up as the base goes down.
        for (int r = 0; r < before; ++r) g.spans[size_t(r)].top -= added;
        g.base += added;
    } else {
        for (int r = before; r < g.rows(); ++r) g.spans[size_t(r)].top += added;
    }
    // Opened only after the tops are corrected, as the loops above go by the old row numbers.
    RowSpan* row = g.spans.open(size_t(before), size_t(run.count));
    for (int i = 0; i < run.count; ++i, ++row) {
        *row = RowSpan{at - g.base, heights[size_t(i)]};
        at += heights[size_t(i)];
    }
    return added;
}

void TableView::finishGeometry(double bottom) {
    // Kept without the table's footer view, whose height only adds to the content size;
    // layoutTableViews puts that view at this very place.
    contentBottom_ = bottom;
    if (tableFooterView_) bottom += tableFooterView_->bounds().height();
    setContentSize(Size{bounds().width(), bottom});
}

int TableView::numberOfSections() {
    ensureGeometry();
    return int(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
    ensureGeometry();
    // A section out of range has no rows, which scrollToRowAtIndexPath relies on to turn down a
    // bad path.
    if (section < 0 || section >= int(sections_.size())) return 0;
    return sections_[size_t(section)].rows();
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& path) {
    ensureGeometry();
    // A path out of range gives an empty rectangle instead of a fault; tapRow and swipeRow use
    // that to tell whether the row exists.
    if (path.section < 0 || path.section >= int(sections_.size())) return Rect();
    auto& g = sections_[path.section];
    if (path.row < 0 || path.row >= g.rows()) return Rect();
    return Rect(0, g.rowTop(path.row), bounds().width(), g.rowHeight(path.row));
}

Rect TableView::rectForSection(int section) {
    ensureGeometry();
    if (section < 0 || section >= int(sections_.size())) return Rect();
    auto& g = sections_[section];
    return Rect(0, g.top, bounds().width(), g.bottom() - g.top);
}

Rect TableView::rectForHeaderInSection(int section) {
    ensureGeometry();
    if (section < 0 || section >= int(sections_.size())) return Rect();
    auto& g = sections_[section];
    return Rect(0, g.top, bounds().width(), g.headerHeight);
}

Rect TableView::rectForFooterInSection(int section) {
    ensureGeometry();
    if (section < 0 || section >= int(sections_.size())) return Rect();
    auto& g = sections_[section];
    return Rect(0, g.bottom() - g.footerHeight, bounds().width(), g.footerHeight);
}

// The row at a height in the content; the x of the point plays no part. Nothing is found on a
// header, on a footer or outside the sections.
std::optional<IndexPath> TableView::pathAtContentPoint(Point p) {
    ensureGeometry();
    for (int s = 0; s < int(sections_.size()); ++s) {
        auto& g = sections_[s];
        // The bottom edge belongs to the next section, so a point on the border is in one section
        // only.
        if (p.y < g.top || p.y >= g.bottom()) continue;
        const int r = g.rowBelow(p.y);
        // A point on the header gives row 0 though it lies above that row's top, and one on the
        // footer gives rows(); both are turned away here.
        if (r < g.rows() && p.y >= g.rowTop(r) && g.rowHeight(r) > 0) return IndexPath{s, r};
    }
    return std::nullopt;
}

// ---- tiling ----

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    tile();
}

// Scrolling tiles at once instead of waiting for a layout pass, so that rows coming into view have
// their cells straight away.
void TableView::contentOffsetDidChange() { tile(); }

// Takes a row's cell off the screen and into the pool; a row without a cell is left alone. The
// path is the key in visible_, so rows must be recycled before the keys are renumbered.
void TableView::recycle(const IndexPath& path) {
    auto it = visible_.find(path);
    if (it == visible_.end()) return;
    auto cell = it->second;
    visible_.erase(it);
    cell->removeFromSuperview();
    // A swiped row's cell stands to the left; it goes into the pool with x back at 0.
    cell->setFrame(Rect(0, cell->frame().y(), cell->bounds().width(), cell->bounds().height()));
    // A cell without an identifier could never be asked for again, so the table lets go of it.
    if (!cell->reuseIdentifier().empty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::configureCell(TableViewCell& cell, const IndexPath& path) {
    cell.setSeparatorAppearance(separatorStyle_, separatorColor_, separatorInset_);
    cell.setTableLayoutMargins(layoutMargins());
    // selected_ is what counts, not the cell: a reused cell takes on the state of its new row, and
    // a row selected while out of view shows it once it scrolls in.
    bool sel = selected_.count(path) > 0;
    if (cell.isSelected() != sel) cell.setSelected(sel, false);
}

void TableView::layoutTableViews() {
    double w = bounds().width();
    if (tableHeaderView_) {
        Rect f = tableHeaderView_->frame();
        // Width follows the table while the height stays the view's own, since computeGeometry
        // reads it to place the rows.
        tableHeaderView_->setFrame(Rect(0, 0, w, f.height()));
    }
    if (tableFooterView_) {
        Rect f = tableFooterView_->frame();
        tableFooterView_->setFrame(Rect(0, contentBottom_, w, f.height()));
    }
    // The bounds move with the scroll offset, so the background stands still on the screen while
    // the rows pass over it.
    if (backgroundView_) backgroundView_->setFrame(bounds());
}

std::shared_ptr<View> TableView::makeSectionView(int section, bool header) {
    std::shared_ptr<View> v;
    // The delegate's view goes before the data source's title. With neither, null is returned and
    // the height measured for the section stays as empty space.
    if (tableDelegate_)
        v = header ? tableDelegate_->viewForHeader(*this, section) : tableDelegate_->viewForFooter(*this, section);
    if (v) return v;
    if (!dataSource_) return nullptr;
    auto title = header ? dataSource_->titleForHeader(*this, section) : dataSource_->titleForFooter(*this, section);
    if (!title) return nullptr;
    return std::make_shared<HeaderFooterView>(*title, style_ == TableViewStyle::Grouped);
}

void TableView::placeHeaderFooters(Rect visible) {
    double w = bounds().width();
    // Headers take the first pass and footers the second; the steps are the same but for the
    // height, the place and the pinning.
    for (int pass = 0; pass < 2; ++pass) {
        bool header = pass == 0;
        auto& shown = header ? visibleHeaders_ : visibleFooters_;
        std::map<int, std::shared_ptr<View>> keep;
        for (int s = 0; s < int(sections_.size()); ++s) {
            auto& g = sections_[s];
            double h = header ? g.headerHeight : g.footerHeight;
            if (h <= 0) continue;
            double y = header ? g.top : g.bottom() - g.footerHeight;
            if (header && style_ == TableViewStyle::Plain) {
                // Pinned to the top of the visible area while the section's rows pass under it.
                double pinned = visible.y() + contentInset().top;
                // The header may go no lower than the end of its rows. With top 100, rows ending
                // at 500 and a 22 point header, it sits at 300 when the view starts there, but at
                // 478 when the view starts at 490, pushed out by what follows.
                double last = g.bottom() - g.footerHeight - h;
                y = std::max(y, std::min(pinned, last));
            }
            Rect r(0, y, w, h);
            if (!r.intersects(visible)) continue;
            std::shared_ptr<View> v;
            // A view already shown is used again, so the delegate is asked only when a section's
            // header or footer comes into view.
            if (auto it = shown.find(s); it != shown.end()) v = it->second;
            else v = makeSectionView(s, header);
            if (!v) continue;
            v->setFrame(r);
            // Bringing a shown view to the front keeps it above the cells that scroll under it.
            if (v->superview() != this) addSubview(v);
            else bringSubviewToFront(v.get());
            keep[s] = v;
        }
        // What is not in keep has left the view. These views are not pooled; one is asked for anew
        // when the section returns.
        for (auto& [s, v] : shown)
            if (!keep.count(s) || keep[s] != v) v->removeFromSuperview();
        shown = std::move(keep);
    }
}

void TableView::tile() {
    // Measuring, placing and the callbacks below can lead back here, for instance through a change
    // of offset. A nested call would alter visible_ while it is being walked.
    if (tiling_) return;
    tiling_ = true;
    ensureGeometry();
    layoutTableViews();
    Rect visible = bounds();
    double w = visible.width();
    // The rows in view, in index order. Rows follow each other without gaps, so the first one
    // in view is found by a binary search of the row tops.
    std::vector<IndexPath> wanted;
    wanted.reserve(visible_.size() + 4);
    if (visible.height() > 0 && w > 0) {
        for (int s = 0; s < int(sections_.size()); ++s) {
            auto& g = sections_[s];
            // Sections wholly above or below the view are passed over without looking at their
            // rows.
            if (g.bottom() <= visible.minY() || g.top >= visible.maxY()) continue;
            for (int r = g.rowAtOrAbove(visible.minY()); r < g.rows(); ++r) {
                double top = g.rowTop(r), h = g.rowHeight(r);
                // Tops only grow, so no later row of this section can be in view.
                if (top >= visible.maxY()) break;
                // Rows of no height get no cell, nor does a first row that ends exactly at the top
                // of the view.
                if (h <= 0 || top + h <= visible.minY()) continue;
                wanted.push_back(IndexPath{s, r});
            }
        }
    }
    // The paths are gathered first because recycle erases from visible_. wanted was filled in
    // index order, as the binary search requires.
    std::vector<IndexPath> gone;
    for (auto& [p, c] : visible_)
        if (!std::binary_search(wanted.begin(), wanted.end(), p)) gone.push_back(p);
    // Cells leaving go to the pool before new ones are asked for, so a row scrolling in can take
    // the cell of one scrolling out.
    for (auto& p : gone) recycle(p);
    for (auto& p : wanted) {
        Rect r(0, sections_[size_t(p.section)].rowTop(p.row), w, sections_[size_t(p.section)].rowHeight(p.row));
        // An open row stays to the left on every tile, or the next scroll would cover its buttons:
        // two actions put it at -148.
        if (swipedRow_ && *swipedRow_ == p) {
            r = r.offsetBy(-kActionMinWidth * double(revealedActions_.size()), 0);
        }
        auto it = visible_.find(p);
        if (it != visible_.end()) {
            it->second->setFrame(r);
            continue;
        }
        // Cells already made are placed even without a data source; only new ones need it.
        if (!dataSource_) break;
        auto cell = dataSource_->cellForRow(*this, p);
        // The row stays blank and is not entered in visible_, so the data source is asked again at
        // the next tile.
        if (!cell) {
            Log::write("TableView: the data source gave no cell for section " + std::to_string(p.section) + " row " +
                       std::to_string(p.row));
            continue;
        }
        // Size, separators, margins and selection are all in place before the cell lays itself
        // out, and the delegate sees it last, when it is finished and can be found through
        // visible_.
        cell->setFrame(r);
        configureCell(*cell, p);
        // Cells go in at the back, just above the background view, which keeps headers and footers
        // over them.
        insertSubview(cell, backgroundView_ ? 1 : 0);
        visible_[p] = cell;
        cell->layoutIfNeeded();
        if (tableDelegate_) tableDelegate_->willDisplayCell(*this, *cell, p);
    }
    placeHeaderFooters(visible);
    tiling_ = false;
}

// ---- selection ----

void TableView::selectRowAtIndexPath(const IndexPath& path, bool animated, TableViewScrollPosition position) {
    if (!allowsMultipleSelection_) {
        // The loop runs over a copy, as deselectRowAtIndexPath erases from selected_. Selecting
        // from code tells the delegate nothing, unlike tapRow.
        for (auto& p : std::vector<IndexPath>(selected_.begin(), selected_.end()))
            if (p != path) deselectRowAtIndexPath(p, false);
    }
    selected_.insert(path);
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
    selected_.erase(path);
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(false, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    // With several rows selected this is the first in index order, not the one selected last.
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

void TableView::tapRow(const IndexPath& path) {
    // While a row's actions are open, a tap anywhere only shuts them and selects nothing.
    if (swipedRow_) {
        hideEditActions();
        return;
    }
    if (!allowsSelection_) return;
    ensureGeometry();
    // A row that no longer exists, or that has no height, cannot be tapped.
    if (rectForRowAtIndexPath(path).isEmpty()) return;
    // With multiple selection, a second tap on a row takes its selection away.
    if (allowsMultipleSelection_ && selected_.count(path)) {
        deselectRowAtIndexPath(path, false);
        if (tableDelegate_) tableDelegate_->didDeselectRow(*this, path);
        return;
    }
    if (!allowsMultipleSelection_) {
        // The delegate hears of each row deselected before it hears of the new one. Tapping the
        // row already selected skips the deselection but is still reported as a selection.
        for (auto& p : std::vector<IndexPath>(selected_.begin(), selected_.end())) {
            if (p == path) continue;
            deselectRowAtIndexPath(p, false);
            if (tableDelegate_) tableDelegate_->didDeselectRow(*this, p);
        }
    }
    selected_.insert(path);
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(true, false);
    if (tableDelegate_) tableDelegate_->didSelectRow(*this, path);
}

void TableView::touchesBegan(const Touches& touches) {
    touchedRow_.reset();
    if (touches.empty()) return;
    // The touch that shuts the actions leaves touchedRow_ empty, so its end is no tap.
    if (swipedRow_) {
        hideEditActions();
        return;
    }
    auto path = pathAtContentPoint(touches.front().locationInView(this));
    if (!path || !allowsSelection_) return;
    touchedRow_ = path;
    // The row is highlighted at once, though it is selected only if the finger lifts on it.
    if (auto it = visible_.find(*path); it != visible_.end()) it->second->setHighlighted(true, false);
}

void TableView::touchesEnded(const Touches& touches) {
    if (!touchedRow_ || touches.empty()) return;
    IndexPath path = *touchedRow_;
    // Forgotten, and its highlight removed, before the checks below, so that a touch that turns
    // out to be no tap leaves no mark.
    touchedRow_.reset();
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setHighlighted(false, false);
    // A finger that went sideways across the list (a drag the list left to what is around
    // it) taps no row.
    const Point moved = panGestureRecognizer()->translationInView(nullptr);
    // The straight distance counts: 6 points across and 8 down make 10, and no tap.
    if (std::hypot(moved.x, moved.y) >= kTableTapSlop) return;
    // The finger must lift on the row it came down on. The row is looked up again, since the
    // content may have moved under the finger.
    auto at = pathAtContentPoint(touches.front().locationInView(this));
    if (at && *at == path) tapRow(path);
}

void TableView::touchesCancelled(const Touches&) {
    if (!touchedRow_) return;
    if (auto it = visible_.find(*touchedRow_); it != visible_.end()) it->second->setHighlighted(false, false);
    touchedRow_.reset();
}

// ---- reloading and updates ----

void TableView::keepUpdatesForTesting(bool keep) { keepsTableUpdates = keep; }

void TableView::recordUpdate(TableViewUpdate::Kind kind, std::span<const IndexPath> rows, const std::set<int>* sections,
                             TableViewRowAnimation animation) {
    if (!keepsTableUpdates) return;
    updates_.push_back({kind, std::vector<IndexPath>(rows.begin(), rows.end()), sections ? *sections : std::set<int>{},
                        animation});
}

void TableView::reloadData() {
    // The open row is shut first, while visible_ still holds the cell that has to move back.
    hideEditActions();
    std::vector<IndexPath> all;
    for (auto& [p, c] : visible_) all.push_back(p);
    for (auto& p : all) recycle(p);
    for (auto* m : {&visibleHeaders_, &visibleFooters_}) {
        for (auto& [s, v] : *m) v->removeFromSuperview();
        m->clear();
    }
    selected_.clear();
    recordUpdate(TableViewUpdate::Kind::ReloadData, {}, nullptr, TableViewRowAnimation::None);
    // The selection and the cells are gone, but the measuring is left to the next use or to the
    // task posted below.
    invalidate();
    // A phone's table reads the reloaded counts on its next layout pass, by the end of this
    // turn of the run loop: a change told in a later turn is checked against them, one told
    // in this turn against the counts it reads then. Reloads in one turn read them once.
    if (geometryPosted_) return;
    geometryPosted_ = true;
    // The task holds the table weakly, so one destroyed before it runs is neither kept alive nor
    // touched. If a layout has measured the rows by then, ensureGeometry finds nothing to do.
    RunLoop::main().post([weak = std::weak_ptr<View>(weak_from_this())] {
        if (auto table = weak.lock()) {
            auto& self = static_cast<TableView&>(*table);
            self.geometryPosted_ = false;
            self.ensureGeometry();
        }
    });
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    reloadRows(paths, animation);
}

void TableView::reloadRowsAtIndexPaths(std::initializer_list<IndexPath> paths, TableViewRowAnimation animation) {
    reloadRows(std::span<const IndexPath>(paths.begin(), paths.size()), animation);
}

void TableView::reloadRows(std::span<const IndexPath> paths, TableViewRowAnimation animation) {
    if (keepsTableUpdates) recordUpdate(TableViewUpdate::Kind::ReloadRows, paths, nullptr, animation);
    // Outside a batch of updates, on a measured geometry whose counts still hold, the rows
    // alone are measured again (when next used); otherwise every row is. With rows already
    // waiting, the counts are read when they are measured: counts changed untold by then are
    // read afresh with every row, as the whole path below would read them now, without a fault.
    bool alone = updateDepth_ == 0 && geometryValid_;
    // The range is checked here because measureReloadedRows uses these paths as indexes without
    // looking. One path out of range sends the whole call down the full way.
    for (std::size_t i = 0; alone && i < paths.size(); ++i) {
        const IndexPath& p = paths[i];
        alone = p.section >= 0 && p.section < int(sections_.size()) && p.row >= 0 &&
                std::size_t(p.row) < sections_[size_t(p.section)].spans.size();
    }
    if (alone && (!rowsToMeasure_.empty() || countsAsKnown())) {
        for (const IndexPath& p : paths) {
            // A row outside the run of rows on screen has no cell to let go.
            if (!visible_.empty() && visible_.begin()->first <= p && p <= visible_.rbegin()->first) recycle(p);
            // Only noted for now. ensureGeometry measures the row at its next use, so many reloads
            // in one turn share one pass over the sections.
            rowsToMeasure_.push_back(p);
        }
        setNeedsLayout();
        return;
    }
    if (updateDepth_ == 0) {
        // The counts of the last measure become the expected ones: a data source that changed
        // without telling the table then shows up in checkCounts.
        ensureGeometry();
        expectedCounts_ = knownCounts_;
    }
    for (auto& p : paths) recycle(p);
    // Within a batch this is all that happens; the batch's end measures and checks.
    invalidate();
    if (updateDepth_ == 0) checkCounts();
}

void TableView::reloadSections(const std::set<int>& sections, TableViewRowAnimation animation) {
    recordUpdate(TableViewUpdate::Kind::ReloadSections, {}, &sections, animation);
    std::vector<IndexPath> drop;
    for (auto& [p, c] : visible_)
        if (sections.count(p.section)) drop.push_back(p);
    for (auto& p : drop) recycle(p);
    // Header and footer views of these sections are dropped too, so that tile asks for them again
    // with their new titles.
    for (auto* m : {&visibleHeaders_, &visibleFooters_}) {
        for (int s : sections) {
            if (auto it = m->find(s); it != m->end()) {
                it->second->removeFromSuperview();
                m->erase(it);
            }
        }
    }
    // The section's row count may change with a reload.
    if (updateDepth_ == 0) {
        // The old counts are taken first, so that sections not being reloaded are still held to
        // what they had.
        ensureGeometry();
        expectedCounts_ = knownCounts_;
    }
    if (dataSource_) {
        // A reloaded section may come back with any number of rows: its expected count is read
        // from the data source now and causes no fault.
        for (int s : sections)
            if (s >= 0 && s < int(expectedCounts_.size())) expectedCounts_[s] = dataSource_->numberOfRows(*this, s);
    }
    invalidate();
    if (updateDepth_ == 0) checkCounts();
}

// Puts reloaded rows aside before a change. The data source already has its new rows by then;
// measuring the waiting ones would find the counts changed and read them all afresh, and the
// change would then be counted on top of itself.
void TableView::holdReloadsThroughChange() {
    if (!geometryValid_ || rowsToMeasure_.empty()) return;
    reloadsThroughChange_ = std::move(rowsToMeasure_);
    rowsToMeasure_.clear();
}

void TableView::startChange() {
    holdReloadsThroughChange();
    ensureGeometry();
    // The counts before the change, to which each insert and delete adds its part until
    // checkCounts compares the sum with the data source.
    expectedCounts_ = knownCounts_;
    // Holds until some other change calls invalidate; only then is measuring the new rows alone
    // not enough.
    onlyInserted_ = true;
    insertedRuns_.clear();
}

const std::vector<std::string>& TableView::countFaults() { return tableCountFaults(); }

void TableView::resetForTesting() { tableCountFaults().clear(); }

void TableView::beginUpdates() {
    // Batches nest, and only the outermost takes the starting counts.
    if (updateDepth_++ == 0) startChange();
}

void TableView::endUpdates() {
    // An end without a begin is ignored, so the depth cannot go below zero.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0) checkCounts();
}

void TableView::checkCounts() {
    // Rows reloaded before rows were put in move down with the rows put in above them.
    std::vector<IndexPath> reloaded = std::move(reloadsThroughChange_);
    reloadsThroughChange_.clear();
    // Row 5 reloaded, then 3 rows put in from row 2: the same row is now row 8. One above the run
    // keeps its number.
    for (IndexPath& p : reloaded)
        if (auto run = insertedRuns_.find(p.section); run != insertedRuns_.end() && p.row >= run->second.first)
            p.row += run->second.count;
    double heightAbove = 0;
    // Growing the old geometry is tried first. If anything but inserts happened, or the counts do
    // not fit, every row is measured.
    if (!onlyInserted_ || !extendGeometry(heightAbove)) {
        heightAbove = 0;
        computeGeometry();
    } else {
        // These rows were left out of the quick measure and wait for the next use. A full measure
        // has already covered them.
        rowsToMeasure_ = std::move(reloaded);
    }
    // Deleting one of 10 rows expects 9; a data source still answering 10 is a fault. It is logged
    // and noted, and the table starts over from the data source, losing its selection.
    if (knownCounts_ != expectedCounts_) {
        std::string fault = "TableView: the rows inserted or deleted do not match the data source's counts (expected";
        for (int n : expectedCounts_) fault += " " + std::to_string(n);
        fault += ", the data source has";
        for (int n : knownCounts_) fault += " " + std::to_string(n);
        fault += ")";
        Log::write(fault + "; reloading");
        tableCountFaults().push_back(std::move(fault));
        reloadData();
        // Measured at once, as the new counts are needed just below and the reload only dropped
        // the old geometry.
        computeGeometry();
    }
    expectedCounts_ = knownCounts_;
    setNeedsLayout();
    if (heightAbove > 0) {
        // Rows put in before the rows in view: those rows stay where they are on the screen.
        Point o = contentOffset();
        // Three rows of 44 put in above move the offset on by 132, within its limits. The inner
        // max keeps the upper limit from falling below the lower one, which std::clamp does not
        // allow.
        o.y = std::clamp(o.y + heightAbove, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
        setContentOffset(o);
    }
    // Done at once, so that the cells fit the new rows when the call returns.
    tile();
}

void TableView::applyRowChange(const std::vector<IndexPath>& paths, bool insert) {
    if (updateDepth_ == 0) startChange();
    auto sorted = paths;
    // Inserts run in ascending order, as their paths are the places in the finished list. Deletes
    // run in descending order, as theirs are places in the list before it: taking out row 5 before
    // row 2 leaves number 2 right.
    std::sort(sorted.begin(), sorted.end());
    if (!insert) std::reverse(sorted.begin(), sorted.end());
    // Whether the rows go in as one run per section (with those inserted since the last measure).
    bool inRuns = insert;
    for (auto& p : sorted) {
        if (p.section < 0 || p.section >= int(expectedCounts_.size())) {
            expectedCounts_.clear();  // cannot add up: forces the reload
            inRuns = false;
            continue;
        }
        if (insert) {
            InsertedRun& run = insertedRuns_[p.section];
            // The first row starts the run anywhere up to the end of the section. Later ones must
            // fall within it or right after it: a run of 5 from row 10 takes rows 10 to 15, while
            // row 20 would need a second run and so a full measure.
            if (run.count == 0 && p.row >= 0 && p.row <= expectedCounts_[p.section]) run = {p.row, 1};
            else if (run.count > 0 && p.row >= run.first && p.row <= run.first + run.count) ++run.count;
            else inRuns = false;
        }
        expectedCounts_[p.section] += insert ? 1 : -1;
        if (!insert) {
            // The cell and the selection of a deleted row go while the keys still have their old
            // numbers; the rows kept are renumbered after the loop.
            recycle(p);
            selected_.erase(p);
            if (swipedRow_ && *swipedRow_ == p) hideEditActions();
        }
    }
    // Rows after each changed one move by one, as the changes are taken in turn (inserts
    // from the first, deletes from the last): every row kept moves once, by all of them.
    const auto movedTo = [&](IndexPath q) {
        // Inserting at 2 and 3 takes old row 2 to 3 and then to 4. Deleting 5 and then 2 takes row
        // 6 to 5 and then to 4. An insert moves the row at its own place as well; a delete moves
        // only the rows after it.
        for (const IndexPath& p : sorted) {
            if (p.section != q.section) continue;
            if (insert ? q.row >= p.row : q.row > p.row) q.row += insert ? 1 : -1;
        }
        return q;
    };
    // Renumbers a set of paths or a map keyed by them, so that the rows kept hold on to their
    // cells and their selection.
    const auto shift = [&](auto& container) {
        // Moved entries are set aside and put back after the loop. Put back at once, one could
        // meet the old key of a neighbour not yet moved, or be walked over and moved twice.
        std::remove_reference_t<decltype(container)> moved;
        for (auto it = container.begin(); it != container.end();) {
            const IndexPath q = [&] {
                if constexpr (std::is_same_v<std::decay_t<decltype(*it)>, IndexPath>) return *it;
                else return it->first;
            }();
            const IndexPath nq = movedTo(q);
            if (nq == q) {
                ++it;
                continue;
            }
            if constexpr (std::is_same_v<std::decay_t<decltype(*it)>, IndexPath>) moved.insert(nq);
            else moved.emplace(nq, it->second);
            it = container.erase(it);
        }
        for (auto& m : moved) container.insert(m);
    };
    shift(visible_);
    shift(selected_);
    // The old sections and the runs must survive until checkCounts, which grows the one by the
    // other; invalidate would throw the runs away.
    if (inRuns && onlyInserted_) {
        geometryValid_ = false;  // measured again on use; checkCounts measures the new rows alone
        setNeedsLayout();
    } else {
        invalidate();
    }
    if (updateDepth_ == 0) checkCounts();
}

void TableView::applySectionChange(const std::set<int>& sections, bool insert) {
    if (updateDepth_ == 0) {
        // Here it only keeps ensureGeometry from reading the changed data source too early; the
        // full measure that follows covers the reloaded rows.
        holdReloadsThroughChange();
        ensureGeometry();
        expectedCounts_ = knownCounts_;
    }
    std::vector<int> sorted(sections.begin(), sections.end());
    // As with rows, deletes go from the last section to the first, so that the numbers still to
    // come stay right.
    if (!insert) std::reverse(sorted.begin(), sorted.end());
    for (int s : sorted) {
        // A section may be inserted right after the last one, but not deleted there. Clearing the
        // expected counts makes the sum fail, which forces a reload.
        if (s < 0 || s > int(expectedCounts_.size()) || (!insert && s == int(expectedCounts_.size()))) {
            expectedCounts_.clear();
            continue;
        }
        if (insert) {
            // The data source already has the section, and in ascending order s is its final
            // number, so its rows can be counted there.
            int rows = dataSource_ ? dataSource_->numberOfRows(*this, s) : 0;
            expectedCounts_.insert(expectedCounts_.begin() + s, rows);
        } else {
            expectedCounts_.erase(expectedCounts_.begin() + s);
            // The cells and selection of the deleted section go before the later sections take
            // over its number.
            std::vector<IndexPath> drop;
            for (auto& [p, c] : visible_)
                if (p.section == s) drop.push_back(p);
            for (auto& p : drop) recycle(p);
            std::erase_if(selected_, [&](const IndexPath& p) { return p.section == s; });
        }
        // Rebuilt as a new map for each section in turn, because changing keys in place could run
        // into entries not yet moved.
        std::map<IndexPath, std::shared_ptr<TableViewCell>> cells;
        for (auto& [p, c] : visible_) {
            IndexPath q = p;
            if (insert ? p.section >= s : p.section > s) q.section += insert ? 1 : -1;
            cells[q] = c;
        }
        visible_ = std::move(cells);
        std::set<IndexPath> sel;
        for (auto p : selected_) {
            if (insert ? p.section >= s : p.section > s) p.section += insert ? 1 : -1;
            sel.insert(p);
        }
        selected_ = std::move(sel);
    }
    // These views are keyed by section number, and after the change a number may stand for another
    // section. They are all dropped, and tile asks for those in view again.
    for (auto* m : {&visibleHeaders_, &visibleFooters_}) {
        for (auto& [s, v] : *m) v->removeFromSuperview();
        m->clear();
    }
    invalidate();
    if (updateDepth_ == 0) checkCounts();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    recordUpdate(TableViewUpdate::Kind::InsertRows, paths, nullptr, animation);
    applyRowChange(paths, true);
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation animation) {
    recordUpdate(TableViewUpdate::Kind::DeleteRows, paths, nullptr, animation);
    applyRowChange(paths, false);
}

void TableView::insertSections(const std::set<int>& sections, TableViewRowAnimation animation) {
    recordUpdate(TableViewUpdate::Kind::InsertSections, {}, &sections, animation);
    applySectionChange(sections, true);
}

void TableView::deleteSections(const std::set<int>& sections, TableViewRowAnimation animation) {
    recordUpdate(TableViewUpdate::Kind::DeleteSections, {}, &sections, animation);
    applySectionChange(sections, false);
}

// ---- scrolling ----

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated) {
    if (path.row < 0 || path.row >= numberOfRowsInSection(path.section)) return;
    Rect r = rectForRowAtIndexPath(path);
    Point o = contentOffset();
    // The part of the table not covered by the insets; its upper edge in the content is top.
    double visibleH = bounds().height() - contentInset().top - contentInset().bottom;
    double top = o.y + contentInset().top;
    switch (position) {
        case TableViewScrollPosition::Top:
            o.y = r.y() - contentInset().top;
            break;
        case TableViewScrollPosition::Middle:
            o.y = r.midY() - visibleH / 2 - contentInset().top;
            break;
        case TableViewScrollPosition::Bottom:
            // For a row ending at 880, 500 visible points and a top inset of 64 the offset is 316:
            // the visible part then runs from 380 to 880.
            o.y = r.maxY() - visibleH - contentInset().top;
            break;
        case TableViewScrollPosition::None:
            // Moves no further than needed, and a row fully in view stays where it is.
            if (r.y() < top) o.y = r.y() - contentInset().top;
            else if (r.maxY() > top + visibleH) o.y = r.maxY() - visibleH - contentInset().top;
            break;
    }
    Point mn = minimumContentOffset(), mx = maximumContentOffset();
    // Rows near either end cannot always reach the place asked for; the offset stops at the scroll
    // view's limits.
    o.y = std::clamp(o.y, mn.y, mx.y);
    setContentOffset(o, animated);
}

// ---- swipe to edit ----

bool TableView::swipeRow(const IndexPath& path) {
    // Only one row can be open, so the last one is shut even when this row turns out to have no
    // actions.
    hideEditActions();
    if (!dataSource_ || rectForRowAtIndexPath(path).isEmpty()) return false;
    if (!dataSource_->canEditRow(*this, path)) return false;
    std::vector<std::shared_ptr<TableViewRowAction>> actions;
    if (tableDelegate_) actions = tableDelegate_->editActionsForRow(*this, path);
    // Without actions from the delegate the row gets a single delete button, unless the delegate
    // gives the row another editing style. Pressing it hands the deletion to the data source,
    // which has to tell the table of the row it removes.
    if (actions.empty()) {
        auto style = tableDelegate_ ? tableDelegate_->editingStyleForRow(*this, path) : TableViewCellEditingStyle::Delete;
        if (style != TableViewCellEditingStyle::Delete) return false;
        std::string title = "删除";
        if (tableDelegate_)
            if (auto t = tableDelegate_->titleForDeleteConfirmationButton(*this, path)) title = *t;
        actions.push_back(TableViewRowAction::rowActionWithStyle(
            TableViewRowActionStyle::Destructive, title, [this](TableViewRowAction&, const IndexPath& p) {
                if (dataSource_) dataSource_->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, p);
            }));
    }
    // Both are set before tile runs below, which works out from them how far to move the row.
    swipedRow_ = path;
    revealedActions_ = actions;
    // The buttons sit behind the row at its right end, the first action rightmost.
    Rect row = rectForRowAtIndexPath(path);
    // The buttons are placed from the right edge inwards: in a table 320 wide the first starts at
    // 246 and the second at 172.
    double x = bounds().width();
    for (auto& a : actions) {
        auto b = std::make_shared<Button>(Rect(x - kActionMinWidth, row.y(), kActionMinWidth, row.height()));
        x -= kActionMinWidth;
        b->setTitle(a->title(), ControlState::Normal);
        b->setTitleColor(Color::whiteColor(), ControlState::Normal);
        // An action's own colour comes first; without one, a normal action is grey and any other
        // red.
        b->setBackgroundColor(a->backgroundColor().value_or(a->style() == TableViewRowActionStyle::Normal
                                                                ? Color::rgb(199, 199, 204)
                                                                : Color::rgb(255, 59, 48)));
        b->setTag(-1);
        // revealedActions_ keeps the actions alive. The button holds its action weakly, so a press
        // after the row was shut does nothing.
        std::weak_ptr<TableViewRowAction> weak = a;
        b->addTarget(this, [this, weak](Control&) {
            if (auto act = weak.lock()) tapEditAction(act->title());
        }, ControlEvents::TouchUpInside);
        // Put in behind the cells, so the buttons show only where the row has moved away.
        insertSubview(b, backgroundView_ ? 1 : 0);
        actionButtons_.push_back(b);
    }
    tile();
    return true;
}

// Shuts the open row: its buttons go and its cell moves back to the left edge. With no row open it
// does nothing, so callers need not check.
void TableView::hideEditActions() {
    if (!swipedRow_) return;
    for (auto& b : actionButtons_) b->removeFromSuperview();
    actionButtons_.clear();
    IndexPath p = *swipedRow_;
    swipedRow_.reset();
    revealedActions_.clear();
    if (auto it = visible_.find(p); it != visible_.end()) {
        Rect f = it->second->frame();
        it->second->setFrame(Rect(0, f.y(), f.width(), f.height()));
    }
}

// Finds the action by its title; when two share one, the first is performed. False when no row is
// open or no title fits.
bool TableView::tapEditAction(const std::string& title) {
    if (!swipedRow_) return false;
    auto it = std::find_if(revealedActions_.begin(), revealedActions_.end(),
                           [&](auto& a) { return a->title() == title; });
    if (it == revealedActions_.end()) return false;
    // Action and path are copied, as shutting the row clears both. The action runs last, on a
    // table already shut, because it may well delete the very row.
    auto action = *it;
    IndexPath path = *swipedRow_;
    hideEditActions();
    action->perform(path);
    return true;
}

bool TableView::takesSidewaysPan(Point translation, Point start) {
    // The row of an earlier pan must not carry over when this one is refused.
    slidingRow_.reset();
    // A pan more up and down than sideways, or equally both, is left to scrolling.
    if (std::fabs(translation.x) <= std::fabs(translation.y)) return false;
    auto path = pathAtContentPoint(start);
    if (swipedRow_) {
        // Any sideways pan on an open table shuts the open row (or slides it further).
        slidingRow_ = swipedRow_;
        slidingWasOpen_ = true;
        return true;
    }
    // A shut row answers only to a pan to the left, and only if the data source lets it be edited.
    // Otherwise the pan is left to others.
    if (!path || translation.x >= 0 || !dataSource_ || !dataSource_->canEditRow(*this, *path)) return false;
    slidingRow_ = path;
    slidingWasOpen_ = false;
    return true;
}

void TableView::sidewaysPanMoved(Point translation) {
    // An open row does not follow the finger; it is settled only when the pan ends.
    if (!slidingRow_ || slidingWasOpen_) return;
    auto it = visible_.find(*slidingRow_);
    if (it == visible_.end()) return;
    // The row follows the finger to the left, at most half the table's width.
    Rect f = it->second->frame();
    // In a table 320 wide, x stays between -160 and 0, so the row never moves right of its place.
    double x = std::clamp(translation.x, -bounds().width() / 2, 0.0);
    it->second->setFrame(Rect(x, f.y(), f.width(), f.height()));
}

void TableView::sidewaysPanEnded(Point translation, Point velocity) {
    if (!slidingRow_) return;
    IndexPath path = *slidingRow_;
    // Cleared before anything else happens, so that the pan is over however the row ends up.
    slidingRow_.reset();
    // Distance or speed is enough: 10 points to the left at 400 points per second count as left.
    // Both can be true, as when a row dragged 40 to the left is flicked back.
    const bool left = translation.x <= -kSwipeDistance || velocity.x <= -kSwipeVelocity;
    const bool right = translation.x >= kSwipeDistance || velocity.x >= kSwipeVelocity;
    if (slidingWasOpen_) {
        // An open row stays open only on a clear move to the left. A flick back to the right, or a
        // pan too short to count, shuts it.
        if (right || !left) hideEditActions();
        return;
    }
    // On success swipeRow has already placed the row through tile. In every other case the cell
    // still stands where the finger left it and is put back below.
    if (left && swipeRow(path)) return;
    if (auto it = visible_.find(path); it != visible_.end()) {
        Rect f = it->second->frame();
        it->second->setFrame(Rect(0, f.y(), f.width(), f.height()));
    }
}

// ---- section index ----

std::vector<std::string> TableView::sectionIndexTitles() {
    return dataSource_ ? dataSource_->sectionIndexTitles(*this) : std::vector<std::string>{};
}

int TableView::sectionForSectionIndexTitle(const std::string& title, int index) {
    // Without a data source each title stands for the section of the same number.
    return dataSource_ ? dataSource_->sectionForSectionIndexTitle(*this, title, index) : index;
}

void TableView::tapSectionIndex(int index) {
    auto titles = sectionIndexTitles();
    if (index < 0 || index >= int(titles.size())) return;
    int section = sectionForSectionIndexTitle(titles[index], index);
    // The data source chooses the section and there may be fewer sections than titles, so its
    // answer is checked too.
    if (section < 0 || section >= numberOfSections()) return;
    Point o = contentOffset();
    // The section's top comes to rest just below the top inset, or as near as the scroll limits
    // allow for the last sections.
    o.y = std::clamp(rectForSection(section).y() - contentInset().top, minimumContentOffset().y,
                     maximumContentOffset().y);
    setContentOffset(o);
}

}  // namespace pf
