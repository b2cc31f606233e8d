#pragma once
// 个人社区: the signed-in member's own community centre. On creation it signs in to the
// community server with the account's member number, then loads his centre: the head
// (landscape, avatar, nickname, "LV.n", "当前积分:n", and 关注 / 粉丝 / 我的积分 / 签到), his
// signature ("这个家伙很懒,什么都没有留下." when his centre was read without one; a blank row
// until a centre has been read), the rows 个人资料 / 邀请好友 / 等级规则, and his topics and replies, each list
// under a header ("我的话题(n)" with 全部话题, "回复话题(n)" with 全部回复).
//
// 签到 signs in for the day (circle "1") and shows the server's message; a tap on the avatar
// offers 相册 / 拍照 and uploads the picked picture, reloading the centre when the server
// says "用户资料修改成功". Both need a community sign-in that succeeded in this run for the
// account's member number, and are ignored while their request is out. A failed sign-in
// shows "网络不给力哦" and loads nothing; a failed load (or a reply that cannot be read or
// holds no member) "网络不给力", the centre shown staying as it was.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/circles/CommunityArticleModel.h"
#include "community/members/QDPCTopicHeaderView.h"
#include "community/members/QDPesonnalCommunityView.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/sdk/ImagePickerController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDPesonnalCommunityVC : public QRBCustomNavigationViewController,
                              public pf::TableViewDataSource,
                              public pf::TableViewDelegate,
                              public QDPesonnalCommunityViewDelegate,
                              public QDPCTopicHeaderViewDelegate,
                              public pf::ActionSheetDelegate,
                              public pf::ImagePickerControllerDelegate {
public:
    static constexpr const char* kTitle = "个人社区";
    static constexpr const char* kNoSignature = "这个家伙很懒,什么都没有留下.";
    static constexpr const char* kSaved = "用户资料修改成功";

    QDPesonnalCommunityVC();
    std::string className() const override { return "QDPesonnalCommunityVC"; }

    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<QDPesonnalCommunityView>& headerView() const { return headerView_; }
    const std::optional<CommunityArticleModel>& memberModel() const { return member_; }
    const std::vector<CommunityArticleModel>& myTopicDataArray() const { return topics_; }
    const std::vector<CommunityArticleModel>& myReplyDataArray() const { return replies_; }

    // Table
    int numberOfSections(pf::TableView&) override { return 4; }
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForHeader(pf::TableView&, int section) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView&, int section) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;
    // Head, section headers, action sheet and picker
    void QDPesonnalCommunityViewButton(QDPesonnalCommunityView&, pf::Button& button) override;
    void QDPesonnalCommunityViewImgView(QDPesonnalCommunityView&, pf::ImageView&) override;
    void QDPCTopicHeaderViewButton(QDPCTopicHeaderView&, pf::Button& button) override;
    void clickedButtonAtIndex(pf::ActionSheet&, int buttonIndex) override;
    void imagePickerDidFinishPicking(pf::ImagePickerController&, const pf::PickedMedia& media) override;
    void imagePickerDidCancel(pf::ImagePickerController&) override;

private:
    void buildViews() override;
    void render() override;
    void login();
    void loadCentre();
    void signIn();
    void presentPicker(pf::ImagePickerSourceType source);
    void upload();
    void openProfile();
    bool canAct() const;

    std::shared_ptr<pf::View> container_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<QDPesonnalCommunityView> headerView_;
    std::shared_ptr<QDPCTopicHeaderView> topicHeader_, replyHeader_;
    std::optional<CommunityArticleModel> member_;
    std::vector<CommunityArticleModel> topics_, replies_;
    // Rows on screen may belong to lists emptied for a reload until the reply redraws them.
    bool reloading_ = false;
    bool signedIn_ = false, signing_ = false, uploading_ = false;
    std::shared_ptr<pf::Image> pickedAvatar_;
    std::shared_ptr<pf::ActionSheet> sheet_;
    pf::WeakHandles handles_{this};
};
