/*
 * Shows items in sections by computing all frames up front but keeping cells only for items in
 * view. ensureLayout() runs the flow layout when it is stale or the size has changed; tile() then
 * matches visible_ to the frames that meet the bounds, asking the data source for new cells and
 * sending others to the reuse pools. Scrolling, layout passes and item reloads end in tile().
 * Touch handlers lead to tapItem(), which updates selected_ and tells the delegate. Sorting runs
 * beginDrag(), carry() and endDrag() in that order, with dragging_ naming the carried item's
 * current place.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/gfx/Layer.h"
#include "platform/ui/GestureRecognizer.h"

namespace pf {

namespace {
// A finger that moves this far is no tap (the movement a pan waits for).
constexpr double kCollectionTapSlop = 10;
}  // namespace

// ---- cells ----

CollectionViewCell::CollectionViewCell() : CollectionViewCell(Rect(0, 0, 50, 50)) {}

CollectionViewCell::CollectionViewCell(Rect frame) : CollectionReusableView(frame) {
    contentView_ = std::make_shared<View>(bounds());
    // With no colour of its own, the content view lets the background views behind it show
    // through.
    contentView_->setBackgroundColor(std::nullopt);
    contentView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    // Index 0 puts it behind the content view and also behind a selected background that is
    // already in place.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// The view joins the tree only while the cell is selected or highlighted; updateLook() sees to
// that, so a view set on a selected cell shows at once.
void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> v) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(v);
    updateLook();
}

void CollectionViewCell::setSelected(bool s) {
    selected_ = s;
    updateLook();
}

void CollectionViewCell::setHighlighted(bool h) {
    highlighted_ = h;
    updateLook();
}

void CollectionViewCell::updateLook() {
    if (!selectedBackgroundView_) return;
    if (selected_ || highlighted_) {
        // The selected background sits above the plain one and below the content: index 1 when
        // there is a background view, else 0. The superview test keeps a second call, say
        // highlight and then selection, from inserting it again.
        if (selectedBackgroundView_->superview() != this) insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
        selectedBackgroundView_->setFrame(bounds());
    } else {
        selectedBackgroundView_->removeFromSuperview();
    }
}

// Runs for cells taken from the pool, not for those fresh from a factory. It clears the look of
// the cell's last item; tile() then sets the selection for the new one.
void CollectionViewCell::prepareForReuse() {
    selected_ = highlighted_ = false;
    updateLook();
}

void CollectionViewCell::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    contentView_->setFrame(bounds());
    if (backgroundView_) backgroundView_->setFrame(bounds());
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());
}

// ---- delegate defaults ----

Size CollectionViewDelegate::sizeForItem(CollectionView& cv, const IndexPath&) {
    // These defaults read the layout's own properties, so a delegate that overrides none of them
    // gives the same frames as no delegate at all.
    return cv.collectionViewLayout().itemSize;
}
EdgeInsets CollectionViewDelegate::insetForSection(CollectionView& cv, int) {
    return cv.collectionViewLayout().sectionInset;
}
double CollectionViewDelegate::minimumLineSpacingForSection(CollectionView& cv, int) {
    return cv.collectionViewLayout().minimumLineSpacing;
}
double CollectionViewDelegate::minimumInteritemSpacingForSection(CollectionView& cv, int) {
    return cv.collectionViewLayout().minimumInteritemSpacing;
}
Size CollectionViewDelegate::referenceSizeForHeader(CollectionView& cv, int) {
    return cv.collectionViewLayout().headerReferenceSize;
}
Size CollectionViewDelegate::referenceSizeForFooter(CollectionView& cv, int) {
    return cv.collectionViewLayout().footerReferenceSize;
}

// ---- flow layout ----

void CollectionViewFlowLayout::prepare(CollectionView& cv) {
    // Goes through the sections in one pass: header, leading inset, lines of items, trailing
    // inset, footer, with pos as the running edge along the scroll direction. The size of every
    // item is asked for here, in view or not, so a costly sizeForItem() is paid in full each time
    // the layout is stale.
    items_.clear();
    headers_.clear();
    footers_.clear();
    CollectionViewDelegate* d = cv.delegate();
    CollectionViewDataSource* ds = cv.dataSource();
    bool vertical = scrollDirection == CollectionViewScrollDirection::Vertical;
    // Work in (along, across) coordinates: "along" is the scroll direction.
    double acrossTotal = vertical ? cv.bounds().width() : cv.bounds().height();
    auto toRect = [&](double along, double across, double alongLen, double acrossLen) {
        return vertical ? Rect(across, along, acrossLen, alongLen) : Rect(along, across, alongLen, acrossLen);
    };
    double pos = 0;
    // Negative counts are read as zero, and without a data source the content has no length.
    int sections = ds ? std::max(0, ds->numberOfSections(cv)) : 0;
    for (int s = 0; s < sections; ++s) {
        Size hs = d ? d->referenceSizeForHeader(cv, s) : headerReferenceSize;
        double hLen = vertical ? hs.height : hs.width;
        // An empty rect stands for a missing header, so headers_ keeps one entry per section and
        // can be indexed by the section number. Footers do the same.
        headers_.push_back(hLen > 0 ? toRect(pos, 0, hLen, acrossTotal) : Rect());
        pos += std::max(0.0, hLen);
        EdgeInsets in = d ? d->insetForSection(cv, s) : sectionInset;
        double lineSpacing = d ? d->minimumLineSpacingForSection(cv, s) : minimumLineSpacing;
        double itemSpacing = d ? d->minimumInteritemSpacingForSection(cv, s) : minimumInteritemSpacing;
        double beforeAlong = vertical ? in.top : in.left, afterAlong = vertical ? in.bottom : in.right;
        double acrossStart = vertical ? in.left : in.top;
        // The room for one line after the insets: 320 across with 10 on each side leaves 300.
        double avail = acrossTotal - acrossStart - (vertical ? in.right : in.bottom);
        pos += beforeAlong;
        int n = std::max(0, ds->numberOfItems(cv, s));
        std::vector<Size> sizes;
        for (int i = 0; i < n; ++i) sizes.push_back(d ? d->sizeForItem(cv, IndexPath{s, i}) : itemSize);
        std::vector<Rect> frames(n);
        int i = 0;
        bool firstLine = true;
        while (i < n) {
            // Fill a line.
            int start = i;
            double used = 0;
            while (i < n) {
                double len = vertical ? sizes[i].width : sizes[i].height;
                double need = (i == start) ? len : used + itemSpacing + len;
                // The first item of a line is taken even when it is wider than the room, or the
                // outer loop would never advance. With 300 to fill, items of 90 and a spacing of
                // 10, need runs 90, 190, 290, 390, so three items fit. The small tolerance keeps a
                // rounding error from pushing out an item that fits exactly.
                if (i > start && need > avail + 1e-6) break;
                used = need;
                ++i;
            }
            // Spacing goes between lines only, so a section's first line starts right after the
            // inset.
            if (!firstLine) pos += lineSpacing;
            firstLine = false;
            double lineLen = 0, sum = 0;
            for (int k = start; k < i; ++k) {
                lineLen = std::max(lineLen, vertical ? sizes[k].height : sizes[k].width);
                sum += vertical ? sizes[k].width : sizes[k].height;
            }
            int count = i - start;
            // Justified: the leftover space goes evenly between the items; a lone item is centred.
            double gap = count > 1 ? (avail - sum) / (count - 1) : 0;
            // Three items of 90 in 300 leave 30, which makes two gaps of 15; itemSpacing is thus a
            // minimum that decides how many fit, not the gap drawn. A lone item of 90 starts 105
            // in.
            double across = count > 1 ? acrossStart : acrossStart + (avail - sum) / 2;
            // With centresLines off, lines start at the leading edge and a short line takes the
            // gap a full one would have, so equal items stay in columns. For 300 of room, items of
            // 90 and spacing 10, columns is 310 / 100 cut to 3 and the gap is (300 - 270) / 2 =
            // 15; a last line of two then has its items at 0 and 105 from the inset.
            if (!centresLines) {
                double widest = 0;
                for (int k = start; k < i; ++k) widest = std::max(widest, vertical ? sizes[k].width : sizes[k].height);
                const int columns = std::max(1, int((avail + itemSpacing) / (widest + itemSpacing) + 1e-6));
                if (count < columns) gap = columns > 1 ? (avail - columns * widest) / (columns - 1) : 0;
                across = acrossStart;
            }
            for (int k = start; k < i; ++k) {
                double a = vertical ? sizes[k].width : sizes[k].height;
                double l = vertical ? sizes[k].height : sizes[k].width;
                // An item shorter than its line is centred in it: 40 in a line of 60 starts 10
                // further along.
                frames[k] = toRect(pos + (lineLen - l) / 2, across, l, a);
                across += a + gap;
            }
            pos += lineLen;
        }
        pos += afterAlong;
        items_.push_back(std::move(frames));
        Size fs = d ? d->referenceSizeForFooter(cv, s) : footerReferenceSize;
        double fLen = vertical ? fs.height : fs.width;
        footers_.push_back(fLen > 0 ? toRect(pos, 0, fLen, acrossTotal) : Rect());
        pos += std::max(0.0, fLen);
    }
    // Across the scroll direction the content is given exactly the view's own size.
    contentSize_ = vertical ? Size{acrossTotal, pos} : Size{pos, acrossTotal};
}

// A path out of range gives an empty rect, which tapItem(), scrollToItem() and the dequeue methods
// read as no such item.
Rect CollectionViewFlowLayout::frameForItem(const IndexPath& path) const {
    if (path.section < 0 || path.section >= int(items_.size())) return Rect();
    auto& s = items_[path.section];
    if (path.row < 0 || path.row >= int(s.size())) return Rect();
    return s[path.row];
}

Rect CollectionViewFlowLayout::frameForSupplementary(const std::string& kind, int section) const {
    // Any kind other than the footer's is looked up among the headers.
    auto& v = kind == kCollectionElementKindSectionFooter ? footers_ : headers_;
    if (section < 0 || section >= int(v.size())) return Rect();
    return v[section];
}

int CollectionViewFlowLayout::numberOfItems(int section) const {
    return section >= 0 && section < int(items_.size()) ? int(items_[section].size()) : 0;
}

// Tests every item, so each scroll step costs time in proportion to the item count. The result is
// in section and row order, which indexPathForItemAtPoint() uses to pick the first match when
// frames overlap.
std::vector<IndexPath> CollectionViewFlowLayout::itemsInRect(Rect r) const {
    std::vector<IndexPath> out;
    for (int s = 0; s < int(items_.size()); ++s)
        for (int i = 0; i < int(items_[s].size()); ++i)
            if (items_[s][i].intersects(r)) out.push_back(IndexPath{s, i});
    return out;
}

// ---- collection view ----

CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
    setBackgroundColor(Color::black());
}

// A null layout is ignored because the other methods use layout_ without a check; the constructor
// likewise puts a default in place of null.
void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
    if (!layout) return;
    layout_ = std::move(layout);
    layoutValid_ = false;
    setNeedsLayout();
}

// Cells already in view stay as they are; reloadData() is what replaces them. The pointer is not
// owned, so the source has to outlive its use here or be replaced first.
void CollectionView::setDataSource(CollectionViewDataSource* d) {
    dataSource_ = d;
    layoutValid_ = false;
    setNeedsLayout();
}

// The base class is given the same delegate, so both must be set together. The layout goes stale
// because sizes, insets and spacings come from the delegate.
void CollectionView::setDelegate(CollectionViewDelegate* d) {
    cvDelegate_ = d;
    ScrollView::setDelegate(d);
    layoutValid_ = false;
    setNeedsLayout();
}

void CollectionView::registerClass(CellFactory factory, const std::string& identifier) {
    cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryClass(SupplementaryFactory factory, const std::string& kind,
                                                const std::string& identifier) {
    // Kind and identifier form one key joined by a newline. The dequeue method and the two places
    // that fill supplementaryPool_ build it the same way, and a change to one must be made to all.
    supplementaryFactories_[kind + "\n" + identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const IndexPath& path) {
    // The pool comes first, then the factory. An identifier with neither gives null, which the
    // data source has to handle before it fills the cell.
    std::shared_ptr<CollectionViewCell> cell;
    auto& pool = cellPool_[identifier];
    if (!pool.empty()) {
        cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
    } else if (auto f = cellFactories_.find(identifier); f != cellFactories_.end()) {
        cell = f->second();
        // The identifier later picks the pool the cell goes back to, so a factory need not set it.
        if (cell) cell->setReuseIdentifier(identifier);
    }
    if (cell) {
        // The frame is set before the data source gets the cell, so it can fill the cell at its
        // real size.
        ensureLayout();
        Rect r = layout_->frameForItem(path);
        if (!r.isEmpty()) cell->setFrame(r);
    }
    return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const std::string& kind, const std::string& identifier, const IndexPath& path) {
    std::string key = kind + "\n" + identifier;
    std::shared_ptr<CollectionReusableView> v;
    auto& pool = supplementaryPool_[key];
    if (!pool.empty()) {
        v = pool.back();
        pool.pop_back();
        v->prepareForReuse();
    } else if (auto f = supplementaryFactories_.find(key); f != supplementaryFactories_.end()) {
        v = f->second();
        if (v) v->setReuseIdentifier(identifier);
    }
    if (v) {
        ensureLayout();
        // Only the section of the path counts here, as a section has one header and one footer.
        Rect r = layout_->frameForSupplementary(kind, path.section);
        if (!r.isEmpty()) v->setFrame(r);
    }
    return v;
}

void CollectionView::ensureLayout() {
    // Line breaks depend on the size, so a resize alone makes the layout stale, while a scroll,
    // which moves only the origin, does not.
    if (layoutValid_ && laidOutFor_ == bounds().size) return;
    // Marked valid before prepare() runs, because the data source or delegate may ask this view
    // for counts or frames from inside it and would start the layout again without end. Such a
    // nested call sees a layout that is only partly built.
    layoutValid_ = true;
    laidOutFor_ = bounds().size;
    layout_->prepare(*this);
    setContentSize(layout_->contentSize());
}

void CollectionView::reloadData() {
    // A carried item no longer has a place to go back to: the drag ends where it is.
    if (dragging_ && draggedCell_) {
        auto cell = draggedCell_;
        IndexPath at = *dragging_;
        cell->setTransform(AffineTransform{});
        for (auto& [q, c] : visible_) c->layer().removeAnimationForKey("shake");
        // The drag is cleared before the delegate hears of its end, so a call back into this view
        // finds no drag going on.
        dragging_.reset();
        draggedCell_.reset();
        setScrollEnabled(scrollWasEnabled_);
        if (sortingDelegate_) sortingDelegate_->didEndDraggingItem(*this, *cell, at);
    }
    // The paths are copied first because recycleCell() erases from visible_, which would break a
    // loop over the map itself.
    std::vector<IndexPath> all;
    for (auto& [p, c] : visible_) all.push_back(p);
    for (auto& p : all) recycleCell(p);
    for (auto& [key, v] : visibleSupplementary_) {
        v->removeFromSuperview();
        if (!v->reuseIdentifier().empty()) supplementaryPool_[key.first + "\n" + v->reuseIdentifier()].push_back(v);
    }
    visibleSupplementary_.clear();
    // After a reload a path may stand for another item, so the selection is dropped; the delegate
    // gets no didDeselectItem() for it.
    selected_.clear();
    layoutValid_ = false;
    // New cells come with the next layout pass, or earlier when a getter such as visibleCells()
    // forces one.
    setNeedsLayout();
}

void CollectionView::reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths) {
    // The carried cell is kept because the finger still holds it. The others go to the pool, and
    // tile() asks for those in view again within this call, where reloadData() waits for a layout
    // pass.
    for (auto& p : paths)
        if (!dragging_ || p != *dragging_) recycleCell(p);
    layoutValid_ = false;
    tile();
}

int CollectionView::numberOfSections() {
    ensureLayout();
    return layout_->numberOfSections();
}

int CollectionView::numberOfItemsInSection(int section) {
    ensureLayout();
    return layout_->numberOfItems(section);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& path) {
    // Any pending layout runs first, so the answer reflects the latest reload. Null means the item
    // has no cell at the moment, for example because it is out of view.
    layoutIfNeeded();
    auto it = visible_.find(path);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    layoutIfNeeded();
    std::vector<std::shared_ptr<CollectionViewCell>> out;
    for (auto& [p, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    layoutIfNeeded();
    std::vector<IndexPath> out;
    // visible_ is sorted by path, so the result is in item order whatever order the cells appeared
    // in.
    for (auto& [p, c] : visible_) out.push_back(p);
    return out;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) {
    // A cell the data source is still filling is not in visible_ yet and gives nullopt.
    for (auto& [p, c] : visible_)
        if (c.get() == &cell) return p;
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) {
    ensureLayout();
    // A tiny square around the point finds the candidates and contains() decides. A point in the
    // gap between items gives nullopt, so a touch there hits nothing.
    for (auto& path : layout_->itemsInRect(Rect(p.x, p.y, 0.001, 0.001)))
        if (layout_->frameForItem(path).contains(p)) return path;
    return std::nullopt;
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& path) {
    ensureLayout();
    return layout_->frameForItem(path);
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(const std::string& kind, int section) {
    layoutIfNeeded();
    auto it = visibleSupplementary_.find({kind, section});
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    tile();
}

// Tiles during the scroll itself, so cells are there as soon as their items come into view.
void CollectionView::contentOffsetDidChange() { tile(); }

void CollectionView::recycleCell(const IndexPath& path) {
    auto it = visible_.find(path);
    if (it == visible_.end()) return;
    // This copy keeps the cell alive after its map entry is erased. A cell without an identifier
    // goes to no pool and is let go here.
    auto cell = it->second;
    visible_.erase(it);
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty()) cellPool_[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::tile() {
    // The data source, the delegate or the new content size may cause a scroll or layout in the
    // middle of this pass. The flag turns such a nested call into nothing, as it would change
    // visible_ while it is being worked on.
    if (tiling_) return;
    tiling_ = true;
    ensureLayout();
    Rect visible = bounds();
    std::vector<IndexPath> wantedList;
    if (!visible.isEmpty()) wantedList = layout_->itemsInRect(visible);
    std::set<IndexPath> wanted(wantedList.begin(), wantedList.end());
    std::vector<IndexPath> gone;
    for (auto& [p, c] : visible_)
        if (!wanted.count(p)) gone.push_back(p);
    // Cells that left the view are pooled before new ones are asked for, so the same pass can use
    // them again. The carried cell stays even if its slot is out of view.
    for (auto& p : gone)
        if (!dragging_ || p != *dragging_) recycleCell(p);
    for (auto& p : wanted) {
        Rect r = layout_->frameForItem(p);
        if (auto it = visible_.find(p); it != visible_.end()) {
            if (it->second != draggedCell_) it->second->setFrame(r);  // a carried cell follows the finger
            continue;
        }
        if (!dataSource_) break;
        auto cell = dataSource_->cellForItem(*this, p);
        // Nothing is stored for a missing cell, so each later pass asks for it again while the
        // item is in view.
        if (!cell) {
            Log::write("CollectionView: the data source gave no cell for section " + std::to_string(p.section) +
                       " item " + std::to_string(p.row));
            continue;
        }
        cell->setFrame(r);
        // selected_ outlives the cells: an item that scrolls away and back gets its selected look
        // from here.
        cell->setSelected(selected_.count(p) > 0);
        // Inserting at index 0 keeps new cells beneath the headers, the footers and a carried
        // cell.
        insertSubview(cell, 0);
        visible_[p] = cell;
        // Laid out now so that the delegate sees the cell's subviews in place.
        cell->layoutIfNeeded();
        if (cvDelegate_) cvDelegate_->willDisplayCell(*this, *cell, p);
    }
    // Section headers and footers in view.
    std::map<std::pair<std::string, int>, std::shared_ptr<CollectionReusableView>> keep;
    if (dataSource_) {
        for (int s = 0; s < layout_->numberOfSections(); ++s) {
            for (const std::string* kind : {&kCollectionElementKindSectionHeader, &kCollectionElementKindSectionFooter}) {
                Rect r = layout_->frameForSupplementary(*kind, s);
                if (r.isEmpty() || !r.intersects(visible)) continue;
                std::pair<std::string, int> key{*kind, s};
                std::shared_ptr<CollectionReusableView> v;
                // A view already shown is kept, so the data source is asked only when a header or
                // footer comes into view.
                if (auto it = visibleSupplementary_.find(key); it != visibleSupplementary_.end()) v = it->second;
                else v = dataSource_->viewForSupplementaryElement(*this, *kind, IndexPath{s, 0});
                if (!v) continue;
                v->setFrame(r);
                if (v->superview() != this) addSubview(v);
                keep[key] = v;
            }
        }
    }
    // Views that are not kept go to the pool after the new ones were requested, so unlike cells
    // they can be used again only from the next pass on.
    for (auto& [key, v] : visibleSupplementary_) {
        if (keep.count(key) && keep[key] == v) continue;
        v->removeFromSuperview();
        if (!v->reuseIdentifier().empty()) supplementaryPool_[key.first + "\n" + v->reuseIdentifier()].push_back(v);
    }
    visibleSupplementary_ = std::move(keep);
    tiling_ = false;
}

// Selection from code: the delegate is told nothing, whereas tapItem() reports each change.
void CollectionView::selectItem(const IndexPath& path, bool animated, CollectionViewScrollPosition position) {
    if (!allowsMultipleSelection_) {
        // The loop runs over a copy because deselectItem() erases from selected_.
        for (auto& p : std::vector<IndexPath>(selected_.begin(), selected_.end()))
            if (p != path) deselectItem(p, false);
    }
    selected_.insert(path);
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(true);
    if (position != CollectionViewScrollPosition::None) scrollToItem(path, position, animated);
}

void CollectionView::deselectItem(const IndexPath& path, bool) {
    selected_.erase(path);
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(false);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return std::vector<IndexPath>(selected_.begin(), selected_.end());
}

void CollectionView::tapItem(const IndexPath& path) {
    if (!allowsSelection_) return;
    ensureLayout();
    if (layout_->frameForItem(path).isEmpty()) return;
    // With multiple selection a second tap turns the item off. With single selection the item
    // stays selected and didSelectItem() is called again.
    if (allowsMultipleSelection_ && selected_.count(path)) {
        deselectItem(path, false);
        if (cvDelegate_) cvDelegate_->didDeselectItem(*this, path);
        return;
    }
    if (!allowsMultipleSelection_) {
        for (auto& p : std::vector<IndexPath>(selected_.begin(), selected_.end())) {
            if (p == path) continue;
            deselectItem(p, false);
            // The delegate hears of each item given up before it hears of the new one.
            if (cvDelegate_) cvDelegate_->didDeselectItem(*this, p);
        }
    }
    selected_.insert(path);
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(true);
    if (cvDelegate_) cvDelegate_->didSelectItem(*this, path);
}

void CollectionView::scrollToItem(const IndexPath& path, CollectionViewScrollPosition position, bool animated) {
    ensureLayout();
    Rect r = layout_->frameForItem(path);
    if (r.isEmpty()) return;
    // Each position changes one axis only and leaves the other where it is.
    Point o = contentOffset();
    Size b = bounds().size;
    switch (position) {
        case CollectionViewScrollPosition::Top: o.y = r.y(); break;
        case CollectionViewScrollPosition::CenteredVertically: o.y = r.midY() - b.height / 2; break;
        case CollectionViewScrollPosition::Bottom: o.y = r.maxY() - b.height; break;
        case CollectionViewScrollPosition::Left: o.x = r.x(); break;
        case CollectionViewScrollPosition::CenteredHorizontally: o.x = r.midX() - b.width / 2; break;
        case CollectionViewScrollPosition::Right: o.x = r.maxX() - b.width; break;
        case CollectionViewScrollPosition::None:
            scrollRectToVisible(r, animated);
            return;
    }
    // Keeps the target within the scroll range: an item at 900 asked to the top stops at 600 when
    // that is the largest offset.
    Point mn = minimumContentOffset(), mx = maximumContentOffset();
    o = {std::clamp(o.x, mn.x, mx.x), std::clamp(o.y, mn.y, mx.y)};
    setContentOffset(o, animated);
}

// ---- drag-to-sort ----

void CollectionView::setSortingDelegate(CollectionViewSortingDelegate* d) {
    sortingDelegate_ = d;
    // The recogniser is made once, with the first delegate; clearing the delegate only disables
    // it, and a later one enables it again.
    if (d && !sortPress_) {
        auto press = std::make_shared<LongPressGestureRecognizer>([this](GestureRecognizer& g) { sortGesture(g); });
        press->setMinimumPressDuration(kSortPressDuration);
        sortPress_ = press;
        addGestureRecognizer(press);
    }
    if (sortPress_) sortPress_->setEnabled(d != nullptr);
}

void CollectionView::sortGesture(GestureRecognizer& g) {
    Point p = g.locationInView(this);
    switch (g.state()) {
        case GestureState::Began: beginDrag(p); break;
        case GestureState::Changed: carry(p); break;
        // A cancelled press ends the drag as a lift does: the item stays at the last place it
        // reached, since the moves have already been reported.
        case GestureState::Ended:
        case GestureState::Cancelled: endDrag(); break;
        default: break;
    }
}

void CollectionView::beginDrag(Point p) {
    if (!sortingDelegate_ || dragging_) return;
    auto path = indexPathForItemAtPoint(p);
    if (!path) return;
    auto it = visible_.find(*path);
    if (it == visible_.end() || !sortingDelegate_->canMoveItem(*this, *path)) return;
    // The press is not a tap.
    if (touchedItem_) {
        if (auto t = visible_.find(*touchedItem_); t != visible_.end()) t->second->setHighlighted(false);
        // touchesEnded() sends a tap only for a touched item, so clearing it keeps the lift after
        // the drag from selecting.
        touchedItem_.reset();
    }
    dragging_ = *path;
    draggedCell_ = it->second;
    // Keeps the cell from jumping to the finger: a centre of (100, 100) pressed at (90, 110) gives
    // (10, -10), which carry() adds back to each new point.
    grabOffset_ = Point{draggedCell_->center().x - p.x, draggedCell_->center().y - p.y};
    // Kept so that the end of the drag restores the caller's setting rather than always turning
    // scrolling on.
    scrollWasEnabled_ = isScrollEnabled();
    setScrollEnabled(false);
    bringSubviewToFront(draggedCell_.get());
    View::animate(0.2, [cell = draggedCell_] { cell->setTransform(AffineTransform::scale(1.1, 1.1)); });
    if (shakesWhileMoving_) {
        for (auto& [q, cell] : visible_) {
            if (cell == draggedCell_) continue;
            auto shake = LayerAnimation::animationWithKeyPath("transform.rotation");
            shake->values = {-0.03, 0.03, -0.03};
            shake->duration = 0.25;
            // Runs until endDrag() or reloadData() removes it under the key "shake".
            shake->repeatCount = std::numeric_limits<double>::infinity();
            cell->layer().addAnimation(shake, "shake");
        }
    }
    sortingDelegate_->didBeginDraggingItem(*this, *draggedCell_, *path);
}

void CollectionView::carry(Point p) {
    if (!dragging_ || !draggedCell_) return;
    draggedCell_->setCenter(Point{p.x + grabOffset_.x, p.y + grabOffset_.y});
    // The finger's own point picks the new slot, not the centre of the carried cell.
    auto over = indexPathForItemAtPoint(p);
    // Gaps, the item's own slot and slots of other sections change nothing, so an item never
    // leaves its section.
    if (!over || *over == *dragging_ || over->section != dragging_->section || !sortingDelegate_) return;
    if (!sortingDelegate_->canMoveItem(*this, *over)) return;
    IndexPath from = *dragging_, to = *over;
    if (sortStyle_ == CollectionViewSortStyle::Push) {
        sortingDelegate_->moveItem(*this, from, to);
        // Moving row 1 to row 4 turns 2, 3, 4 into 1, 2, 3; moving row 4 to row 1 turns 1, 2, 3
        // into 2, 3, 4. Rows outside that range keep their paths. The delegate's order and these
        // paths must agree before tile() runs, or cells would stand at the wrong items.
        remap([from, to](const IndexPath& q) {
            if (q.section != from.section) return q;
            if (q == from) return to;
            if (from.row < to.row && q.row > from.row && q.row <= to.row) return IndexPath{q.section, q.row - 1};
            if (to.row < from.row && q.row >= to.row && q.row < from.row) return IndexPath{q.section, q.row + 1};
            return q;
        });
    } else {
        sortingDelegate_->exchangeItem(*this, from, to);
        // An exchange changes just these two paths, however far apart they are.
        remap([from, to](const IndexPath& q) { return q == from ? to : q == to ? from : q; });
    }
    // From now on the new slot is the item's own, so the next touch report inside it does not ask
    // for the same move again.
    dragging_ = to;
    // The others slide to their new places.
    layoutValid_ = false;
    View::animate(0.2, [this] { tile(); });
}

void CollectionView::endDrag() {
    if (!dragging_ || !draggedCell_) return;
    IndexPath at = *dragging_;
    auto cell = draggedCell_;
    // Cleared first, so that tile() treats the cell like any other from here on.
    dragging_.reset();
    draggedCell_.reset();
    for (auto& [q, c] : visible_) c->layer().removeAnimationForKey("shake");
    ensureLayout();
    Rect slot = layout_->frameForItem(at);
    View::animate(0.2, [cell, slot] {
        // The scale is taken off before the frame is set, so the slot applies to an unscaled cell.
        cell->setTransform(AffineTransform{});
        cell->setFrame(slot);
    });
    setScrollEnabled(scrollWasEnabled_);
    if (sortingDelegate_) sortingDelegate_->didEndDraggingItem(*this, *cell, at);
}

void CollectionView::remap(const std::function<IndexPath(const IndexPath&)>& to) {
    // New containers are built because a swap of 1 and 2 made in place would overwrite one entry
    // before it was read. The mapping must give different paths for different items, or a cell
    // would drop out of visible_.
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> cells;
    for (auto& [q, c] : visible_) cells[to(q)] = c;
    visible_ = std::move(cells);
    std::set<IndexPath> sel;
    for (auto& q : selected_) sel.insert(to(q));
    selected_ = std::move(sel);
}

void CollectionView::touchesBegan(const Touches& touches) {
    touchedItem_.reset();
    if (touches.empty() || !allowsSelection_) return;
    // Only the first touch counts, and the item found here is what touchesEnded() compares with.
    touchedItem_ = indexPathForItemAtPoint(touches.front().locationInView(this));
    if (touchedItem_)
        if (auto it = visible_.find(*touchedItem_); it != visible_.end()) it->second->setHighlighted(true);
}

void CollectionView::touchesEnded(const Touches& touches) {
    if (dragging_) return;  // the press recogniser ends the drag
    if (!touchedItem_ || touches.empty()) return;
    IndexPath path = *touchedItem_;
    touchedItem_.reset();
    if (auto it = visible_.find(path); it != visible_.end()) it->second->setHighlighted(false);
    // A finger that went across the items in a direction they do not scroll taps none.
    const Point moved = panGestureRecognizer()->translationInView(nullptr);
    // A move of 6 by 8 has length 10 and already counts as too far.
    if (std::hypot(moved.x, moved.y) >= kCollectionTapSlop) return;
    // The lift must be over the item where the touch began, or nothing is selected.
    auto at = indexPathForItemAtPoint(touches.front().locationInView(this));
    if (at && *at == path) tapItem(path);
}

void CollectionView::touchesCancelled(const Touches&) {
    // Takes back the highlight without a tap; selected_ does not change.
    if (!touchedItem_) return;
    if (auto it = visible_.find(*touchedItem_); it != visible_.end()) it->second->setHighlighted(false);
    touchedItem_.reset();
}

}  // namespace pf
