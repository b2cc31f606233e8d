#pragma once
// The gallery's parts for one picture: the loader of its thumbnail and full picture (from
// addresses through the image downloader, or from files decoded on a worker, one decoding
// for both sizes when they are one file), and the page that shows it, zoomed
// from 1 to 3 (a double tap zooms in about the finger, or back out) under an activity overlay
// while the thumbnail comes.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/ui/ActivityIndicatorView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

class FolioViewController;

class FolioPhotoLoader : public std::enable_shared_from_this<FolioPhotoLoader> {
public:
    // kind 0: addresses, 1: file paths.
    FolioPhotoLoader(int kind, std::string thumbnail, std::string fullSize, std::weak_ptr<FolioViewController> listener,
                     std::size_t tag);
    ~FolioPhotoLoader();
    std::size_t tag() const { return tag_; }
    void loadThumbnail();
    void unloadThumbnail();
    void loadFullSize();
    void unloadFullSize();
    bool isThumbnailLoaded() const { return thumbnail_ != nullptr; }
    bool isThumbnailLoading() const { return thumbnailLoading_; }
    bool isFullSizeLoaded() const { return fullSize_ != nullptr; }
    const std::shared_ptr<pf::Image>& thumbnail() const { return thumbnail_; }
    const std::shared_ptr<pf::Image>& fullSize() const { return fullSize_; }
    void detach() { listener_.reset(); }

private:
    void fetch(const std::string& source, bool full);
    int kind_;
    std::string thumbnailSource_, fullSizeSource_;
    std::weak_ptr<FolioViewController> listener_;
    std::size_t tag_;
    std::shared_ptr<pf::Image> thumbnail_, fullSize_;
    bool thumbnailLoading_ = false, fullSizeLoading_ = false;
    // The full size is the thumbnail's file, whose decoding is on its way: it serves both.
    bool fullFollowsThumbnail_ = false;
    std::uint64_t generation_ = 0;
};

class FolioPageView : public pf::ScrollView, public pf::ScrollViewDelegate, public pf::GestureRecognizerDelegate {
public:
    static constexpr double kMaximumZoom = 3;
    explicit FolioPageView(pf::Rect frame);
    std::string className() const override { return "FolioPageView"; }
    void setImage(std::shared_ptr<pf::Image> image);
    pf::ImageView* imageView() const { return imageView_.get(); }
    ActivityIndicatorView* activity() const { return activity_.get(); }
    void setReportId(std::optional<std::string> v) { reportId_ = std::move(v); }
    void layoutSubviews() override;
    pf::View* viewForZoomingInScrollView(pf::ScrollView&) override { return imageView_.get(); }
    // Unzoomed, the picture does not pan: a finger's stroke turns the gallery's page.
    bool gestureRecognizerShouldBegin(pf::GestureRecognizer& g) override;

private:
    void doubleTapped(pf::Point at);
    std::shared_ptr<pf::ImageView> imageView_;
    std::shared_ptr<ActivityIndicatorView> activity_;
    std::optional<std::string> reportId_;
};
