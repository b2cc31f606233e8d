/*
 * Shows one member's page as a three-section table under a head, and lets the reader follow him,
 * chat with him or open his lists and posts. buildViews makes the table and head and then loads;
 * the reply replaces personModel_, isFollowed_, topics_ and replies_ together, and render passes
 * them to the head and reloads the table, whose data-source methods read the same fields. A set
 * personModel_ is the mark of a loaded page, on which the texts, counts and several taps depend.
 * setUserID has to be called before the view is built, because the load reads the id at once.
 */
#include "community/members/QDOtherPersonHomeViewController.h"

#include "community/circles/CommunityArticleViewController.h"
#include "screens/CommunityImages.h"
#include "community/circles/CommunityNetWork.h"
#include "community/circles/ShareData.h"
#include "community/members/QDAllTopicsOrReplyViewController.h"
#include "community/members/QDFocusOrFansViewController.h"
#include "community/members/QDMyPostTableViewCell.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "community/members/QDsignNameCell.h"
#include "community/members/RQM_HIsCircleViewController.h"
#include "community/members/MemberCalls.h"
#include "community/members/WPGChatVC.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
const pf::Color kScore = pf::Color::rgb(84, 183, 238);
}  // namespace

QDOtherPersonHomeViewController::QDOtherPersonHomeViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .rightImage = "community_chat"}) {
    setTitle(std::string(kTitle));
}

void QDOtherPersonHomeViewController::buildViews() {
    auto container = contentView();
    container->setBackgroundColor(theme::kScreenBackground);
    tableView_ = std::make_shared<pf::TableView>(container->bounds(), pf::TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    container->addSubview(tableView_);
    const double w = container->bounds().width();
    headerView_ = std::make_shared<QDOtherProfileHomeView>(pf::Rect(0, 0, w, w / 3));
    // The head is made with a provisional height of w / 3 and gets its real height before the
    // table receives it, so the table can place its rows under the final size.
    headerView_->setFrame(pf::Rect(0, 0, w, headerView_->totoalHeaderHeight()));
    headerView_->setDelegate(this);
    tableView_->setTableHeaderView(headerView_);
    loadPersonHomeData();
}

void QDOtherPersonHomeViewController::render() {
    if (!headerView_) return;
    const CommunityArticleModel blank;
    const CommunityArticleModel& m = personModel_ ? *personModel_ : blank;
    pf::ImageDownloader::setImage(*headerView_->iconImageView(), m.userImageUrl(),
                                  CommunityImages::named("memListDefault"));
    headerView_->nickNameLabel()->setText(m.nickName());
    headerView_->nickNameLabel()->setTextColor(pf::Color::whiteColor());
    headerView_->levelLabel()->setText(personModel_ ? "LV." + m.user_level() : "");
    headerView_->scoreLabel()->setText(personModel_ ? "当前积分:" + m.user_score() : "");
    headerView_->scoreLabel()->setTextColor(kScore);
    // The title names what a tap will do, not the present state: a followed member shows 取消关注.
    // Until a load succeeds it is blank, and toggleFollow ignores the tap.
    headerView_->followButton()->setTitle(personModel_ ? (isFollowed_ ? "取消关注" : "关注") : "",
                                          pf::ControlState::Normal);
    tableView_->reloadData();
}

void QDOtherPersonHomeViewController::loadPersonHomeData() {
    showBusy(BusyText::None, contentView().get());
    member_calls::home(userID_, handles_.bind([this](ServiceResult<member_calls::MemberCentre> result) {
        hideBusy(contentView().get());
        // A reply that cannot be read, refuses or holds no member failed like no reply: an
        // empty page would show the failure as a member without anything.
        member_calls::MemberCentre* page = result.value();
        if (!page) return toast(result.failureText(kNetworkFailureMild));
        personModel_ = std::move(page->member);
        isFollowed_ = page->followed;
        topics_ = std::move(page->topics);
        replies_ = std::move(page->replies);
        render();
    }));
}

// Table

int QDOtherPersonHomeViewController::numberOfRows(pf::TableView&, int section) {
    // The signature row exists even before the load, so cellForRow must cope with an unset
    // personModel_; sections 1 and 2 have as many rows as their lists.
    if (section == 0) return 1;
    return static_cast<int>(section == 1 ? topics_.size() : replies_.size());
}

std::shared_ptr<pf::TableViewCell> QDOtherPersonHomeViewController::cellForRow(pf::TableView& tv,
                                                                             const pf::IndexPath& path) {
    if (path.section == 0) {
        // The placeholder stands for a signature the member left empty, never for one not read.
        if (!personModel_) return QDsignNameCell::dequeue(tv, "");
        const std::string& mark = personModel_->user_mark();
        return QDsignNameCell::dequeue(tv, mark.empty() ? std::string(kNoSignature) : mark);
    }
    const auto& list = path.section == 1 ? topics_ : replies_;
    // A row outside the list gets a cell without a post instead of a read past the end.
    const bool held = path.row >= 0 && path.row < static_cast<int>(list.size());
    return QDMyPostTableViewCell::dequeue(tv, held ? &list[static_cast<std::size_t>(path.row)] : nullptr);
}

std::shared_ptr<pf::View> QDOtherPersonHomeViewController::viewForHeader(pf::TableView&, int section) {
    if (section == 0) return nullptr;
    // A reference, so the new header lands in topicHeader_ or replyHeader_ and is reused at the
    // next reload; a copy would build another header each time. The texts below are set on every
    // call because the counts change with the load.
    auto& header = section == 1 ? topicHeader_ : replyHeader_;
    if (!header) {
        header = std::make_shared<QDPCTopicHeaderView>(contentView()->bounds().width());
        header->setDelegate(this);
    }
    // A count is said only once the page has loaded: a failed load counts nothing, not 0.
    const auto counted = [this](std::string title, std::size_t count) {
        return personModel_ ? title + "(" + std::to_string(count) + ")" : title;
    };
    if (section == 1) {
        header->topicNumLabel()->setText(counted("他的话题", topics_.size()));
        // This title is also a key: QDPCTopicHeaderViewButton compares it to tell topics from
        // replies, so the two texts must change together.
        header->allButton()->setTitle("全部话题", pf::ControlState::Normal);
    } else {
        header->topicNumLabel()->setText(counted("回复话题", replies_.size()));
        header->allButton()->setTitle("全部回复", pf::ControlState::Normal);
    }
    return header;
}

void QDOtherPersonHomeViewController::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    auto* nav = navigationController();
    if (!nav || path.section == 0) return;
    const auto& list = path.section == 1 ? topics_ : replies_;
    if (path.row < 0 || path.row >= static_cast<int>(list.size())) return;
    auto article = std::make_shared<CommunityArticleViewController>();
    // The article screen gets a copy of the post, so replacing topics_ or replies_ later cannot
    // pull the model away from under it.
    article->setModel(std::make_shared<CommunityArticleModel>(list[static_cast<std::size_t>(path.row)]));
    nav->pushViewController(article, true);
}

// Head

void QDOtherPersonHomeViewController::QDOtherProfileHomeViewButton(QDOtherProfileHomeView&, pf::Button& button) {
    auto* nav = navigationController();
    if (!nav) return;
    switch (button.tag()) {
    case QDOtherProfileHomeView::kFocusTag:
    case QDOtherProfileHomeView::kFansTag: {
        auto list = std::make_shared<QDFocusOrFansViewController>();
        list->userIDString = userID_;
        list->isFocus = button.tag() == QDOtherProfileHomeView::kFocusTag;
        return nav->pushViewController(list, true);
    }
    case QDOtherProfileHomeView::kCirclesTag: {
        if (!personModel_) return;
        auto circles = std::make_shared<RQM_HIsCircleViewController>();
        circles->userIDString = personModel_->userID();
        return nav->pushViewController(circles, true);
    }
    // A tag other than the three above ends here, so a further button in the head needs its own
    // case or it would follow or unfollow the member.
    default: return toggleFollow();
    }
}

void QDOtherPersonHomeViewController::toggleFollow() {
    if (!personModel_ || following_) return;
    following_ = true;
    // Kept from the moment of the tap, so that the request, the new state and the toast agree.
    // While he is not followed, "1" is sent and success sets isFollowed_ to true; while he is
    // followed, "0" is sent and success sets it to false.
    const bool unfollow = isFollowed_;
    showBusy(BusyText::None, contentView().get());
    CommunityNetWork::shareCommunityNetWork().attentionOrCancelwithUserId(
        ShareData::sharedData().userIdText(), personModel_->userID(), unfollow ? "0" : "1",
        community_calls::answering(handles_.bind([this, unfollow](ServiceResult<community_calls::Answer> result) {
            // Cleared before the result is looked at, since a refusal returns early and would
            // otherwise leave the follow button dead.
            following_ = false;
            hideBusy(contentView().get());
            if (!result.value() || result.value()->result != CommunityNetWork::kSuccess)
                return toast(result.failureText());
            isFollowed_ = !unfollow;
            toast(unfollow ? "取消关注成功" : "关注成功");
            render();
        })));
}

void QDOtherPersonHomeViewController::QDPCTopicHeaderViewButton(QDPCTopicHeaderView&, pf::Button& button) {
    auto* nav = navigationController();
    if (!nav) return;
    auto all = std::make_shared<QDAllTopicsOrReplyViewController>();
    all->userIDString = userID_;
    // One handler serves both section headers; the button's title decides, "1" for topics and "0"
    // for replies.
    all->allType = button.currentTitle().value_or("") == "全部话题" ? "1" : "0";
    nav->pushViewController(all, true);
}

void QDOtherPersonHomeViewController::rightBarButtonClick(pf::Button&) {
    auto* nav = navigationController();
    if (!nav) return;
    // isFollowed_ is false until a load succeeds, so an early tap gets this alert too; the check
    // of personModel_ guards the dereference below.
    if (!isFollowed_ || !personModel_) {
        pf::AlertView::create(std::string(kNotFollowed), std::nullopt, nullptr, std::string("好的"))->show();
        return;
    }
    auto chat = std::make_shared<WPGChatVC>();
    chat->setCaredPesonModel(*personModel_);
    nav->pushViewController(chat, true);
}
