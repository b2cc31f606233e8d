#pragma once
// The photo-album picker with multiple selection: the library's items in a grid, tapped
// to select or deselect, "全选" / "全部解除" and a count of the selection, then "完成" or
// "取消". The chosen items go to the delegate in the order of the grid. Shown inside a
// navigation controller; the delegate dismisses it.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/ViewController.h"

namespace pf {

class AlbumPickerController;
class Label;

struct AlbumItem {
    std::shared_ptr<Image> image;  // the full picture
    std::string referenceURL;
};

class AlbumPickerDelegate {
public:
    virtual ~AlbumPickerDelegate() = default;
    virtual void albumPickerDidFinish(AlbumPickerController& picker, const std::vector<AlbumItem>& items) {
        (void)picker, (void)items;
    }
    virtual void albumPickerDidCancel(AlbumPickerController& picker) { (void)picker; }
};

// The picker's texts; "%lu" takes the count.
struct AlbumPickerTexts {
    std::string selectAll = "全选";
    std::string deselectAll = "全部解除";
    std::string photoCount = "%lu枚";
    std::string videoCount = "%lu本";
    std::string photoAndVideoCount = "%lu枚、%lu本";
};

class AlbumPickerController : public ViewController {
public:
    std::string className() const override { return "AlbumPickerController"; }

    bool allowsMultipleSelection() const { return multiple_; }
    void setAllowsMultipleSelection(bool m) { multiple_ = m; }
    // 0: no limit.
    std::size_t maximumSelection() const { return maximum_; }
    void setMaximumSelection(std::size_t n) { maximum_ = n; }
    AlbumPickerTexts& texts() { return texts_; }
    AlbumPickerDelegate* delegate() const { return delegate_; }
    void setDelegate(AlbumPickerDelegate* d) { delegate_ = d; }

    // ---- the member ----
    // Toggles an item of the grid; false when out of range or beyond the limit.
    bool toggle(std::size_t index);
    void selectAll();
    void deselectAll();
    std::vector<std::size_t> selection() const;
    // The count text of the selection ("3枚", "1枚、2本", "" for none).
    std::string countText() const;
    bool finish();
    bool cancel();

    void viewDidLoad() override;

    // A grid cell of the library pickers: the picture filling a square, tapped to choose.
    static std::shared_ptr<View> thumbnailCell(Rect frame, std::shared_ptr<Image> image, std::function<void()> onTap);
    // The frame of grid cell i below a top edge: four to a row, 2-point gaps.
    static Rect gridCellFrame(std::size_t i, double top);

private:
    void refresh();
    bool multiple_ = true;
    std::size_t maximum_ = 0;
    AlbumPickerTexts texts_;
    AlbumPickerDelegate* delegate_ = nullptr;
    std::vector<PhotoAsset> assets_;
    std::set<std::size_t> selected_;
    std::vector<std::shared_ptr<View>> marks_;
    std::shared_ptr<Label> countLabel_;
    bool answered_ = false;
};

}  // namespace pf
