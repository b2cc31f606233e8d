/*
 * Shows a photo report as a grid of thumbnails, opens a gallery on a tap and offers sharing. The
 * report and the views may come in either order: both ask for one deferred fill, which copies the
 * report's picture list into imageArray_, the list that grid and gallery read. On appearing, the
 * screen may obtain the server's or the sample's picture rows, merge them with the pictures on the
 * device, fetch missing thumbnails on a worker and set the same report again, which runs the fill
 * once more. Upload answers arrive separately and change the cells, or are kept until cells exist.
 */
#include "reports/entry/VKNImgReportViewController.h"

#include <algorithm>

#include "foundation/Configuration.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/SmallWidgets.h"
#include "foundation/ui/UIImageView_Util.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "foundation/ui/VKNLoadWaiteView.h"
#include "platform/core/MainThreadPause.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/net/Http.h"
#include "platform/net/Reachability.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "reports/entry/ImageReportReply.h"
#include "reports/entry/PhotoReportShare.h"
#include "reports/entry/ReportPictures.h"
#include "reports/entry/VKNGridViewCell.h"
#include "reports/entry/VKNImgEditReportViewController.h"
#include "reports/entry/VKNInfoHeaderView.h"
#include "services/ClientXMLObject.h"

namespace {

constexpr const char* kDemoMember = "JW753340744700503144";

bool isDemo(const std::shared_ptr<PersonPhysicalReportInfo>& report) {
    return report && report->reportId() == VKNInfoHeaderView::kDemoPhotoReport;
}

// The sort key of a picture; one without a stored order counts as 0 and so comes before those
// numbered from 1.
long position(const ThumbInfo& picture) {
    return long(pf::Text::integerValue(picture.d_reserve1().value_or("0")));
}

// The bundled sample names its pictures under the API host.
std::string onHost(const std::string& address) {
    if (address.empty() || address.find("://") != std::string::npos) return address;
    return Configuration::shared().string(ConfigKey::kApiHost) + address;
}

// The least height of the grid, so that a report with few pictures still fills the screen below
// the header. With H = 667 and a header ending at 160 it is 667 - 64 - 160 = 443.
double gridFloor(double H, double headerBottom) { return H - 64 - headerBottom; }

}  // namespace

void VKNImgReportViewController::buildViews() {
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width;
    const pf::Rect content = contentView()->bounds();
    // Must exist before placeHeader() runs, which does nothing without it.
    custView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, content.width(), content.height() - kBottomBarHeight));
    custView_->setBackgroundColor(pf::Color::clear());
    contentView()->addSubview(custView_);
    placeHeader();
    const double top = headerView() ? headerView()->frame().maxY() : 0;
    gridView_ = std::make_shared<pf::CollectionView>(pf::Rect(2, top, W - 4, gridFloor(screen.height, top)));
    gridView_->setBackgroundColor(pf::Color::clear());
    VKNGridViewCell::setUpGrid(*gridView_, W);
    // The grid is made as tall as its content and the outer custView_ scrolls, so header and
    // pictures move together. This holds only while changeContentSize() follows each change of the
    // pictures.
    gridView_->setScrollEnabled(false);
    gridView_->setDataSource(this);
    gridView_->setDelegate(this);
    custView_->addSubview(gridView_);
    // A report set before the views existed may have had its fill already, when there was no grid
    // to reload, so another is asked for here.
    if (reportInfo() && reportInfo()->imageReport()) scheduleDelay();

    auto bottom = std::make_shared<pf::View>(pf::Rect(0, content.height() - kBottomBarHeight, W, kBottomBarHeight));
    bottom->setBackgroundColor(pf::Color::whiteColor());
    VKNCommonUtil::drawLineInView(*bottom, pf::Color::lightGray(), {0, 0}, {W, 0});
    auto share = std::make_shared<ItemView>();
    shareItem_ = share;
    share->setFrame(pf::Rect(W / 2 - 20, 0, 40, kBottomBarHeight));
    share->setImage(pf::Image::imageNamed("news_share_click"));
    share->setText("分享");
    share->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        handles_.bind([this](pf::GestureRecognizer&) { itemClick(); })));
    bottom->addSubview(share);
    contentView()->addSubview(bottom);
}

// Called both when the views are built and when a report is set; whichever comes first finds the
// header or custView_ missing and returns, and the later call does the work. The count is read
// from the report, not from imageArray_, which is filled only later.
void VKNImgReportViewController::placeHeader() {
    const auto& header = headerView();
    if (!header || !custView_) return;
    const double W = pf::Screen::main().size().width;
    countLabel_ = std::make_shared<pf::Label>(pf::Rect(W - 100, header->frame().height() - 30, 90, 30));
    countLabel_->setTextColor(pf::Color::whiteColor());
    countLabel_->setFont(pf::Font::fontWithName("Helvetica", 15));
    countLabel_->setTextAlignment(pf::TextAlignment::Right);
    const auto& report = reportInfo();
    const std::size_t count = report && report->imageReport() ? report->imageReport()->thumbList().size() : 0;
    countLabel_->setText(std::to_string(count) + "张");
    header->addSubview(countLabel_);
    custView_->addSubview(header);
}

void VKNImgReportViewController::setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> report) {
    // With a fill already pending the indicator is not put up again; that fill takes it down for
    // both requests.
    if (!delayPending_) wait();
    VKNReportBaseViewController::setReportInfo(std::move(report));
    // Comes after the base has taken the report, since the count is read from reportInfo().
    placeHeader();
    // The old report's pictures go at once. Until the fill runs the list is empty, and
    // ReloadStatusWithImageMD5() then keeps its results in earlyResults_.
    imageArray_.clear();
    scheduleDelay();
}

void VKNImgReportViewController::scheduleDelay() {
    // One fill for however many reasons asked for it before it ran.
    if (delayPending_) return;
    // Set before the dispatch and dropped before the fill runs, so a request made during the fill
    // schedules a new one instead of being lost.
    delayPending_ = true;
    pf::dispatchAfter(0.0001, handles_.bind([this] {
        delayPending_ = false;
        performDelay();
    }));
}

// Copies the list, so later changes to imageArray_ do not reach the report by themselves. It can
// run before the views are built: then the grid steps are skipped, but the wait still ends.
void VKNImgReportViewController::performDelay() {
    const auto& report = reportInfo();
    imageArray_ = report && report->imageReport() ? report->imageReport()->thumbList() : std::vector<ThumbInfo>();
    if (gridView_) gridView_->reloadData();
    changeContentSize();
    if (!downloadWait_) endWait();  // the sample's wait lasts until its pictures are in
}

void VKNImgReportViewController::wait() {
    VKNLoadWaiteView::waitingWithText(std::nullopt);
    waiting_ = true;
}

// Clears both flags, so that the next fill is free to end a wait of its own.
void VKNImgReportViewController::endWait() {
    VKNLoadWaiteView::dismiss();
    waiting_ = downloadWait_ = false;
}

// A null parent means the screen was removed; being added to a parent needs nothing here.
void VKNImgReportViewController::didMoveToParentViewController(pf::ViewController* parent) {
    VKNReportBaseViewController::didMoveToParentViewController(parent);
    if (parent) return;
    // Gone from its stack: nothing of it stays over the screens left, and its fetches still
    // out come back to nothing.
    downloads_.invalidate();
    // The indicator is shared by the screens, so it is dismissed only if this one put it up;
    // otherwise another screen's wait would vanish.
    if (waiting_) endWait();
}

// Fits the grid to its content and the scroll range to the grid. With a header ending at 160 and a
// floor of 443, a content height of 300 gives a grid of 443 and a scroll height of 603; a content
// height of 900 gives 900 and 1060.
void VKNImgReportViewController::changeContentSize() {
    if (!gridView_) return;
    const double H = pf::Screen::main().size().height;
    const double top = headerView() ? headerView()->frame().maxY() : 0;
    // The layout is computed now, because the content size read next has to reflect the pictures
    // just reloaded.
    gridView_->collectionViewLayout().prepare(*gridView_);
    const double contentHeight = gridView_->collectionViewLayout().contentSize().height;
    pf::Rect frame = gridView_->frame();
    frame.origin.y = top;
    frame.size.height = std::max(contentHeight, gridFloor(H, top));
    gridView_->setFrame(frame);
    custView_->setContentSize(pf::Size{custView_->frame().width(), frame.maxY()});
}

// Takes one of two roads. The sample report is filled from rows bundled with the client, and only
// while its stored copy has no pictures; it never asks the server. Any other report is refreshed
// from the server only while the kNoRefreshFlag default is set, and only if both account and
// member are known.
void VKNImgReportViewController::viewWillAppear(bool animated) {
    VKNReportBaseViewController::viewWillAppear(animated);
    const auto& report = reportInfo();
    if (isDemo(report)) {
        // Asks the store, not the report in hand: the finished download saves its pictures there,
        // so a later appearance finds them and does not fetch again.
        auto stored = PhysicalReportManager::sharedManager().physicalReportWithReportId(
            std::string(VKNInfoHeaderView::kDemoPhotoReport), std::string(kDemoMember));
        const bool hasPictures = stored && stored->imageReport() && !stored->imageReport()->thumbList().empty();
        if (!hasPictures) {
            const auto rows = ClientXMLObject::clientxmlObject().Local_Test_Last_Image_Report();
            if (rows && !rows->empty()) {
                VKNLoadWaiteView::dismiss();
                wait();
                // Set before control returns to the run loop: a fill still pending from
                // buildViews() or setReportInfo() would otherwise take the indicator down before
                // the pictures are in.
                downloadWait_ = true;
                pf::dispatchMainAsync(
                    downloads_.bind([this, list = entry_calls::pictureRowsOf(*rows)] { downLoadReportWithImageModel(list); }));
                return;  // the indicator stays up until the download ends
            }
        }
        return;
    }
    if (pf::UserDefaults::standard().boolForKey(VKNImgEditReportViewController::kNoRefreshFlag)) {
        const auto person = report ? report->person() : nullptr;
        const std::string account = person ? person->personHYBH().value_or("") : "";
        const std::string member = person ? person->personId().value_or("") : "";
        if (!account.empty() && !member.empty()) {
            // Account and member are copied into the call, so it does not depend on the person
            // record half a second later. Binding to downloads_ drops the call if the screen has
            // left its stack by then.
            pf::dispatchAfter(0.5, downloads_.bind([this, account, member] { d_delay_refresh_image(account, member); }));
        } else {
            toast(ImageReportReply::kNoReply);
        }
    }
}

// Asks the server for the report's picture rows and upload states. Without a readable answer, the
// states and pictures shown stay as they were.
void VKNImgReportViewController::d_delay_refresh_image(const std::string& account, const std::string& member) {
    const auto& report = reportInfo();
    const pf::Array& reply = ClientXMLObject::clientxmlObject().Personal_Get_Single_ReportImageDetialWithHYBH(
        account, report ? report->reportId() : std::nullopt, member);
    const auto answer = ImageReportReply::read(reply, *view(), true);
    if (!answer) return;
    const std::vector<entry_calls::PictureRow> rows = answer->rows;
    upLoadArray_ = answer->uploads;
    // The states just received replace the results kept from single uploads, which cellForItem()
    // would otherwise still lay over them.
    earlyResults_.clear();
    // Sorted by number, not as text, where "10" would come before "2". stateText() relies on this
    // order, as it looks up an entry by its position.
    std::stable_sort(upLoadArray_.begin(), upLoadArray_.end(), [](const auto& a, const auto& b) {
        return pf::Text::integerValue(a.first) < pf::Text::integerValue(b.first);
    });
    if (!rows.empty()) pf::dispatchMainAsync(downloads_.bind([this, rows] { downLoadReportWithImageModel(rows); }));
}

// Joins the server's rows with the device's pictures by MD5. State and order come from the row,
// name and path from the device, and a picture the server does not list is kept. With rows A
// (order 2) and B (order 1) and local pictures B and C (no order), A is taken from its row, B from
// its local copy, C is appended, and the sort gives C, B, A.
std::vector<ThumbInfo> VKNImgReportViewController::d_image_data_refresh2(const std::vector<entry_calls::PictureRow>& rows,
                                                                         const std::vector<ThumbInfo>& local) {
    std::vector<ThumbInfo> merged;
    for (const entry_calls::PictureRow& row : rows) {
        const auto& md5 = row.TPMD5;
        const int state = VKNCommonUtil::d_image_status_return(row.Upload);
        auto match = std::find_if(local.begin(), local.end(), [&](const ThumbInfo& t) { return t.imageMD5() == md5; });
        ThumbInfo entry;
        if (match != local.end()) {
            entry = *match;
        } else {
            entry.setImageMD5(md5);
            entry.setUrl(onHost(row.TPLJ.value_or("")));
            entry.setD_reserve2(onHost(row.TPLJ_SLT.value_or("")));
        }
        // Set for matched pictures too, so the server's state and order replace those stored on
        // the device.
        entry.setD_upload_type(state);
        entry.setD_reserve1(row.XSSX);
        merged.push_back(entry);
    }
    for (const ThumbInfo& picture : local) {
        bool listed = false;
        for (ThumbInfo& entry : merged) {
            if (entry.imageMD5() != picture.imageMD5()) continue;
            entry.setName(picture.name());
            entry.setImagePath(picture.imagePath());
            // Marks the picture as being on the device; downLoadReportWithImageModel() then does
            // not fetch its thumbnail.
            entry.setD_reserve3(std::string(kLocalFlag));
            listed = true;
        }
        if (listed) continue;
        ThumbInfo kept = picture;
        // A picture absent from the rows keeps its own state and order, and is marked as local
        // like the matched ones.
        kept.setD_reserve3(std::string(kLocalFlag));
        merged.push_back(kept);
    }
    // Stable, so pictures with equal order stay as merged: the server's rows first, then those
    // found only on the device.
    std::stable_sort(merged.begin(), merged.end(), [](const ThumbInfo& a, const ThumbInfo& b) { return position(a) < position(b); });
    return merged;
}

// Runs in three steps: the merge and the choice of addresses on the main thread, the fetches on a
// worker, then storing on the main thread again. The lists sorted, wanted and fetched run in
// parallel, one entry per picture, so every branch must add exactly one entry.
void VKNImgReportViewController::downLoadReportWithImageModel(const std::vector<entry_calls::PictureRow>& rows) {
    const auto& report = reportInfo();
    const std::vector<ThumbInfo> local =
        report && report->imageReport() ? report->imageReport()->thumbList() : std::vector<ThumbInfo>();
    imageArray_.clear();
    const std::vector<ThumbInfo> sorted = d_image_data_refresh2(rows, local);
    // The thumbnails missing on the device are fetched in order, away from the main thread.
    std::vector<std::optional<std::string>> wanted;
    for (const ThumbInfo& entry : sorted) {
        const bool present = (VKNCommonUtil::d_file_exist_at_path(entry.imagePath()) &&
                              pf::Text::utf16Length(entry.name().value_or("")) > 4) ||
                             entry.d_reserve3() == kLocalFlag;
        if (present) {
            // No value means nothing to fetch, unlike an empty string, which means that no address
            // is known and ends as a failed fetch.
            wanted.push_back(std::nullopt);
            continue;
        }
        // The thumbnail's address is preferred; the full picture's address serves when there is
        // none.
        wanted.push_back(ReportPictures::isAddress(entry.d_reserve2()) ? entry.d_reserve2().value_or("")
                                                                        : entry.url().value_or(""));
    }
    // Holds its own copy of the merged list and is bound to downloads_, so after the screen has
    // left its stack the worker's result changes nothing.
    auto done = downloads_.bind([this, sorted](const std::vector<std::optional<pf::Bytes>>& fetched) {
        std::vector<ThumbInfo> collected;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            ThumbInfo entry = sorted[i];
            // No value: the picture is already on the device and goes in unchanged.
            if (!fetched[i]) {
                collected.push_back(entry);
                continue;
            }
            if (fetched[i]->empty()) {
                // A failed picture is left out of the new list while the others are still stored;
                // the alert comes once, however many fail.
                networkAlert();
                continue;
            }
            // The name is made from the current time, so the pause below lets the clock move on
            // before the next picture is named. Two pictures given the same name would share one
            // file.
            const std::string name = VKNCommonUtil::stringWithDate(pf::Date::now()) + "01";
            VKNCommonUtil::NewSaveImageData(*fetched[i], name);
            pf::pauseMainThread(0.1);
            entry.setName(name);
            entry.setImagePath(VKNCommonUtil::pathFileWithFileName(name));
            collected.push_back(entry);
        }
        // Ends the download's wait and clears downloadWait_ before setReportInfo() starts its own,
        // so that the fill that follows can end that one.
        endWait();
        auto record = reportInfo();
        if (!record) return;
        auto pictures = std::make_shared<PhysicalImageInfo>();
        pictures->setThumbList(collected);
        // Put into the record before setReportInfo(), because the header's count is read from it
        // there.
        record->setImageReport(pictures);
        setReportInfo(record);
        PhysicalReportManager::sharedManager().addPhysicalReportInfo(record);
    });
    // The worker gets copies of the addresses and the callback and never touches the screen
    // itself; the result goes back through the main queue. The fetches run one after another, so
    // the results keep the order of wanted.
    pf::Http::runInBackground([wanted, done] {
        std::vector<std::optional<pf::Bytes>> fetched;
        for (const auto& address : wanted) {
            if (!address) {
                fetched.push_back(std::nullopt);
                continue;
            }
            pf::HttpRequest request(*address);
            request.timeoutSeconds = kFetchTimeout;
            // An empty address is not sent. A reply counts only with a status from 200 to 299: 204
            // / 100 is 2, while 404 / 100 is 4.
            const pf::HttpResponse reply = address->empty() ? pf::HttpResponse() : pf::Http::sendSynchronous(request);
            // An empty body marks a failed fetch.
            fetched.push_back(reply.ok() && reply.statusCode / 100 == 2 ? reply.body : pf::Bytes());
        }
        pf::dispatchMainAsync([done, fetched] { done(fetched); });
    });
}

void VKNImgReportViewController::networkAlert() {
    // isHidden_ is set with the first alert, so further failures in the same download do not stack
    // more alerts.
    if (isHidden_) return;
    isHidden_ = true;
    alert_ = pf::AlertView::create(std::string(), std::string(kNetworkAlert), nullptr, std::string("确定"));
    alert_->show();
}

// ---- grid ----

int VKNImgReportViewController::numberOfItems(pf::CollectionView&, int) { return int(imageArray_.size()); }

pf::Size VKNImgReportViewController::sizeForItem(pf::CollectionView&, const pf::IndexPath&) {
    return VKNGridViewCell::itemSize(pf::Screen::main().size().width);
}

// The state shown on a cell: nothing for "T", "待识别" for "N", "待上传" for anything else or no entry.
// An entry counts only if its key equals its position. With {"0","T"} and {"1","N"}, index 0 gives
// an empty text, index 1 "待识别" and index 2 "待上传".
std::string VKNImgReportViewController::stateText(std::size_t index) const {
    const std::string key = std::to_string(index);
    const std::string* upload = nullptr;
    if (index < upLoadArray_.size() && upLoadArray_[index].first == key) upload = &upLoadArray_[index].second;
    if (upload && *upload == "T") return "";
    if (upload && *upload == "N") return "待识别";
    return "待上传";
}

std::shared_ptr<pf::CollectionViewCell> VKNImgReportViewController::cellForItem(pf::CollectionView& cv,
                                                                               const pf::IndexPath& path) {
    auto cell = std::static_pointer_cast<VKNGridViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(VKNGridViewCell::kIdentifier, path));
    // Cells are reused and this grid only shows pictures, so the delete button is hidden each time
    // a cell is handed out.
    cell->deleteBtn()->setHidden(true);
    const std::size_t index = std::size_t(path.item());
    const ThumbInfo& picture = imageArray_.at(index);
    UIImageView_Util::setImageWithFileName(*cell->imageView(), picture.name(), picture.url().value_or(""),
                                           pf::Image::imageNamed(ReportPictures::kPlaceholder));
    // States are shown only over WiFi, never for the sample, and only once the server has sent
    // some; each branch sets the cell afresh, since it may come from another picture.
    if (!pf::Reachability::shared().isReachableViaWiFi()) {
        cell->showState(std::nullopt);
    } else if (isDemo(reportInfo())) {
        cell->d_error_label()->setHidden(true);
    } else if (!upLoadArray_.empty()) {
        cell->showState(stateText(index));
    } else {
        cell->showState(std::nullopt);
    }
    // Applied last, so the result of an upload answered while the list was empty wins over the
    // state set above.
    if (auto early = earlyResults_.find(picture.imageMD5().value_or("")); early != earlyResults_.end())
        cell->showResult(early->second);
    return cell;
}

// Takes the answer to one picture's upload, found by its MD5; a reply containing "SAV" means the
// picture was taken, anything else that it failed. A failure changes only what the cell shows, not
// the stored state.
void VKNImgReportViewController::ReloadStatusWithImageMD5(const std::string& md5, const std::string& reply) {
    const bool taken = reply.find("SAV") != std::string::npos;
    // The report keeps the state too, for the grid it is shown in next.
    if (taken && reportInfo() && reportInfo()->imageReport())
        for (ThumbInfo& picture : reportInfo()->imageReport()->thumbList())
            if (picture.imageMD5() == md5) picture.setD_upload_type(16);
    // The list is empty between a report being set and its fill, and during a download. The result
    // waits here under its MD5 until cellForItem() builds the cell.
    if (imageArray_.empty()) earlyResults_[md5] = taken ? "待识别" : "上传失败";
    for (std::size_t i = 0; i < imageArray_.size(); ++i) {
        if (imageArray_[i].imageMD5() != md5) continue;
        if (taken) imageArray_[i].setD_upload_type(16);
        if (!gridView_) continue;
        // A picture without a cell at the moment is skipped here; its state in the list is already
        // updated.
        auto cell = std::dynamic_pointer_cast<VKNGridViewCell>(gridView_->cellForItemAtIndexPath({0, int(i)}));
        if (cell) cell->showResult(taken ? "待识别" : "上传失败");
    }
}

void VKNImgReportViewController::didSelectItem(pf::CollectionView&, const pf::IndexPath& path) {
    const long index = path.item();
    // The tap is handled a moment later, so the navigation controller is looked up again then and
    // may be gone.
    pf::dispatchAfter(0.01, handles_.bind([this, index] {
        auto* nav = navigationController();
        if (!nav) return;
        // A second tap within the delay finds the gallery already on the stack and does not push
        // another.
        for (const auto& screen : nav->viewControllers())
            if (screen->className() == "FolioViewController") return;
        // The gallery gets only a weak reference to this screen as its picture source, because
        // this screen owns the gallery; strong references both ways would keep both alive.
        galleryController_ =
            FolioViewController::initWithPhotoSource(pf::weakAs<FolioViewControllerDelegate>(this), index, reportInfo());
        galleryController_->setReportId(reportInfo() ? reportInfo()->reportId() : std::nullopt);
        nav->setNavigationBarHidden(false);
        nav->pushViewController(galleryController_, true);
    }));
}

// ---- the gallery's pictures ----

int VKNImgReportViewController::numberOfPhotosForPhotoGallery(FolioViewController&) { return int(imageArray_.size()); }

// Answers 1 for a picture to be read from its file and 0 for one to be loaded by address. In the
// latter case it also starts the download that stores the large file, so a later call can answer
// 1. An index past the end gives 1.
int VKNImgReportViewController::sourceTypeForPhotoAtIndex(FolioViewController&, std::size_t index) {
    if (index >= imageArray_.size()) return 1;
    const ThumbInfo& picture = imageArray_[index];
    const std::string large = picture.name().value_or("") + ReportPictures::kLargeSuffix;
    // The file tells whether the large picture is here; it is decoded only when shown.
    if (VKNCommonUtil::d_file_exist_at_path(VKNCommonUtil::pathFileWithFileName(large))) return 1;
    // Without an address there is nothing to fetch: the picture is its file on the device.
    if (!ReportPictures::isAddress(picture.url())) return 1;
    d_show_large_image(picture.url().value_or(""), large);
    return 0;
}

void VKNImgReportViewController::d_show_large_image(const std::string& url, const std::string& storeName) {
    // The picture arrives decoded off the main thread, and is written off it.
    auto& downloader = pf::ImageDownloader::shared();
    // The callback captures only the names and not the screen, so the picture is still stored if
    // the screen has gone by the time it arrives.
    downloader.downloadImage(url, [storeName, downloaded = downloader.cachePath(url)](std::shared_ptr<pf::Image> image) {
        ReportPictures::storeDownloadedAway(std::move(image), downloaded, storeName);
    });
}

std::string VKNImgReportViewController::urlForPhotoSize(FolioViewController&, int, std::size_t index) {
    return index < imageArray_.size() ? imageArray_[index].url().value_or("") : std::string();
}

// Has to agree with sourceTypeForPhotoAtIndex(): a picture with an address is kept as a large copy
// under its name plus kLargeSuffix, one without is just its own file. An index past the end gives
// an empty path.
std::string VKNImgReportViewController::filePathForPhotoSize(FolioViewController&, int, std::size_t index) {
    if (index >= imageArray_.size()) return {};
    const ThumbInfo& picture = imageArray_[index];
    const std::string name = picture.name().value_or("");
    if (ReportPictures::isAddress(picture.url()))
        return VKNCommonUtil::pathFileWithFileName(name + ReportPictures::kLargeSuffix);
    return VKNCommonUtil::pathFileWithFileName(name);
}

// ---- sharing ----

void VKNImgReportViewController::itemClick() {
    // Without pictures the question is not asked. This also applies while the list is empty before
    // a fill or during a download.
    if (imageArray_.empty()) {
        toast(kNoPictures);
        return;
    }
    alert_ = pf::AlertView::create(std::string(PhotoReportShare::kAskTitle), std::string(PhotoReportShare::kAskMessage),
                                   nullptr, std::string("不分享"));
    // The report number is read when the button is tapped, not when the question is shown; sharing
    // starts only from this button.
    alert_->addButton("分享", handles_.bind([this] {
        PhotoReportShare::share(view(), reportInfo() ? reportInfo()->reportId().value_or("") : "", "", 2);
    }));
    alert_->show();
}
