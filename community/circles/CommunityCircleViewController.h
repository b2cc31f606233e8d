#pragma once
// One circle: its name as the title and 发帖 in the bar; a header with the circle's
// picture, name, "成员: N", "今日帖数: N" (blue numbers) and 加入/退出; a slider 全部 / 最热 /
// 新鲜 over three topic lists side by side in a pager, 20 topics a page, each with a
// pull-down (page 1 again) and a pull-up (the page after the last one that came with
// topics). A list loads the first time it is shown (by tap or swipe) and is kept until
// refreshed; each reply goes to the list its request was for, and a pull-down makes the
// pages still out for that list stale.
//
// Every page reply sets the circle's membership (the record's isAdd, "0" in the circle, "1"
// not) from the server, the today count and the circle's picture. 加入/退出 sends the
// record's isAdd as the action, ignores taps while it is out, and on a reply read as an
// object flips the membership, shows "加入成功" or "退出成功" and tells the opener; a reply
// that is no object, or no reply, shows "网络不给力" and changes nothing. 发帖 opens the
// new-topic editor for a member of the circle; not in it, the alert "您还没有加入圈子"
// (取消, 加入). Joining or 发帖 while signed out opens the sign-in screen, after which the
// community sign-in runs again and nothing else.
//
// A topic row opens the topic; a reply published there updates that topic's row (the
// member's nickname, the time now, one reply more). A published topic raises the today
// count, brings 全部 to the front and loads its page 1, and empties 最热 and 新鲜 until shown.
// A tap on the header opens the circle's profile.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "doors/AccountDoors.h"
#include "community/circles/AddOrQuitCircleDelegate.h"
#include "community/circles/CommunityArticleModel.h"
#include "community/circles/CommunityArticleViewController.h"
#include "community/circles/CommunityCalls.h"
#include "records/CommunityCirclModel.h"
#include "community/circles/CommunityNewViewController.h"
#include "foundation/ui/QRBSliderView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceResult.h"

class CommunityCircleViewController : public QRBCustomNavigationViewController,
                                      public pf::ScrollViewDelegate,
                                      public QRBSliderViewDelegate,
                                      public ChangeArticleStateDelegate,
                                      public PulishNewArticleSuccessDelegate,
                                      public LoginSuccessDelegate {
public:
    static constexpr const char* kTitle = "圈子";
    static constexpr double kHeaderHeight = 70;
    static constexpr double kSliderHeight = 40;
    static constexpr double kRowHeight = 78;
    static constexpr int kPageSize = 20;
    static constexpr const char* kNotInCircle = "您还没有加入圈子";
    static constexpr const char* kNoMoreTopics = "没有更多帖子了";

    // One of the three lists, paged: its topics, the last page that came with topics
    // (paged->counted(), 0: none), its table and pull controls.
    using Topics = PagedList<std::shared_ptr<CommunityArticleModel>>;
    struct TopicList {
        std::shared_ptr<Topics> paged;
        pf::TableView* table = nullptr;
        pf::RefreshHeader* header = nullptr;
        pf::RefreshFooter* footer = nullptr;
        const std::vector<std::shared_ptr<CommunityArticleModel>>& records() const { return paged->rows(); }
    };

    CommunityCircleViewController();
    std::string className() const override { return "CommunityCircleViewController"; }

    const CommunityCirclModel& model() const { return *model_; }
    // The record, shared with the list that opened the circle.
    const std::shared_ptr<CommunityCirclModel>& modelRecord() const { return model_; }
    void setModel(CommunityCirclModel m) { setModel(std::make_shared<CommunityCirclModel>(std::move(m))); }
    void setModel(std::shared_ptr<CommunityCirclModel> m);
    AddOrQuitCircleDelegate* successDelegate() const { return successDelegate_.lock().get(); }
    void setSuccessDelegate(std::weak_ptr<AddOrQuitCircleDelegate> d) { successDelegate_ = std::move(d); }

    // What the page holds, for the walks and the tests: the lists by sort code 1, 2, 3.
    const TopicList& list(int sort) const { return lists_[std::size_t(sort - 1)]; }
    int sortNum() const { return sortNum_; }
    long todayCount() const { return todayCount_; }
    const std::shared_ptr<pf::ScrollView>& totalScrollView() const { return totalScrollView_; }
    const std::shared_ptr<QRBSliderView>& sliderView() const { return sliderView_; }
    const std::shared_ptr<pf::Button>& followButton() const { return followButton_; }
    const std::shared_ptr<pf::Label>& todayLabel() const { return todayLabel_; }
    const std::shared_ptr<pf::View>& headView() const { return headView_; }

    // QRBSliderViewDelegate
    void seletIndex(long index) override;
    // ChangeArticleStateDelegate
    void changeArticleState(const std::shared_ptr<CommunityArticleModel>& model) override;
    // PulishNewArticleSuccessDelegate
    void PulishNewArticleSuccess() override;
    // LoginSuccessDelegate
    void loginSuccess(const std::any& object) override;

    void rightBarButtonClick(pf::Button& button) override;

    // The pager's delegate.
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

private:
    void buildViews() override;
    void render() override;
    void buildHeader();
    void buildLists();
    TopicList& front() { return lists_[std::size_t(sortNum_ - 1)]; }
    pf::WeakHandles& loadsOf(int sort);
    void supportData(int sort, int page, ServiceCallback<Topics::Page> answer);
    ServiceResult<Topics::Page> pageArrived(const ServiceResult<community_calls::CirclePage>& result);
    void getMoreData();
    void openTopic(const std::shared_ptr<CommunityArticleModel>& topic);
    void addOrQuitCircle();
    void joinOrQuitArrived(ServiceResult<community_calls::Answer> result);
    void circleDetail();
    void openSignIn();

    std::weak_ptr<AddOrQuitCircleDelegate> successDelegate_;
    std::shared_ptr<CommunityCirclModel> model_ = std::make_shared<CommunityCirclModel>();
    int sortNum_ = 1;
    long todayCount_ = 0;
    bool todayKnown_ = false;
    bool joining_ = false;
    std::array<TopicList, 3> lists_;
    std::shared_ptr<pf::View> headView_;
    std::shared_ptr<pf::ImageView> headImageView_;
    std::shared_ptr<pf::Label> nameLabel_, memberLabel_, todayLabel_;
    std::shared_ptr<pf::Button> followButton_;
    std::shared_ptr<QRBSliderView> sliderView_;
    std::shared_ptr<pf::ScrollView> totalScrollView_;
    std::shared_ptr<pf::View> totalContainView_;
    // Page loads per list: a newer load (a pull-down while one is out) makes it stale.
    pf::WeakHandles allLoads_{this}, hotLoads_{this}, freshLoads_{this};
    pf::WeakHandles handles_{this};
};
