/*
 * Shows the photo library as a grid of tappable thumbnails and tracks the choice as a set of
 * indices into the asset list taken when the view loads. Taps and the two bar buttons change that
 * set, and refresh() then brings the marks and the count label into line with it. finish() and
 * cancel() share one flag, so the delegate gets a single answer from a picker.
 */
#include "platform/sdk/AlbumPickerController.h"

#include "platform/core/Text.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace pf {

namespace {
// Puts a, then b, in place of the "%lu" marks from left to right: "%lu枚、%lu本" with 1 and 2 gives
// "1枚、2本". A text with a single mark ignores b, and one with no mark comes back unchanged.
std::string fill(const std::string& format, std::size_t a, std::size_t b = 0) {
    std::string out = format;
    for (std::size_t n : {a, b}) {
        auto p = out.find("%lu");
        if (p == std::string::npos) break;
        out.replace(p, 3, std::to_string(n));
    }
    return out;
}
}  // namespace

void AlbumPickerController::viewDidLoad() {
    setTitle("相册");
    assets_ = PhotoLibrary::shared().assets();
    Size screen = Screen::main().size();
    view()->setBackgroundColor(Color::whiteColor());
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        Rect frame = gridCellFrame(i, 66);  // below the navigation bar
        view()->addSubview(thumbnailCell(frame, assets_[i].image, [this, i] { toggle(i); }));
        auto mark = std::make_shared<View>(Rect(frame.maxX() - 22, frame.y() + 4, 18, 18));
        mark->setBackgroundColor(Color::rgb(0, 122, 255));
        mark->layer().setCornerRadius(9);
        mark->setHidden(true);
        // The mark lies on top of its cell as a sibling, so it must let touches through or a tap
        // on that corner would not toggle the item.
        mark->setUserInteractionEnabled(false);
        view()->addSubview(mark);
        // marks_[i] belongs to assets_[i]; refresh() depends on the two lists keeping the same
        // order.
        marks_.push_back(mark);
    }
    auto bar = std::make_shared<View>(Rect(0, screen.height - 44, screen.width, 44));
    bar->setBackgroundColor(Color::white(0.97));
    auto all = std::make_shared<Button>(Rect(8, 0, 80, 44));
    all->setTitle(texts_.selectAll, ControlState::Normal);
    all->setTitleColor(Color::rgb(0, 122, 255), ControlState::Normal);
    all->addTarget(
        this, [this](Control&) { selectAll(); }, ControlEvents::TouchUpInside);
    bar->addSubview(all);
    auto none = std::make_shared<Button>(Rect(90, 0, 90, 44));
    none->setTitle(texts_.deselectAll, ControlState::Normal);
    none->setTitleColor(Color::rgb(0, 122, 255), ControlState::Normal);
    none->addTarget(
        this, [this](Control&) { deselectAll(); }, ControlEvents::TouchUpInside);
    bar->addSubview(none);
    countLabel_ = std::make_shared<Label>(Rect(screen.width - 100, 0, 92, 44));
    countLabel_->setTextAlignment(TextAlignment::Right);
    bar->addSubview(countLabel_);
    view()->addSubview(bar);
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle("取消", BarButtonItemStyle::Plain, [this](BarButtonItem&) { cancel(); }));
    navigationItem().setRightBarButtonItem(
        BarButtonItem::withTitle("完成", BarButtonItemStyle::Done, [this](BarButtonItem&) { finish(); }));
    refresh();
}

// Four cells and five gaps of 2 points fill the width. On a screen 320 wide the side is (320 - 10)
// / 4 = 77.5, so cell 5 with top 66 is in column 1, row 1, at x 81.5 and y 145.5.
Rect AlbumPickerController::gridCellFrame(std::size_t i, double top) {
    double side = (Screen::main().size().width - 5 * 2) / 4;
    return Rect(2 + double(i % 4) * (side + 2), top + double(i / 4) * (side + 2), side, side);
}

std::shared_ptr<View> AlbumPickerController::thumbnailCell(Rect frame, std::shared_ptr<Image> image,
                                                           std::function<void()> onTap) {
    auto cell = std::make_shared<ImageView>(frame);
    cell->setImage(std::move(image));
    cell->setContentMode(ContentMode::AspectFill);
    cell->setClipsToBounds(true);
    // Switched on so that the image view takes part in touch handling and its tap recognizer can
    // fire.
    cell->setUserInteractionEnabled(true);
    cell->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([onTap = std::move(onTap)](GestureRecognizer&) {
        if (onTap) onTap();
    }));
    return cell;
}

bool AlbumPickerController::toggle(std::size_t index) {
    // Asking for the view first gets it loaded, since assets_ stays empty until viewDidLoad has
    // run and every index would be out of range.
    view();
    if (index >= assets_.size()) return false;
    // erase returns 1 for an item that was selected, which completes the deselection; only an
    // unselected item goes on to the limit check.
    if (selected_.erase(index) == 0) {
        // In single selection the new item replaces the old one. The set is empty after this, so
        // the limit below cannot refuse the tap.
        if (!multiple_) selected_.clear();
        if (maximum_ > 0 && selected_.size() >= maximum_) return false;
        selected_.insert(index);
    }
    refresh();
    return true;
}

void AlbumPickerController::selectAll() {
    view();
    if (!multiple_) return;
    // Fills up from the start of the grid and keeps what is already chosen. With a limit of 3, six
    // items and item 4 selected, it adds 0 and 1 and stops at {0, 1, 4}. Inserting an item already
    // in the set does not use up the limit.
    for (std::size_t i = 0; i < assets_.size() && (maximum_ == 0 || selected_.size() < maximum_); ++i)
        selected_.insert(i);
    refresh();
}

void AlbumPickerController::deselectAll() {
    selected_.clear();
    refresh();
}

// The set is sorted, so the indices come out in grid order whatever the order of tapping.
std::vector<std::size_t> AlbumPickerController::selection() const { return {selected_.begin(), selected_.end()}; }

std::string AlbumPickerController::countText() const {
    std::size_t photos = 0, videos = 0;
    // Indexing is in range because toggle() and selectAll() insert only indices below
    // assets_.size().
    for (std::size_t i : selected_) (assets_[i].isVideo ? videos : photos)++;
    if (photos && videos) return fill(texts_.photoAndVideoCount, photos, videos);
    if (videos) return fill(texts_.videoCount, videos);
    if (photos) return fill(texts_.photoCount, photos);
    return "";
}

void AlbumPickerController::refresh() {
    for (std::size_t i = 0; i < marks_.size(); ++i) marks_[i]->setHidden(selected_.count(i) == 0);
    // The label is null until viewDidLoad has built it, and deselectAll() can be called before
    // that.
    if (countLabel_) countLabel_->setText(countText());
}

bool AlbumPickerController::finish() {
    if (answered_) return false;
    answered_ = true;
    std::vector<AlbumItem> items;
    // An empty selection is still an answer: the delegate then gets an empty list, not a cancel.
    for (std::size_t i : selected_) items.push_back({assets_[i].image, assets_[i].referenceURL});
    // The delegate is expected to dismiss the picker, which may release its last other owner; this
    // reference keeps the object alive until the call has returned.
    auto keep = shared_from_this();
    if (delegate_) delegate_->albumPickerDidFinish(*this, items);
    return true;
}

bool AlbumPickerController::cancel() {
    if (answered_) return false;
    answered_ = true;
    auto keep = shared_from_this();
    if (delegate_) delegate_->albumPickerDidCancel(*this);
    return true;
}

}  // namespace pf
