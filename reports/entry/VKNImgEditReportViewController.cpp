/*
 * Runs the photo report editor: it gathers pictures from album and camera, shows them in a
 * sortable grid, saves them with the form and uploads those the server asks for. imageArray_ is
 * the shared state that grid, viewer and save read, so a change in the number of pictures is
 * followed by a reload and changeContentSize. Album selections queue in albumBatches_ and are made
 * one at a time on a worker; crops and saves that come meanwhile wait for the queue to empty or
 * for their turn in it. After the save, upload rows and answers are matched to pictures by MD5.
 */
#include "reports/entry/VKNImgEditReportViewController.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "foundation/SignedInAccount.h"
#include "foundation/ui/UIImageView_Util.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "foundation/ui/VKNLoadWaiteView.h"
#include "platform/core/Log.h"
#include "platform/core/ConcurrentQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/net/HttpRequestOperation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/ui/NavigationController.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "reports/entry/ReportPictureUpload.h"
#include "reports/entry/ReportPictures.h"
#include "reports/entry/VKNBarView.h"
#include "reports/entry/VKNGridViewCell.h"
#include "reports/entry/VKNImgReportViewController.h"
#include "services/PacketUpload.h"

namespace {

// The least height of the picture area: the screen's height less 64, the bottom bar and the form.
double gridFloor(double H) { return H - 64 - VKNImgEditReportViewController::kBottomBarHeight - VKNImgEditReportViewController::kFormHeight; }

std::shared_ptr<pf::Button> sourceButton(pf::Rect frame, const char* image, const char* caption, int tag) {
    auto button = std::make_shared<pf::Button>(frame);
    button->setImage(pf::Image::imageNamed(image), pf::ControlState::Normal);
    button->setImage(pf::Image::imageNamed(std::string(image) + "_click"), pf::ControlState::Highlighted);
    // The bottom inset moves the picture up to leave room for the caption, which is a label of its
    // own: in a 35-point button it runs from 22 to 34.
    button->setImageEdgeInsets({0, 0, 12, 0});
    button->setTag(tag);
    auto label = std::make_shared<pf::Label>(pf::Rect(0, frame.height() - 13, frame.width(), 12));
    label->setText(caption);
    label->setFont(pf::Font::systemFont(11));
    label->setTextColor(pf::Color::gray());
    label->setTextAlignment(pf::TextAlignment::Center);
    button->addSubview(label);
    return button;
}

}  // namespace

// Views are made in the order in which later steps need them: the form becomes the header view
// before refreshReportData fills it, and the count label, scroll view and grid exist before
// changeContentSize measures them.
void VKNImgEditReportViewController::buildViews() {
    VKNEditReportBaseViewController::buildViews();
    if (auto analytics = pf::Analytics::shared()) analytics->event("PhotoInformeDetail", pf::Dict{{"EditCount", "拍照"}});
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, H = screen.height;
    const pf::Rect content = contentView()->bounds();
    auto form = ExpandReportHeadView::initWithName("拍照");
    form->setFrame(pf::Rect(0, 0, W, kFormHeight));
    if (!type().empty()) form->setType(type());
    setHeaderView(form);

    // The scroll view stops above the bottom bar, so the album and camera buttons stay in place
    // while form and pictures scroll.
    custView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, content.width(), content.height() - kBottomBarHeight));
    custView_->setBackgroundColor(pf::Color::clear());
    custView_->setBounces(true);
    contentView()->addSubview(custView_);
    custView_->addSubview(form);

    auto bar = VKNBarView::initWithFrame(pf::Rect(0, kFormHeight, W, kPictureBarHeight), "图片信息", 1);
    pf::Rect barFrame = bar->frame();
    barFrame.origin.y = kFormHeight;
    bar->setFrame(barFrame);
    numLabel_ = std::make_shared<pf::Label>(pf::Rect(W - 100, 0, 90, kPictureBarHeight));
    numLabel_->setTextColor(pf::Color::whiteColor());
    numLabel_->setFont(pf::Font::fontWithName("Helvetica", 15));
    numLabel_->setTextAlignment(pf::TextAlignment::Right);
    bar->addSubview(numLabel_);
    custView_->addSubview(bar);

    auto bottom = std::make_shared<pf::View>(pf::Rect(0, content.height() - kBottomBarHeight, W, kBottomBarHeight));
    bottom->setBackgroundColor(pf::Color::whiteColor());
    VKNCommonUtil::drawLineInView(*bottom, pf::Color::rgb(242, 242, 242), {0, 0}, {W, 0});
    // The two buttons sit 8 points either side of the middle: on a 320-point screen they run from
    // 67 to 152 and from 168 to 253.
    albumButton_ = sourceButton(pf::Rect(W / 2 - 93, 7, 85, 35), "select_image_from_album", "图片", 1);
    cameraButton_ = sourceButton(pf::Rect(W / 2 + 8, 7, 85, 35), "select_image_from_camera", "拍照", 2);
    albumButton_->addTarget(this, [this](pf::Control&) { takePhotoFromLocal(); }, pf::ControlEvents::TouchUpInside);
    cameraButton_->addTarget(this, [this](pf::Control&) { takePhotoFromCamaer(); }, pf::ControlEvents::TouchUpInside);
    bottom->addSubview(albumButton_);
    bottom->addSubview(cameraButton_);
    contentView()->addSubview(bottom);

    gridView_ = std::make_shared<pf::CollectionView>(pf::Rect(2, kFormHeight + kPictureBarHeight, W - 4, gridFloor(H) - kPictureBarHeight));
    gridView_->setBackgroundColor(pf::Color::whiteColor());
    VKNGridViewCell::setUpGrid(*gridView_, W);
    gridView_->setSortStyle(pf::CollectionViewSortStyle::Push);
    gridView_->setShakesWhileMoving(true);
    // The grid does not scroll by itself; changeContentSize makes it as tall as its pictures and
    // custView_ scrolls it together with the form.
    gridView_->setScrollEnabled(false);
    gridView_->setDataSource(this);
    gridView_->setDelegate(this);
    gridView_->setSortingDelegate(this);
    custView_->addSubview(gridView_);

    changeContentSize();
    // This wait is ended by refreshReportData, which runs 0.1 seconds later.
    if (oldReportInfo()) VKNLoadWaiteView::waitingWithText(std::nullopt);
    pf::dispatchAfter(0.1, handles_.bind([this] { refreshReportData(); }));
}

void VKNImgEditReportViewController::viewDidAppear(bool animated) {
    VKNEditReportBaseViewController::viewDidAppear(animated);
    pf::UserDefaults::standard().setBool(false, kNoRefreshFlag);
    pf::UserDefaults::standard().synchronize();
}

// Pictures are appended to imageArray_, so a second call would list them twice. Loading leaves
// ischanged_ alone: pictures that were there from the start do not count as a change.
void VKNImgEditReportViewController::refreshReportData() {
    VKNEditReportBaseViewController::refreshReportData();
    const auto& old = oldReportInfo();
    if (old && old->imageReport() && !old->imageReport()->thumbList().empty()) {
        for (const ThumbInfo& picture : old->imageReport()->thumbList()) imageArray_.push_back(picture);
        gridView_->reloadData();
        changeContentSize();
    }
    // Stands outside the test so that the wait also ends for an old report without pictures.
    VKNLoadWaiteView::dismiss();
}

void VKNImgEditReportViewController::setSumImages(long n) {
    sumImages_ = n;
    numLabel_->setText(std::to_string(n) + "张");
}

// Call this after reloadData, because it measures the layout of the pictures now in imageArray_.
// Seven pictures make three rows, 10 + 3 × 110 + 2 × 10 + 10 = 370 points; with a floor of 300 the
// grid becomes 370 high, while a single picture, needing 130, leaves it at 300.
void VKNImgEditReportViewController::changeContentSize() {
    setSumImages(long(imageArray_.size()));
    const double H = pf::Screen::main().size().height;
    gridView_->layoutIfNeeded();
    gridView_->collectionViewLayout().prepare(*gridView_);
    const double contentHeight = gridView_->collectionViewLayout().contentSize().height;
    pf::Rect frame = gridView_->frame();
    frame.size.height = std::max(contentHeight, gridFloor(H));
    gridView_->setFrame(frame);
    // The grid's bottom edge already includes the form and the bar above it, so it is the full
    // height to scroll.
    custView_->setContentSize(pf::Size{custView_->frame().width(), frame.maxY()});
}

// ---- grid ----

int VKNImgEditReportViewController::numberOfItems(pf::CollectionView&, int) { return int(imageArray_.size()); }

pf::Size VKNImgEditReportViewController::sizeForItem(pf::CollectionView&, const pf::IndexPath&) {
    return VKNGridViewCell::itemSize(pf::Screen::main().size().width);
}

std::shared_ptr<pf::CollectionViewCell> VKNImgEditReportViewController::cellForItem(pf::CollectionView& cv,
                                                                                     const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<VKNGridViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(VKNGridViewCell::kIdentifier, path));
    const ThumbInfo& picture = imageArray_.at(std::size_t(path.item()));
    UIImageView_Util::setImageWithFileName(*cell->imageView(), picture.name(), picture.url().value_or(""),
                                           pf::Image::imageNamed(ReportPictures::kPlaceholder));
    // The grid holds the cell and the editor holds the grid, so a strong pointer in the block
    // would keep the editor alive for good.
    std::weak_ptr<VKNImgEditReportViewController> weak =
        std::static_pointer_cast<VKNImgEditReportViewController>(shared_from_this());
    cell->setDeleteCellBlock([weak](VKNGridViewCell& tapped) {
        if (auto self = weak.lock()) self->askDelete(tapped);
    });
    // Cells are made with the strip showing, and the editor has no state to put in it.
    cell->d_error_label()->setHidden(true);
    cell->deleteBtn()->setHidden(false);
    return cell;
}

void VKNImgEditReportViewController::didSelectItem(pf::CollectionView&, const pf::IndexPath& path) {
    const std::size_t index = std::size_t(path.item());
    // The viewer opens 0.1 seconds late, which gives askDelete time to cancel it when the touch
    // was on the delete button.
    pendingCalls_.push_back(pf::dispatchAfter(0.1, handles_.bind([this, index] { delayPersorm(index); })));
}

void VKNImgEditReportViewController::askDelete(VKNGridViewCell& cell) {
    // A touch on the delete button also selects the cell: its viewer stays closed.
    for (auto id : pendingCalls_) pf::RunLoop::main().cancel(id);
    pendingCalls_.clear();
    // The position is looked up at the tap, since moves and deletions may have shifted the cell
    // since it was filled. A cell no longer in the grid gives no path and no question.
    const auto path = gridView_->indexPathForCell(cell);
    if (!path) return;
    // Remembered for deleteAsked, which runs when the alert is answered.
    lastDeleteItemIndexAsked_ = std::size_t(path->item());
    auto alert = pf::AlertView::create(std::nullopt, std::string("你确定要删除这张图片吗?"), nullptr, std::string("取消"));
    alert->addButton("删除", handles_.bind([this] { deleteAsked(); }));
    alert->show();
}

void VKNImgEditReportViewController::deleteAsked() {
    // The list may have become shorter while the question was open; an index past its end deletes
    // nothing.
    if (lastDeleteItemIndexAsked_ < imageArray_.size()) {
        ischanged_ = true;
        imageArray_.erase(imageArray_.begin() + long(lastDeleteItemIndexAsked_));
        gridView_->reloadData();
    }
    changeContentSize();
}

void VKNImgEditReportViewController::didBeginDraggingItem(pf::CollectionView&, pf::CollectionViewCell& cell,
                                                          const pf::IndexPath&) {
    // The page is held still while a picture is dragged over it; didEndDraggingItem must undo both
    // this and the shadow.
    custView_->setScrollEnabled(false);
    cell.layer().setShadowOpacity(0.7);
}

void VKNImgEditReportViewController::didEndDraggingItem(pf::CollectionView&, pf::CollectionViewCell& cell,
                                                        const pf::IndexPath&) {
    custView_->setScrollEnabled(true);
    cell.layer().setShadowOpacity(0);
}

// Takes the picture out and puts it back at its final index: moving 0 to 2 in A, B, C, D gives B,
// C, D and then B, C, A, D. The copy is made first because erase shifts the elements, and indexes
// outside the list change nothing.
void VKNImgEditReportViewController::moveItem(pf::CollectionView&, const pf::IndexPath& from, const pf::IndexPath& to) {
    const auto a = std::size_t(from.item()), b = std::size_t(to.item());
    if (a >= imageArray_.size() || b >= imageArray_.size()) return;
    ThumbInfo moved = imageArray_[a];
    imageArray_.erase(imageArray_.begin() + long(a));
    imageArray_.insert(imageArray_.begin() + long(b), moved);
}

// Swaps two pictures and leaves the others in place, where moveItem shifts those in between. Both
// indexes must lie within the list.
void VKNImgEditReportViewController::exchangeItem(pf::CollectionView&, const pf::IndexPath& a, const pf::IndexPath& b) {
    const auto i = std::size_t(a.item()), j = std::size_t(b.item());
    if (i < imageArray_.size() && j < imageArray_.size()) std::swap(imageArray_[i], imageArray_[j]);
}

// ---- adding pictures ----

std::vector<ThumbInfo> VKNImgEditReportViewController::storeBatch(const std::vector<std::shared_ptr<pf::Image>>& images,
                                                                  const std::vector<std::string>& names, pf::Size screen) {
    std::vector<ThumbInfo> pictures;
    // Stops at the shorter list, so there may be more names than pictures; makeAlbumPictures
    // relies on this when some of its images were left out.
    for (std::size_t i = 0; i < images.size() && i < names.size(); ++i) {
        // Two files are written for a picture: the screen-sized copy under the plain name, and the
        // picture itself under the name with kLargeSuffix.
        ReportPictures::store(ReportPictures::displayCopy(images[i], screen), names[i]);
        ReportPictures::store(images[i], names[i] + ReportPictures::kLargeSuffix);
        // Made last, because addedPicture is given the name alone and the files under it have to
        // be there.
        pictures.push_back(ReportPictures::addedPicture(names[i]));
    }
    return pictures;
}

void VKNImgEditReportViewController::takePhotoFromLocal() {
    auto picker = std::make_shared<pf::AlbumPickerController>();
    picker->setAllowsMultipleSelection(true);
    picker->setDelegate(this);
    auto nav = pf::NavigationController::initWithRootViewController(picker);
    presentViewController(nav, true);
}

void VKNImgEditReportViewController::albumPickerDidCancel(pf::AlbumPickerController&) {
    dismissViewControllerAnimated(true);
}

void VKNImgEditReportViewController::albumPickerDidFinish(pf::AlbumPickerController&,
                                                          const std::vector<pf::AlbumItem>& items) {
    std::vector<std::shared_ptr<pf::Image>> images;
    images.reserve(items.size());
    for (const pf::AlbumItem& item : items) images.push_back(item.image);
    // The pictures are made on a worker while the editor shows the wait; a selection made
    // meanwhile waits for the one before it (it is compared with the pictures it added).
    albumBatches_.push_back({std::move(images), true});
    dismissViewControllerAnimated(true);
    // A queue of one means that nothing else is being made, so work starts here. Otherwise
    // albumPicturesMade starts this batch when those before it are done.
    if (albumBatches_.size() == 1) makeAlbumPictures();
}

// Works on the front batch, which stays in the queue until its pictures are in the grid. The
// worker gets copies of what it needs (images, screen size, names and known MD5s), so it does not
// read the editor's members while the main thread may change them.
void VKNImgEditReportViewController::makeAlbumPictures() {
    VKNLoadWaiteView::waitingWithText(std::nullopt);
    const pf::Size screen = pf::Screen::main().size();
    // Both batches are named now: the first tells each chosen picture's MD5 (those already
    // in the report stay out), the second names the pictures kept, without gaps.
    const PictureBatch& batch = albumBatches_.front();
    // A batch that is not compared needs no names for the first pass, so it asks for none.
    auto first = ReportPictures::batchNames(batch.compared ? batch.images.size() : 0);
    auto second = ReportPictures::batchNames(batch.images.size());
    std::vector<std::string> present;
    // Collected when the batch starts, so pictures added by the batches before it are included.
    for (const ThumbInfo& picture : imageArray_) present.push_back(picture.imageMD5().value_or(""));
    auto made = handles_.bind([this](std::vector<ThumbInfo> pictures) { albumPicturesMade(std::move(pictures)); });
    pf::ConcurrentQueue::global().async([images = batch.images, compared = batch.compared, first = std::move(first),
                                         second = std::move(second), present = std::move(present), screen,
                                         made = std::move(made)]() mutable {
        // An uncompared batch, such as a camera crop, keeps all its images and skips the loop
        // below.
        std::vector<std::shared_ptr<pf::Image>> kept = compared ? std::vector<std::shared_ptr<pf::Image>>() : images;
        for (std::size_t i = 0; compared && i < images.size(); ++i) {
            // The display copy is stored first and its MD5 is compared, since the pictures in the
            // list were added from display copies as well.
            ReportPictures::store(ReportPictures::displayCopy(images[i], screen), first[i]);
            const std::string md5 = ReportPictures::addedPicture(first[i]).imageMD5().value_or("");
            // The comparison is with the pictures already in the report; present does not grow
            // during the loop, so images within one selection are not compared with each other.
            if (std::find(present.begin(), present.end(), md5) == present.end()) kept.push_back(images[i]);
        }
        // storeBatch runs while the capture is being built, so its file writing still happens on
        // the worker. What goes to the main thread is the finished list and the call to made.
        pf::dispatchMainAsync([pictures = storeBatch(kept, second, screen), made = std::move(made)]() mutable {
            made(std::move(pictures));
        });
    });
}

void VKNImgEditReportViewController::albumPicturesMade(std::vector<ThumbInfo> pictures) {
    // A short pause before the pictures join the grid, as the album's own hand-over makes.
    pf::dispatchAfter(0.1, handles_.bind([this, pictures = std::move(pictures)] {
        // The wait ends before the grid takes the pictures under a wait of its own.
        VKNLoadWaiteView::dismiss();
        // The batch leaves the queue only now. Until then, the pause included, the non-empty queue
        // keeps new selections, crops and saves waiting.
        albumBatches_.pop_front();
        // If every chosen picture was already in the report the list is empty, and ischanged_
        // stays as it was.
        if (!pictures.empty()) addimageWithFileNames(pictures);
        // The next batch goes ahead of a waiting save. With two batches queued and "保存" tapped
        // during the first, the save runs after the second has joined the grid.
        if (!albumBatches_.empty()) return makeAlbumPictures();
        // The flag is cleared before the save starts, so several taps made while waiting lead to
        // one save.
        if (std::exchange(saveWaiting_, false)) doSaveButtionClik();
    }));
}

// The common end of the album and camera roads: pictures join after those present, and this order
// is the one saved. The list changes first, then the grid reloads, then its height is measured.
void VKNImgEditReportViewController::addimageWithFileNames(const std::vector<ThumbInfo>& pictures) {
    VKNLoadWaiteView::waitingWithText(std::nullopt);
    ischanged_ = true;
    imageArray_.insert(imageArray_.end(), pictures.begin(), pictures.end());
    gridView_->reloadData();
    changeContentSize();
    VKNLoadWaiteView::dismiss();
}

void VKNImgEditReportViewController::takePhotoFromCamaer() {
    // Without a camera the alert is shown and no camera screen is made.
    if (!pf::CameraAccess::hasCamera()) {
        pf::AlertView::create(std::string(), std::string("该设备无摄像头"), nullptr, std::string("确定"))->show();
        return;
    }
    auto camera = std::make_shared<pf::MultiShotCamera>();
    camera->setDelegate(this);
    camera->setTintColor(pf::Color::whiteColor());
    camera->setSelectedTintColor(pf::Color::rgb(255, 255, 0));
    camera->setShowsLibraryButton(true);
    camera->setConfirmsShots(false);
    auto grid = std::make_shared<pf::View>(pf::Rect(pf::Point{}, camera->previewFrame().size));
    grid->setAlpha(0);
    camera->setOverlayView(grid);
    // The camera is pushed, not presented, so the cropper can go on top of it and closing the
    // camera is a pop.
    if (auto* nav = navigationController()) nav->pushViewController(camera, true);
}

void VKNImgEditReportViewController::cameraDidTakePicture(pf::MultiShotCamera&, const std::shared_ptr<pf::Image>& image) {
    auto cropper = std::make_shared<pf::ImageCropper>(image);
    cropper->setDelegate(this);
    if (auto* nav = navigationController()) nav->pushViewController(cropper, false);
}

void VKNImgEditReportViewController::cropperDidCrop(pf::ImageCropper&, const std::shared_ptr<pf::Image>& image) {
    // While album pictures are being made, the crop waits its turn after them (named then,
    // its files never written beside theirs).
    if (!albumBatches_.empty()) {
        // The false marks the crop as not compared, so it is kept even when the report already has
        // a picture with the same MD5. The batch now being made starts it through
        // albumPicturesMade.
        albumBatches_.push_back({{image}, false});
        return;
    }
    // With an empty queue the crop is stored and added at once, on the calling thread.
    addimageWithFileNames(storeBatch({image}, ReportPictures::batchNames(1), pf::Screen::main().size()));
}

void VKNImgEditReportViewController::cameraDidRequestClose(pf::MultiShotCamera& camera) {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
    camera.restoreFullScreen();
}

// ---- viewer ----

void VKNImgEditReportViewController::delayPersorm(std::size_t index) {
    auto* nav = navigationController();
    if (!nav) return;
    // Quick taps on two pictures schedule two calls; the second finds the viewer already on the
    // stack and leaves it alone.
    for (const auto& screen : nav->viewControllers())
        if (screen->className() == "FolioViewController") return;
    galleryController_ = FolioViewController::initWithPhotoSource(pf::weakAs<FolioViewControllerDelegate>(this), long(index));
    galleryController_->setReportId(reportId_);
    nav->setNavigationBarHidden(false);
    nav->pushViewController(galleryController_, true);
}

int VKNImgEditReportViewController::numberOfPhotosForPhotoGallery(FolioViewController&) { return int(imageArray_.size()); }

int VKNImgEditReportViewController::sourceTypeForPhotoAtIndex(FolioViewController&, std::size_t index) {
    if (index >= imageArray_.size()) return 1;
    // 1 stands for a picture whose file is on the device, 0 for one known by its address. An index
    // past the list gives 1, and filePathForPhotoSize then returns an empty path.
    return VKNCommonUtil::hasImageWithFileName(imageArray_[index].name()) ? 1 : 0;
}

std::string VKNImgEditReportViewController::urlForPhotoSize(FolioViewController&, int, std::size_t index) {
    return index < imageArray_.size() ? imageArray_[index].url().value_or("") : std::string();
}

std::string VKNImgEditReportViewController::filePathForPhotoSize(FolioViewController&, int, std::size_t index) {
    if (index >= imageArray_.size()) return {};
    const ThumbInfo& picture = imageArray_[index];
    const std::string name = picture.name().value_or("");
    // The large file is preferred for a picture with an address, if it is on the device.
    // Otherwise, and for a picture without an address, the path is that of the plain name.
    if (ReportPictures::isAddress(picture.url())) {
        const std::string large = VKNCommonUtil::pathFileWithFileName(name + ReportPictures::kLargeSuffix);
        if (VKNCommonUtil::d_file_exist_at_path(large)) return large;
    }
    return VKNCommonUtil::pathFileWithFileName(name);
}

// ---- leaving and saving ----

void VKNImgEditReportViewController::barButtonClik() {
    // A changed form counts only when an existing report is edited; for a new one, pictures
    // decide.
    const bool formChanged = headerView() && headerView()->isChanged() && !isCreateReport();
    // Asks before leaving when there are pictures and the list has changed, when an edited form
    // has changed, or while album pictures are still being made. A list emptied by deletions does
    // not ask by itself; the base would refuse to save it anyway.
    if ((!imageArray_.empty() && ischanged_) || formChanged || !albumBatches_.empty()) {
        auto alert = pf::AlertView::create(std::string("您有数据未保存"), std::nullopt, nullptr, std::nullopt);
        alert->setTag(kLeavePromptTag);
        alert->addCancelButton("不保存", handles_.bind([this] {
            if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
        }));
        alert->addButton("保存", handles_.bind([this] { doSaveButtionClik(); }));
        alert->show();
        return;
    }
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void VKNImgEditReportViewController::doSaveButtionClik() {
    // Album pictures still being made go with the report: the save waits for them.
    if (!albumBatches_.empty()) {
        // albumPicturesMade picks this flag up once the queue is empty and calls this method
        // again.
        saveWaiting_ = true;
        return;
    }
    // A fresh report is made for every save, holding the pictures in their present order. It has
    // to be set before the base is called, which returns at once without one, and type 2 sends it
    // down the photographed road.
    auto report = std::make_shared<PersonPhysicalReportInfo>();
    report->setReportType(2);
    auto pictures = std::make_shared<PhysicalImageInfo>();
    pictures->setThumbList(imageArray_);
    report->setImageReport(pictures);
    setEditReportInfo(report);
    VKNEditReportBaseViewController::doSaveButtionClik();
}

// ---- upload ----

void VKNImgEditReportViewController::uploadImageWithModel(const std::vector<entry_calls::PictureRow>& rows,
                                                          const std::optional<std::string>& CYBH) {
    const auto& report = editReportInfo();
    if (!report || !report->imageReport()) return;
    const std::string account = SignedInAccount::memberNumber().value_or("");
    // The answer blocks hold the editor itself, so it is still there to record a reply that comes
    // after its screen has been left.
    auto self = std::static_pointer_cast<VKNImgEditReportViewController>(shared_from_this());
    for (const entry_calls::PictureRow& row : rows) {
        const std::string md5 = row.TPMD5.value_or("");
        const ThumbInfo* picture = nullptr;
        // The first picture with the row's MD5 is taken; a row that matches none is passed over.
        for (const ThumbInfo& t : report->imageReport()->thumbList())
            if (!picture && t.imageMD5() == md5) picture = &t;
        if (!picture) continue;
        // The file under the plain name is sent, which for an added picture is the display copy
        // and not the large one.
        std::ifstream in(VKNCommonUtil::pathFileWithFileName(picture->name()), std::ios::binary);
        if (!in) continue;  // it stays waiting for a later save
        const pf::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CpyFields fields;
        fields.md5 = md5;
        fields.account = account;
        fields.reportNumber = row.TJPH.value_or("");
        fields.member = CYBH.value_or("");
        fields.code = row.Code.value_or("");
        // Kept for uploadAnswered, which builds its defaults keys from it.
        TJPH_ = fields.reportNumber;
        const std::string address = row.TPLJ.value_or("");
        const auto packets = ReportPictureUpload::packets(file, fields);
        if (packets.size() == 1) {
            // Any answer, whatever its status, is the upload's reply, which the report screen reads.
            uploads_.push_back(PacketUpload::post(address, packets.front(), ReportPictureUpload::kTimeoutSeconds,
                                                  [self, md5](const std::optional<std::string>& reply) {
                                                      // An upload that ends without a reply records
                                                      // nothing.
                                                      if (reply) self->uploadAnswered(md5, *reply);
                                                  }));
            continue;
        }
        // A picture beyond one packet goes packet after packet, each waiting for the last.
        for (const pf::Bytes& packet : packets) {
            pf::HttpRequest request(address, "POST");
            request.body = packet;
            request.timeoutSeconds = ReportPictureUpload::kTimeoutSeconds;
            // The call returns once the packet is answered, which keeps the packets in order. The
            // status goes to the log and does not decide whether the next one is sent.
            const pf::HttpResponse reply = pf::Http::sendSynchronous(request);
            pf::Log::write("picture packet answered: " + std::to_string(reply.statusCode));
        }
    }
}

void VKNImgEditReportViewController::uploadAnswered(const std::string& md5, const std::string& reply) {
    // The finished uploads are let go once their answers have run.
    pf::dispatchMainAsync(handles_.bind([this] {
        // Done in a later turn of the main thread, so that an upload is not destroyed while its
        // own answer block is still running. Dropping it also releases the hold that the block has
        // on the editor.
        std::erase_if(uploads_, [](const auto& upload) { return upload->isFinished(); });
    }));
    // A new report's answer goes to the reading screen pushed after the save, if there is one; an
    // edited report's goes to the UpdateImageMD5_ callback, if one is set.
    if (isCreateReport()) {
        if (auto screen = std::dynamic_pointer_cast<VKNImgReportViewController>(imageReportVC()))
            screen->ReloadStatusWithImageMD5(md5, reply);
    } else if (UpdateImageMD5_) {
        UpdateImageMD5_(md5, reply);
    }
    // With MD5 "ab12" and report number "77", the key "ab1277" gets "1" and "ab1277responsestring"
    // gets the reply. The "1" says that an answer came, whatever it was; the outcome has to be
    // read from the reply.
    const std::string key = md5 + TJPH_;
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(pf::Value("1"), key);
    defaults.setObject(pf::Value(reply), key + "responsestring");
    defaults.synchronize();
}
