/*
 * Shows the faces as full-width pages in a horizontally paging grid, with a page control that
 * follows the swipes and can also turn the page. Each page is built by makePage as a block of
 * seven columns whose last slot is a delete key. Taps are passed to the delegate, which gets a
 * face's code or a delete request; the panel itself keeps no text. Sizes come from the main
 * screen, so the grid, its items and the buttons agree on one width.
 */
#include "chat/IMEmojiChooseView.h"

#include <cmath>

#include "records/IMEmojiConvertor.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"

namespace {
constexpr const char* kCellId = "IMEmojiPage";
const pf::Color kBackground = pf::Color::rgb(238, 239, 243);
}  // namespace

IMEmojiChooseView::IMEmojiChooseView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(kBackground);
    auto layout = std::make_shared<pf::CollectionViewFlowLayout>();
    layout->scrollDirection = pf::CollectionViewScrollDirection::Horizontal;
    layout->minimumLineSpacing = 0;
    layout->minimumInteritemSpacing = 0;
    // Paging moves by the grid's own width, so the items must be exactly as wide and have no
    // spacing between them; otherwise later pages would stop further and further out of place.
    const double width = pf::Screen::main().size().width;
    layout->itemSize = pf::Size{width, pageHeight()};
    grid_ = std::make_shared<pf::CollectionView>(pf::Rect(0, 0, width, frame.size.height), layout);
    grid_->setBackgroundColor(kBackground);
    grid_->setPagingEnabled(true);
    grid_->setShowsHorizontalScrollIndicator(false);
    grid_->registerClass<pf::CollectionViewCell>(kCellId);
    grid_->setDataSource(this);
    grid_->setDelegate(this);
    addSubview(grid_);

    pages_ = std::make_shared<pf::PageControl>(
        pf::Rect((frame.size.width - 120) / 2, frame.size.height - 40, 120, 20));
    pages_->setNumberOfPages(kPages);
    pages_->setCurrentPage(0);
    pages_->setCurrentPageIndicatorTintColor(pf::Color::black());
    pages_->setPageIndicatorTintColor(pf::Color::gray());
    pages_->addTarget(this, [this](pf::Control&) { pageControlChanged(); }, pf::ControlEvents::ValueChanged);
    addSubview(pages_);
}

// The grid and the page control are shared objects that may outlive this view, and they hold plain
// pointers to it, so these are taken back here.
IMEmojiChooseView::~IMEmojiChooseView() {
    grid_->setDataSource(nullptr);
    grid_->setDelegate(nullptr);
    pages_->removeTarget(this);
}

const std::vector<std::string>& IMEmojiChooseView::emojiPicturesArr() {
    // Filled on first use and not changed afterwards, so the reference makePage holds stays valid
    // while it builds its buttons.
    if (pictures_.empty())
        for (std::size_t i = 0; i < IMEmojiConvertor::kFaceCount; ++i) pictures_.push_back(IMEmojiConvertor::codeOf(i));
    return pictures_;
}

const std::vector<std::string>& IMEmojiChooseView::emojiTextArr() {
    if (texts_.empty())
        for (std::size_t i = 0; i < IMEmojiConvertor::kFaceCount; ++i) texts_.push_back(IMEmojiConvertor::codeOf(i));
    return texts_;
}

// Each of the seven columns is a button with kSpacing on both sides, so 7 * (side + 2 * kSpacing)
// is exactly the screen's width.
double IMEmojiChooseView::buttonSide() { return (pf::Screen::main().size().width - 14 * kSpacing) / 7; }

double IMEmojiChooseView::pageHeight() { return pf::Screen::main().scale() >= 3 ? 240 : 200; }

int IMEmojiChooseView::numberOfItems(pf::CollectionView&, int) { return kPages; }

pf::Size IMEmojiChooseView::sizeForItem(pf::CollectionView&, const pf::IndexPath&) {
    return pf::Size{pf::Screen::main().size().width, pageHeight()};
}

std::shared_ptr<pf::CollectionViewCell> IMEmojiChooseView::cellForItem(pf::CollectionView& cv,
                                                                       const pf::IndexPath& path) {
    auto cell = cv.dequeueReusableCellWithReuseIdentifier(kCellId, path);
    if (!cell) return nullptr;
    // A reused page cell gets a page built anew.
    if (auto old = cell->contentView()->viewWithTag(kPageViewTag)) old->removeFromSuperview();
    cell->contentView()->addSubview(makePage(path.item()));
    return cell;
}

std::shared_ptr<pf::View> IMEmojiChooseView::makePage(int page) {
    const double width = pf::Screen::main().size().width;
    auto view = std::make_shared<pf::View>(pf::Rect(0, 0, width, pageHeight()));
    view->setTag(kPageViewTag);
    const double w = buttonSide();
    const auto& pictures = emojiPicturesArr();
    // Runs one past the faces: the extra slot, k equal to kFacesPerPage, is the delete key, which
    // every page has.
    for (int k = 0; k <= kFacesPerPage; ++k) {
        auto button = std::make_shared<pf::Button>(pf::Rect(0, 0, w, w));
        // Centres the button in its cell. Slot 9 is column 2 of row 1 counting from 0, so its
        // centre lies 2.5 cells across and 1.5 cells down, plus the 15 left free at the top.
        button->setCenter(pf::Point{(k % 7 + 0.5) * (w + 2 * kSpacing), (k / 7 + 0.5) * (w + kSpacing) + 15});
        button->setTag(kFacesPerPage * page + k);
        if (k == kFacesPerPage) {
            button->setBackgroundImage(pf::Image::imageNamed("icon_del"), pf::ControlState::Normal);
            button->setBackgroundImage(pf::Image::imageNamed("icon_del_d"), pf::ControlState::Selected);
            button->addTarget(this, [this](pf::Control&) {
                if (delegate_) delegate_->deleteSelectedEmojiString(nullptr);
            }, pf::ControlEvents::TouchUpInside);
        } else {
            const std::size_t face = std::size_t(kFacesPerPage * page + k);
            // The last page may have more slots than faces are left; these get a hidden button
            // with no action, so no index past the list is ever read.
            if (face >= pictures.size()) {
                button->setHidden(true);
            } else {
                button->setImage(pf::Image::imageNamed(pictures[face]), pf::ControlState::Normal);
                button->addTarget(this, [this, face](pf::Control&) {
                    if (delegate_) delegate_->IMEmojiChooseViewClicked(*this, emojiTextArr()[face]);
                }, pf::ControlEvents::TouchUpInside);
            }
        }
        view->addSubview(button);
    }
    return view;
}

void IMEmojiChooseView::scrollViewDidEndDecelerating(pf::ScrollView& scroll) {
    // Before the first layout the width may be 0, and dividing by it would give no usable page. At
    // an offset of 750 with a width of 375 the page is 2.
    const double width = scroll.bounds().size.width;
    if (width > 0) pages_->setCurrentPage(int(std::trunc(scroll.contentOffset().x / width)));
}

void IMEmojiChooseView::pageControlChanged() {
    const pf::Size size = grid_->bounds().size;
    // The reverse of the swipe: page 2 of a grid 375 wide asks for the rectangle starting at 750,
    // which is that whole page.
    grid_->scrollRectToVisible(pf::Rect(size.width * pages_->currentPage(), 0, size.width, size.height), true);
}
