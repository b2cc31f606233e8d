/*
 * Builds the page once in viewDidLoad, then leaves it to react to buttons and to the synchroniser,
 * which calls back through the ReadingSyncDelegate methods. The store is the source of what is
 * shown: readStore hands the newest reading to the header and fills lastNineArray_, which both the
 * chart labels and the history button rely on. The chart pulls its data from the page through the
 * KUVChart methods, so new readings appear only after the array is refilled and the chart
 * reloaded. Titles, texts, ranges and the screens to open come from the subclass's virtual
 * methods.
 */
#include "monitoring/ReadingMainPage.h"

#include "doors/ConsultationDoors.h"
#include "doors/DevicesDoors.h"
#include "foundation/Configuration.h"
#include "screens/Theme.h"
#include "monitoring/ReadingMonths.h"
#include "platform/core/Text.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ProgressHUD.h"

namespace {
constexpr double kHistorySide = 30, kHistoryTop = 27, kHistoryInset = 20;
constexpr double kTipHeight = 60, kBottomSide = 30, kBottomGap = 10, kBannerHeight = 30;

// The highlighted picture replaces the normal one while the button is pressed; the caller still
// has to add the action and the superview.
std::shared_ptr<pf::Button> imageButton(pf::Rect frame, const char* normal, const char* highlighted) {
    auto b = std::make_shared<pf::Button>(frame, pf::ButtonType::System);
    b->setBackgroundImage(pf::Image::imageNamed(normal), pf::ControlState::Normal);
    b->setBackgroundImage(pf::Image::imageNamed(highlighted), pf::ControlState::Highlighted);
    return b;
}
}  // namespace

template <class Kind>
double ReadingMainPage<Kind>::rectHeightFor(pf::Size screen) {
    const double W = screen.width, H = screen.height;
    // The 70 is the 10 point gap plus the 60 point tip that createScrollView places under the
    // chart, so the body comes out at H - 114. On 375 x 667 the chart gets 667 - 247.5 - 184 =
    // 235.5 points and the body 553.
    return W >= 375 ? H - (W / 2 + 60) - 114 - 70 : 200;
}

template <class Kind>
void ReadingMainPage<Kind>::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    setBarTitle(pageTitle());
    const pf::Size screen = pf::Screen::main().size();
    // Has to be set before createScrollView and addLineView, which both place their views by it.
    rectHeight_ = rectHeightFor(screen);

    auto history = imageButton(pf::Rect(screen.width - kHistoryInset - kHistorySide, kHistoryTop, kHistorySide,
                                        kHistorySide),
                               "bloodpressure_history", "bloodpressure_click_history");
    history->addTarget(this, [this](pf::Control&) { rightButtonClick(); }, pf::ControlEvents::TouchUpInside);
    navigationView()->addSubview(history);

    // The order matters: createScrollView makes the containerView_ that the header and the chart
    // are added to, and createHeader runs before readStore passes the first reading to showNewest.
    createScrollView();
    createTopView();
    createBottomView();
    readStore();
    addLineView();
    // Shares ownership with the page but points at its ReadingSyncDelegate base. shared_from_this
    // needs the page to be held by a shared_ptr already when it loads.
    auto self = std::shared_ptr<ReadingSyncDelegate>(shared_from_this(), static_cast<ReadingSyncDelegate*>(this));
    sync_ = ReadingSync<Kind>::make(CYBH_, GXBH_, self);
    // Started last, so the header, the chart and sync_ are in place before a callback can ask for
    // a refresh.
    sync_->downLoadLastItem();
}

template <class Kind>
void ReadingMainPage<Kind>::createScrollView() {
    const pf::Size content = contentView()->bounds().size;
    const double W = content.width;
    // Stops kButtonRow points short of the content view's bottom, which leaves the strip for the
    // four buttons that createBottomView puts on the page's own view; they don't scroll.
    scrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, W, content.height - kButtonRow));
    scrollView_->setBackgroundColor(pf::Color::whiteColor());
    contentView()->addSubview(scrollView_);
    const double headerHeight = W / 2 + 60;
    // The header height W / 2 + 60 is repeated in createTopView and rectHeightFor, and the chart
    // starts 5 points below it in addLineView; change them together. With these values the chart
    // has 5 points free above and below.
    const double tipTop = headerHeight + rectHeight_ + 10;
    containerView_ = std::make_shared<pf::View>(pf::Rect(0, 0, W, tipTop + kTipHeight));
    containerView_->setBackgroundColor(pf::Color::whiteColor());
    // Hides the device banner while it waits above the top edge, at y = -30, before it slides in.
    containerView_->setClipsToBounds(true);
    scrollView_->addSubview(containerView_);
    scrollView_->setContentSize(containerView_->bounds().size);

    tipLabel_ = std::make_shared<pf::Label>(pf::Rect(10, tipTop, W - 20, kTipHeight));
    tipLabel_->setFont(pf::Font::systemFont(11));
    tipLabel_->setTextColor(theme::hex(0x808080));
    tipLabel_->setNumberOfLines(tipLines());
    tipLabel_->setText(tipText());
    containerView_->addSubview(tipLabel_);
}

template <class Kind>
void ReadingMainPage<Kind>::createTopView() {
    const double W = pf::Screen::main().size().width;
    topView_ = createHeader();
    // Replaces whatever frame the subclass gave its header.
    topView_->setFrame(pf::Rect(0, 0, W, W / 2 + 60));
    containerView_->addSubview(topView_);
}

template <class Kind>
void ReadingMainPage<Kind>::createBottomView() {
    const pf::Size screen = pf::Screen::main().size();
    const double W = screen.width, y = screen.height - kBottomGap - kBottomSide;
    const struct {
        const char* normal;
        const char* highlighted;
        void (ReadingMainPage::*action)();
    } buttons[] = {
        {"consult_doctor_button", "consult_doctor_button_click", &ReadingMainPage::askDoctor},
        {"handWriting-new_button", "handWriting-new_button_click", &ReadingMainPage::handWritng},
        {"connect_equipment_button", "connect_equipment_button_click", &ReadingMainPage::connectEquipment},
        {"blood_share_button", "blood_share_button_click", &ReadingMainPage::shareBtnClick},
    };
    // Divides the width into fifths and centres a button on each inner mark: at 375 points the
    // centres are 75, 150, 225 and 300, so the first button's left edge is 60.
    for (int k = 1; k <= 4; ++k) {
        const auto& b = buttons[k - 1];
        auto button = imageButton(pf::Rect(k * W / 5 - kBottomSide / 2, y, kBottomSide, kBottomSide), b.normal,
                                  b.highlighted);
        // Copied because b refers into the local buttons array, which is gone by the time a button
        // is tapped.
        auto action = b.action;
        button->addTarget(this, [this, action](pf::Control&) { (this->*action)(); }, pf::ControlEvents::TouchUpInside);
        view()->addSubview(button);
    }
}

template <class Kind>
void ReadingMainPage<Kind>::readStore() {
    auto store = Kind::store();
    // The result is passed on unchecked, so showNewest must cope with what the store returns for a
    // member without readings.
    showNewest(store->selectLastItemWithCYBH(CYBH_));
    lastNineArray_ = store->selectLastNineItemsWithCYBH(CYBH_);
}

template <class Kind>
void ReadingMainPage<Kind>::addLineView() {
    // Keeps a second call from stacking another chart over the first.
    if (bloodLineChartView_) return;
    const double W = pf::Screen::main().size().width;
    bloodLineChartView_ = KUVChart::initwithKUVChartDataFrame(pf::Rect(5, W / 2 + 65, W - 10, rectHeight_), this);
    bloodLineChartView_->setBackgroundColor(pf::Color::whiteColor());
    bloodLineChartView_->setYLabelUnit(unit());
    bloodLineChartView_->setTitle("");
    bloodLineChartView_->setStrokeDuration(0.001);
    bloodLineChartView_->setShowDotValue(false);
    // Matches the nine readings that readStore fetches; raise both together.
    bloodLineChartView_->setMaxDotsNumberForX(9);
    bloodLineChartView_->showInView(*containerView_);
    if (connectView_) containerView_->bringSubviewToFront(connectView_.get());
}

// ---- buttons ----

template <class Kind>
void ReadingMainPage<Kind>::rightButtonClick() {
    // Tests the array from the last readStore rather than asking the store again, so the answer is
    // as fresh as the last refresh.
    if (lastNineArray_.empty()) {
        toast(kNoHistory);
        return;
    }
    openHistory();
}

template <class Kind>
void ReadingMainPage<Kind>::askDoctor() {
    if (auto* nav = navigationController()) consultation_doors::installed().openConsultMenu(*nav, true);
}

template <class Kind>
void ReadingMainPage<Kind>::handWritng() {
    openEntry();
}

template <class Kind>
void ReadingMainPage<Kind>::connectEquipment() {
    // The banner leaves the screen, but connectView_ stays set, so connectView() won't build or
    // show it again.
    if (connectView_) connectView_->removeFromSuperview();
    if (auto* nav = navigationController()) devices_doors::installed().openDeviceCatalogue(*nav);
}

template <class Kind>
void ReadingMainPage<Kind>::shareBtnClick() {
    auto picture = getCapture();
    auto& config = Configuration::shared();
    const std::string link = config.has(kShareLinkKey) ? config.string(kShareLinkKey) : kDefaultShareLink;
    const std::string text = "我正在使用悠衡家园管理我的" + kindWord() + "数据，你也试一下吧：" + link;
    // Fills the shared default content first; the picture is then added to that same object before
    // the sheet opens.
    shareWithTitleAPP("悠衡家园", link);
    auto kit = pf::ShareKit::shared();
    kit->defaultContent().image = picture;
    using namespace pf::share_target;
    kit->presentShareSheet(this, "", text, picture,
                           {WechatSession, WechatTimeline, WechatFavorite, QQ, Sina, TencentWeibo, Renren, Email, Sms},
                           {});
}

template <class Kind>
void ReadingMainPage<Kind>::shareWithTitleAPP(const std::string& title, const std::string& webUrl) {
    pf::ShareContent& content = pf::ShareKit::shared()->defaultContent();
    content.title = title;
    content.wechatMessageType = 2;  // picture
    content.qqMessageType = 2;      // picture
    content.url = webUrl;
    using namespace pf::share_target;
    // The content object is shared by the whole app, so entries from an earlier share would
    // otherwise remain.
    content.targets.clear();
    for (const char* t : {WechatSession, WechatTimeline, WechatFavorite}) content.targets[t] = {title, webUrl, ""};
    content.targets[QQ] = {title, webUrl, ""};
    content.targets[Qzone] = {title, webUrl, ""};
    // No link in the entries for TencentWeibo and Email; the text given to the share sheet already
    // ends with it.
    content.targets[TencentWeibo] = {title, "", ""};
    content.targets[Email] = {title, "", ""};
    // Unlike the other entries, this one leaves the first field empty and carries the title in the
    // third.
    content.targets[Renren] = {"", webUrl, title};
}

template <class Kind>
std::shared_ptr<pf::Image> ReadingMainPage<Kind>::getCapture() {
    // The content view holds the whole scroll content, whatever part is scrolled into view.
    containerView_->layoutIfNeeded();
    // The screen's scale keeps the picture as sharp as the display: at scale 2 a 375 point wide
    // body gives 750 pixels. A banner still showing is in the picture too, being a subview of the
    // container.
    return containerView_->snapshotImage(pf::Screen::main().scale());
}

// ---- device banner ----

template <class Kind>
void ReadingMainPage<Kind>::judgeConnectEquipment() {
    // One stored device reading is enough to end the check without a banner.
    if (!Kind::store()->selectEquipmentUploadDadat(CYBH_).empty()) return;
    connectView();
}

template <class Kind>
pf::View* ReadingMainPage<Kind>::connectView() {
    // Also true after the banner was closed, since closing only detaches the view; that is what
    // limits it to one appearance per page.
    if (connectView_) return connectView_.get();
    const double W = pf::Screen::main().size().width;
    connectView_ = std::make_shared<pf::View>(pf::Rect(0, -kBannerHeight, W, kBannerHeight));
    connectView_->setBackgroundColor(theme::hex(0xFFF5BD));
    auto label = std::make_shared<pf::Label>(pf::Rect(0, 0, W, kBannerHeight));
    label->setText("您还没有绑定" + kindWord() + "设备,点击进入绑定界面");
    label->setFont(pf::Font::systemFont(13));
    label->setTextColor(theme::hex(0xE25D33));
    label->setTextAlignment(pf::TextAlignment::Center);
    connectView_->addSubview(label);
    auto close = std::make_shared<pf::Button>(pf::Rect(W - 30, 0, 30, 30), pf::ButtonType::System);
    auto mark = std::make_shared<pf::ImageView>(pf::Rect(8, 8, 14, 14));
    mark->setImage(pf::Image::imageNamed("click_close_button"));
    close->addSubview(mark);
    close->addTarget(this, [this](pf::Control&) { closeConnectView(); }, pf::ControlEvents::TouchUpInside);
    connectView_->addSubview(close);
    connectView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { connectEquipment(); }));
    containerView_->addSubview(connectView_);
    // The animation holds its own reference to the banner and needs nothing from the page.
    auto banner = connectView_;
    pf::View::animate(1.0, [banner, W] { banner->setFrame(pf::Rect(0, 0, W, kBannerHeight)); });
    return connectView_.get();
}

template <class Kind>
void ReadingMainPage<Kind>::closeConnectView() {
    if (connectView_) connectView_->removeFromSuperview();
}

// ---- synchronisation ----

template <class Kind>
void ReadingMainPage<Kind>::showProgress() {
    // hideProgress looks for the indicator on this same view, so both must name containerView_.
    auto hud = pf::ProgressHUD::showHUDAddedTo(*containerView_, true);
    hud->setLabelText("正在努力加载");
    hud->setDetailsLabelText("请稍稍等待");
}

template <class Kind>
void ReadingMainPage<Kind>::hideProgress() {
    pf::ProgressHUD::hideHUDForView(*containerView_, true);
}

template <class Kind>
void ReadingMainPage<Kind>::showToast(const std::string& text) {
    toast(text);
}

template <class Kind>
void ReadingMainPage<Kind>::refreshReadings() {
    // The array must be refilled before the reload, because the chart asks for its labels again
    // from lastNineArray_.
    readStore();
    if (bloodLineChartView_) bloodLineChartView_->reloadLineChartData();
}

// ---- chart ----

template <class Kind>
std::vector<std::string> ReadingMainPage<Kind>::KUVChart_xLableArray(KUVChart&) {
    std::vector<std::string> labels;
    // Walks the array backwards, as the store returns the newest first: readings of 09:00, 08:00
    // and 07:00 are labelled 07:00, 08:00, 09:00 from the left. The chart's values must be
    // supplied in the same direction, or labels and dots no longer match.
    for (auto it = lastNineArray_.rbegin(); it != lastNineArray_.rend(); ++it) {
        labels.push_back(ReadingCalendar::of(it->checkTime()).chartLabel());
    }
    return labels;
}

template <class Kind>
std::optional<Range> ReadingMainPage<Kind>::KUVChartChooseRangeInLineChart(KUVChart&) {
    return axis();
}

template <class Kind>
std::optional<groupRange> ReadingMainPage<Kind>::KUVGroupChartMarkRangeInLineChart(KUVChart&) {
    return bands();
}

template <class Kind>
std::optional<std::vector<pf::Color>> ReadingMainPage<Kind>::KUVChart_ColorArray(KUVChart&) {
    return std::vector<pf::Color>{theme::hex(0xE5FFE7), theme::hex(0xE5F7FF)};
}

template <class Kind>
std::optional<bool> ReadingMainPage<Kind>::KUVChart_ShowHorizonLineAtIndex(KUVChart&, long index) {
    return index != 0;
}

// The member templates are defined in this .cpp, so other sources can link only against the kinds
// instantiated here; a new kind needs its own line.
template class ReadingMainPage<BloodSugarSyncKind>;
template class ReadingMainPage<BloodPressureSyncKind>;
