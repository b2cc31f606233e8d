/*
 * Loads the two sizes of a folio picture and shows a picture on a page that zooms.
 * FolioPhotoLoader takes kind 0 from the image downloader and other kinds from a file on the
 * device, keeps each size with its own loading flag, and tells the folio controller, held weakly,
 * how a load went. FolioPageView holds the image view and the wait indicator and handles double
 * taps and drags.
 */
#include "reports/entry/FolioPage.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"
#include "reports/entry/FolioViewController.h"

FolioPhotoLoader::FolioPhotoLoader(int kind, std::string thumbnail, std::string fullSize,
                                   std::weak_ptr<FolioViewController> listener, std::size_t tag)
    : kind_(kind),
      thumbnailSource_(std::move(thumbnail)),
      fullSizeSource_(std::move(fullSize)),
      listener_(std::move(listener)),
      tag_(tag) {}

FolioPhotoLoader::~FolioPhotoLoader() = default;

// The callers set the loading flag first, and the arrived callback clears it for success and
// failure alike, so a failed size can be asked for again. The callback holds the loader weakly: a
// load under way does not keep it alive. The loader must be owned by a shared_ptr, or
// weak_from_this gives nothing and the results are dropped.
void FolioPhotoLoader::fetch(const std::string& source, bool full) {
    std::weak_ptr<FolioPhotoLoader> weak = weak_from_this();
    const std::uint64_t generation = generation_;
    auto arrived = [weak, full, generation](std::shared_ptr<pf::Image> image) {
        auto self = weak.lock();
        // A result counts only while generation_ still has the value it had when the fetch began.
        if (!self || self->generation_ != generation) return;
        (full ? self->fullSizeLoading_ : self->thumbnailLoading_) = false;
        // The full size waiting for the thumbnail's decoding of their one file.
        const bool fullToo = !full && self->fullFollowsThumbnail_;
        if (fullToo) {
            self->fullFollowsThumbnail_ = false;
            self->fullSizeLoading_ = false;
        }
        if (!image) {
            // A thumbnail that cannot come leaves its page as it was, without the wait box.
            if (auto listener = self->listener_.lock(); listener && !full) listener->thumbnailDidFail(*self);
            return;
        }
        (full ? self->fullSize_ : self->thumbnail_) = image;
        if (auto listener = self->listener_.lock()) full ? listener->fullSizeDidLoad(*self) : listener->thumbnailDidLoad(*self);
        if (!fullToo) return;
        self->fullSize_ = image;
        if (auto listener = self->listener_.lock()) listener->fullSizeDidLoad(*self);
    };
    if (kind_ == 0) {
        if (!full)
            if (auto listener = listener_.lock()) listener->thumbnailWillLoadFromURL(*this);
        pf::ImageDownloader::shared().downloadImage(source, arrived);
        return;
    }
    // Both sizes of a picture on the device are its one file: it is decoded once for both.
    if (thumbnailSource_ == fullSizeSource_) {
        if (const auto& other = full ? thumbnail_ : fullSize_) {
            // Delivered through the main queue rather than directly, so the listener is not called
            // back while loadThumbnail or loadFullSize is still running.
            pf::dispatchMainAsync([arrived, other] { arrived(other); });
            return;
        }
        // No second decode starts: the thumbnail's callback sees fullFollowsThumbnail_, stores the
        // one image as both sizes and reports the thumbnail first, then the full size.
        if (full && thumbnailLoading_) {
            fullFollowsThumbnail_ = true;
            return;
        }
    }
    // The file is read and decoded away from the main thread, and handed back to it.
    pf::ImageDownloader::pictureQueue().async([arrived, source] {
        auto image = pf::Image::imageWithContentsOfFile(source);
        pf::dispatchMainAsync([arrived, image] { arrived(image); });
    });
}

// Does nothing while the thumbnail is there or on its way, so repeated calls cost one fetch.
void FolioPhotoLoader::loadThumbnail() {
    if (thumbnail_ || thumbnailLoading_) return;
    thumbnailLoading_ = true;
    fetch(thumbnailSource_, false);
}

void FolioPhotoLoader::unloadThumbnail() {
    thumbnail_.reset();
    thumbnailLoading_ = false;
}

void FolioPhotoLoader::loadFullSize() {
    if (fullSize_ || fullSizeLoading_) return;
    fullSizeLoading_ = true;
    fetch(fullSizeSource_, true);
}

// Also withdraws a full size waiting for the thumbnail; with the flag left set, the thumbnail's
// arrival would bring back the image just let go.
void FolioPhotoLoader::unloadFullSize() {
    fullSize_.reset();
    fullSizeLoading_ = fullFollowsThumbnail_ = false;
}

// ---- the page ----

FolioPageView::FolioPageView(pf::Rect frame) : pf::ScrollView(frame) {
    const pf::Size screen = pf::Screen::main().size();
    setMinimumZoomScale(1);
    setMaximumZoomScale(kMaximumZoom);
    setDecelerationRate(0.85);
    setClipsToBounds(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setDelegate(this);
    // Makes the page the pan's delegate, so that gestureRecognizerShouldBegin is asked before a
    // drag starts.
    panGestureRecognizer()->setDelegate(this);
    imageView_ = std::make_shared<pf::ImageView>(
        pf::Rect(0, 0, screen.width, screen.height - 64 - FolioViewController::kBottomBarHeight));
    imageView_->setContentMode(pf::ContentMode::AspectFit);
    imageView_->setUserInteractionEnabled(true);
    addSubview(imageView_);
    auto doubleTap = std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer& g) {
        doubleTapped(g.locationInView(imageView_.get()));
    });
    doubleTap->setNumberOfTapsRequired(2);
    addGestureRecognizer(doubleTap);
    // Added after the image view and so drawn above it; with interaction off, touches still reach
    // the picture below.
    activity_ = std::make_shared<ActivityIndicatorView>(bounds());
    activity_->setHidden(true);
    activity_->setUserInteractionEnabled(false);
    addSubview(activity_);
}

// At the smallest zoom the page's own pan is refused, which leaves the drag to other recognizers.
// The small tolerance keeps a rounding remainder in the scale from counting as zoomed in.
bool FolioPageView::gestureRecognizerShouldBegin(pf::GestureRecognizer& g) {
    return &g != panGestureRecognizer() || zoomScale() > minimumZoomScale() + 1e-9;
}

void FolioPageView::setImage(std::shared_ptr<pf::Image> image) { imageView_->setImage(std::move(image)); }

void FolioPageView::layoutSubviews() {
    pf::ScrollView::layoutSubviews();
    // The indicator is a subview of the scrolled content, so its origin follows the content
    // offset: scrolled to (100, 50) it is placed at (100, 50) and stays over the visible part.
    activity_->setFrame(pf::Rect(contentOffset(), bounds().size));
}

// Zooms out when zoomed in, otherwise to the largest zoom around the tapped point, given in the
// image view's coordinates. If the maximum were 2, a 320 x 400 view would give a 160 x 200
// rectangle, and a tap at (20, 390) would move it from (-60, 290) to (0, 200), inside the view.
// The inner max keeps the upper bound of clamp from falling below 0, which clamp does not allow.
void FolioPageView::doubleTapped(pf::Point at) {
    if (zoomScale() > minimumZoomScale()) {
        setZoomScale(minimumZoomScale(), true);
        return;
    }
    const pf::Size size = imageView_->bounds().size;
    const double w = size.width / maximumZoomScale(), h = size.height / maximumZoomScale();
    const double x = std::clamp(at.x - w / 2, 0.0, std::max(0.0, size.width - w));
    const double y = std::clamp(at.y - h / 2, 0.0, std::max(0.0, size.height - h));
    zoomToRect(pf::Rect(x, y, w, h), true);
}
