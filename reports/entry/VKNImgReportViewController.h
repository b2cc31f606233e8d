#pragma once
// A photographed report: the information header with the picture count ("%ld张"), the
// pictures in a grid with each one's state on a strip ("待上传", "待识别"; a recognised
// picture shows none; "上传失败" after an upload the server did not take), and "分享" in the
// bottom bar (asked first, "报告分享"). Made with initWithReport (the stored report); the
// opener sets type (the row's kind text) before pushing it.
//
// Shown with "D_IMAGE_NO_REFRESH_STRING_FLAG" YES (the report home writes it; the editor and
// the gallery write NO), the screen asks the server for the report's pictures
// (GetReportImageDetial), keeps each one's upload flag by display position, merges the rows
// with the pictures on the device by MD5 (a match is not downloaded), fetches the missing
// thumbnails in display order (one network alert at most) and stores the list once the walk
// is complete. The demo report takes its pictures from the bundled sample once, with the
// window's wait up until they are in; a screen that leaves its stack takes its wait with it,
// and its fetches still out come back to nothing (no alert over the screen below). A tap on a
// picture opens the gallery (once, however quickly tapped). Upload answers of a report just
// saved arrive through ReloadStatusWithImageMD5.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WeakHandles.h"
#include "reports/entry/EntryCalls.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "reports/entry/FolioViewController.h"
#include "reports/entry/VKNReportBaseViewController.h"

class VKNImgReportViewController : public VKNReportBaseViewController,
                                   public pf::CollectionViewDataSource,
                                   public pf::CollectionViewDelegate,
                                   public FolioViewControllerDelegate {
public:
    static constexpr double kBottomBarHeight = 55;
    static constexpr const char* kLocalFlag = "D_IMAGE_LOCAL_STRING_FLAG";
    static constexpr const char* kNetworkAlert = "网络不给力哦!!!";
    static constexpr const char* kNoPictures = "报告里没有图片，无法分享";
    static constexpr double kFetchTimeout = 5;

    explicit VKNImgReportViewController(std::shared_ptr<PersonPhysicalReportInfo> report)
        : VKNReportBaseViewController(std::move(report)) {}
    static std::shared_ptr<VKNImgReportViewController> initWithReport(std::shared_ptr<PersonPhysicalReportInfo> report) {
        return std::make_shared<VKNImgReportViewController>(std::move(report));
    }
    std::string className() const override { return "VKNImgReportViewController"; }

    const std::vector<ThumbInfo>& imageArray() const { return imageArray_; }
    // Upload flag by display position ("XSSX" text -> "Upload"), ascending by position.
    const std::vector<std::pair<std::string, std::string>>& upLoadArray() const { return upLoadArray_; }
    pf::CollectionView* gridView() const { return gridView_.get(); }
    pf::Label* countLabel() const { return countLabel_.get(); }
    const std::shared_ptr<FolioViewController>& galleryController() const { return galleryController_; }
    bool isHidden() const { return isHidden_; }
    pf::View* shareItem() const { return shareItem_.get(); }

    void viewWillAppear(bool animated) override;
    void didMoveToParentViewController(pf::ViewController* parent) override;
    void setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> report) override;
    // The answer to one picture's upload.
    void ReloadStatusWithImageMD5(const std::string& md5, const std::string& reply) override;

    int numberOfItems(pf::CollectionView&, int section) override;
    std::shared_ptr<pf::CollectionViewCell> cellForItem(pf::CollectionView& cv, const pf::IndexPath& path) override;
    void didSelectItem(pf::CollectionView&, const pf::IndexPath& path) override;
    pf::Size sizeForItem(pf::CollectionView& cv, const pf::IndexPath&) override;

    int numberOfPhotosForPhotoGallery(FolioViewController&) override;
    int sourceTypeForPhotoAtIndex(FolioViewController&, std::size_t index) override;
    std::string urlForPhotoSize(FolioViewController&, int size, std::size_t index) override;
    std::string filePathForPhotoSize(FolioViewController&, int size, std::size_t index) override;

    // The merge of the server's rows with the pictures on the device, in the rows' order,
    // the device's own pictures the server does not list appended.
    static std::vector<ThumbInfo> d_image_data_refresh2(const std::vector<entry_calls::PictureRow>& rows,
                                                        const std::vector<ThumbInfo>& local);

private:
    void buildViews() override;
    void placeHeader();
    void scheduleDelay();
    void performDelay();
    // The window's wait indicator, raised and dismissed by this screen.
    void wait();
    void endWait();
    void changeContentSize();
    void d_delay_refresh_image(const std::string& account, const std::string& member);
    void downLoadReportWithImageModel(const std::vector<entry_calls::PictureRow>& rows);
    void d_show_large_image(const std::string& url, const std::string& storeName);
    std::string stateText(std::size_t position) const;
    void itemClick();
    void networkAlert();

    std::vector<ThumbInfo> imageArray_;
    std::vector<std::pair<std::string, std::string>> upLoadArray_;
    // Upload answers that came before the grid first showed its pictures (MD5, strip text):
    // the cells of that first fill show them.
    std::map<std::string, std::string> earlyResults_;
    std::shared_ptr<pf::ScrollView> custView_;
    std::shared_ptr<pf::CollectionView> gridView_;
    std::shared_ptr<pf::Label> countLabel_;
    std::shared_ptr<FolioViewController> galleryController_;
    std::shared_ptr<pf::AlertView> alert_;
    bool isHidden_ = false;
    std::shared_ptr<pf::View> shareItem_;
    bool delayPending_ = false, waiting_ = false, downloadWait_ = false;
    // The picture list's fetches: dropped once the screen has left its stack.
    pf::WeakHandles downloads_{this};
    pf::WeakHandles handles_{this};
};
