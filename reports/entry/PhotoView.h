#pragma once
// One page of the full-screen picture album: the picture scaled to fit in a scroll view that
// zooms from 1 to 3. The picture comes from an address (through the image downloader, with
// a progress pie over the page while it downloads), from an image, or from a file under
// Library/Caches (read away from the main thread, "def_02" meanwhile). A single tap tells the
// listener to close the album (once a double tap is ruled out); a double tap zooms in to
// twice the scale about the finger, or back to half; a two-finger tap zooms out to half.
#include <memory>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/components/ProgressHUD.h"

class PhotoViewDelegate {
public:
    virtual ~PhotoViewDelegate() = default;
    virtual void TapHiddenPhotoView() {}
};

class PhotoView : public pf::View, public pf::ScrollViewDelegate, public pf::GestureRecognizerDelegate {
public:
    static constexpr double kMaximumZoom = 3;
    static constexpr const char* kPlaceholder = "comment_empty_img";
    static constexpr const char* kFilePlaceholder = "def_02";

    explicit PhotoView(pf::Rect frame);
    static std::shared_ptr<PhotoView> initWithFrame_withPhotoUrl(pf::Rect frame, const std::string& url);
    static std::shared_ptr<PhotoView> initWithFrame_withPhotoImage(pf::Rect frame, std::shared_ptr<pf::Image> image);
    static std::shared_ptr<PhotoView> initWithFrame_withContentsPhotoImage(pf::Rect frame, const std::string& fileName);
    std::string className() const override { return "PhotoView"; }

    pf::ScrollView* scrollView();
    pf::ImageView* imageView() const { return imageView_.get(); }
    // The download's progress pie (null when the picture was in the cache).
    pf::ProgressHUD* progress() const { return progress_.get(); }
    void setDelegate(PhotoViewDelegate* d) { delegate_ = d; }
    PhotoViewDelegate* delegate() const { return delegate_; }

    pf::View* viewForZoomingInScrollView(pf::ScrollView&) override { return imageView_.get(); }
    void scrollViewDidEndZooming(pf::ScrollView&, pf::View* view, double scale) override;
    // Unzoomed, the picture does not pan: a finger's stroke turns the album's page.
    bool gestureRecognizerShouldBegin(pf::GestureRecognizer& g) override;

private:
    void build();
    void loadAddress(const std::string& url);
    void loadFile(const std::string& fileName);
    void zoomTo(double scale, pf::Point centre);
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::ImageView> imageView_;
    std::shared_ptr<pf::ProgressHUD> progress_;
    PhotoViewDelegate* delegate_ = nullptr;
};
