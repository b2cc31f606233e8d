/*
 * Fills the paged member list with one user's posts and opens the article of a tapped row. allType
 * chooses the title and also goes out with each page request, so it and userIDString must be set
 * before buildViews, whose load asks for the first page.
 */
#include "community/members/QDAllTopicsOrReplyViewController.h"

#include <cstdlib>

#include "community/circles/CommunityArticleViewController.h"
#include "community/members/QDMyPostTableViewCell.h"
#include "community/members/MemberCalls.h"
#include "foundation/ui/QRBTools.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

// Any number but zero means topics: "1" and "2x" do, "0" and "x" mean replies.
bool QDAllTopicsOrReplyViewController::listsTopics() const {
    // Read as an integer from its leading digits: a text without any reads as 0.
    return std::strtoll(allType.c_str(), nullptr, 10) != 0;
}

void QDAllTopicsOrReplyViewController::buildViews() {
    setBarTitle(listsTopics() ? "全部话题" : "全部回复");
    contentView()->setBackgroundColor(theme::kScreenBackground);
    load();
}

void QDAllTopicsOrReplyViewController::sendPage(std::int64_t page,
                                               ServiceCallback<std::vector<CommunityArticleModel>> done) {
    member_calls::posts(userIDString, page, allType, std::move(done));
}

std::shared_ptr<pf::TableViewCell> QDAllTopicsOrReplyViewController::cellFor(pf::TableView& tv,
                                                                           const CommunityArticleModel& post) {
    auto cell = QDMyPostTableViewCell::dequeue(tv, &post);
    QRBTools::setSeparatorWithTableViewCell(*cell);
    return cell;
}

double QDAllTopicsOrReplyViewController::rowHeight() const { return QDMyPostTableViewCell::kRowHeight; }

void QDAllTopicsOrReplyViewController::open(const CommunityArticleModel& post) {
    // Without a navigation controller there is nothing to push onto, and the tap does nothing.
    if (!navigationController()) return;
    auto article = std::make_shared<CommunityArticleViewController>();
    // The article gets its own copy, since the list may replace its rows while that page is open.
    article->setModel(std::make_shared<CommunityArticleModel>(post));
    navigationController()->pushViewController(article, true);
}
