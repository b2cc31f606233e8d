/*
 * Shows a list of pictures side by side in a paging scroll view, with a page count on top.
 * viewDidLoad sizes the scroll view and the list of empty page places, then setPicCurrentIndex
 * moves to the starting picture and makes it and its neighbours through buildPage. Later pages are
 * made when scrolling comes to rest. The picture list has to be set before the view loads, since
 * the content width and the page places are taken from it there.
 */
#include "reports/entry/YBAlbumViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Screen.h"
#include "platform/ui/NavigationController.h"

void YBAlbumViewController::viewDidLoad() {
    pf::ViewController::viewDidLoad();
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, H = screen.height;
    view()->setBackgroundColor(pf::Color::black());
    scrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, W, H));
    scrollView_->setPagingEnabled(true);
    scrollView_->setUserInteractionEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    // Five pictures on a screen 320 wide give a width of 1600; the height of 0 leaves nothing to
    // scroll up or down.
    scrollView_->setContentSize(pf::Size{double(imgArr_.size()) * W, 0});
    scrollView_->setDelegate(this);
    scrollView_->setContentOffset(pf::Point{0, 0});
    view()->addSubview(scrollView_);
    // Must come before setPicCurrentIndex below, because buildPage refuses an index that has no
    // place here.
    pages_.assign(imgArr_.size(), nullptr);
    sliderLabel_ = std::make_shared<pf::Label>(pf::Rect(40, H - 64 - 49, 60, 30));
    sliderLabel_->setBackgroundColor(pf::Color::clear());
    sliderLabel_->setTextColor(pf::Color::whiteColor());
    view()->addSubview(sliderLabel_);
    // A starting picture the list does not have shows nothing (setPicCurrentIndex ignores
    // it); the scroller stays at its start and pages come as it is scrolled.
    showLabel(currentIndex_ + 1);
    setPicCurrentIndex(currentIndex_);
}

void YBAlbumViewController::showLabel(long shown) {
    sliderLabel_->setText(std::to_string(shown) + "/" + std::to_string(imgArr_.size()));
}

std::size_t YBAlbumViewController::builtPages() const {
    return std::size_t(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

// Before the view is loaded this just keeps the index, which viewDidLoad applies later. The
// neighbours need no check at the ends of the list, as buildPage ignores -1 and the index after
// the last.
void YBAlbumViewController::setPicCurrentIndex(long i) {
    if (i < 0 || std::size_t(i) >= imgArr_.size()) return;  // no such picture
    currentIndex_ = i;
    if (!scrollView_) return;
    scrollView_->setContentOffset(pf::Point{double(i) * pf::Screen::main().size().width, 0});
    buildPage(i);
    buildPage(i + 1);
    buildPage(i - 1);
}

void YBAlbumViewController::buildPage(long i) {
    if (i < 0 || std::size_t(i) >= imgArr_.size() || std::size_t(i) >= pages_.size() || pages_[std::size_t(i)]) return;
    const pf::Rect frame(double(i) * scrollView_->bounds().width(), 0, view()->bounds().width(), view()->bounds().height());
    std::shared_ptr<PhotoView> page;
    const Picture& picture = imgArr_[std::size_t(i)];
    if (const auto* image = std::get_if<std::shared_ptr<pf::Image>>(&picture)) {
        page = PhotoView::initWithFrame_withPhotoImage(frame, *image);
    } else {
        const std::string& text = std::get<std::string>(picture);
        // With position 0, rfind matches just at the start of the text, so this is a prefix test.
        page = text.rfind("http", 0) == 0 ? PhotoView::initWithFrame_withPhotoUrl(frame, text)
                                          : PhotoView::initWithFrame_withContentsPhotoImage(frame, text);
    }
    page->setDelegate(this);
    scrollView_->insertSubview(page, 0);
    pages_[std::size_t(i)] = page;
}

void YBAlbumViewController::scrollViewDidEndDecelerating(pf::ScrollView& sv) {
    const double W = pf::Screen::main().size().width;
    if (W <= 0) return;
    // At offset 640 on a width of 320 this gives 3: the page of index 2 is made and the label
    // counts it as the third.
    const long shown = long(std::floor(sv.contentOffset().x / W)) + 1;
    buildPage(shown - 1);
    showLabel(shown);
}

void YBAlbumViewController::TapHiddenPhotoView() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
