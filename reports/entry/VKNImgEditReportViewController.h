#pragma once
// The photo report editor (拍报告). Made with initWithReport: nothing for a new report (the
// opener then sets oldReportInfo, a blank report with the member and the exam date), or the
// stored photographed report to edit (the opener sets its delegate, type and UpdateImageMD5).
//
// Above the header form ("拍照") and the bar "图片信息" with the picture count ("%ld张"), the
// pictures in a grid, dragged to reorder, each with a delete button (confirmed, "你确定要删除
// 这张图片吗?"); below, "图片" adds pictures from the album (a picture already in the report,
// by MD5, is left out; a batch is named without gaps) and "拍照" takes pictures with the
// multi-shot camera and its cropper ("该设备无摄像头" without a camera). The album's pictures
// are scaled, encoded and hashed on a worker while the editor shows the wait spinner; they
// join the grid when made, and a "保存" tapped meanwhile runs once they are in. A tap on a picture
// opens the gallery. Back asks "您有数据未保存" when pictures were added or deleted (never for
// reordering alone) or, on a stored report, when the header form changed. "保存" hands the
// grid's pictures, in grid order, to the save road of the base; the pictures the server asks
// for are then uploaded in "CPY" packets, and each answer goes to the photo report screen
// (a new report) or to UpdateImageMD5 (an edited one) and into the user defaults.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpRequestOperation.h"
#include "platform/sdk/AlbumPickerController.h"
#include "platform/sdk/ImageCropper.h"
#include "platform/sdk/MultiShotCamera.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "reports/entry/FolioViewController.h"
#include "reports/entry/VKNEditReportBaseViewController.h"

class VKNGridViewCell;

class VKNImgEditReportViewController : public VKNEditReportBaseViewController,
                                       public pf::CollectionViewDataSource,
                                       public pf::CollectionViewDelegate,
                                       public pf::CollectionViewSortingDelegate,
                                       public pf::AlbumPickerDelegate,
                                       public pf::MultiShotCameraDelegate,
                                       public pf::ImageCropperDelegate,
                                       public FolioViewControllerDelegate {
public:
    static constexpr double kBottomBarHeight = 49;
    static constexpr double kFormHeight = 160;
    static constexpr double kPictureBarHeight = 30;
    static constexpr int kLeavePromptTag = 123;
    static constexpr const char* kNoRefreshFlag = "D_IMAGE_NO_REFRESH_STRING_FLAG";

    explicit VKNImgEditReportViewController(std::shared_ptr<PersonPhysicalReportInfo> report)
        : VKNEditReportBaseViewController(std::move(report)) {}
    static std::shared_ptr<VKNImgEditReportViewController> initWithReport(std::shared_ptr<PersonPhysicalReportInfo> report) {
        return std::make_shared<VKNImgEditReportViewController>(std::move(report));
    }
    std::string className() const override { return "VKNImgEditReportViewController"; }

    const std::vector<ThumbInfo>& imageArray() const { return imageArray_; }
    bool ischanged() const { return ischanged_; }
    long sumImages() const { return sumImages_; }
    const std::optional<std::string>& reportId() const { return reportId_; }
    void setReportId(std::optional<std::string> v) { reportId_ = std::move(v); }
    pf::CollectionView* gridView() const { return gridView_.get(); }
    pf::Label* numLabel() const { return numLabel_.get(); }
    pf::Button* albumButton() const { return albumButton_.get(); }
    pf::Button* cameraButton() const { return cameraButton_.get(); }
    const std::shared_ptr<FolioViewController>& galleryController() const { return galleryController_; }
    // The upload answers of an edited report: (picture MD5, reply text).
    void setUpdateImageMD5(std::function<void(const std::string&, const std::string&)> callback) {
        UpdateImageMD5_ = std::move(callback);
    }
    // The report number the current uploads belong to.
    const std::string& TJPH() const { return TJPH_; }

    void viewDidAppear(bool animated) override;
    void refreshReportData() override;
    void doSaveButtionClik() override;
    void barButtonClik() override;
    void uploadImageWithModel(const std::vector<entry_calls::PictureRow>& rows,
                              const std::optional<std::string>& CYBH) override;

    void takePhotoFromLocal();
    void takePhotoFromCamaer();
    void addimageWithFileNames(const std::vector<ThumbInfo>& pictures);

    // grid
    int numberOfItems(pf::CollectionView&, int section) override;
    std::shared_ptr<pf::CollectionViewCell> cellForItem(pf::CollectionView& cv, const pf::IndexPath& path) override;
    void didSelectItem(pf::CollectionView&, const pf::IndexPath& path) override;
    pf::Size sizeForItem(pf::CollectionView& cv, const pf::IndexPath&) override;
    void didBeginDraggingItem(pf::CollectionView&, pf::CollectionViewCell& cell, const pf::IndexPath&) override;
    void didEndDraggingItem(pf::CollectionView&, pf::CollectionViewCell& cell, const pf::IndexPath&) override;
    void moveItem(pf::CollectionView&, const pf::IndexPath& from, const pf::IndexPath& to) override;
    void exchangeItem(pf::CollectionView&, const pf::IndexPath& a, const pf::IndexPath& b) override;

    // album, camera, cropper
    void albumPickerDidFinish(pf::AlbumPickerController& picker, const std::vector<pf::AlbumItem>& items) override;
    void albumPickerDidCancel(pf::AlbumPickerController& picker) override;
    void cameraDidTakePicture(pf::MultiShotCamera& camera, const std::shared_ptr<pf::Image>& image) override;
    void cameraDidRequestClose(pf::MultiShotCamera& camera) override;
    void cropperDidCrop(pf::ImageCropper& cropper, const std::shared_ptr<pf::Image>& image) override;

    // the gallery's pictures
    int numberOfPhotosForPhotoGallery(FolioViewController&) override;
    int sourceTypeForPhotoAtIndex(FolioViewController&, std::size_t index) override;
    std::string urlForPhotoSize(FolioViewController&, int size, std::size_t index) override;
    std::string filePathForPhotoSize(FolioViewController&, int size, std::size_t index) override;

private:
    void buildViews() override;
    void changeContentSize();
    void setSumImages(long n);
    void askDelete(VKNGridViewCell& cell);
    void deleteAsked();
    void delayPersorm(std::size_t index);
    // Stores a batch's display and unscaled copies under its names and makes its pictures
    // (on any thread).
    static std::vector<ThumbInfo> storeBatch(const std::vector<std::shared_ptr<pf::Image>>& images,
                                             const std::vector<std::string>& names, pf::Size screen);
    // Makes the pictures of the first waiting batch on a worker.
    void makeAlbumPictures();
    void albumPicturesMade(std::vector<ThumbInfo> pictures);
    void uploadAnswered(const std::string& md5, const std::string& reply);

    std::vector<ThumbInfo> imageArray_;
    // Album selections whose pictures are being made (the first) or wait their turn, and
    // camera crops that came meanwhile (never compared with the pictures present).
    struct PictureBatch {
        std::vector<std::shared_ptr<pf::Image>> images;
        bool compared = true;
    };
    std::deque<PictureBatch> albumBatches_;
    // "保存" was tapped while album pictures were being made: it runs once they are in.
    bool saveWaiting_ = false;
    bool ischanged_ = false;
    long sumImages_ = 0;
    std::size_t lastDeleteItemIndexAsked_ = 0;
    std::optional<std::string> reportId_;
    std::shared_ptr<FolioViewController> galleryController_;
    std::shared_ptr<pf::ScrollView> custView_;
    std::shared_ptr<pf::Label> numLabel_;
    std::shared_ptr<pf::Button> albumButton_, cameraButton_;
    std::shared_ptr<pf::CollectionView> gridView_;
    std::function<void(const std::string&, const std::string&)> UpdateImageMD5_;
    std::string TJPH_;
    std::vector<std::uint64_t> pendingCalls_;
    // The uploads under way (an answered one keeps the editor until its answer has run).
    std::vector<std::shared_ptr<pf::HttpRequestOperation>> uploads_;
    pf::WeakHandles handles_{this};
};
