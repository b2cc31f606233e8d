#pragma once
// A paged photo browser, pushed on a navigation stack: one photo per page across a black
// screen, moved with a sideways swipe, a bar at the top with a back button, the position
// ("2 / 5") and, when shown and the owner can keep photos (onSavePhoto), an action button
// offering to save the photo. The photos come from a data source (held without ownership) asked for their
// number and for the photo at a position; a photo is read from a file, given as a picture
// or loaded from an address. A page's picture is read only when its page is in view or next
// to it, and let go with the browser.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace pf {

class Button;
class Image;
class Label;
class PhotoBrowser;

class BrowserPhoto : public std::enable_shared_from_this<BrowserPhoto> {
public:
    static std::shared_ptr<BrowserPhoto> photoWithFile(std::string path);
    static std::shared_ptr<BrowserPhoto> photoWithImage(std::shared_ptr<Image> image);
    static std::shared_ptr<BrowserPhoto> photoWithURL(std::string url);

    const std::string& filePath() const { return file_; }
    const std::string& url() const { return url_; }
    // The picture when it is at hand: a file's is read on the first ask (none when the file
    // is missing or not a picture); an address's comes through the image downloader.
    std::shared_ptr<Image> image();
    // Shows the photo in an image view (an address loads into it; a file not read yet is
    // read and decoded on the image downloader's picture queue, the view empty meanwhile).
    // shown is told once the picture of a file or an image (or an address's, from the
    // memory cache at once) is in the view.
    void showIn(ImageView& view, std::function<void(ImageView&)> shown = {});

private:
    std::string file_, url_;
    std::shared_ptr<Image> image_;
    bool read_ = false;
};

class PhotoBrowserDataSource {
public:
    virtual ~PhotoBrowserDataSource() = default;
    virtual std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowser& browser) = 0;
    // None beyond the end.
    virtual std::shared_ptr<BrowserPhoto> photoAtIndex(PhotoBrowser& browser, std::size_t index) = 0;
};

struct PhotoBrowserSettings {
    bool displayActionButton = true;
    bool displayNavArrows = false;
    bool displaySelectionButtons = false;
    bool enableGrid = true;
    bool startOnGrid = false;
    bool enableSwipeToDismiss = true;
    bool alwaysShowControls = false;
    // A photo shaped nearly like the screen fills it; any other shows whole.
    bool zoomPhotosToFill = true;
    // A long press on a photo offers to save it.
    bool longPressSaves = true;
};

class PhotoBrowser : public ViewController, private ScrollViewDelegate {
public:
    static constexpr const char* kSaveTitle = "保存到相册";

    explicit PhotoBrowser(PhotoBrowserDataSource* dataSource);
    ~PhotoBrowser() override;
    std::string className() const override { return "PhotoBrowser"; }

    PhotoBrowserSettings& settings() { return settings_; }
    const PhotoBrowserSettings& settings() const { return settings_; }

    std::size_t currentIndex() const { return index_; }
    // Before the browser shows, the page it opens on; after, the page it moves to. A
    // position past the end stands for the last photo.
    void setCurrentPhotoIndex(std::size_t index);
    std::size_t photoCount() const { return count_; }
    // The position text of the bar ("2 / 5").
    std::string positionText() const;
    ScrollView* pagingView() const { return pages_.get(); }
    // The image view of a page, when its page has been made.
    ImageView* pageImageView(std::size_t index) const;
    Button* actionButton() const { return action_.get(); }

    // Keeps a photo the member chose to save (the owner's photo library); without it the
    // browser offers no saving.
    std::function<void(std::shared_ptr<Image>)> onSavePhoto;

    void reloadData();
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // The stack's own bar stays hidden while the browser is in front.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void scrollViewDidScroll(ScrollView& view) override;
    void scrollViewDidEndDecelerating(ScrollView& view) override;
    void layoutPages();
    void showPagesAround(std::size_t index);
    void indexChanged();
    void offerSave();

    PhotoBrowserDataSource* dataSource_;
    PhotoBrowserSettings settings_;
    std::size_t index_ = 0, count_ = 0;
    std::shared_ptr<ScrollView> pages_;
    std::map<std::size_t, std::shared_ptr<ImageView>> pageViews_;
    std::map<std::size_t, std::shared_ptr<BrowserPhoto>> photos_;
    std::shared_ptr<View> bar_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Button> back_, action_;
    bool stackBarWasHidden_ = false;
};

}  // namespace pf
