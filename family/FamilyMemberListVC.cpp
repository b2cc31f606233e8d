/*
 * Shows the account holder's own entry and an add button in a band at the top, with the other
 * members in a table below. One load from the service fills the holder's entry and the member
 * array, and the table reads its rows from that array. The screen either manages members or, when
 * a selection block is set, hands the tapped one to the block and leaves. Saving in the member
 * form loads everything again, whereas a confirmed deletion goes to the service first and is then
 * repeated in the local store, the array and the table. After each change of the array, the table
 * must be redrawn and its height worked out again.
 */
#include "family/FamilyMemberListVC.h"

#include "doors/AccountDoors.h"
#include "screens/Theme.h"
#include "records/MemberListReply.h"
#include "records/PersonManager.h"
#include "family/FamilyCalls.h"
#include "family/VKNAddFamilyMembersVC.h"
#include "family/VerifyPhoneNumVC.h"
#include "foundation/NSDate_Utils.h"
#include "foundation/SignedInAccount.h"
#include "foundation/SignedInMember.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/Toast.h"
#include "doors/ArchiveDoors.h"
#include "services/TxtReportNetService.h"

namespace {
constexpr double kEntryHeight = 60;
// The band holds two entries of 60, so its height must stay twice kEntryHeight. The table starts
// at 10 + 120 + 10 = 140.
constexpr double kBandTop = 10, kBandHeight = 120, kGap = 10;
constexpr double kRowHeight = 60;
constexpr const char* kCellId = "cell";

std::optional<std::string> accountNumber() { return SignedInAccount::memberNumber(); }
}  // namespace

void FamilyMemberListVC::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();

    const double W = contentView()->bounds().width();
    containerView_ = contentView();
    containerView_->setBackgroundColor(theme::kScreenBackground);

    topBackView_ = std::make_shared<pf::View>(pf::Rect(0, kBandTop, W, kBandHeight));
    topBackView_->setBackgroundColor(pf::Color::whiteColor());
    containerView_->addSubview(topBackView_);
    meselfButton_ = std::make_shared<AddMemberButton>(pf::Rect(0, 0, W, kEntryHeight));
    meselfButton_->buttonWithIconImg("morentouxiang", "自己", std::string("本人"), true);
    addMemberBtn_ = std::make_shared<AddMemberButton>(pf::Rect(0, kEntryHeight, W, kEntryHeight));
    addMemberBtn_->buttonWithIconImg("memListAdd", "添加成员", std::nullopt, true);
    for (auto& b : {meselfButton_, addMemberBtn_}) {
        b->addTarget(this, [this](pf::Control& c) { addMemberList(c); }, pf::ControlEvents::TouchUpInside);
        topBackView_->addSubview(b);
    }

    // The height starts at 0 and is set by changeTableViewHeight once an answer is in.
    tableView_ = std::make_shared<pf::TableView>(pf::Rect(0, kBandTop + kBandHeight + kGap, W, 0),
                                                 pf::TableViewStyle::Plain);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setRowHeight(kRowHeight);
    // An empty footer keeps a plain table from drawing separator lines below its last row.
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    tableView_->setSeparatorInset(pf::EdgeInsets{0, 80, 0, 0});
    tableView_->registerClass<MemberListCell>(kCellId);
    containerView_->addSubview(tableView_);

    // A new photo or name of the member shows on his own entry at once.
    pf::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), AccountDoors::kProfileDidChangeNotification, [this](const pf::Notification& n) {
            // The picture is read again from the stored member, while the name comes from the
            // notification itself and is kept as it was when none is sent.
            myselfIcon_ = SignedInMember::stored().portrait;
            if (auto name = n.userInfo.text(AccountDoors::kProfileNameKey); name && !name->empty()) myself_.CYMC = name;
            // Before the first successful load there is no holder data to draw, so the entry keeps
            // its first look and the values wait for showLoaded.
            if (myselfShown_) meselfButton_->updateIconImg(myselfIcon_, myself_.CYMC, myself_.GX);
        });
    initiaLizeMemberData();
}

void FamilyMemberListVC::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    navigationItem().setHidesBackButton(true);
}

void FamilyMemberListVC::initiaLizeMemberData() {
    pf::ProgressHUD::showHUDAddedTo(*containerView_, true);
    // The table is not redrawn here, so old rows can still be on screen while the array is empty.
    // That is why the row handlers check their index against the array.
    dataArray_.clear();
    // Earlier loads are invalidated before the new callback is bound; the other way round, the new
    // one would be hit as well.
    loads_.invalidate();
    TxtReportNetService::shareTxtReportNetworkService().memberListWithHYBH(
        accountNumber(), loads_.bind([this](ServiceResult<MemberList> result) {
            // A transport error ends here, with the table redrawn empty. Every other result goes
            // on to showLoaded.
            if (result.transportError()) {
                pf::ProgressHUD::hideHUDForView(*containerView_, true);
                tableView_->reloadData();
                changeTableViewHeight();
                toast(kNetworkFailure);
                return;
            }
            showLoaded(result);
        }));
}

// Whatever the kind of reply, the table is redrawn at the end. The array was emptied when the load
// began, so after a refusal or an unreadable reply no members are listed, while the holder's entry
// keeps what it showed before.
void FamilyMemberListVC::showLoaded(const ServiceResult<MemberList>& result) {
    pf::ProgressHUD::hideHUDForView(*containerView_, true);
    const MemberListReply reply = MemberListReply::read(result);
    switch (reply.kind) {
        case MemberListReply::Kind::SignInLost:
            // The text is taken and shown before the sign-out, while this screen is still in
            // place.
            toast(result.failureTextSigningOut());
            AccountDoors::installed().signOut();
            break;
        case MemberListReply::Kind::Unreadable:
            toast(kNetworkFailure);
            break;
        case MemberListReply::Kind::Refused:
            // An ordinary refusal is told too, with its words when it has any.
            toast(result.failureText(kNetworkFailure));
            break;
        case MemberListReply::Kind::Success: {
            dataArray_ = reply.members;
            // A reply without a holder leaves the earlier name, relation and picture standing.
            if (reply.holder) {
                myself_ = *reply.holder;
                myselfIcon_ = SignedInMember::stored().portrait;
            }
            myselfShown_ = true;
            meselfButton_->updateIconImg(myselfIcon_, myself_.CYMC, myself_.GX);
            // The introduction explains editing a member, so it waits for a load that brings at
            // least one.
            if (!dataArray_.empty())
                IntroduceView::showOnce(*view(), view()->bounds(), IntroduceView::Overlay::FamilyEdit,
                                        IntroduceView::kFamilyKey, this);
            break;
        }
    }
    tableView_->reloadData();
    changeTableViewHeight();
}

// Fits the table to its rows while they have room, and otherwise lets it end at the bottom of the
// container and scroll.
void FamilyMemberListVC::changeTableViewHeight() {
    const double n = double(dataArray_.size());
    const pf::Rect f = tableView_->frame();
    const double bandBottom = topBackView_->frame().maxY();
    // In a container 600 high with the table at 140, seven rows need 140 + 420 = 560 and the table
    // becomes 420 high. Eight would need 620, so it gets 600 - 130 - 10 = 460.
    if (f.y() + kRowHeight * n > containerView_->bounds().height()) {
        tableView_->setFrame(pf::Rect(0, bandBottom + kGap, f.width(),
                                      containerView_->frame().height() - bandBottom - kGap));
    } else {
        tableView_->setFrame(pf::Rect(0, f.y(), view()->frame().width(), kRowHeight * n));
    }
}

// Counts calendar years with the birth year as the first, ignoring month and day: born in 1990 and
// asked in 2024 gives 35, and a birth in the current year gives 1. A missing date gives -1.
std::int64_t FamilyMemberListVC::ageFromNSdate(const std::optional<pf::Date>& date) {
    if (!date) return -1;
    return NSDate_Utils::year(pf::Date::now()) - NSDate_Utils::year(*date) + 1;
}

void FamilyMemberListVC::addMemberList(pf::Control& sender) {
    if (&sender == meselfButton_.get()) {
        // Outside choose mode, a tap on the holder's own entry does nothing.
        if (!selectBlock_) return;
        const auto keep = shared_from_this();
        // The block is copied and the screen held, so that both outlive whatever the block does
        // and the pop that follows. The null member stands for the account holder.
        auto block = selectBlock_;
        block(nullptr);
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    auto form = std::make_shared<VKNAddFamilyMembersVC>();
    // The form gets only a weak reference, so it does not keep this list alive.
    form->setMemberDelegate(pf::weakAs<VKNAddPersonViewDelegate>(this));
    if (auto* nav = navigationController()) nav->pushViewController(form, true);
}

// The saved person is not merged into the array; the whole list is fetched again, so what is shown
// is what the service holds.
void FamilyMemberListVC::addPersonViewSucess(const std::shared_ptr<PersonInfo>&) { initiaLizeMemberData(); }

void FamilyMemberListVC::updatePersonViewSucess(const std::shared_ptr<PersonInfo>&, const pf::IndexPath&) {
    initiaLizeMemberData();
}

void FamilyMemberListVC::verifyPhoneNumber(MemberListCell&, const std::shared_ptr<PersonInfo>& personInfo) {
    auto verify = std::make_shared<VerifyPhoneNumVC>();
    verify->setPersonInfo(personInfo);
    if (auto* nav = navigationController()) nav->pushViewController(verify, true);
}

int FamilyMemberListVC::numberOfRows(pf::TableView&, int) { return int(dataArray_.size()); }

std::shared_ptr<pf::TableViewCell> FamilyMemberListVC::cellForRow(pf::TableView& tableView,
                                                                 const pf::IndexPath& path) {
    // The unchecked cast relies on viewDidLoad having registered MemberListCell, and no other
    // class, under this identifier.
    auto cell = std::static_pointer_cast<MemberListCell>(tableView.dequeueReusableCellWithIdentifier(kCellId, path));
    cell->setDelegate(this);
    cell->setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    cell->setSeparatorInset(pf::EdgeInsets{0, 80, 0, 0});
    const auto row = std::size_t(path.row);
    // A row past the end of the array gets a null person instead of an out-of-range read.
    cell->updateCellWithPersonInfo(row < dataArray_.size() ? dataArray_[row] : nullptr);
    return cell;
}

void FamilyMemberListVC::didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) {
    tableView.deselectRowAtIndexPath(path, true);
    // Without a selection block a tap only removes the highlight, as editing and deleting are
    // reached through the row actions.
    if (!selectBlock_ || std::size_t(path.row) >= dataArray_.size()) return;
    const auto keep = shared_from_this();  // the pop releases this screen under its own table's tap
    auto block = selectBlock_;
    block(dataArray_[std::size_t(path.row)]);
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::vector<std::shared_ptr<pf::TableViewRowAction>> FamilyMemberListVC::editActionsForRow(pf::TableView&,
                                                                                        const pf::IndexPath&) {
    using Action = pf::TableViewRowAction;
    // The handlers use the path passed to them when pressed, not the one the actions were
    // requested for.
    return {Action::rowActionWithStyle(pf::TableViewRowActionStyle::Destructive, "删除",
                                       [this](Action&, const pf::IndexPath& p) { deleteMemberShipWithIndextPath(p); }),
            Action::rowActionWithStyle(pf::TableViewRowActionStyle::Normal, "修改",
                                       [this](Action&, const pf::IndexPath& p) { editMemberShipWithIndextPath(p); })};
}

void FamilyMemberListVC::editMemberShipWithIndextPath(const pf::IndexPath& path) {
    if (std::size_t(path.row) >= dataArray_.size()) return;
    auto form = std::make_shared<VKNAddFamilyMembersVC>();
    form->setOldPersonInfo(dataArray_[std::size_t(path.row)]);
    // The row's path travels with the form, which reports the save through updatePersonViewSucess.
    form->setEditPersonIndex(path);
    form->setMemberDelegate(pf::weakAs<VKNAddPersonViewDelegate>(this));
    if (auto* nav = navigationController()) nav->pushViewController(form, true);
    // Redrawing the row closes its opened actions, so they are not still showing on return from
    // the form.
    tableView_->reloadRowsAtIndexPaths({path}, pf::TableViewRowAnimation::None);
}

void FamilyMemberListVC::deleteMemberShipWithIndextPath(const pf::IndexPath& path) {
    if (std::size_t(path.row) >= dataArray_.size()) return;
    const auto& person = dataArray_[std::size_t(path.row)];
    auto alert = pf::AlertView::create("提示", "你确定要删除\"" + person->name().value_or("") + "\"", nullptr, "取消",
                                       {"确定"});
    // The row number in the tag serves only to redraw that row on cancel; the deletion goes by the
    // member kept in pendingDelete_.
    alert->setTag(path.row);
    alert->setDelegate(pf::weakAs<pf::AlertViewDelegate>(this));
    pendingDelete_ = person;
    alert->show();
}

void FamilyMemberListVC::clickedButtonAtIndex(pf::AlertView& alert, int buttonIndex) {
    // Taken out and cleared before the button is looked at, so a cancelled question leaves no
    // member waiting for a later one.
    auto person = std::move(pendingDelete_);
    pendingDelete_.reset();
    if (buttonIndex == alert.cancelButtonIndex()) {
        const int row = alert.tag();
        if (row >= 0 && std::size_t(row) < dataArray_.size())
            tableView_->reloadRowsAtIndexPaths({pf::IndexPath::forRow(row, 0)}, pf::TableViewRowAnimation::None);
        return;
    }
    // The row of the member asked about, wherever a reload since has put it.
    for (std::size_t i = 0; i < dataArray_.size(); ++i) {
        if (dataArray_[i] == person) return deleteConfirmed(int(i));
    }
}

// The row must be valid, as nothing is checked here; the caller's search guarantees it. The
// request blocks until it is answered, and a failure returns before anything local has changed.
void FamilyMemberListVC::deleteConfirmed(int row) {
    // A copy of the pointer, not a reference into the array, because the erase below removes that
    // element.
    const auto person = dataArray_[std::size_t(row)];
    const auto HYBH = accountNumber();
    const auto judged = family_calls::deleteMember(*person, HYBH);
    // Every failure is told: a refusal (an ordinary one among them) with its words, else the
    // network failure.
    if (!judged) return toast(judged.failureText(kNetworkFailureMild));
    PersonManager::sharedManager().deletePersonWithPersonId(person->personId(), HYBH);
    // The array shrinks before the table is told, because a table compares its new row count with
    // the rows reported as deleted.
    dataArray_.erase(dataArray_.begin() + row);
    tableView_->deleteRowsAtIndexPaths({pf::IndexPath::forRow(row, 0)}, pf::TableViewRowAnimation::Automatic);
    tableView_->reloadData();
    changeTableViewHeight();
    // The update-time list holds the account holder at 0, so the deleted row is one on.
    HRUpdateTimeManager::sharedManager().Delete__Current_Members_UpdateTimeWithMemberTag(row + 1);
    if (auto* d = memberDelegate()) d->deleteMemberListwSucess();
}

void FamilyMemberListVC::tapFamilyViewLeftIntroduceView(IntroduceView& view) { view.removeFromSuperview(); }
