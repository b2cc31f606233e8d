#pragma once
// The report photo gallery: the pictures of a photographed report one page each, with zoom
// (a double tap zooms in about the finger, again back out), the page label "2 / 5" and
// "分享" in the bottom bar. In the navigation bar the segment 原图 / 识别解读: 识别解读 is offered
// only for a recognised picture (upload state 4) of a report, and shows the recognised-text
// panel filled by GetImageReportResults ("XD"); the panel's 原文 asks "SM", its 保存 sends the
// member's text (with "<" and ">" turned into blanks) by SetImageReportResults, and a keyword
// opens its exam-item ("XM") or disease ("JB") page. "分享" asks "报告分享" first and shares the
// current picture's link ("ImageLink"). Opened without a report (from the editor) it offers
// neither identification nor sharing. Each appearance starts on 原图 and writes
// "D_IMAGE_NO_REFRESH_STRING_FLAG" NO, so the report screen does not reload when it comes back.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ViewController.h"
#include "doors/ArchiveDoors.h"
#include "reports/entry/PhotoItmesView.h"

class FolioViewController;
class FolioPageView;
class FolioPhotoLoader;

// Where the gallery's pictures come from (the opener). Indexes count from 0; size 0 is the
// thumbnail, 1 the full picture.
class FolioViewControllerDelegate {
public:
    virtual ~FolioViewControllerDelegate() = default;
    virtual int numberOfPhotosForPhotoGallery(FolioViewController&) { return 0; }
    // 0: fetched from an address, 1: read from a local file.
    virtual int sourceTypeForPhotoAtIndex(FolioViewController&, std::size_t index) { return (void)index, 1; }
    virtual std::string urlForPhotoSize(FolioViewController&, int size, std::size_t index) {
        return (void)size, (void)index, std::string();
    }
    virtual std::string filePathForPhotoSize(FolioViewController&, int size, std::size_t index) {
        return (void)size, (void)index, std::string();
    }
};

class FolioViewController : public pf::ViewController, public pf::ScrollViewDelegate, public PhotoItemsViewDelegate {
public:
    static constexpr double kBottomBarHeight = 55;
    static constexpr const char* kClickedReportKey = "Example_Clicked_PhotosIndentifer";
    static constexpr const char* kDemoMember = "JW753340744700503144";

    FolioViewController();
    ~FolioViewController() override;
    // From the report screen: the report's pictures and number come along.
    static std::shared_ptr<FolioViewController> initWithPhotoSource(std::weak_ptr<FolioViewControllerDelegate> source,
                                                                    long index,
                                                                    const std::shared_ptr<PersonPhysicalReportInfo>& report);
    // From the editor: no report.
    static std::shared_ptr<FolioViewController> initWithPhotoSource(std::weak_ptr<FolioViewControllerDelegate> source,
                                                                    long index);
    std::string className() const override { return "FolioViewController"; }

    long startingIndex() const { return startingIndex_; }
    long currentIndex() const { return currentIndex_; }
    void setCurrentIndex(long i) { currentIndex_ = i; }
    const std::optional<std::string>& reportId() const { return reportId_; }
    void setReportId(std::optional<std::string> v) { reportId_ = std::move(v); }
    const std::optional<std::string>& TJPH() const { return TJPH_; }
    pf::SegmentedControl* d_inteface_segment() const { return segment_.get(); }
    PhotoItmesView* d_interface_view() const { return panel_.get(); }
    pf::Label* d_title_label() const { return titleLabel_.get(); }
    pf::View* bottomView() const { return bottomView_.get(); }
    pf::View* shareItem() const { return shareItem_.get(); }
    pf::ScrollView* scroller() const { return scroller_.get(); }
    pf::View* photoArea() const { return photoArea_.get(); }
    const std::vector<std::shared_ptr<FolioPageView>>& pages() const { return pages_; }
    std::size_t loaderCount() const { return loaders_.size(); }

    // The navigation bar's switch between a picture and its identification, in the house
    // look (first item selected).
    static std::shared_ptr<pf::SegmentedControl> identifySegment(const std::vector<std::string>& titles);

    // Shows picture i (the last one beyond the end; nothing without pictures).
    void moveToPhotoAtIndex(long i, bool animated);
    void moveToNextPhoto();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The platform warns that memory runs short: only the current picture keeps its images.
    void didReceiveMemoryWarning();

    void scrollViewDidEndDragging(pf::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(pf::ScrollView&) override;

    void PhotoItmesViewSelectedModel(const entry_calls::PictureRow& row) override;
    std::string PhotoItmesViewUserCopyImageBasesContent() override;
    bool PhotoItmesViewRefreshedByUserEditedWithModel(const std::string& text) override;

    // Loader notices (the loader calls them on the main thread).
    void thumbnailWillLoadFromURL(FolioPhotoLoader& loader);
    void thumbnailDidLoad(FolioPhotoLoader& loader);
    void thumbnailDidFail(FolioPhotoLoader& loader);
    void fullSizeDidLoad(FolioPhotoLoader& loader);

private:
    void buildBottomBar();
    void buildSegment();
    void segmentChanged(int index);
    void refreshIdentifyEnabling();
    void reloadGallery();
    void destroyPages();
    void layoutGallery();
    void scrollingEnded();
    void preload();
    FolioPhotoLoader& loaderAt(std::size_t i);
    void loadThumbnail(std::size_t i);
    void loadFullSize(std::size_t i);
    void unloadFullSize(std::size_t i);
    void updateTitle();
    int photoCount();
    std::optional<ThumbInfo> currentPicture() const;
    std::string memberNumber() const;
    void share();
    void shareConfirmed();
    void toast(const std::string& text);

    std::weak_ptr<FolioViewControllerDelegate> photoSource_;
    long startingIndex_ = 0;
    long currentIndex_ = 0;
    std::optional<std::vector<ThumbInfo>> photoImageArray_;
    std::optional<std::string> TJPH_;
    std::optional<std::string> reportId_;
    std::map<std::string, std::shared_ptr<FolioPhotoLoader>> loaders_;
    std::vector<std::shared_ptr<FolioPageView>> pages_;
    std::shared_ptr<pf::View> photoArea_, container_;
    std::shared_ptr<pf::ScrollView> scroller_;
    std::shared_ptr<PhotoItmesView> panel_;
    std::shared_ptr<pf::SegmentedControl> segment_;
    std::shared_ptr<pf::View> bottomView_;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::AlertView> shareAlert_;
    std::shared_ptr<pf::View> shareItem_;
    pf::WeakHandles handles_{this};
};
