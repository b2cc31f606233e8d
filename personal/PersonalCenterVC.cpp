/*
 * Builds the member's home tab: a header above a three-column grid of entries, all inside one
 * scroll view. A tap on an entry passes its tag to personalItemViewTap, which settles sign-in and
 * special cases, and then mostly to openEntry, which opens the screen. Notifications refresh the
 * header on sign-out or profile change and turn on the feedback dot. The dot's state lives in the
 * user defaults under one key, and hideOrShowPointView has to run after each change to bring the
 * views in line with it.
 */
#include "personal/PersonalCenterVC.h"

#include "doors/AccountDoors.h"
#include "doors/CommunityDoors.h"
#include "doors/DevicesDoors.h"
#include "doors/DietDoors.h"
#include "doors/FamilyDoors.h"
#include "foundation/Configuration.h"
#include "foundation/SignedInMember.h"
#include "foundation/ui/UMShare.h"
#include "personal/feedback/MyFeedbackViewController.h"
#include "personal/PersonHeaderView.h"
#include "doors/PersonalDoors.h"
#include "personal/PrivateSetupViewController.h"
#include "personal/ServiceHotline.h"
#include "personal/favourites/MyAllMarkAVC.h"
#include "doors/PlansDoors.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"

namespace {

// One grid cell: the text under the icon and the name of the icon's image.
struct Entry {
    const char* title;
    const char* image;
};
// The grid in order; an entry's tag is 867 plus its index.
constexpr Entry kEntries[] = {
    {"我的财务", "Person_FUN_1"}, {"成员管理", "Person_FUN_2"}, {"设备管理", "mycenter_equipment_button"},
    {"个人社区", "Person_FUN_3"}, {"我的饮食", "Person_FUN_4"}, {"我的自测", "Person_FUN_5"},
    {"健康习惯", "healthTestForPesonal"}, {"在线客服", "my_member_man"}, {"我的收藏", "Person_FUN_7"},
    {"建议反馈", "Person_FUN_6"}, {"应用分享", "Person_FUN_9"}, {"设置", "Person_FUN_8"},
};
// The order has to follow kEntries, because a cell's tag is made from its index: the tenth entry,
// index 9, gets 876, which is kFeedback. Moving an entry in one list alone would open the wrong
// screen.
enum Tag {
    kFinance = 867, kMembers, kDevices, kCommunity, kDiet, kSelfTest, kHabits, kHotline, kFavourites,
    kFeedback, kShare, kSettings
};

const pf::Color kEntryBorder = pf::Color::rgb(238, 239, 243);
constexpr double kIconSide = 34;
// How far the icon's middle lies above the cell's middle, which makes room for the title below.
constexpr double kIconAboveCentre = 13;
constexpr double kTitleGap = 5, kPersonalCenterTitleHeight = 30;
constexpr double kDotSide = 8, kDotInset = 13;
constexpr double kHairline = 0.5;
constexpr double kDimAlpha = 0.6;
// The tag of the 我的 button of the shell's tab bar.
constexpr int kMyTabButton = 104;

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

}  // namespace

PersonalCenterVC::PersonalCenterVC()
    : BasesViewController(ScreenBar{.title = kBarTitle, .back = false, .tabRoot = true}) {
    setTitle(std::string(kTabTitle));
}

// The observers registered in buildViews capture this object, so they must be gone before it is.
PersonalCenterVC::~PersonalCenterVC() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

void PersonalCenterVC::buildViews() {
    // The header is built below with current data, so the first appearance need not reload it.
    showHeaderStatus_ = false;
    pf::NotificationCenter::defaultCenter().addObserver(
        this, pf::PushClient::kDidReceiveMessageNotification,
        handles_.bind([this](const pf::Notification& n) { networkDidReceiveMessage(n); }));
    // The header shows the member: a sign-out takes him off at once, whatever tab is in front.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, AccountDoors::kDidSignOutNotification, handles_.bind([this](const pf::Notification&) {
            header_->reloadUserLoginedStatusWithLoginStatus(false, SignedInMember{});
        }));
    // A new name or photo shows at once.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, AccountDoors::kProfileDidChangeNotification, handles_.bind([this](const pf::Notification&) {
            header_->reloadUserLoginedStatusWithLoginStatus(AccountDoors::installed().isSignedIn(), SignedInMember::stored());
        }));
    // addEntry reads both lists by index, so they are filled before the grid is made and stay
    // equally long.
    for (const Entry& e : kEntries) {
        titles_.emplace_back(e.title);
        images_.emplace_back(e.image);
    }

    const pf::Rect area = contentView()->bounds();
    // The scroll view ends above the tab bar, so the last grid row can be scrolled clear of it.
    scroll_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, area.width(), area.height() - theme::kTabBarHeight));
    scroll_->setBackgroundColor(pf::Color::whiteColor());
    scroll_->setShowsVerticalScrollIndicator(false);
    contentView()->addSubview(scroll_);
    // The height starts at 0 and is set once the last entry has been placed.
    container_ = std::make_shared<pf::View>(pf::Rect(0, 0, area.width(), 0));
    scroll_->addSubview(container_);

    header_ = std::make_shared<PersonHeaderView>(pf::Rect(0, 0, area.width(), PersonHeaderView::kHeight),
                                                 AccountDoors::installed().isSignedIn(), SignedInMember::stored());
    header_->setDelegate(pf::weakAs<OBViewDelegate>(this));
    container_->addSubview(header_);

    // The grid starts at the header's lower edge, so a change of the header's height moves it
    // along.
    for (std::size_t i = 0; i < images_.size(); ++i) addEntry(i, header_->frame().maxY());
    // The scroll range ends with the grid.
    const double bottom = items_.back()->frame().maxY();
    // At width 300 the twelfth cell starts at 158 + 300 - 0.5 and is 100 high, so container and
    // scroll range end at 557.5.
    container_->setFrame(pf::Rect(0, 0, area.width(), bottom));
    scroll_->setContentSize(pf::Size{area.width(), bottom});

    // Needs items_ filled. It shows a dot left unread from an earlier run, since the value is kept
    // in the defaults.
    hideOrShowPointView();
}

// Cells are squares a third of the width. At width 300 and top 158, index 7 falls in column 1, row
// 2, at (99.5, 357.5).
void PersonalCenterVC::addEntry(std::size_t index, double top) {
    const double side = contentView()->bounds().width() / 3;
    // The shift by a hairline puts the first column's left border just outside the visible area.
    auto item = std::make_shared<pf::View>(
        pf::Rect(double(index % 3) * side - kHairline, top + double(index / 3) * side - kHairline, side, side));
    item->layer().setBorderWidth(kHairline);
    item->layer().setBorderColor(kEntryBorder);
    item->setTag(kFirstEntryTag + int(index));

    // In a cell of 100 the icon lies at (33, 20) and ends at 54, so the title runs from 59 to 89.
    auto icon = std::make_shared<pf::ImageView>(
        pf::Rect(side / 2 - kIconSide / 2, side / 2 - kIconAboveCentre - kIconSide / 2, kIconSide, kIconSide));
    pf::ImageDownloader::setNamedImage(*icon, images_[index]);
    item->addSubview(icon);

    auto title = std::make_shared<pf::Label>(pf::Rect(0, icon->frame().maxY() + kTitleGap, side, kPersonalCenterTitleHeight));
    title->setText(titles_[index]);
    title->setTextAlignment(pf::TextAlignment::Center);
    title->setFont(pf::Font::systemFont(14));
    title->setTextColor(pf::Color::darkGray());
    item->addSubview(title);

    // Each cell gets a dot, hidden at first; hideOrShowPointView decides which one is seen. In a
    // cell of 100 it sits at (79, 13).
    auto dot = std::make_shared<pf::View>(pf::Rect(side - kDotInset - kDotSide, kDotInset, kDotSide, kDotSide));
    dot->setBackgroundColor(pf::Color::red());
    dot->layer().setCornerRadius(kDotSide / 2);
    dot->setClipsToBounds(true);
    dot->setHidden(true);
    dot->setTag(kDotTag);
    item->addSubview(dot);

    // The tag is copied into the handler by value, since it is needed long after this method has
    // returned.
    const int tag = item->tag();
    item->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this, tag](pf::GestureRecognizer&) { personalItemViewTap(tag); }));
    container_->addSubview(item);
    items_.push_back(item);
}

void PersonalCenterVC::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false);
    ShellTabBars::showCustomTabBar();
    // Later appearances read the sign-in state and the stored record afresh, as either may have
    // changed while another screen was in front.
    if (showHeaderStatus_)
        header_->reloadUserLoginedStatusWithLoginStatus(AccountDoors::installed().isSignedIn(),
                                                        SignedInMember::stored());
    showHeaderStatus_ = true;
}

// ---- the entries

void PersonalCenterVC::personalItemViewTap(int tag) {
    // Self-test, habits, settings, feedback, hotline and sharing work without signing in. The
    // other entries fall to the default branch, which asks for it.
    switch (tag) {
    case kSelfTest:
    case kHabits:
    case kSettings:
        return openEntry(tag);
    case kFeedback:
        // The unread mark is cleared and the dot refreshed before the page opens, so the dot is
        // already gone on return.
        defaults().setObject(pf::Value("0"), "ispushValue");
        defaults().synchronize();
        hideOrShowPointView();
        return openEntry(tag);
    case kHotline:
        return AddOnlineServer();
    case kShare:
        return didSelectShare1();
    default:
        // The bars are hidden before the sign-in check because both ways out of this branch lead
        // to another screen.
        ShellTabBars::hideTabBars();
        if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this, "2");
        return openEntry(tag);
    }
}

// Pushes the screen belonging to a tag and does no sign-in check of its own, so callers settle
// that first. Without a navigation controller it returns before touching the tab bars. Hotline and
// sharing have no case here, as personalItemViewTap handles them itself.
void PersonalCenterVC::openEntry(int tag) {
    auto* nav = navigationController();
    if (!nav) return;
    ShellTabBars::hideTabBars();
    switch (tag) {
    case kFinance: return personal_doors::installed().openFinancial(*nav);
    case kMembers: return family_doors::installed().openMemberList(*nav);
    case kDevices: return devices_doors::installed().openDeviceCatalogue(*nav);
    case kCommunity: return members_doors::installed().openPersonalCommunity(*nav, false);
    // On a screen 320 wide the value passed is 640, two full widths.
    case kDiet:
        // The diet home on its third page.
        return diet_doors::installed().openDietHome(*nav, std::int64_t(2 * pf::Screen::main().size().width));
    case kSelfTest: return plans_doors::installed().openHealthTest(*nav, true);
    case kHabits: return plans_doors::installed().openHealthHabits(*nav, false);
    case kFavourites: return nav->pushViewController(std::make_shared<MyAllMarkAVC>(), true);
    case kFeedback: return nav->pushViewController(std::make_shared<MyFeedbackViewController>(), true);
    case kSettings: return nav->pushViewController(std::make_shared<PrivateSetupViewController>(), true);
    default: return;
    }
}

void PersonalCenterVC::OBView_index_model(OBView& view, int index, const std::any& model) {
    (void)index, (void)model;
    // Only reports from this page's own header count; the index and model are not looked at.
    if (&view != header_.get()) return;
    ShellTabBars::hideTabBars();
    if (AccountDoors::installed().isSignedIn()) AccountDoors::installed().openPersonalInformation(*this);
    else AccountDoors::installed().openSignIn(*this, "2");
}

// ---- the feedback dot

void PersonalCenterVC::networkDidReceiveMessage(const pf::Notification& notification) {
    // Messages without extras, or whose "YS" text is not "F", leave the dot alone.
    const pf::Value* extras = notification.userInfo.get("extras");
    if (!extras || extras->text("YS") != "F") return;
    defaults().setObject(pf::Value("1"), "ispushValue");
    // The value is stored first, because hideOrShowPointView reads it back from the defaults and
    // takes no argument.
    defaults().synchronize();
    hideOrShowPointView();
}

// Walks over all cells rather than the feedback cell alone, so each dot is set outright and no
// earlier state lingers.
void PersonalCenterVC::hideOrShowPointView() {
    // The mark is written as text, "1" or "0", and read as a number; anything but 1 counts as
    // read.
    const bool unread = defaults().integerForKey("ispushValue") == 1;
    bool shown = false;
    for (const auto& item : items_) {
        pf::View* dot = item->viewWithTag(kDotTag);
        if (!dot) continue;
        const bool show = unread && item->tag() == kFeedbackTag;
        dot->setHidden(!show);
        shown = shown || show;
    }
    // A shown dot leaves the tab button's dot as the shell set it.
    if (!shown) ShellTabBars::showTabDot(kMyTabButton, false);
}

// ---- the hotline

void PersonalCenterVC::AddOnlineServer() {
    // A dim layer still in place means the question is already open, so a second tap adds no
    // second one.
    if (alertBack_) return;
    // The layer goes into the window, not the page, so that it covers the bars as well. If the
    // page is in no window, the key window serves.
    pf::Window* window = view()->window();
    if (!window) window = pf::Application::shared().keyWindow();
    if (!window) return;
    alertBack_ = std::make_shared<pf::View>(window->bounds());
    alertBack_->setBackgroundColor(pf::Color::black());
    alertBack_->setAlpha(kDimAlpha);
    auto close = std::make_shared<pf::Control>(alertBack_->bounds());
    close->addTarget(this, [this](pf::Control&) { ClickCloseOnlineServer(); }, pf::ControlEvents::TouchUpInside);
    alertBack_->addSubview(close);
    window->addSubview(alertBack_);

    auto alert = pf::AlertView::create("在线客服", "是否拨打客服电话" + ServiceHotline::number(), nullptr, std::nullopt);
    alert->setTag(kCallAlertTag);
    // Dialling sits on the alert's cancel button and 取消 is an ordinary one. Both remove the dim
    // layer, and here that happens before the call is started.
    alert->addCancelButton("拨打", handles_.bind([this] {
        ClickCloseOnlineServer();
        ServiceHotline::dial();
    }));
    alert->addButton("取消", handles_.bind([this] { ClickCloseOnlineServer(); }));
    alert->show();
}

// The reset matters as much as the removal: AddOnlineServer does nothing while alertBack_ is set.
// A second call finds it empty and changes nothing.
void PersonalCenterVC::ClickCloseOnlineServer() {
    if (alertBack_) alertBack_->removeFromSuperview();
    alertBack_.reset();
}

// ---- sharing the application

void PersonalCenterVC::didSelectShare1() {
    // One configured link serves both the UMShare call and the text of the share sheet.
    const std::string link = Configuration::shared().string(ConfigKey::kAppDownloadLink);
    UMShare::shareWithTitle(kShareTitle, link);
    // current() may give no shell and the shell no custom bar; either way there is nothing to
    // hide.
    if (auto* bar = ShellTabBars::current() ? ShellTabBars::current()->shellCustomTabBar() : nullptr) bar->setHidden(true);
    auto kit = pf::ShareKit::shared();
    if (!kit) return;
    namespace target = pf::share_target;
    pf::ShareKit::SheetCallbacks callbacks;
    // Closing the sheet brings back the tab bar hidden above.
    callbacks.onClose = handles_.bind([] { ShellTabBars::showCustomTabBar(); });
    kit->presentShareSheet(this, "", std::string(kShareText) + link, pf::Image::imageNamed("icon"),
                           {target::WechatSession, target::WechatTimeline, target::WechatFavorite, target::QQ,
                            target::Qzone, target::Sina, target::TencentWeibo, target::Renren, target::Email,
                            target::Sms},
                           std::move(callbacks));
}
