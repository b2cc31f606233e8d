/*
 * Supplies the member-specific parts of a paged list: the request for a page, the row for a member
 * and the screen a row leads to. isFocus selects the title, the request and the empty texts, so it
 * and userIDString must be set before buildViews runs, because that already starts loading.
 */
#include "community/members/QDFocusOrFansViewController.h"

#include "community/circles/ShareData.h"
#include "community/members/QDFansTableViewCell.h"
#include "community/members/QDOtherPersonHomeViewController.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "community/members/MemberCalls.h"
#include "foundation/ui/QRBTools.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

void QDFocusOrFansViewController::buildViews() {
    // The constructor had to pass a title before isFocus could be set, so the right one is chosen
    // here.
    setBarTitle(isFocus ? "关注" : "粉丝");
    contentView()->setBackgroundColor(theme::kScreenBackground);
    load();
}

void QDFocusOrFansViewController::sendPage(std::int64_t page,
                                          ServiceCallback<std::vector<CommunityArticleModel>> done) {
    member_calls::followsOrFans(userIDString, page, isFocus, std::move(done));
}

std::shared_ptr<pf::TableViewCell> QDFocusOrFansViewController::cellFor(pf::TableView& tv,
                                                                      const CommunityArticleModel& member) {
    // The cast gives null both when the table has no row to reuse and when the row is of another
    // class; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<QDFansTableViewCell>(
        tv.dequeueReusableCellWithIdentifier(QDFansTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<QDFansTableViewCell>(pf::TableViewCellStyle::Default,
                                                     QDFansTableViewCell::kReuseIdentifier);
        // Done only on creation, as the separator setting stays with the row when it is reused.
        QRBTools::setSeparatorWithTableViewCell(*cell);
    }
    cell->loadDataToView(member);
    return cell;
}

double QDFocusOrFansViewController::rowHeight() const { return QDFansTableViewCell::kRowHeight; }

void QDFocusOrFansViewController::open(const CommunityArticleModel& member) {
    auto* nav = navigationController();
    if (!nav) return;
    // One's own row opens the personal screen, which is given no user ID; the other screen gets
    // its ID before it is pushed. The IDs are compared as text, so both must be written the same
    // way to match.
    if (member.userID() == ShareData::sharedData().userIdText())
        return nav->pushViewController(std::make_shared<QDPesonnalCommunityVC>(), true);
    auto home = std::make_shared<QDOtherPersonHomeViewController>();
    home->setUserID(member.userID());
    nav->pushViewController(home, true);
}
