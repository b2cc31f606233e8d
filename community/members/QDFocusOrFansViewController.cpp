#include "community/members/QDFocusOrFansViewController.h"

#include "community/circles/ShareData.h"
#include "community/members/QDFansTableViewCell.h"
#include "community/members/QDOtherPersonHomeViewController.h"
#include "community/members/QDPesonnalCommunityVC.h"
#include "community/members/RQM_Get_Login.h"
#include "foundation/ui/QRBTools.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

CommunityArticleModel QDFocusOrFansViewController::readMember(const pf::Value& item) {
    CommunityArticleModel m;
    m.setUserID(RQM_Get_Login::text(item, "userId"));
    m.setUserImageUrl(RQM_Get_Login::text(item, "userLogo"));
    m.setNickName(RQM_Get_Login::text(item, "userName"));
    m.setUser_level(RQM_Get_Login::text(item, "user_level"));
    m.setLevel_imageUrl(RQM_Get_Login::text(item, "level_imageUrl"));
    m.setBackNumber(RQM_Get_Login::text(item, "fanshot"));
    m.setBelongCircle(RQM_Get_Login::text(item, "cricleCount"));
    m.setUser_mark(RQM_Get_Login::text(item, "remark"));
    return m;
}

void QDFocusOrFansViewController::buildViews() {
    setBarTitle(isFocus ? "关注" : "粉丝");
    contentView()->setBackgroundColor(theme::kScreenBackground);
    load();
}

void QDFocusOrFansViewController::sendPage(std::int64_t page, CommunityNetWork::Done done) {
    CommunityNetWork::shareCommunityNetWork().AttentionOrFansWithUserID(userIDString, page, isFocus ? 1 : 0,
                                                                        std::move(done));
}

const pf::Array* QDFocusOrFansViewController::membersOf(const pf::Value& reply) {
    if (RQM_Get_Login::text(reply, "result") != "success") return nullptr;
    return CommunityNetWork::listOf(reply, "userInfo");
}

std::shared_ptr<pf::TableViewCell> QDFocusOrFansViewController::cellFor(pf::TableView& tv,
                                                                      const CommunityArticleModel& member) {
    auto cell = std::dynamic_pointer_cast<QDFansTableViewCell>(
        tv.dequeueReusableCellWithIdentifier(QDFansTableViewCell::kReuseIdentifier));
    if (!cell) {
        cell = std::make_shared<QDFansTableViewCell>(pf::TableViewCellStyle::Default,
                                                     QDFansTableViewCell::kReuseIdentifier);
        QRBTools::setSeparatorWithTableViewCell(*cell);
    }
    cell->loadDataToView(member);
    return cell;
}

double QDFocusOrFansViewController::rowHeight() const { return QDFansTableViewCell::kRowHeight; }

void QDFocusOrFansViewController::open(const CommunityArticleModel& member) {
    auto* nav = navigationController();
    if (!nav) return;
    if (member.userID() == ShareData::sharedData().userIdText())
        return nav->pushViewController(std::make_shared<QDPesonnalCommunityVC>(), true);
    auto home = std::make_shared<QDOtherPersonHomeViewController>();
    home->setUserID(member.userID());
    nav->pushViewController(home, true);
}
