#pragma once
// A scrolling grid of items in sections, placed by a flow layout: items fill a line
// across the scroll direction, spaced out evenly, then the next line follows. Only the
// items in view have cells; cells scrolled out of view go to a reuse queue by identifier.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace pf {

class CollectionView;

// A header or footer of a section, or the base of a cell.
class CollectionReusableView : public View {
public:
    using View::View;
    std::string className() const override { return "CollectionReusableView"; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
public:
    CollectionViewCell();
    explicit CollectionViewCell(Rect frame);
    std::string className() const override { return "CollectionViewCell"; }
    View* contentView() const { return contentView_.get(); }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void updateLook();
    std::shared_ptr<View> contentView_, backgroundView_, selectedBackgroundView_;
    bool selected_ = false, highlighted_ = false;
};

enum class CollectionViewScrollDirection { Vertical, Horizontal };
enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

inline const std::string kCollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline const std::string kCollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, const IndexPath&) = 0;
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView&, const std::string& kind,
                                                                                const IndexPath&) {
        (void)kind;
        return nullptr;
    }
};

// The delegate, including the flow layout's per-item and per-section questions; the
// defaults give the layout's own values.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void didSelectItem(CollectionView&, const IndexPath&) {}
    virtual void didDeselectItem(CollectionView&, const IndexPath&) {}
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual Size sizeForItem(CollectionView& cv, const IndexPath&);
    virtual EdgeInsets insetForSection(CollectionView& cv, int section);
    virtual double minimumLineSpacingForSection(CollectionView& cv, int section);
    virtual double minimumInteritemSpacingForSection(CollectionView& cv, int section);
    virtual Size referenceSizeForHeader(CollectionView& cv, int section);
    virtual Size referenceSizeForFooter(CollectionView& cv, int section);
};

// Drag-to-sort: a long press on an item lifts it, the finger carries it over the
// others, and letting go drops it into its new place. In the push style an item dragged
// over another takes its place and the items between move up or down by one (the
// handler hears moveItem); in the exchange style the two swap (exchangeItem). The
// handler changes its data as it hears each step; the grid moves the cells to match.
// Items move within their section.
enum class CollectionViewSortStyle { Push, Exchange };

class CollectionViewSortingDelegate {
public:
    virtual ~CollectionViewSortingDelegate() = default;
    virtual bool canMoveItem(CollectionView&, const IndexPath&) { return true; }
    virtual void didBeginDraggingItem(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual void didEndDraggingItem(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual void moveItem(CollectionView&, const IndexPath& from, const IndexPath& to) { (void)from, (void)to; }
    virtual void exchangeItem(CollectionView&, const IndexPath& a, const IndexPath& b) { (void)a, (void)b; }
};

class CollectionViewFlowLayout {
public:
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;
    Size headerReferenceSize;
    Size footerReferenceSize;
    // true: a line's leftover space goes evenly between its items, a lone item centred.
    // false: the items stand in the columns a full line of them would have, from the leading
    // edge, so a short last line is not spread across the width.
    bool centresLines = true;

    // Lays out every item and header of the collection view's sections.
    void prepare(CollectionView& cv);
    Size contentSize() const { return contentSize_; }
    Rect frameForItem(const IndexPath& path) const;
    Rect frameForSupplementary(const std::string& kind, int section) const;
    int numberOfSections() const { return int(items_.size()); }
    int numberOfItems(int section) const;
    std::vector<IndexPath> itemsInRect(Rect r) const;

private:
    std::vector<std::vector<Rect>> items_;
    std::vector<Rect> headers_, footers_;
    Size contentSize_;
};

class CollectionView : public ScrollView {
public:
    explicit CollectionView(Rect frame = Rect(), std::shared_ptr<CollectionViewFlowLayout> layout = nullptr);
    std::string className() const override { return "CollectionView"; }

    CollectionViewFlowLayout& collectionViewLayout() { return *layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
    CollectionViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(CollectionViewDataSource* d);
    CollectionViewDelegate* delegate() const { return cvDelegate_; }
    void setDelegate(CollectionViewDelegate* d);

    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;
    void registerClass(CellFactory factory, const std::string& identifier);
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerClass([] { return std::make_shared<Cell>(); }, identifier);
    }
    void registerSupplementaryClass(SupplementaryFactory factory, const std::string& kind,
                                    const std::string& identifier);
    // A queued cell (after prepareForReuse) or a new one from the registered factory;
    // null when nothing is registered under the identifier.
    std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                               const IndexPath& path);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryViewOfKind(const std::string& kind,
                                                                                   const std::string& identifier,
                                                                                   const IndexPath& path);

    void reloadData();
    // Asks the data source again for these items only (their cells are replaced); the
    // other cells, the scroll position and the selection stay.
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    int numberOfSections();
    int numberOfItemsInSection(int section);
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& path);
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell);
    std::optional<IndexPath> indexPathForItemAtPoint(Point p);
    Rect frameForItemAtIndexPath(const IndexPath& path);
    std::shared_ptr<CollectionReusableView> supplementaryView(const std::string& kind, int section);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool a) { allowsMultipleSelection_ = a; }
    // By code: the delegate is not told.
    void selectItem(const IndexPath& path, bool animated, CollectionViewScrollPosition position);
    void deselectItem(const IndexPath& path, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    // What a finger's tap on the item does: selects it and tells the delegate.
    void tapItem(const IndexPath& path);
    void scrollToItem(const IndexPath& path, CollectionViewScrollPosition position, bool animated);

    // ---- drag-to-sort (off until a sorting delegate is set) ----
    CollectionViewSortingDelegate* sortingDelegate() const { return sortingDelegate_; }
    void setSortingDelegate(CollectionViewSortingDelegate* d);
    CollectionViewSortStyle sortStyle() const { return sortStyle_; }
    void setSortStyle(CollectionViewSortStyle s) { sortStyle_ = s; }
    // The other cells wobble while an item is carried (a "shake" animation on their layers).
    bool shakesWhileMoving() const { return shakesWhileMoving_; }
    void setShakesWhileMoving(bool s) { shakesWhileMoving_ = s; }
    // How long a finger rests on an item before it lifts.
    static constexpr double kSortPressDuration = 0.5;
    // The item being carried, if any.
    std::optional<IndexPath> draggedItem() const { return dragging_; }

    void layoutSubviews() override;
    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    void contentOffsetDidChange() override;

private:
    void ensureLayout();
    void tile();
    void recycleCell(const IndexPath& path);
    void sortGesture(GestureRecognizer& g);
    void beginDrag(Point p);
    void carry(Point p);
    void endDrag();
    // Renames the cells and selections after the handler moved or swapped items.
    void remap(const std::function<IndexPath(const IndexPath&)>& to);

    std::shared_ptr<CollectionViewFlowLayout> layout_;
    CollectionViewDataSource* dataSource_ = nullptr;
    CollectionViewDelegate* cvDelegate_ = nullptr;
    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::string, SupplementaryFactory> supplementaryFactories_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> cellPool_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> supplementaryPool_;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> visible_;
    std::map<std::pair<std::string, int>, std::shared_ptr<CollectionReusableView>> visibleSupplementary_;
    std::set<IndexPath> selected_;
    bool allowsSelection_ = true, allowsMultipleSelection_ = false;
    bool layoutValid_ = false, tiling_ = false;
    Size laidOutFor_;
    std::optional<IndexPath> touchedItem_;
    CollectionViewSortingDelegate* sortingDelegate_ = nullptr;
    CollectionViewSortStyle sortStyle_ = CollectionViewSortStyle::Push;
    bool shakesWhileMoving_ = false;
    std::shared_ptr<GestureRecognizer> sortPress_;
    std::optional<IndexPath> dragging_;
    std::shared_ptr<CollectionViewCell> draggedCell_;
    Point grabOffset_;
    bool scrollWasEnabled_ = true;
};

}  // namespace pf
