/*
 * Shows one picture in a zooming scroll view. Each factory creates the page with make_shared, runs
 * build() for the views and gestures, and then fills the image view. That order matters: the
 * loaders write to imageView_, and they call weak_from_this(), which needs a page already held by
 * a shared_ptr. The download and file callbacks hold the page weakly, so they do nothing once it
 * is gone. The zooming taps hand a target scale and a point to zoomTo.
 */
#include "reports/entry/PhotoView.h"

#include "foundation/SafeFileName.h"
#include "platform/core/AppHome.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"

PhotoView::PhotoView(pf::Rect frame) : pf::View(frame) {}

// Creates the scroll view on the first call and returns the same one afterwards; the page keeps
// ownership. The gesture and zoom code reads scrollView_ directly, so build() has to come through
// here first.
pf::ScrollView* PhotoView::scrollView() {
    if (!scrollView_) {
        scrollView_ = std::make_shared<pf::ScrollView>(bounds());
        scrollView_->setMinimumZoomScale(1);
        scrollView_->setMaximumZoomScale(kMaximumZoom);
        scrollView_->setShowsHorizontalScrollIndicator(false);
        scrollView_->setShowsVerticalScrollIndicator(false);
        scrollView_->setDelegate(this);
        scrollView_->panGestureRecognizer()->setDelegate(this);
    }
    return scrollView_.get();
}

bool PhotoView::gestureRecognizerShouldBegin(pf::GestureRecognizer& g) {
    if (&g != scrollView_->panGestureRecognizer()) return true;
    // The small margin keeps a rounding error from counting as zoomed: at scale 1 the pan is
    // refused, at 1.5 it may begin.
    return scrollView_->zoomScale() > scrollView_->minimumZoomScale() + 1e-9;
}

// Must run once per page, since a second run would add another set of views and recognizers.
void PhotoView::build() {
    const pf::Rect b = bounds();
    addSubview(std::static_pointer_cast<pf::View>(scrollView()->shared_from_this()));
    imageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 20, b.width(), b.height() - 20));
    imageView_->setContentMode(pf::ContentMode::AspectFit);
    imageView_->setUserInteractionEnabled(true);
    scrollView_->addSubview(imageView_);
    scrollView_->setZoomScale(1);

    // Only a scale of exactly 1 doubles; any other is halved, so 1 goes to 2, 2 to 1 and 3 to 1.5.
    // The tap is read in the image view's coordinates, which zoomTo expects.
    auto doubleTap = std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer& g) {
        zoomTo(scrollView_->zoomScale() == 1 ? scrollView_->zoomScale() * 2 : scrollView_->zoomScale() / 2,
               g.locationInView(imageView_.get()));
    });
    doubleTap->setNumberOfTapsRequired(2);
    auto twoFingers = std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer& g) {
        zoomTo(scrollView_->zoomScale() / 2, g.locationInView(imageView_.get()));
    });
    twoFingers->setNumberOfTouchesRequired(2);
    auto single = std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        if (delegate_) delegate_->TapHiddenPhotoView();
    });
    imageView_->addGestureRecognizer(single);
    imageView_->addGestureRecognizer(doubleTap);
    imageView_->addGestureRecognizer(twoFingers);
    // Without this the first tap of a double tap would already reach the listener.
    single->requireGestureRecognizerToFail(doubleTap);
}

std::shared_ptr<PhotoView> PhotoView::initWithFrame_withPhotoUrl(pf::Rect frame, const std::string& url) {
    auto page = std::make_shared<PhotoView>(frame);
    page->build();
    page->loadAddress(url);
    return page;
}

std::shared_ptr<PhotoView> PhotoView::initWithFrame_withPhotoImage(pf::Rect frame, std::shared_ptr<pf::Image> image) {
    auto page = std::make_shared<PhotoView>(frame);
    page->build();
    page->imageView_->setImage(std::move(image));
    return page;
}

std::shared_ptr<PhotoView> PhotoView::initWithFrame_withContentsPhotoImage(pf::Rect frame, const std::string& fileName) {
    auto page = std::make_shared<PhotoView>(frame);
    page->build();
    page->loadFile(fileName);
    return page;
}

void PhotoView::loadAddress(const std::string& url) {
    auto& downloader = pf::ImageDownloader::shared();
    // A cached picture gets no progress pie, so progress_ stays null and both callbacks below test
    // it.
    if (!downloader.isCached(url)) {
        progress_ = pf::ProgressHUD::showHUDAddedTo(*this, true);
        progress_->setMode(pf::ProgressHUDMode::Determinate);
    }
    std::weak_ptr<pf::View> weak = weak_from_this();
    pf::ImageDownloader::setImageThen(
        *imageView_, url, pf::Image::imageNamed(kPlaceholder),
        [weak](std::int64_t received, std::int64_t expected) {
            auto self = std::static_pointer_cast<PhotoView>(weak.lock());
            // An expected size of zero or less would give no usable fraction, so the pie is left
            // as it is; 50 of 200 bytes sets 0.25.
            if (self && self->progress_ && expected > 0) self->progress_->setProgress(double(received) / double(expected));
        },
        [weak](std::shared_ptr<pf::Image>) {
            auto self = std::static_pointer_cast<PhotoView>(weak.lock());
            if (self && self->progress_) self->progress_->hide(true);
        });
}

void PhotoView::loadFile(const std::string& fileName) {
    // Set before the name is checked, so this picture stays when the name is refused or the file
    // yields no image.
    imageView_->setImage(pf::Image::imageNamed(kFilePlaceholder));
    // The name may come from outside: it stays one file inside the caches folder.
    const auto path = SafeFileName::pathInFolder(pf::AppHome::caches(), fileName);
    if (!path) return;
    std::weak_ptr<pf::View> weak = weak_from_this();
    pf::SerialQueue::global().async([weak, file = path->string()] {
        auto image = pf::Image::imageWithContentsOfFile(file);
        // The image is decoded on the queue, but the view is changed on the main thread. The page
        // is locked only there, as it may have gone during the read.
        pf::dispatchMainAsync([weak, image] {
            auto self = std::static_pointer_cast<PhotoView>(weak.lock());
            if (self && image) self->imageView_->setImage(image);
        });
    });
}

// Zooms to the part of the picture that fills the viewport at the wanted scale, centred on the
// point. A 320 by 480 viewport at scale 2 shows 160 by 240, so a tap at (100, 150) gives a
// rectangle starting at (20, 30). The scale must not be zero.
void PhotoView::zoomTo(double scale, pf::Point centre) {
    const pf::Size size = scrollView_->bounds().size;
    const double w = size.width / scale, h = size.height / scale;
    scrollView_->zoomToRect(pf::Rect(centre.x - w / 2, centre.y - h / 2, w, h), true);
}

void PhotoView::scrollViewDidEndZooming(pf::ScrollView& sv, pf::View*, double scale) {
    // The nudge makes the second call a real change of scale: 2 goes to 2.01 and back to 2,
    // without animation.
    sv.setZoomScale(scale + 0.01, false);
    sv.setZoomScale(scale, false);
}
