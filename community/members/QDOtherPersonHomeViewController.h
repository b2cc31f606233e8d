#pragma once
// 个人主页: another community member's home page, opened with his community user id. The
// head shows his avatar, nickname, "LV.n", "当前积分:n" and the follow button ("关注", or
// "取消关注" while he is followed); under it his signature ("这个家伙很懒,什么都没有留下."
// when the page has read him without one; a blank row before that), "他的话题(n)" with his topics and "回复话题(n)" with his replies, each
// header with its 全部话题 / 全部回复 button (the counts only once the page has loaded: until
// then, and after a failure, the headers read "他的话题" and "回复话题"). The page loads once;
// a failed load (or a reply that cannot be read or holds no member) shows "网络不给力哦" and
// leaves the page empty.
//
// 关注 and 粉丝 open his follows and fans (by the id the page was opened with); 他加入的圈子
// his circles and the follow button follow or unfollow him, both by the id the reply gave,
// so both are ignored until a load has succeeded; the follow button is ignored while its
// request is out. A follow says "关注成功", an unfollow "取消关注成功"; a refusal or a failed
// request "网络不给力", changing nothing. The chat icon opens the conversation while he is
// followed, otherwise the alert "您还未关注，请先关注" (好的). A topic or reply row opens it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/circles/CommunityArticleModel.h"
#include "community/members/QDOtherProfileHomeView.h"
#include "community/members/QDPCTopicHeaderView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDOtherPersonHomeViewController : public QRBCustomNavigationViewController,
                                        public pf::TableViewDataSource,
                                        public pf::TableViewDelegate,
                                        public QDOtherProfileHomeViewDelegate,
                                        public QDPCTopicHeaderViewDelegate {
public:
    static constexpr const char* kTitle = "个人主页";
    static constexpr const char* kNoSignature = "这个家伙很懒,什么都没有留下.";
    static constexpr const char* kNotFollowed = "您还未关注，请先关注";

    QDOtherPersonHomeViewController();
    std::string className() const override { return "QDOtherPersonHomeViewController"; }

    const std::string& userID() const { return userID_; }
    void setUserID(std::string v) { userID_ = std::move(v); }

    const std::optional<CommunityArticleModel>& personModel() const { return personModel_; }
    bool isFollowed() const { return isFollowed_; }
    const std::vector<CommunityArticleModel>& myTopicDataArray() const { return topics_; }
    const std::vector<CommunityArticleModel>& myReplyDataArray() const { return replies_; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<QDOtherProfileHomeView>& headerView() const { return headerView_; }

    // Table
    int numberOfSections(pf::TableView&) override { return 3; }
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 60; }
    double heightForHeader(pf::TableView&, int section) override { return section == 0 ? 10 : 30; }
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;
    // Head and section headers
    void QDOtherProfileHomeViewButton(QDOtherProfileHomeView&, pf::Button& button) override;
    void QDPCTopicHeaderViewButton(QDPCTopicHeaderView&, pf::Button& button) override;
    // The chat icon.
    void rightBarButtonClick(pf::Button& button) override;

private:
    void buildViews() override;
    void render() override;
    void loadPersonHomeData();
    void toggleFollow();

    std::string userID_;
    std::optional<CommunityArticleModel> personModel_;
    bool isFollowed_ = false, following_ = false;
    std::vector<CommunityArticleModel> topics_, replies_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<QDOtherProfileHomeView> headerView_;
    std::shared_ptr<QDPCTopicHeaderView> topicHeader_, replyHeader_;
    pf::WeakHandles handles_{this};
};
