/*
 * Shows a report's pictures as side-by-side pages and, behind them, the panel of recognised text
 * that the segment in the navigation bar uncovers. viewDidLoad builds the views and pages once,
 * and viewWillAppear builds a fresh segment and goes back to the current picture. currentIndex_
 * ties the parts together: it picks the page, the title, the picture named in service calls and
 * the one full-size image worth keeping. Loaders are made on demand per index and report back by
 * their tag, which is also the index into pages_. So currentIndex_ has to change before a
 * full-size load starts, and pages_ has to be filled before loaders are.
 */
#include "reports/entry/FolioViewController.h"

#include <cmath>

#include "foundation/Configuration.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/SmallWidgets.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "reports/entry/FolioPage.h"
#include "reports/entry/ImageReportReply.h"
#include "reports/entry/PhotoReportShare.h"
#include "reports/entry/VKNImgEditReportViewController.h"
#include "reports/entry/VKNInfoHeaderView.h"
#include "doors/EncyclopediaDoors.h"
#include "doors/ReadingDoors.h"
#include "screens/BasesViewController.h"
#include "services/ClientXMLObject.h"
#include "services/QueryItems.h"

namespace {

// viewDidLoad and layoutGallery both subtract this and the 44 of the navigation bar from the
// screen height, so the two must stay in step: a screen 568 high leaves 504 for the pictures.
constexpr double kStatusBar = 20;
const pf::Color kBlue = pf::Color::rgb(38, 173, 223);

}  // namespace

FolioViewController::FolioViewController() = default;

// A loader can hand out shared pointers to itself and so may outlive the gallery. Each one is
// therefore told to forget its listener and to unload both pictures, instead of relying on the
// map's end to destroy it.
FolioViewController::~FolioViewController() {
    for (auto& [key, loader] : loaders_) {
        loader->detach();
        loader->unloadThumbnail();
        loader->unloadFullSize();
    }
}

std::shared_ptr<FolioViewController> FolioViewController::initWithPhotoSource(
    std::weak_ptr<FolioViewControllerDelegate> source, long index, const std::shared_ptr<PersonPhysicalReportInfo>& report) {
    auto gallery = initWithPhotoSource(std::move(source), index);
    if (report) {
        // A report without an image report gives an empty list, not an absent one. currentPicture
        // finds nothing in either, but share() tells them apart: an absent list stops it at once.
        // With a null report both fields stay unset, as when the gallery is opened from the
        // editor.
        gallery->photoImageArray_ =
            report->imageReport() ? report->imageReport()->thumbList() : std::vector<ThumbInfo>();
        gallery->TJPH_ = report->reportId();
    }
    return gallery;
}

// The gallery must be owned by a shared pointer, as it is here, because loaderAt calls
// shared_from_this. The index is not checked against the source at this point; it becomes
// currentIndex_ when the view loads.
std::shared_ptr<FolioViewController> FolioViewController::initWithPhotoSource(
    std::weak_ptr<FolioViewControllerDelegate> source, long index) {
    auto gallery = std::make_shared<FolioViewController>();
    gallery->photoSource_ = std::move(source);
    gallery->startingIndex_ = index;
    gallery->setHidesBottomBarWhenPushed(true);
    return gallery;
}

// Asks the source anew on each call, so the number can differ from pages_.size(), which is fixed
// when the pages are built. The source is held weakly; once it is gone the count is 0, and the
// next moveToPhotoAtIndex sets currentIndex_ to -1.
int FolioViewController::photoCount() {
    auto source = photoSource_.lock();
    return source ? source->numberOfPhotosForPhotoGallery(*this) : 0;
}

void FolioViewController::viewDidLoad() {
    pf::ViewController::viewDidLoad();
    auto& defaults = pf::UserDefaults::standard();
    if (TJPH_) defaults.setObject(pf::Value(*TJPH_), kClickedReportKey);
    else defaults.removeObjectForKey(kClickedReportKey);
    defaults.synchronize();
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, H = screen.height, s = kStatusBar;
    auto root = view();
    root->setBackgroundColor(pf::Color::black());
    photoArea_ = std::make_shared<pf::View>(pf::Rect(0, s + 44, W, H - s - 44));
    photoArea_->setBackgroundColor(pf::Color::black());
    container_ = std::make_shared<pf::View>(photoArea_->bounds());
    scroller_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, W, H - s - 44));
    scroller_->setPagingEnabled(true);
    scroller_->setShowsHorizontalScrollIndicator(false);
    scroller_->setShowsVerticalScrollIndicator(false);
    scroller_->setDelegate(this);
    container_->addSubview(scroller_);
    photoArea_->addSubview(container_);
    panel_ = PhotoItmesView::initWithFrame(pf::Rect(0, s + 44, W, H - 44 - s), s);
    panel_->setDelegates(this);
    // The panel goes in first and the picture area over it in the same frame. Hiding the picture
    // area is thus all it takes to reveal the panel, and segmentChanged depends on this order.
    root->addSubview(panel_);
    root->addSubview(photoArea_);
    // Sideways strokes turn pages here, so the navigation controller's own swipe back must not
    // compete for them; the back button remains for leaving.
    if (auto* nav = navigationController())
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
    // The pages come before the bottom bar and the segment, so updateTitle and
    // refreshIdentifyEnabling both put up with a label or segment that is still null.
    // buildBottomBar ends by writing the title that was skipped here. Being added last, the bar
    // also lies over the lower 55 points of the picture area.
    reloadGallery();
    buildBottomBar();
}

void FolioViewController::buildBottomBar() {
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, H = screen.height;
    bottomView_ = std::make_shared<pf::View>(pf::Rect(0, H - kBottomBarHeight, W, kBottomBarHeight));
    bottomView_->setBackgroundColor(pf::Color::whiteColor());
    VKNCommonUtil::drawLineInView(*bottomView_, pf::Color::lightGray(), {0, 0}, {W, 0});
    auto shareItem = std::make_shared<ItemView>();
    shareItem_ = shareItem;
    shareItem->setFrame(pf::Rect(W / 2 - 20, 0, 40, kBottomBarHeight));
    shareItem->setImage(pf::Image::imageNamed("news_share_click"));
    shareItem->setText("分享");
    shareItem->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>(handles_.bind([this](pf::GestureRecognizer&) { share(); })));
    bottomView_->addSubview(shareItem);
    titleLabel_ = std::make_shared<pf::Label>(pf::Rect(0, 15, 80, 25));
    titleLabel_->setTextAlignment(pf::TextAlignment::Center);
    titleLabel_->setTextColor(kBlue);
    titleLabel_->setBackgroundColor(pf::Color::clear());
    bottomView_->addSubview(titleLabel_);
    view()->addSubview(bottomView_);
    updateTitle();
}

void FolioViewController::viewWillAppear(bool animated) {
    pf::ViewController::viewWillAppear(animated);
    auto* nav = navigationController();
    if (nav) {
        nav->setNavigationBarHidden(false);
        nav->navigationBar().setBarTintColor(kBlue);
    }
    auto back = std::make_shared<pf::Button>(pf::Rect(0, 0, 10, 17));
    back->setImage(pf::Image::imageNamed("OB_BackBtn_N"), pf::ControlState::Normal);
    back->setImage(pf::Image::imageNamed("OB_BackBtn_Y"), pf::ControlState::Highlighted);
    back->addTarget(this, handles_.bind([this](pf::Control&) {
        if (auto* n = navigationController()) n->popViewControllerAnimated(true);
    }), pf::ControlEvents::TouchUpInside);
    auto space = pf::BarButtonItem::withSystemItem(pf::BarButtonSystemItem::FixedSpace);
    space->setWidth(-5);
    navigationItem().setLeftBarButtonItems({space, pf::BarButtonItem::withCustomView(back)});
    // Needs the label, bar and picture area from viewDidLoad, because it ends up in
    // segmentChanged(0), which unhides them. layoutGallery follows before any move, since
    // moveToPhotoAtIndex works out its offset from the scroller's width.
    buildSegment();
    layoutGallery();
    pf::Application::shared().setStatusBarStyle(pf::StatusBarStyle::LightContent);
    // An index of -1 is left behind when there were no pictures to show; the next one after it is
    // 0. Otherwise the move to the same index drops the full picture and asks for it again, with
    // the thumbnail standing in meanwhile.
    if (currentIndex_ == -1) moveToNextPhoto();
    else moveToPhotoAtIndex(currentIndex_, false);
    auto& defaults = pf::UserDefaults::standard();
    defaults.setBool(false, VKNImgEditReportViewController::kNoRefreshFlag);
    defaults.synchronize();
    if (auto source = photoSource_.lock(); source && currentIndex_ >= 0)
        source->sourceTypeForPhotoAtIndex(*this, std::size_t(currentIndex_));
}

void FolioViewController::viewWillDisappear(bool animated) {
    pf::ViewController::viewWillDisappear(animated);
    pf::Application::shared().setStatusBarStyle(pf::StatusBarStyle::Default);
    // The ring is run by static calls and does not belong to this view, so leaving the screen has
    // to stop it explicitly.
    ActivityIndicatorView::stopAnimatingRing();
    pf::UserDefaults::standard().setObject(pf::Value(""), kClickedReportKey);
    pf::UserDefaults::standard().synchronize();
}

void FolioViewController::viewDidDisappear(bool animated) {
    pf::ViewController::viewDidDisappear(animated);
    navigationItem().setTitleView(nullptr);
    // viewWillAppear makes a new segment each time. Until then segment_ is null, which
    // refreshIdentifyEnabling checks for.
    segment_.reset();
}

std::shared_ptr<pf::SegmentedControl> FolioViewController::identifySegment(const std::vector<std::string>& titles) {
    auto segment = std::make_shared<pf::SegmentedControl>(titles);
    pf::SegmentTitleAttributes normal;
    normal.textColor = pf::Color::black();
    normal.font = pf::Font::fontWithName("Arial-Bold", 10);
    pf::SegmentTitleAttributes selected = normal;
    selected.textColor = pf::Color::rgb(54, 184, 238);
    segment->setTitleTextAttributes(normal, pf::ControlState::Normal);
    segment->setTitleTextAttributes(selected, pf::ControlState::Selected);
    segment->setTintColor(pf::Color::rgb(222, 235, 237));
    segment->layer().setBorderColor(pf::Color::rgb(54, 184, 238));
    segment->layer().setBorderWidth(1);
    segment->layer().setCornerRadius(5);
    const pf::Size size = segment->sizeThatFits({});
    const double W = pf::Screen::main().size().width;
    // Centres the control across the screen and within the 44 high bar: a size of 120 by 30 on a
    // screen 320 wide lands at x 100, y 7.
    segment->setFrame(pf::Rect((W - size.width) / 2, (44 - size.height) / 2, size.width, size.height));
    segment->setSelectedSegmentIndex(0);
    return segment;
}

void FolioViewController::buildSegment() {
    segment_ = identifySegment({"原图", "识别解读"});
    segment_->addTarget(this, handles_.bind([this](pf::Control&) { segmentChanged(segment_->selectedSegmentIndex()); }),
                        pf::ControlEvents::ValueChanged);
    segmentChanged(0);
    refreshIdentifyEnabling();
    navigationItem().setTitleView(segment_);
}

// Has to run after currentIndex_ changes, since the answer depends on the current picture. Without
// a report there is no such picture, and the second item (index 1) stays disabled.
void FolioViewController::refreshIdentifyEnabling() {
    if (!segment_) return;
    const auto picture = currentPicture();
    segment_->setEnabled(picture && picture->d_upload_type() == 4, 1);
}

// Returns a copy, or nothing without a report. The upper bound matters because the list comes from
// the report while the pages are counted by the source, and the two need not be equally long.
std::optional<ThumbInfo> FolioViewController::currentPicture() const {
    if (!photoImageArray_ || currentIndex_ < 0 || std::size_t(currentIndex_) >= photoImageArray_->size())
        return std::nullopt;
    return (*photoImageArray_)[std::size_t(currentIndex_)];
}

std::string FolioViewController::memberNumber() const {
    // The demo report is looked up under its own fixed member number, whoever is signed in. An
    // unset TJPH_ compares unequal and falls through to the account.
    if (TJPH_ == VKNInfoHeaderView::kDemoPhotoReport) return kDemoMember;
    return SignedInAccount::memberNumber().value_or("");
}

void FolioViewController::toast(const std::string& text) { BasesViewController::toastOver(*view(), text); }

void FolioViewController::segmentChanged(int index) {
    // Any index but 1 counts as the picture side, so a value meaning no selection would also bring
    // the pictures back.
    if (index != 1) {
        titleLabel_->setHidden(false);
        photoArea_->setHidden(false);
        bottomView_->setHidden(false);
        // The wait box belongs to a picture still coming: back with the pictures only.
        if (currentIndex_ >= 0 && std::size_t(currentIndex_) < pages_.size() &&
            !pages_[std::size_t(currentIndex_)]->activity()->isHidden())
            ActivityIndicatorView::startAnimatingRing();
        return;
    }
    ActivityIndicatorView::stopAnimatingRing();
    bottomView_->setHidden(true);
    titleLabel_->setHidden(true);
    photoArea_->setHidden(true);
    const auto picture = currentPicture();
    const pf::Array& reply = ClientXMLObject::clientxmlObject().Photo_Indentifation_ImageWithHYBH(
        memberNumber(), TJPH_, picture ? picture->imageMD5() : std::nullopt, std::string("XD"));
    // The panel is filled only from an answer that could be read; otherwise it keeps the rows it
    // already had, though it is already uncovered by now.
    if (const auto answer = ImageReportReply::read(reply, *view())) panel_->FitstPhotoItmesViewRefreshViewWithModel(*answer);
}

// Makes the same request as segmentChanged but with "SM" in place of "XD", and hands the text back
// without touching the panel. An unreadable reply gives empty text, which the caller cannot tell
// from a picture with no recognised text.
std::string FolioViewController::PhotoItmesViewUserCopyImageBasesContent() {
    const auto picture = currentPicture();
    const pf::Array& reply = ClientXMLObject::clientxmlObject().Photo_Indentifation_ImageWithHYBH(
        memberNumber(), TJPH_, picture ? picture->imageMD5() : std::nullopt, std::string("SM"));
    const auto answer = ImageReportReply::read(reply, *view());
    return answer ? answer->recognisedText : std::string();
}

bool FolioViewController::PhotoItmesViewRefreshedByUserEditedWithModel(const std::string& text) {
    std::string sent = text;
    // Replaces the brackets one for one, so the length stays the same: "a<5>b" is sent as "a 5 b".
    // The caller's text is left as it was.
    for (char& c : sent)
        if (c == '<' || c == '>') c = ' ';
    const auto picture = currentPicture();
    const pf::Array& reply = ClientXMLObject::clientxmlObject().Photo_Set_Indentifation_Content_ImageWithHYBH(
        memberNumber(), TJPH_, picture ? picture->imageMD5() : std::nullopt, sent);
    const auto answer = ImageReportReply::read(reply, *view());
    // False tells the panel that nothing was taken over, and its rows stay as they are. On success
    // the rows come from the service's reply, not from the text just sent.
    if (!answer) return false;
    panel_->PhotoItmesViewRefreshViewWithModel(answer->rows);
    return true;
}

// Missing fields are read as empty text, and a row whose kind is neither "XM" nor "JB" opens
// nothing.
void FolioViewController::PhotoItmesViewSelectedModel(const entry_calls::PictureRow& row) {
    auto* nav = navigationController();
    if (!nav) return;
    const std::string kind = row.LB.value_or("");
    const std::string keyword = row.GJZ.value_or("");
    const std::string number = row.GJZBH.value_or("");
    if (kind == "XM") {
        reading_doors::installed().openRecognisedItem(*nav, keyword, number);
    } else if (kind == "JB") {
        QueryItems query;
        query.add("YYBH", "85").add("JBBH", std::optional<std::string>(number));
        pf::HttpRequest request(Configuration::shared().string(ConfigKey::kApiHost) + "api/Sick/SickDetail?" + query.str());
        // Asks for a fresh page past local and remote caches, giving up after 13 seconds.
        request.cachePolicy = pf::CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
        request.timeoutSeconds = 13.0;
        encyclopedia_doors::installed().openAbnormality(*nav, request, keyword);
    }
}

// ---- paging ----

void FolioViewController::destroyPages() {
    for (auto& [key, loader] : loaders_) {
        loader->detach();
        loader->unloadThumbnail();
        loader->unloadFullSize();
    }
    loaders_.clear();
    for (auto& page : pages_) page->removeFromSuperview();
    pages_.clear();
}

// Starts over from startingIndex_, so an index set before the view loads is overwritten here.
void FolioViewController::reloadGallery() {
    currentIndex_ = startingIndex_;
    destroyPages();
    const int count = photoCount();
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        auto page = std::make_shared<FolioPageView>(scroller_->bounds());
        page->setReportId(reportId_);
        scroller_->addSubview(page);
        pages_.push_back(page);
    }
    // Safe only after the loop above: the loader notices drop any tag that has no page, and a
    // picture arriving earlier would not be shown.
    preload();
    moveToPhotoAtIndex(currentIndex_, false);
    layoutGallery();
}

void FolioViewController::layoutGallery() {
    if (!scroller_) return;
    const pf::Size screen = pf::Screen::main().size();
    const pf::Rect root = view()->bounds();
    // Shifts the container up by however much shorter the root view is than the screen: a root of
    // 504 on a screen of 568 gives y -64, and equal heights give 0.
    container_->setFrame(pf::Rect(0, root.height() - screen.height, root.width(), screen.height));
    scroller_->setFrame(pf::Rect(0, 0, screen.width, screen.height - kStatusBar - 44));
    const pf::Size page = scroller_->bounds().size;
    scroller_->setContentSize(pf::Size{page.width * double(pages_.size()), page.height});
    for (std::size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->setFrame(pf::Rect(double(i) * page.width, 0, page.width, page.height));
    // The offset is in points, so it must be worked out again whenever the page width may have
    // changed: page 2 at a width of 320 starts at 640.
    if (currentIndex_ >= 0) scroller_->setContentOffset(pf::Point{double(currentIndex_) * page.width, 0});
}

void FolioViewController::moveToNextPhoto() { moveToPhotoAtIndex(currentIndex_ + 1, false); }

void FolioViewController::moveToPhotoAtIndex(long i, bool animated) {
    const int count = photoCount();
    if (count <= 0 || pages_.empty()) {
        currentIndex_ = -1;
        return;
    }
    // Must use the old index, before the next line replaces it. The full picture is dropped even
    // when the move goes to the same page, and is loaded again below.
    if (currentIndex_ >= 0) unloadFullSize(std::size_t(currentIndex_));
    // Anything out of range, negative included, becomes the last picture: with 5 pictures, 7 and
    // -3 both give 4. The line after guards against a source that has grown since the pages were
    // built: a count of 6 with 5 pages still gives 4.
    currentIndex_ = (i >= 0 && std::size_t(i) < std::size_t(count)) ? i : count - 1;
    currentIndex_ = std::min<long>(currentIndex_, long(pages_.size()) - 1);
    scroller_->setContentOffset(pf::Point{double(currentIndex_) * scroller_->bounds().width(), 0}, animated);
    updateTitle();
    refreshIdentifyEnabling();
    if (!animated) {
        preload();
        loadFullSize(std::size_t(currentIndex_));
    }
}

void FolioViewController::scrollViewDidEndDragging(pf::ScrollView&, bool willDecelerate) {
    // While the scroller is still gliding its offset is not final, so the page is settled in
    // scrollViewDidEndDecelerating instead.
    if (!willDecelerate) scrollingEnded();
    refreshIdentifyEnabling();
}

void FolioViewController::scrollViewDidEndDecelerating(pf::ScrollView&) {
    scrollingEnded();
    refreshIdentifyEnabling();
}

void FolioViewController::scrollingEnded() {
    const double width = scroller_->bounds().width();
    if (width <= 0) return;
    // At a width of 320 an offset of 640 is page 2. Rounding down, not towards zero, turns a pull
    // past the left edge, say -10, into -1, which the next line rejects; cutting off the fraction
    // would make it page 0. Staying on the same page also ends there, so its full picture is not
    // loaded twice.
    const long p = long(std::floor(scroller_->contentOffset().x / width));
    if (p < 0 || p == currentIndex_ || std::size_t(p) >= pages_.size()) return;
    if (currentIndex_ >= 0) unloadFullSize(std::size_t(currentIndex_));
    // Set before loadFullSize, because fullSizeDidLoad throws away a picture whose tag is not the
    // current index.
    currentIndex_ = p;
    updateTitle();
    loadFullSize(std::size_t(p));
    preload();
}

void FolioViewController::updateTitle() {
    if (!titleLabel_) return;
    if (currentIndex_ < 0) {
        titleLabel_->setText("");
        return;
    }
    // Counts from 1 for the reader: index 1 of 5 pictures reads "2 / 5".
    titleLabel_->setText(std::to_string(currentIndex_ + 1) + " / " + std::to_string(photoCount()));
}

void FolioViewController::preload() {
    if (currentIndex_ < 0) return;
    const std::size_t current = std::size_t(currentIndex_);
    // The current picture is asked for first, then its neighbours where they exist: with 5 pages,
    // index 0 gives 0 and 1, index 4 gives 4 and 3. The test for at least 1 also keeps the
    // unsigned subtraction from wrapping.
    std::vector<std::size_t> around{current};
    if (current >= 1) around.push_back(current - 1);
    if (current + 1 < pages_.size()) around.push_back(current + 1);
    for (std::size_t i : around) loadThumbnail(i);
}

// Finds the loader for a picture or makes it, and making it already starts its thumbnail. The map
// owns the loader, so the reference holds until destroyPages clears the map.
FolioPhotoLoader& FolioViewController::loaderAt(std::size_t i) {
    const std::string key = std::to_string(i);
    auto found = loaders_.find(key);
    if (found != loaders_.end()) return *found->second;
    auto source = photoSource_.lock();
    const int kind = source ? source->sourceTypeForPhotoAtIndex(*this, i) : 1;
    std::string thumb, full;
    if (source && kind == 0) {
        thumb = source->urlForPhotoSize(*this, 0, i);
        full = source->urlForPhotoSize(*this, 1, i);
    } else if (source) {
        thumb = source->filePathForPhotoSize(*this, 0, i);
        full = source->filePathForPhotoSize(*this, 1, i);
    }
    // The loader keeps this only as a weak pointer, so a picture still on its way does not keep a
    // closed gallery alive.
    auto self = std::static_pointer_cast<FolioViewController>(shared_from_this());
    auto loader = std::make_shared<FolioPhotoLoader>(kind, thumb, full, self, i);
    // Entered in the map before loading begins, so that a notice sent during that call already
    // finds the loader there.
    loaders_[key] = loader;
    loader->loadThumbnail();
    return *loader;
}

void FolioViewController::loadThumbnail(std::size_t i) {
    FolioPhotoLoader& loader = loaderAt(i);
    // A new loader is already loading and is left alone. This call serves those whose thumbnail
    // was unloaded by a memory warning or did not arrive.
    if (!loader.isThumbnailLoaded() && !loader.isThumbnailLoading()) loader.loadThumbnail();
}

void FolioViewController::loadFullSize(std::size_t i) { loaderAt(i).loadFullSize(); }

void FolioViewController::unloadFullSize(std::size_t i) {
    if (i >= pages_.size()) return;
    // Looks the loader up directly, as loaderAt would create a missing one and start a load just
    // to unload it. The page then falls back to the thumbnail, or to no picture if that has not
    // come yet.
    auto found = loaders_.find(std::to_string(i));
    if (found == loaders_.end()) return;
    found->second->unloadFullSize();
    pages_[i]->setImage(found->second->thumbnail());
}

void FolioViewController::thumbnailWillLoadFromURL(FolioPhotoLoader& loader) {
    if (loader.tag() < pages_.size()) pages_[loader.tag()]->activity()->startAnimating();
}

void FolioViewController::thumbnailDidLoad(FolioPhotoLoader& loader) {
    if (loader.tag() >= pages_.size()) return;
    auto& page = pages_[loader.tag()];
    // The two sizes may arrive in either order; a thumbnail that comes second must not replace the
    // sharper picture.
    if (!loader.isFullSizeLoaded()) page->setImage(loader.thumbnail());
    page->activity()->stopAnimating();
    // Hiding it matters beyond looks: segmentChanged takes a visible indicator on the current page
    // as the sign to start the ring again.
    page->activity()->setHidden(true);
}

void FolioViewController::thumbnailDidFail(FolioPhotoLoader& loader) {
    if (loader.tag() < pages_.size()) pages_[loader.tag()]->activity()->stopAnimating();
}

void FolioViewController::fullSizeDidLoad(FolioPhotoLoader& loader) {
    if (long(loader.tag()) == currentIndex_ && loader.tag() < pages_.size()) {
        pages_[loader.tag()]->setImage(loader.fullSize());
        return;
    }
    // The reader has moved on while this picture was coming, so it is released at once and does
    // not pile up in memory.
    loader.unloadFullSize();
}

// The loaders stay in the map with their pictures unloaded, and preload fetches a thumbnail again
// when its page or a neighbour becomes current. The page's image is cleared too, since its shared
// pointer would otherwise keep the picture in memory.
void FolioViewController::didReceiveMemoryWarning() {
    for (auto& [key, loader] : loaders_) {
        if (long(loader->tag()) == currentIndex_) continue;
        loader->unloadFullSize();
        loader->unloadThumbnail();
        if (loader->tag() < pages_.size()) pages_[loader->tag()]->setImage(nullptr);
    }
}

// ---- sharing ----

void FolioViewController::share() {
    // Without a report (opened from the editor) there is nothing to share yet.
    if (!photoImageArray_ || !TJPH_) return;
    shareAlert_ = pf::AlertView::create(std::string(PhotoReportShare::kAskTitle),
                                        std::string(PhotoReportShare::kAskMessage), nullptr, std::string("不分享"));
    shareAlert_->addButton("分享", handles_.bind([this] { shareConfirmed(); }));
    shareAlert_->show();
}

void FolioViewController::shareConfirmed() {
    // Read when the question is confirmed, not when it is asked, so it is the picture current at
    // that moment. Without a picture or its MD5, empty text is passed on.
    const auto picture = currentPicture();
    PhotoReportShare::share(view(), reportId_.value_or(""), picture ? picture->imageMD5().value_or("") : "", 1);
}
