/*
 * Shows photos as side-by-side pages and keeps image views only for the page in view and its
 * direct neighbours. index_ and count_ are the shared state: a page change by scrolling,
 * setCurrentPhotoIndex and a new layout all end in indexChanged, which makes or drops pages
 * through showPagesAround and rewrites the position text. viewDidLoad builds the views and then
 * calls reloadData, which asks the data source for the count and lays the pages out. Each photo
 * puts itself into its page, at once when its picture is at hand, later when it has to be decoded
 * or fetched.
 */
#include "platform/ui/components/PhotoBrowser.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"

namespace pf {

namespace {
constexpr double kBarHeight = 64, kStatusBand = 20;
}

std::shared_ptr<BrowserPhoto> BrowserPhoto::photoWithFile(std::string path) {
    auto p = std::make_shared<BrowserPhoto>();
    p->file_ = std::move(path);
    return p;
}

std::shared_ptr<BrowserPhoto> BrowserPhoto::photoWithImage(std::shared_ptr<Image> image) {
    auto p = std::make_shared<BrowserPhoto>();
    p->image_ = std::move(image);
    // Marks the picture as settled, so image() and showIn() hand it over without looking for a
    // file.
    p->read_ = true;
    return p;
}

std::shared_ptr<BrowserPhoto> BrowserPhoto::photoWithURL(std::string url) {
    auto p = std::make_shared<BrowserPhoto>();
    p->url_ = std::move(url);
    return p;
}

std::shared_ptr<Image> BrowserPhoto::image() {
    if (!read_ && !file_.empty()) image_ = Image::imageWithContentsOfFile(file_);
    // Set even when the read gave nothing, so a missing file is tried once and not on every ask.
    read_ = true;
    return image_;
}

void BrowserPhoto::showIn(ImageView& view, std::function<void(ImageView&)> shown) {
    if (!url_.empty() && !image_) {
        ImageDownloader::setImage(view, url_);
        if (shown && view.image()) shown(view);  // from the memory cache
        return;
    }
    if (read_ || file_.empty()) {
        view.setImage(image());
        if (shown) shown(view);
        return;
    }
    // The page may be dropped while the file is being decoded, so photo and view are both held
    // weakly, and the reading step takes its own copy of the path instead of reaching into this
    // object.
    std::weak_ptr<BrowserPhoto> self = weak_from_this();
    std::weak_ptr<View> page = view.weak_from_this();
    ImageDownloader::setImageMadeAway(
        view, {}, [file = file_] { return Image::imageWithContentsOfFile(file); }, nullptr,
        [self, page, shown = std::move(shown)](std::shared_ptr<Image> img) {
            // image() may have read the file in the meantime; the picture it stored then stays.
            if (auto me = self.lock(); me && !me->read_) {
                me->image_ = std::move(img);
                me->read_ = true;
            }
            if (auto v = std::static_pointer_cast<ImageView>(page.lock()); v && shown) shown(*v);
        });
}

PhotoBrowser::PhotoBrowser(PhotoBrowserDataSource* dataSource) : dataSource_(dataSource) {}

PhotoBrowser::~PhotoBrowser() {
    // The scroll view is shared and could outlive the browser, so its delegate is cleared before
    // this object goes.
    if (pages_) pages_->setDelegate(nullptr);
}

void PhotoBrowser::setCurrentPhotoIndex(std::size_t index) {
    // With no count yet the index is kept as given and reloadData limits it later: 9 asked for
    // before loading becomes 4 when there turn out to be 5 photos.
    index_ = count_ > 0 ? std::min(index, count_ - 1) : index;
    if (!pages_ || count_ == 0) return;
    pages_->setContentOffset(Point{double(index_) * pages_->bounds().width(), 0});
    // Called directly because index_ already has its new value, so a scroll report for the new
    // offset would find nothing changed and return early.
    indexChanged();
}

std::string PhotoBrowser::positionText() const {
    if (count_ == 0) return "";
    return std::to_string(index_ + 1) + " / " + std::to_string(count_);
}

ImageView* PhotoBrowser::pageImageView(std::size_t index) const {
    auto it = pageViews_.find(index);
    return it == pageViews_.end() ? nullptr : it->second.get();
}

void PhotoBrowser::viewDidLoad() {
    ViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(Color::black());
    pages_ = std::make_shared<ScrollView>(root->bounds());
    pages_->setPagingEnabled(true);
    pages_->setShowsHorizontalScrollIndicator(false);
    pages_->setShowsVerticalScrollIndicator(false);
    pages_->setBackgroundColor(Color::black());
    pages_->setDelegate(this);
    root->addSubview(pages_);
    if (settings_.longPressSaves) {
        auto press = std::make_shared<LongPressGestureRecognizer>();
        // A long press passes through several states; reacting to Began alone opens one sheet per
        // press.
        press->addTarget(this, [this](GestureRecognizer& g) {
            if (g.state() == GestureState::Began) offerSave();
        });
        pages_->addGestureRecognizer(press);
    }

    bar_ = std::make_shared<View>(Rect(0, 0, root->bounds().width(), kBarHeight));
    bar_->setBackgroundColor(Color::rgb(0, 0, 0, 0.6));
    // Added after the scroll view so that the bar lies over the pages and takes its own touches.
    root->addSubview(bar_);
    back_ = std::make_shared<Button>(Rect(8, kStatusBand, 60, kBarHeight - kStatusBand));
    back_->setTitle(std::string("返回"), ControlState::Normal);
    back_->setTitleColor(Color::whiteColor(), ControlState::Normal);
    back_->titleLabel()->setFont(Font::systemFont(16));
    back_->addTarget(this, [this](Control&) {
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
        else dismissViewControllerAnimated(true);
    }, ControlEvents::TouchUpInside);
    bar_->addSubview(back_);
    // On a 320 wide screen the title spans 80 to 240, clear of the back button (8 to 68) and the
    // action button (252 to 312).
    title_ = std::make_shared<Label>(Rect(80, kStatusBand, root->bounds().width() - 160, kBarHeight - kStatusBand));
    title_->setTextAlignment(TextAlignment::Center);
    title_->setTextColor(Color::whiteColor());
    title_->setFont(Font::boldSystemFont(17));
    bar_->addSubview(title_);
    // Decided once, while the view loads: displayActionButton and onSavePhoto must be set before
    // that for the button to exist.
    if (settings_.displayActionButton && onSavePhoto) {
        action_ = std::make_shared<Button>(Rect(root->bounds().width() - 68, kStatusBand, 60, kBarHeight - kStatusBand));
        action_->setTitle(std::string("保存"), ControlState::Normal);
        action_->setTitleColor(Color::whiteColor(), ControlState::Normal);
        action_->titleLabel()->setFont(Font::systemFont(16));
        action_->addTarget(this, [this](Control&) { offerSave(); }, ControlEvents::TouchUpInside);
        bar_->addSubview(action_);
    }
    // Comes last because it ends in indexChanged, which needs the scroll view and the title in
    // place.
    reloadData();
}

void PhotoBrowser::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) {
        // Remembered before hiding, so that viewWillDisappear gives the stack its bar back in the
        // state it was found in.
        stackBarWasHidden_ = nav->isNavigationBarHidden();
        nav->setNavigationBarHidden(true, false);
    }
}

void PhotoBrowser::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(stackBarWasHidden_, false);
}

void PhotoBrowser::reloadData() {
    // showPagesAround skips positions that already have a page, so the old pages must go or they
    // would keep showing the previous photos.
    for (auto& [i, v] : pageViews_) v->removeFromSuperview();
    pageViews_.clear();
    photos_.clear();
    count_ = dataSource_ ? dataSource_->numberOfPhotosInPhotoBrowser(*this) : 0;
    // With no photos the index is left alone, and a later reload that finds some can still use it.
    if (count_ > 0) index_ = std::min(index_, count_ - 1);
    layoutPages();
}

void PhotoBrowser::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    if (!pages_) return;
    const Rect b = view()->bounds();
    // Page positions depend on the width, so they are worked out again only when the size really
    // changed.
    if (pages_->frame() != b) {
        pages_->setFrame(b);
        bar_->setFrame(Rect(0, 0, b.width(), kBarHeight));
        layoutPages();
    }
}

void PhotoBrowser::layoutPages() {
    if (!pages_) return;
    const Rect b = pages_->bounds();
    pages_->setContentSize(Size{b.width() * double(count_), b.height()});
    for (auto& [i, v] : pageViews_) v->setFrame(Rect(b.width() * double(i), 0, b.width(), b.height()));
    // The same page has another offset at another width: page 2 sits at 640 when pages are 320
    // wide and at 960 when they are 480 wide.
    pages_->setContentOffset(Point{double(index_) * b.width(), 0});
    indexChanged();
}

void PhotoBrowser::showPagesAround(std::size_t index) {
    // An empty browser must stop here, since count_ - 1 below would wrap around to a huge number.
    if (!pages_ || count_ == 0) return;
    const Rect b = pages_->bounds();
    // With 5 photos, index 2 keeps pages 1 to 3, index 0 keeps 0 and 1, and index 4 keeps 3 and 4.
    const std::size_t from = index > 0 ? index - 1 : 0, to = std::min(count_ - 1, index + 1);
    // Pages far from the one in view let their pictures go.
    for (auto it = pageViews_.begin(); it != pageViews_.end();) {
        if (it->first + 1 < from + 1 || it->first > to) {
            it->second->removeFromSuperview();
            // The key is read from the iterator, so the photo is erased before the page entry that
            // holds the key.
            photos_.erase(it->first);
            it = pageViews_.erase(it);
        } else {
            ++it;
        }
    }
    for (std::size_t i = from; i <= to; ++i) {
        if (pageViews_.count(i)) continue;
        auto page = std::make_shared<ImageView>(Rect(b.width() * double(i), 0, b.width(), b.height()));
        page->setContentMode(ContentMode::AspectFit);
        page->setClipsToBounds(true);
        auto photo = dataSource_ ? dataSource_->photoAtIndex(*this, i) : nullptr;
        // Zoomed to fill only a photo shaped nearly like the screen: nothing much is cut.
        const bool zoomToFill = settings_.zoomPhotosToFill;
        // The callback may run long after this loop, so it takes the setting and the bounds by
        // value. On a 320 by 480 screen a 640 by 960 photo has ratio 1 and fills the page; a 960
        // by 640 one has 2.25 and stays whole.
        if (photo) photo->showIn(*page, [zoomToFill, b](ImageView& shownPage) {
            auto image = shownPage.image();
            if (!image || !zoomToFill || b.height() <= 0 || image->size().height <= 0) return;
            const double ratio = (image->size().width / image->size().height) / (b.width() / b.height());
            if (ratio > 0.8 && ratio < 1.25) shownPage.setContentMode(ContentMode::AspectFill);
        });
        photos_[i] = photo;
        pageViews_[i] = page;
        pages_->addSubview(page);
    }
}

void PhotoBrowser::indexChanged() {
    showPagesAround(index_);
    if (title_) title_->setText(positionText());
}

void PhotoBrowser::scrollViewDidScroll(ScrollView& view) {
    const double w = view.bounds().width();
    if (w <= 0 || count_ == 0) return;
    // Rounding switches page at the halfway point: with width 320, offset 150 is still page 0 and
    // 170 is page 1. The clamp then keeps a pull beyond either end on the first or last page, and
    // must come before the cast because a negative value has no unsigned form.
    const double page = std::round(view.contentOffset().x / w);
    const std::size_t index = std::size_t(std::clamp(page, 0.0, double(count_ - 1)));
    // Scroll reports come far more often than page changes; pages and title are touched only for
    // the latter.
    if (index == index_) return;
    index_ = index;
    indexChanged();
}

void PhotoBrowser::scrollViewDidEndDecelerating(ScrollView& view) { scrollViewDidScroll(view); }

void PhotoBrowser::offerSave() {
    if (!onSavePhoto) return;
    auto it = photos_.find(index_);
    // image() reads the file on the spot if the picture queue has not delivered it yet; without a
    // picture no sheet appears.
    if (it == photos_.end() || !it->second || !it->second->image()) return;
    auto image = it->second->image();
    auto sheet = ActionSheet::create(std::nullopt, nullptr, std::string("取消"), std::nullopt);
    // The picture and the callback are copied into the button, so the choice applies to the photo
    // that was in view when the sheet opened, even if index_ changes after that.
    sheet->addButton(kSaveTitle, [save = onSavePhoto, image] { save(image); });
    sheet->showInView(view().get());
}

}  // namespace pf
