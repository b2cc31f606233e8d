/*
 * Runs one table screen from a chain of requests: buildViews sets up the table and its head and
 * calls login, whose success calls loadCentre, whose reply fills member_, topics_ and replies_ and
 * ends in render. The table methods read just these three, so a section's row count, cells and
 * header count agree after a load. Daily sign-in and avatar upload branch off the head's
 * callbacks; canAct guards both, and each has a flag that is set while its request is out. A saved
 * avatar or a callback from the profile screen runs loadCentre again.
 */
#include "community/members/QDPesonnalCommunityVC.h"

#include "community/circles/CommunityArticleViewController.h"
#include "screens/CommunityImages.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/ShareData.h"
#include "community/members/QDAllTopicsOrReplyViewController.h"
#include "community/members/QDFocusOrFansViewController.h"
#include "community/members/QDCoinViewController.h"
#include "community/members/QDLevelViewController.h"
#include "community/members/QDMyPostTableViewCell.h"
#include "community/members/QDMyProfileViewController.h"
#include "community/members/QDsignNameCell.h"
#include "community/members/MemberCalls.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/QRBTools.h"
#include "foundation/ui/WPGBaseObject.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ProgressHUD.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
constexpr double kSignRow = 60, kEntryRow = 44, kPostRow = 60;
// Indexed by section. Sections 0 and 1 get no header view, so 10 and 5 are plain gaps; 30 is
// QDPCTopicHeaderView::kHeight.
constexpr double kHeaderHeights[] = {10, 5, 30, 30};
constexpr double kPesonnalCommunityJpegQuality = 0.5;
constexpr float kMessageSeconds = 0.5f;
// Titles and pictures are parallel arrays indexed by the row of section 1. numberOfRows returns 3
// for it and didSelectRow branches on the same order, so a new entry means changing all four
// places.
const char* const kEntryTitles[] = {"个人资料", "邀请好友", "等级规则"};
const char* const kEntryPictures[] = {"Community-grzx-grzl", "Community-grzx-yqhy", "Community-grzx-djgz"};
const pf::Color kBackground = theme::kScreenBackground;
const pf::Color kPesonnalCommunityScore = pf::Color::rgb(84, 183, 238);

void message(const std::string& text) { WPGBaseObject::showHUDTitle(text, "", nullptr, false, kMessageSeconds); }
}  // namespace

QDPesonnalCommunityVC::QDPesonnalCommunityVC()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QDPesonnalCommunityVC::buildViews() {
    container_ = contentView();
    container_->setBackgroundColor(kBackground);
    tableView_ = std::make_shared<pf::TableView>(container_->bounds(), pf::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setShowsVerticalScrollIndicator(false);
    QRBTools::setSeparatorWithTableView(*tableView_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    container_->addSubview(tableView_);
    const double w = container_->bounds().width();
    // The head has to exist before it can report its height, so it is built with a provisional w /
    // 2 and given its real frame before the table receives it.
    headerView_ = std::make_shared<QDPesonnalCommunityView>(pf::Rect(0, 0, w, w / 2));
    headerView_->setFrame(pf::Rect(0, 0, w, headerView_->totoalHeaderHeight()));
    headerView_->setDelegate(this);
    tableView_->setTableHeaderView(headerView_);
    // Comes last because the replies draw into container_, headerView_ and tableView_, which must
    // all be set by then.
    login();
}

// Redraws the head and the table from member_, topics_ and replies_. Before buildViews has made
// the head it does nothing; without a member a blank model fills the fields, and level and points
// stay empty instead of showing a bare "LV.".
void QDPesonnalCommunityVC::render() {
    if (!headerView_) return;
    const CommunityArticleModel blank;
    const CommunityArticleModel& m = member_ ? *member_ : blank;
    pf::ImageDownloader::setImage(*headerView_->iconImageView(), m.userImageUrl(),
                                  CommunityImages::named("memListDefault"));
    headerView_->nickNameLabel()->setText(m.nickName());
    headerView_->levelLabel()->setText(member_ ? "LV." + m.user_level() : "");
    headerView_->scoreLabel()->setText(member_ ? "当前积分:" + m.user_score() : "");
    headerView_->scoreLabel()->setTextColor(kPesonnalCommunityScore);
    // The button's state is refreshed just here, so a change in what canAct returns becomes
    // visible with the next render; signIn therefore checks canAct again itself.
    headerView_->button(QDPesonnalCommunityView::kSignTag)->setEnabled(canAct());
    tableView_->reloadData();
}

// signedIn_ is set once by login and not cleared again in this class, so the shared sign-in state
// is asked as well on each call.
bool QDPesonnalCommunityVC::canAct() const { return signedIn_ && ShareData::sharedData().isSignedIn(); }

// Signs in to the community and goes on to loadCentre. The busy sign shown here stays up across
// both requests: on success loadCentre's reply hides it, on failure the reply below does.
void QDPesonnalCommunityVC::login() {
    showBusy(BusyText::None, container_.get());
    const std::optional<std::string> member = SignedInAccount::memberNumber();
    // The value is a pointer to a bool, so the check below covers both a missing value and a false
    // one.
    member_calls::signIn(member, handles_.bind([this](ServiceResult<bool> result) {
        // A failed exchange, a reply that cannot be read and one without a user id alike.
        if (!result.value() || !*result.value()) {
            hideBusy(container_.get());
            toast(result.failureText(kNetworkFailureMild));
            return render();
        }
        // Set before the centre is loaded, because the render after it enables the 签到 button
        // through canAct.
        signedIn_ = true;
        loadCentre();
    }));
}

// Fetches the member with his topics and replies. It shows no busy sign of its own: login and
// openProfile put one on container_ first, while the reload after an upload runs without.
void QDPesonnalCommunityVC::loadCentre() {
    // While this is set, didSelectRow ignores taps on topics and replies.
    reloading_ = true;
    member_calls::centre(handles_.bind([this](ServiceResult<member_calls::MemberCentre> result) {
        hideBusy(container_.get());
        // Cleared before the failure check, otherwise a failed load would leave the topic and
        // reply rows dead to taps.
        reloading_ = false;
        // A reply that cannot be read, refuses or holds no member failed like no reply: the
        // centre shown stays as it was.
        member_calls::MemberCentre* centre = result.value();
        if (!centre) return toast(result.failureText());
        // All three are replaced before render, so no header count is drawn beside rows of an
        // earlier load.
        member_ = std::move(centre->member);
        topics_ = std::move(centre->topics);
        replies_ = std::move(centre->replies);
        render();
    }));
}

// Table

int QDPesonnalCommunityVC::numberOfRows(pf::TableView&, int section) {
    switch (section) {
    case 0: return 1;
    case 1: return 3;
    case 2: return static_cast<int>(topics_.size());
    default: return static_cast<int>(replies_.size());
    }
}

std::shared_ptr<pf::TableViewCell> QDPesonnalCommunityVC::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    if (path.section == 0) {
        // The placeholder stands for a signature the member left empty, never for one not read.
        if (!member_) return QDsignNameCell::dequeue(tv, "");
        const std::string& mark = member_->user_mark();
        return QDsignNameCell::dequeue(tv, mark.empty() ? std::string(kNoSignature) : mark);
    }
    if (path.section == 1) {
        // The three entries share one reuse identifier, so title, picture and arrow are set again
        // on every request, whichever row the cell showed before.
        auto cell = tv.dequeueReusableCellWithIdentifier("Cell2");
        if (!cell) cell = std::make_shared<pf::TableViewCell>(pf::TableViewCellStyle::Default, "Cell2");
        QRBTools::setSeparatorWithTableViewCell(*cell);
        const auto i = static_cast<std::size_t>(path.row);
        cell->textLabel()->setText(kEntryTitles[i]);
        cell->imageView()->setImage(CommunityImages::named(kEntryPictures[i]));
        cell->setAccessoryType(pf::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    const auto& list = path.section == 2 ? topics_ : replies_;
    // A row outside the list is passed on as null rather than as an address past its end. The
    // address points into topics_ or replies_ and holds only until the next load replaces them.
    const bool held = path.row >= 0 && path.row < static_cast<int>(list.size());
    return QDMyPostTableViewCell::dequeue(tv, held ? &list[static_cast<std::size_t>(path.row)] : nullptr);
}

double QDPesonnalCommunityVC::heightForRow(pf::TableView&, const pf::IndexPath& path) {
    return path.section == 0 ? kSignRow : path.section == 1 ? kEntryRow : kPostRow;
}

double QDPesonnalCommunityVC::heightForHeader(pf::TableView&, int section) {
    // The bounds check keeps a section outside 0 to 3 from reading beyond kHeaderHeights.
    return section >= 0 && section < 4 ? kHeaderHeights[section] : 0;
}

std::shared_ptr<pf::View> QDPesonnalCommunityVC::viewForHeader(pf::TableView&, int section) {
    if (section < 2) return nullptr;
    // Each of the two headers is made on first use and then kept, while its texts are set on every
    // call; that is how a reload brings in the new count.
    auto& header = section == 2 ? topicHeader_ : replyHeader_;
    if (!header) {
        header = std::make_shared<QDPCTopicHeaderView>(container_->bounds().width());
        header->setDelegate(this);
    }
    // A count is shown once a centre (and with it the member) has been read: before that (a
    // failed login or centre) nothing is known, which is not "0".
    const auto titled = [this](const char* title, std::size_t count) {
        // With three topics read this gives "我的话题(3)"; with no member yet, just "我的话题".
        return member_ ? title + ("(" + std::to_string(count) + ")") : std::string(title);
    };
    if (section == 2) {
        header->topicNumLabel()->setText(titled("我的话题", topics_.size()));
        header->allButton()->setTitle("全部话题", pf::ControlState::Normal);
    } else {
        header->topicNumLabel()->setText(titled("回复话题", replies_.size()));
        header->allButton()->setTitle("全部回复", pf::ControlState::Normal);
    }
    return header;
}

// The row is deselected before anything else, so its highlight goes even when the tap leads
// nowhere, as without a navigation controller or on the signature row.
void QDPesonnalCommunityVC::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    if (!nav) return;
    if (path.section == 1) {
        if (path.row == 0) return openProfile();
        if (path.row == 1) return toast("暂时不能邀请好友!");
        return nav->pushViewController(std::make_shared<QDLevelViewController>(), true);
    }
    if (path.section < 2 || reloading_) return;
    const auto& list = path.section == 2 ? topics_ : replies_;
    if (path.row >= static_cast<int>(list.size())) return;
    auto article = std::make_shared<CommunityArticleViewController>();
    // The article screen gets its own copy of the model, so a later load that replaces the list
    // cannot pull it away.
    article->setModel(std::make_shared<CommunityArticleModel>(list[static_cast<std::size_t>(path.row)]));
    nav->pushViewController(article, true);
}

// Opens the member's own profile and reloads the centre when that screen calls the block. The
// navigation controller is used without a check here; didSelectRow, the one caller, has made sure
// of it.
void QDPesonnalCommunityVC::openProfile() {
    auto profile = std::make_shared<QDMyProfileViewController>();
    profile->ReturnPersonInfBlock = handles_.bind([this] {
        showBusy(BusyText::None, container_.get());
        loadCentre();
    });
    navigationController()->pushViewController(profile, true);
}

// Head

void QDPesonnalCommunityVC::QDPesonnalCommunityViewButton(QDPesonnalCommunityView&, pf::Button& button) {
    auto* nav = navigationController();
    if (!nav) return;
    const std::string userId = ShareData::sharedData().userIdText();
    switch (button.tag()) {
    case QDPesonnalCommunityView::kFocusTag:
    case QDPesonnalCommunityView::kFansTag: {
        auto list = std::make_shared<QDFocusOrFansViewController>();
        list->userIDString = userId;
        // Both lists use the same screen: tag 5550 gives isFocus true, 5551 false.
        list->isFocus = button.tag() == QDPesonnalCommunityView::kFocusTag;
        return nav->pushViewController(list, true);
    }
    case QDPesonnalCommunityView::kPointsTag:
        return nav->pushViewController(std::make_shared<QDCoinViewController>(), true);
    case QDPesonnalCommunityView::kSignTag: return signIn();
    default: return;
    }
}

// Sends the daily sign-in, which is separate from login, the sign-in to the server. signing_ drops
// further taps until the reply, which clears it first, so a failed try can be repeated.
void QDPesonnalCommunityVC::signIn() {
    if (!canAct() || signing_) return;
    signing_ = true;
    CommunityNetWork::shareCommunityNetWork().signMeInUserId(
        ShareData::sharedData().userIdText(), "1",
        community_calls::answering(handles_.bind([this](ServiceResult<community_calls::Answer> result) {
            signing_ = false;
            // The server's word, whatever it says; a reply without one (or none that reads)
            // is a failure, never an empty box.
            const std::string said = result.value() ? result.value()->message : std::string();
            if (said.empty()) return toast(result.failureText(kNetworkFailureMild));
            message(said);
        })));
}

void QDPesonnalCommunityVC::QDPesonnalCommunityViewImgView(QDPesonnalCommunityView&, pf::ImageView&) {
    if (!canAct() || uploading_) return;
    // The order of the titles fixes the indexes clickedButtonAtIndex reads: 0 is 相册, 1 is 拍照.
    sheet_ = pf::ActionSheet::create(std::nullopt, this, std::string("取消"), std::nullopt, {"相册", "拍照"});
    sheet_->showInView(tableView_.get());
}

// Opens the chosen source if the device has it. A missing photo library is passed over silently, a
// missing camera is announced; any other index, such as cancelling, does nothing.
void QDPesonnalCommunityVC::clickedButtonAtIndex(pf::ActionSheet&, int buttonIndex) {
    if (buttonIndex == 0) {
        if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::PhotoLibrary))
            presentPicker(pf::ImagePickerSourceType::PhotoLibrary);
        return;
    }
    if (buttonIndex != 1) return;
    if (pf::ImagePickerController::isSourceTypeAvailable(pf::ImagePickerSourceType::Camera))
        return presentPicker(pf::ImagePickerSourceType::Camera);
    pf::AlertView::create("温馨提示", "您的设备没有相机", nullptr, "确定")->show();
}

void QDPesonnalCommunityVC::presentPicker(pf::ImagePickerSourceType source) {
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    presentViewController(picker, true);
}

void QDPesonnalCommunityVC::imagePickerDidFinishPicking(pf::ImagePickerController&, const pf::PickedMedia& media) {
    // Editing is switched on in presentPicker, so the edited picture is preferred and the original
    // is the fallback. The member keeps the picture until the dismissal has finished and upload
    // runs.
    pickedAvatar_ = media.editedImage ? media.editedImage : media.originalImage;
    dismissViewControllerAnimated(true, handles_.bind([this] { upload(); }));
}

void QDPesonnalCommunityVC::imagePickerDidCancel(pf::ImagePickerController&) { dismissViewControllerAnimated(true); }

void QDPesonnalCommunityVC::upload() {
    // canAct is checked again because time has passed since the avatar was tapped. A pick that
    // held no picture at all stops here.
    if (!pickedAvatar_ || !canAct() || uploading_) return;
    uploading_ = true;
    // This sign sits on tableView_, not on container_ like the one for loading, so each reply
    // hides its own.
    auto hud = showBusy(BusyText::None, tableView_.get());
    if (hud) hud->setDetailsLabelText("正在上传头像...");
    // The remark is the member's signature when he has one, never a placeholder.
    const std::string remark = member_ ? member_->user_mark() : std::string();
    CommunityNetWork::shareCommunityNetWork().postPesonalPointsModifiedUserId(
        ShareData::sharedData().userIdText(), "", remark, "", "", "", pickedAvatar_->jpegData(kPesonnalCommunityJpegQuality),
        community_calls::answering(handles_.bind([this](ServiceResult<community_calls::Answer> result) {
            uploading_ = false;
            hideBusy(tableView_.get());
            if (result.transportError()) return toast(kNetworkFailureMild);
            // Success is recognised by the exact text of kSaved; any other message, or no readable
            // reply, counts as a failed change.
            if (!result.value() || result.value()->message != kSaved) return message("修改失败!!");
            message("修改成功!!");
            // The reload fetches the member's picture address anew, and render then sets the
            // avatar from it.
            loadCentre();
        })));
}

void QDPesonnalCommunityVC::QDPCTopicHeaderViewButton(QDPCTopicHeaderView&, pf::Button& button) {
    auto* nav = navigationController();
    if (!nav) return;
    auto all = std::make_shared<QDAllTopicsOrReplyViewController>();
    all->userIDString = ShareData::sharedData().userIdText();
    // Both section headers report here and are told apart by the button's title, so it must match
    // the text set in viewForHeader: "全部话题" gives "1", anything else, even no title, "0".
    all->allType = button.currentTitle().value_or("") == "全部话题" ? "1" : "0";
    nav->pushViewController(all, true);
}
