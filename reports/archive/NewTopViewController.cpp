#include "reports/archive/NewTopViewController.h"

#include <algorithm>

#include "doors/AccountDoors.h"
#include "doors/ChatDoors.h"
#include "doors/ConsultationDoors.h"
#include "doors/EncyclopediaDoors.h"
#include "doors/FamilyDoors.h"
#include "doors/MonitoringDoors.h"
#include "foundation/SignedInAccount.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "reports/archive/AddReortTableViewCell.h"
#include "reports/archive/ArchiveCalls.h"
#include "screens/ArchiveTheme.h"
#include "reports/archive/DemoReports.h"
#include "records/HRUpdateTimeManager.h"
#include "records/HReportSql3.h"
#include "records/HandleHRSQL.h"
#include "records/MemberListAwaited.h"
#include "screens/HealthCheckNameViewController.h"
#include "reports/archive/HomeMessageList.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "records/PhysicalReportManager.h"
#include "reports/archive/RelateReportViewController.h"
#include "reports/archive/ReportDeleter.h"
#include "reports/archive/ReportKinds.h"
#include "reports/archive/ReportTableViewCell.h"
#include "doors/ClinicalDoors.h"
#include "doors/EntryDoors.h"
#include "doors/ReadingDoors.h"
#include "screens/IntroduceView.h"
#include "screens/LostSignIn.h"
#include "screens/NewCoverNaviButton.h"
#include "screens/ShellTabBars.h"
#include "services/SoapReply.h"
#include "services/TxtReportNetService.h"

namespace {

using namespace archive_theme;

constexpr double kSwitchHeight = 40;
constexpr double kDoctorStripHeight = 120;
// 百科 on the bar: 32 points wide, its right edge at the add button's left edge, leaving the
// width of one more button between it and the title.
constexpr double kEncyclopediaWidth = 32, kEncyclopediaHeight = 38, kEncyclopediaY = 25;
const char* const kReportCell = "report_id";
const char* const kReadingCell = "report_id_blood";
const char* const kNetworkTrouble = BaseScreen::kNetworkFailure;
const char* const kSelectedTagKey = "HealthReport_SelectedTag";
const char* const kMessageDotKey = "KNOTIFICATION_onMesssageChanged";
// Where the sign-in screen goes after a sign-in begun here: back to the root of the stack
// (this home), on to the report hub, or on to the consultation menu.
const char* const kBackToHome = "2";
const char* const kToReportHub = "4";
const char* const kToConsultMenu = "5";

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

}  // namespace

NewTopViewController::NewTopViewController()
    : QRBCustomNavigationViewController(
          ScreenBar{.title = "悠衡家园", .back = false, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

NewTopViewController::~NewTopViewController() {
    if (addView_) addView_->setDelegate(nullptr);
    if (memberPanel_) memberPanel_->setDelegate(static_cast<changeMemberDelegate*>(nullptr));
    if (doctorStrip_) doctorStrip_->setDelegate(nullptr);
}

pf::TableView* NewTopViewController::messageTableView() const { return messages_ ? messages_->tableView().get() : nullptr; }

void NewTopViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    // The first-use guide: points at the add button once per installation.
    introduce_ = IntroduceView::showOnce(*view(), view()->bounds(), IntroduceView::Overlay::ReportRight,
                                         IntroduceView::kReportListKey, this);
    // The members change under the home after a sign-in (the member list and the holder's
    // reports arrive after the home is back in view) and on the member screens.
    std::weak_ptr<const void> observer = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(
        observer, PersonManager::kMembersDidChangeNotification,
        handles_.bind([this](const pf::Notification&) { membersDidChange(); }));
    // A sign-out anywhere (the gesture lock, the personal page, a lost sign-in) clears the
    // archive at once, whatever screen is in front.
    pf::NotificationCenter::defaultCenter().addObserver(
        observer, AccountDoors::kDidSignOutNotification, handles_.bind([this](const pf::Notification&) {
            // The same notice may also come with a sign-in: then the home just reads again.
            if (AccountDoors::installed().isSignedIn()) membersDidChange();
            else memberSignedOut();
        }));
    // A doctor's message (stored and posted on the main queue) shows the 最新消息 dot.
    pf::NotificationCenter::defaultCenter().addObserver(
        observer, chat_doors::kMessageChangedNotification,
        handles_.bind([this](const pf::Notification&) {
            messages_->reloadDialogues();
            render();
        }));
}

void NewTopViewController::memberSignedOut() {
    // The screens opened from the home show the member's reports: they go first.
    if (auto* nav = navigationController(); nav && nav->topViewController().get() != this)
        nav->popToViewController(this, false);
    hiddenSelf();
    if (addView_) hideReportView(-1);
    if (alert_ && alert_->isVisible()) alert_->dismissWithClickedButtonIndex(alert_->cancelButtonIndex(), false);
    alert_.reset();
    pendingDelete_.reset();
    messages_->clear();
    readSignInState();
    dropPendingDownloads();
    table_->setContentOffset(pf::Point{0, 0});
    showMemberReports();
}

void NewTopViewController::buildViews() {
    const pf::Size screen = contentView()->bounds().size;
    const double top = kSwitchHeight;

    cover_ = std::make_shared<NewCoverNaviButton>(pf::Rect(10, 22, 60, 42));
    cover_->creatNavigationButton(NewCoverNaviButton::kPlaceholder, "未登录");
    cover_->addTarget(this, [this](pf::Control&) { chooseMember(); }, pf::ControlEvents::TouchUpInside);
    navigationView()->addSubview(cover_);

    addButton_ = rightBarButton();
    addButton_->setImage(pf::Image::imageNamed("report_add_button"), pf::ControlState::Normal);
    addButton_->addTarget(this, [this](pf::Control&) {
        if (addView_) return;
        ShellTabBars::hideTabBars();
        addView_ = std::make_shared<CustomAddView>(view()->bounds());
        addView_->setDelegate(this);
        view()->addSubview(addView_);
    }, pf::ControlEvents::TouchUpInside);

    const pf::Rect add = addButton_->frame();
    encyclopediaButton_ = std::make_shared<pf::Button>(
        pf::Rect(add.x() - kEncyclopediaWidth, kEncyclopediaY, kEncyclopediaWidth, kEncyclopediaHeight));
    encyclopediaButton_->setImage(pf::Image::imageNamed("home_baike_button"), pf::ControlState::Normal);
    encyclopediaButton_->addTarget(this, [this](pf::Control&) {
        if (auto* nav = navigationController()) encyclopedia_doors::installed().openEncyclopediaHub(*nav);
    }, pf::ControlEvents::TouchUpInside);
    navigationView()->addSubview(encyclopediaButton_);
    // The doctors: the consultation menu for a member, else the sign-in that goes on to it.
    doctorButton_ = std::make_shared<pf::Button>(pf::Rect(encyclopediaButton_->frame().x() - kEncyclopediaWidth,
                                                          kEncyclopediaY, kEncyclopediaWidth, kEncyclopediaHeight));
    doctorButton_->setImage(pf::Image::imageNamed("home_doctor_button"), pf::ControlState::Normal);
    doctorButton_->addTarget(this, [this](pf::Control&) {
        if (!signedIn_) return openSignIn(kToConsultMenu);
        if (auto* nav = navigationController()) consultation_doors::installed().openConsultMenu(*nav, false);
    }, pf::ControlEvents::TouchUpInside);
    navigationView()->addSubview(doctorButton_);

    buildSwitch();

    table_ = std::make_shared<pf::TableView>(pf::Rect(0, top, screen.width, screen.height - top - theme::kTabBarHeight));
    table_->setBackgroundColor(theme::kScreenBackground);
    table_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    table_->registerClass<ReportTableViewCell>(kReportCell);
    table_->registerClass<AddReortTableViewCell>(kReadingCell);
    table_->setDataSource(this);
    table_->setDelegate(this);
    doctorStrip_ = std::make_shared<NewReportDoctorView>();
    doctorStrip_->setFrame(pf::Rect(0, 0, screen.width, kDoctorStripHeight));
    doctorStrip_->setDelegate(static_cast<DoctorStripDelegate*>(this));
    table_->setTableHeaderView(doctorStrip_);
    contentView()->addSubview(table_);

    // Signed out: an invitation under the ideal readings.
    signInCard_ = std::make_shared<pf::View>(pf::Rect(0, 0, screen.width, 150));
    auto card = std::make_shared<pf::View>(pf::Rect(kCardLeft, 10, screen.width - kCardLeft - kCardRightInset, 130));
    card->setBackgroundColor(pf::Color::whiteColor());
    card->layer().setCornerRadius(kCardCornerRadius);
    auto invite = std::make_shared<pf::Label>(pf::Rect(12, 14, card->frame().width() - 24, 44));
    invite->setText("登录后即可查看和管理您与家人的体检报告、化验单和病历");
    invite->setFont(pf::Font::systemFont(14));
    invite->setTextColor(theme::kBodyText);
    invite->setNumberOfLines(2);
    card->addSubview(invite);
    auto signIn = std::make_shared<pf::Button>(pf::Rect((card->frame().width() - 140) / 2, 72, 140, 40));
    signIn->setTitle("登录 / 注册", pf::ControlState::Normal);
    signIn->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    signIn->setBackgroundImage(pf::Image::imageNamed("NewRegisterButton.png"), pf::ControlState::Normal);
    signIn->addTarget(this, [this](pf::Control&) { openSignIn(kBackToHome); }, pf::ControlEvents::TouchUpInside);
    card->addSubview(signIn);
    signInCard_->addSubview(card);

    messages_ = std::make_shared<HomeMessageList>(table_->frame());
    messages_->onSignInNeeded = [this] { openSignIn(kBackToHome); };
    messages_->tableView()->setHidden(true);
    contentView()->addSubview(messages_->tableView());
}

void NewTopViewController::buildSwitch() {
    const double W = contentView()->bounds().width();
    auto strip = std::make_shared<pf::View>(pf::Rect(0, 0, W, kSwitchHeight));
    strip->setBackgroundColor(pf::Color::whiteColor());
    auto tab = [&](const char* title, double x, bool messages) {
        auto b = std::make_shared<pf::Button>(pf::Rect(x, 0, W / 2, kSwitchHeight - 2));
        b->setTitle(title, pf::ControlState::Normal);
        b->titleLabel()->setFont(pf::Font::systemFont(15));
        b->addTarget(this, [this, messages](pf::Control&) { showMessages(messages); }, pf::ControlEvents::TouchUpInside);
        strip->addSubview(b);
        return b;
    };
    archiveTab_ = tab("健康档案", 0, false);
    messagesTab_ = tab("最新消息", W / 2, true);
    tabIndicator_ = std::make_shared<pf::View>(pf::Rect(W / 8, kSwitchHeight - 2, W / 4, 2));
    tabIndicator_->setBackgroundColor(theme::kBrand);
    strip->addSubview(tabIndicator_);
    messageDot_ = std::make_shared<pf::View>(pf::Rect(W * 3 / 4 + 36, 10, 8, 8));
    messageDot_->setBackgroundColor(pf::Color::rgb(240, 65, 65));
    messageDot_->layer().setCornerRadius(4);
    strip->addSubview(messageDot_);
    auto hairline = std::make_shared<pf::View>(pf::Rect(0, kSwitchHeight - 0.5, W, 0.5));
    hairline->setBackgroundColor(pf::Color::rgb(221, 221, 221));
    strip->addSubview(hairline);
    contentView()->addSubview(strip);
}

void NewTopViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    if (!addView_) ShellTabBars::showCustomTabBar();
    pf::UserDefaults::standard().setBool(true, "D_IMAGE_NO_REFRESH_STRING_FLAG");
    readSignInState();
    // The chat's messaging sign-in, silently, each time the home comes into view.
    chat_doors::installed().signInToMessagingIfNeeded();
    // The account data holder the entry screens read (members, relations, institutions).
    if (signedIn_) family_doors::installed().loadAccountLists();
    // A member list the sign-in could not have is asked again at each visit until it comes.
    if (signedIn_ && member_list_awaited::hasFailed(account_)) AccountDoors::installed().askForMemberListAgain();
    refreshWholeStoreIfDue();
    showMemberReports();
    if (showingMessages_) messages_->loadIfEmpty(weak_from_this(), account_, SignedInAccount::mobile());
}

void NewTopViewController::readSignInState() {
    signedIn_ = AccountDoors::installed().isSignedIn();
    auto& defaults = pf::UserDefaults::standard();
    const auto account = signedIn_ ? SignedInAccount::memberNumber() : std::nullopt;
    if (account != account_) {
        dropPendingDownloads();
        messages_->clear();  // the messages were the other account's
    }
    account_ = account;
    members_.clear();
    if (signedIn_) members_ = PersonManager::sharedManager().allPersonWithPersonHYBH(account_);
    const auto tag = defaults.objectForKey(kSelectedTagKey);
    selected_ = tag ? static_cast<int>(tag->intValue()) : 0;
    if (selected_ < 0 || selected_ >= static_cast<int>(members_.size())) selected_ = 0;
}

const std::shared_ptr<PersonInfo>* NewTopViewController::selectedMember() const {
    if (members_.empty()) return nullptr;
    return &members_[static_cast<std::size_t>(selected_)];
}

std::vector<std::string> NewTopViewController::otherMemberIds() const {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (static_cast<int>(i) != selected_) ids.push_back(members_[i]->personId().value_or(""));
    return ids;
}

void NewTopViewController::selectDataFromSQLDataBase() {
    const auto* member = selectedMember();
    // The list shown so far goes before the new one is read, so the two are never held at once.
    all_.clear();
    all_.shrink_to_fit();
    filtered_.clear();
    if (member) {
        all_ = ReportHomeModel::rowsForMember(account_, **member, selected_ == 0, otherMemberIds());
    } else {
        // Signed out (or no member yet): the ideal readings only, without opening a store.
        all_ = ReportHomeModel::blankReadings();
    }
    filtered_ = filter_ ? ReportHomeModel::filtered(all_, *filter_) : std::vector<ReportHomeRow>();
    render();
}

void NewTopViewController::render() {
    const auto* member = selectedMember();
    cover_->changeButtonState(NewCoverNaviButton::kPlaceholder, member ? (*member)->personIconUrl().value_or("") : "",
                              member ? (*member)->name().value_or("") : std::string("未登录"));
    table_->setTableFooterView(signedIn_ ? std::make_shared<pf::View>() : signInCard_);
    const bool dot = pf::Text::integerValue(pf::UserDefaults::standard().stringForKey(kMessageDotKey).value_or("")) != 0;
    messageDot_->setHidden(!dot);
    archiveTab_->setTitleColor(showingMessages_ ? theme::kBodyText : theme::kBrand, pf::ControlState::Normal);
    messagesTab_->setTitleColor(showingMessages_ ? theme::kBrand : theme::kBodyText, pf::ControlState::Normal);
    const double W = contentView()->bounds().width();
    tabIndicator_->setFrame(pf::Rect(showingMessages_ ? W * 5 / 8 : W / 8, kSwitchHeight - 2, W / 4, 2));
    table_->setHidden(showingMessages_);
    messages_->tableView()->setHidden(!showingMessages_);
    table_->reloadData();
}

void NewTopViewController::showMessages(bool messages) {
    if (messages != showingMessages_) pf::UserDefaults::standard().setObject(pf::Value("0"), kMessageDotKey);
    showingMessages_ = messages;
    if (messages)
        messages_->loadIfEmpty(weak_from_this(), account_,
                               SignedInAccount::mobile());
    render();
}

// ---- member switch and refresh ----

std::pair<std::vector<std::string>, std::vector<std::string>> NewTopViewController::panelLists() const {
    std::vector<std::string> names, counts;
    for (const auto& member : members_) names.push_back(member->name().value_or(""));
    counts = MoreMembersManager::sharedManager().allMembersReportNumbersArray();
    counts.resize(names.size(), "0");
    return {names, counts};
}

void NewTopViewController::chooseMember() {
    if (!signedIn_) return openSignIn(kBackToHome);
    if (memberPanel_) return hiddenSelf();
    auto [names, counts] = panelLists();
    // Over the list, between the bar and the tab bar, so that its foot rows stay in reach.
    const pf::Rect b = contentView()->bounds();
    memberPanel_ = LeftMemberView::initWithData(pf::Rect(0, 0, b.width(), std::max(0.0, b.height() - theme::kTabBarHeight)),
                                                std::move(names), std::move(counts));
    memberPanel_->setOldIndexPathRow(selected_);
    memberPanel_->setDelegate(static_cast<changeMemberDelegate*>(this));
    contentView()->addSubview(memberPanel_);
}

void NewTopViewController::membersDidChange() {
    const auto* before = selectedMember();
    const auto beforeId = before ? (*before)->personId() : std::nullopt;
    readSignInState();
    const auto* now = selectedMember();
    // A download still out for the member as he was stored is dropped.
    if ((now ? (*now)->personId() : std::nullopt) != beforeId) dropPendingDownloads();
    showMemberReports();
    if (memberPanel_) {
        if (!signedIn_) return hiddenSelf();
        auto [names, counts] = panelLists();
        memberPanel_->setOldIndexPathRow(selected_);
        memberPanel_->reloadData(std::move(names), std::move(counts));
    }
}

void NewTopViewController::selectMemberWithRow(std::int64_t row) {
    hiddenSelf();
    selectMemberAtIndex(static_cast<int>(row));
}

void NewTopViewController::addPerson() {
    hiddenSelf();
    family_doors::installed().openMemberList(*navigationController());
}

void NewTopViewController::editPerson() {
    hiddenSelf();
    family_doors::installed().chooseMember(*navigationController(), handles_.bind([this](std::shared_ptr<PersonInfo> member) {
        // No member: the account holder's own entry.
        int index = 0;
        if (member) {
            for (std::size_t i = 0; i < members_.size(); ++i)
                if (members_[i]->personId() == member->personId()) index = static_cast<int>(i);
        }
        selectMemberAtIndex(index);
    }));
}

void NewTopViewController::doctorStripChose(const std::shared_ptr<QRBDoctorQuestionModel>& doctor) {
    // No return code: once signed in the member is back here.
    if (!AccountDoors::installed().isSignedIn()) return AccountDoors::installed().openSignIn(*this);
    auto* nav = navigationController();
    if (!nav) return;
    if (doctor) return consultation_doors::installed().openDoctorPage(*nav, doctor);
    consultation_doors::installed().openDoctorCatalogue(*nav);
}

void NewTopViewController::hiddenSelf() {
    if (memberPanel_) memberPanel_->removeFromSuperview();
    memberPanel_.reset();
}

void NewTopViewController::selectMemberAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(members_.size())) return;
    if (index != selected_) dropPendingDownloads();  // a download still out for the previous member
    selected_ = index;
    pf::UserDefaults::standard().setObject(pf::Value(static_cast<std::int64_t>(index)), kSelectedTagKey);
    table_->setContentOffset(pf::Point{0, 0});
    showMemberReports();
}

void NewTopViewController::dropPendingDownloads() {
    downloads_.invalidate();
    refreshing_ = false;
    filter_.reset();
}

void NewTopViewController::refreshWholeStoreIfDue() {
    if (!signedIn_ || !HandleHRSQL::HRSQLNeedUpdate()) return;
    // Every member's list is due again; each is downloaded when he is shown, the one in view now.
    HRUpdateTimeManager::sharedManager().Clearn__AllMembers_UpdateTime();
    HandleHRSQL::setLocalSqlite3UpdateTime();
}

void NewTopViewController::offerNamePromptIfEmpty() {
    // The name prompt: an account whose downloaded archive holds nothing (not even the demo
    // archive) is offered the find by name, until the member leaves it by its back button.
    auto* nav = navigationController();
    if (!signedIn_ || !account_ || !nav || nav->topViewController().get() != this || presentedViewController()) return;
    if (pf::UserDefaults::standard().objectForKey("YHNL_Auto_popNameView")) return;
    auto& store = HReportSql3::hReportSaveSql3();
    if (store.hasReportsWithHYBH(account_) || store.hasReportsWithHYBH(DemoReports::demoAccount(*account_))) return;
    nav->pushViewController(std::make_shared<HealthCheckNameViewController>(), true);
}

void NewTopViewController::showMemberReports() {
    selectDataFromSQLDataBase();
    refreshIfStale();
    loadDoctors();
}

void NewTopViewController::refreshIfStale() {
    if (!signedIn_ || !selectedMember()) return;
    // Right after a sign-in the member list is still out: the synchronisation it starts
    // downloads the holder's reports and tells when they cannot be had; the home looks again
    // when the members arrive. A list that could not be had leaves the holder a stand-in,
    // whose reports are not asked for (nor, finding none, the find by name offered).
    if (member_list_awaited::isAwaited(account_) || member_list_awaited::hasFailed(account_)) return;
    if (!HRUpdateTimeManager::sharedManager().Update__Current_Members_UpdateTimeWithMemberTag(selected_)) return;
    refreshFromServer();
}

void NewTopViewController::refreshFromServer() {
    if (refreshing_) return;  // this member's download is already out
    refreshing_ = true;
    const auto& member = **selectedMember();
    const auto account = account_;
    const auto memberId = member.personId();
    const auto memberAccount = member.personHYBH();
    const int index = selected_;
    // A download that fails leaves the list as it was and tells the member, who is due again
    // at the next appearance. The reply's records are stored as they are
    // read, none of them held beside the list built from the stores: the callback borrows the
    // reply's bytes for the length of the call.
    auto [success, failure] = SoapReply::deliver<const pf::Bytes*>(
        [](const pf::Bytes& data) { return ServiceResult<const pf::Bytes*>(&data); },
        downloads_.bind([this, account, memberId, memberAccount, index](ServiceResult<const pf::Bytes*> reply) {
            refreshing_ = false;
            const pf::Bytes* const* data = reply.value();
            if (!data) return toast(reply.failureText(kNetworkTrouble));
            const auto stored = LoginAccount_ReportList::storeReportListReply(**data, account, memberId, memberAccount, index);
            // A lost sign-in ends the session, told once; any other refusal tells the server's
            // words, and a reply without them (or that could not be read or stored) the failure.
            if (lost_sign_in::ended(stored, [this](const std::string& told) { toast(told); })) return;
            if (!stored) return toast(stored.failureText(kNetworkTrouble));
            selectDataFromSQLDataBase();
            if (index == 0) offerNamePromptIfEmpty();
        }));
    TxtReportNetService::shareTxtReportNetworkService().Personal_Get_ReportList_WithHYBH(
        account, memberId, memberAccount, std::move(success), std::move(failure));
}

void NewTopViewController::loadDoctors() {
    const std::string hospitals = signedIn_ ? joined(ReportHomeModel::hospitalNumbers(all_)) : std::string();
    // The strip changes only with the account or its hospitals.
    const std::string key = account_.value_or("") + "|" + hospitals;
    if (doctorsKey_ == key) return;
    doctorsKey_ = key;
    // The strip belongs to the account and hospitals, not to the member chosen: an answer is
    // taken while the strip still asks for what it was sent for, whoever is shown meanwhile.
    // A guest's strip has no sign-in to lose: its refusals are told as any other.
    const bool askedSignedIn = signedIn_;
    archive_calls::coverDoctors(
        account_.value_or(""), hospitals,
        handles_.bind([this, key, askedSignedIn](ServiceResult<std::optional<archive_calls::CoverDoctors>> result) {
            if (doctorsKey_ != key) return;
            if (askedSignedIn && result.refusedAs(ServiceRefusal::Kind::SignInLost)) {
                doctorsKey_.reset();
                lost_sign_in::ended(result, [this](const std::string& told) { toast(told); });
                return;
            }
            if (!result) {
                // No reply or a refusal: the strip keeps what it shows and is asked again at
                // the next appearance; a refusal tells its reason.
                doctorsKey_.reset();
                toast(result.failureText(kNetworkTrouble));
                return;
            }
            if (const auto& doctors = *result.value())
                doctorStrip_->loadDataWithArray(*doctors);
        }));
}

// ---- filter, delete, add ----

void NewTopViewController::changeReportType(const std::string& type) {
    if (filter_) {
        filter_.reset();
    } else {
        filter_ = type;
    }
    filtered_ = filter_ ? ReportHomeModel::filtered(all_, *filter_) : std::vector<ReportHomeRow>();
    render();
    table_->setContentOffset(pf::Point{0, 0});  // the other list starts at its top
}

void NewTopViewController::deleteHealthReportWithModel(const ReportHomeRow& model) {
    pendingDelete_ = model;
    alert_ = pf::AlertView::create("请选择操作", std::nullopt, nullptr, "取消", {"删除"});
    alert_->setDelegate(pf::weakAs<pf::AlertViewDelegate>(this));
    alert_->show();
}

void NewTopViewController::clickedButtonAtIndex(pf::AlertView& alert, int buttonIndex) {
    if (buttonIndex == alert.cancelButtonIndex() || !pendingDelete_) {
        pendingDelete_.reset();
        return;
    }
    const ReportHomeRow row = std::move(*pendingDelete_);
    pendingDelete_.reset();
    ReportDeleter::deleteReport(row, account_, handles_.bind([this](bool ok, const std::string& reason) {
        if (!ok) return toast(reason.empty() ? "删除失败" : reason);
        toast("删除成功");
        selectDataFromSQLDataBase();
    }));
}

void NewTopViewController::hideReportView(int index) {
    auto& defaults = pf::UserDefaults::standard();
    if (index < 0) {
        defaults.setBool(false, "RELATE_REPORT_IDENTIFY");
        ShellTabBars::showCustomTabBar();
        if (addView_) addView_->removeFromSuperview();
        addView_.reset();
        return;
    }
    if (addView_) addView_->removeFromSuperview();
    addView_.reset();
    // A way of adding a report starts, for a visitor, with registration by mobile number
    // (a registered number goes on to its password there).
    if (!signedIn_) {
        defaults.setObject(pf::Value(index == 0 ? kToReportHub : kBackToHome), "LoginAccount_Success_Back");
        AccountDoors::installed().openMobileEntry(*this);
        return;
    }
    defaults.setBool(true, "RELATE_REPORT_IDENTIFY");
    auto* nav = navigationController();
    const auto* member = selectedMember();
    if (index == 0) {
        nav->pushViewController(std::make_shared<RelateReportViewController>(), true);
    } else if (index == 1) {
        auto blank = std::make_shared<PersonPhysicalReportInfo>();
        if (member) blank->setPerson(*member);
        // A report is dated by the member's own day, wherever the clock stands in UTC.
        blank->setPhysicalDate(pf::DateFormatter::formatDate(pf::Date::now(), "yyyy-MM-dd HH:mm:ss"));
        entry_doors::installed().openPhotoEditor(*nav, blank);
    } else if (index == 2) {
        entry_doors::installed().openTypedEntry(*nav, member ? *member : nullptr);
    }
}

void NewTopViewController::tapintroduceView(IntroduceView& overlay) {
    overlay.removeFromSuperview();
    introduce_.reset();
}

void NewTopViewController::openSignIn(const char* returnCode) {
    AccountDoors::installed().openSignIn(*this, returnCode);
}

// ---- the list ----

int NewTopViewController::numberOfRows(pf::TableView&, int) { return static_cast<int>(rows().size()); }

double NewTopViewController::heightForRow(pf::TableView&, const pf::IndexPath& path) {
    return rows()[static_cast<std::size_t>(path.row)].kind == ReportHomeRow::Kind::Report ? kReportRowHeight
                                                                                          : kReadingRowHeight;
}

std::shared_ptr<pf::TableViewCell> NewTopViewController::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    const auto index = static_cast<std::size_t>(path.row);
    const ReportHomeRow& row = rows()[index];
    const bool last = index + 1 == rows().size();
    if (row.kind == ReportHomeRow::Kind::Report) {
        auto cell = std::static_pointer_cast<ReportTableViewCell>(tv.dequeueReusableCellWithIdentifier(kReportCell, path));
        cell->setDelegate(this);
        cell->loadDataWithRow(row, last);
        return cell;
    }
    auto cell = std::static_pointer_cast<AddReortTableViewCell>(tv.dequeueReusableCellWithIdentifier(kReadingCell, path));
    if (row.kind == ReportHomeRow::Kind::Pressure) {
        cell->loadDataWithModel(*row.pressure, last);
    } else {
        cell->loadDataWithModel(*row.sugar, last);
    }
    return cell;
}

void NewTopViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    openRow(rows()[static_cast<std::size_t>(path.row)]);
}

void NewTopViewController::openRow(const ReportHomeRow& row) {
    auto* nav = navigationController();
    const auto* member = selectedMember();
    // Every row is the member's: nothing opens without a signed-in member, even before the
    // sign-out notice has reached this screen.
    if (!AccountDoors::installed().isSignedIn()) {
        memberSignedOut();
        return openSignIn(kBackToHome);
    }
    if (row.kind != ReportHomeRow::Kind::Report) {
        if (!signedIn_ || !member) return openSignIn(kBackToHome);
        if (row.kind == ReportHomeRow::Kind::Pressure) return monitoring_doors::installed().openBloodPressure(*nav, *member);
        return monitoring_doors::installed().openBloodSugar(*nav, *member);
    }
    // Typed-in and photographed reports are stored under the row's account (the demo
    // archive under its own number); a demo report is of its own person.
    const std::string owner = row.HYBH().empty() ? account_.value_or("") : std::string(row.HYBH());
    auto storedReport = [&row, &owner] {
        auto stored = PhysicalReportManager::sharedManager().physicalReportWithReportId(std::string(row.BGBH()), owner);
        if (DemoReports::isDemoRow(row)) {
            if (!stored) {
                stored = std::make_shared<PersonPhysicalReportInfo>();
                stored->setReportId(std::string(row.BGBH()));
                stored->setReportHYBH(owner);
                stored->setMedicalInstitutions(std::string(row.TJDW()));
                stored->setPhysicalDate(std::string(row.TJRQ()));
            }
            stored->setPerson(DemoReports::personOf(row));
        }
        return stored;
    };
    ReportKinds::of(row.YLZD4()).open(*nav, ReportOpening{row, owner, storedReport});
}
