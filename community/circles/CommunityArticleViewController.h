#pragma once
// One community topic with its numbered reply floors. The topic is the list's header (title,
// the owner's avatar, nickname and time, the reply count, the text with faces, the picture
// fitted to the width once it has arrived, 楼主, 举报 and 回复); the floors follow, ten to a
// page, with a pull-up for the next page. A tap on the title drops the filter strip (全部,
// 只看楼主, 最新回复, 只看图片); a choice becomes the title and loads page 1 again with its
// code. The bar at the bottom (回复楼主) and the header's 回复 open the reply editor for the
// topic, a row's 回复 for that floor; an avatar opens the member's community home (one's
// own centre for one's own id).
//
// Pages: page 1 rebuilds the header and starts the lists afresh; an empty page keeps the
// page counter where it was (page 1 empty leaves it at 0, so that the next pull-up asks
// page 1 again) with "没有更多回帖了", or "还没有回帖，快抢个沙发吧" when there are no
// rows; a failed page changes nothing (after a filter change the floors of the former filter
// stay until page 1 of the new one has come, and a pull-up asks that page 1). Row heights
// are computed once, when a page arrives;
// the pictures of a page's floors are asked for then (one that could not be had again with
// each later page), and a picture's height is added
// when its size has arrived, only while its record still stands at that row. After a reply
// was published the last page is asked again (the next one after a full last page), its rows
// replace those from that page on, and the opener is told through articleDelegate.
//
// The report, a reply to a floor and the community sign-in need an account signed in and a
// community user; without them the sign-in screen opens with this screen as its delegate,
// and a sign-in signs in to the community too. The report shows the server's message as it
// stands; a reply without one, or none, says "网络不给力".
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doors/AccountDoors.h"
#include "community/circles/CommunityArticleModel.h"
#include "community/circles/CommunityCalls.h"
#include "community/circles/CommunityPostModel.h"
#include "community/circles/CommunityPostTableViewCell.h"
#include "community/circles/QDChoosePostView.h"
#include "community/circles/QDPublishNewPostViewController.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceResult.h"

class ChangeArticleStateDelegate {
public:
    virtual ~ChangeArticleStateDelegate() = default;
    // A reply to the topic was published and the last page reloaded.
    virtual void changeArticleState(const std::shared_ptr<CommunityArticleModel>& model) { (void)model; }
};

class CommunityArticleViewController : public QRBCustomNavigationViewController,
                                       public PulishPostSuccessDelegate,
                                       public LoginSuccessDelegate,
                                       public QDPersonalCenterDelegate,
                                       public QDChoosePostDelegate {
public:
    static constexpr const char* kTitle = "全部";
    static constexpr double kBottomBarHeight = 55;
    static constexpr double kFilterHeight = 70;
    static constexpr double kSectionHeaderHeight = 30;
    static constexpr int kPageSize = 10;

    // A reply floor with the heights measured for it: its row, and its text.
    struct Floor {
        std::shared_ptr<CommunityPostModel> post;
        double height = 0, content = 0;
    };

    CommunityArticleViewController();
    std::string className() const override { return "CommunityArticleViewController"; }

    const std::shared_ptr<CommunityArticleModel>& model() const { return model_; }
    void setModel(std::shared_ptr<CommunityArticleModel> m) { model_ = std::move(m); }
    ChangeArticleStateDelegate* articleDelegate() const { return articleDelegate_.lock().get(); }
    void setArticleDelegate(std::weak_ptr<ChangeArticleStateDelegate> d) { articleDelegate_ = std::move(d); }

    // What the screen holds, for the walks and the tests.
    std::vector<double> contentArray() const;
    std::vector<double> heightArray() const;
    std::vector<std::shared_ptr<CommunityPostModel>> dataSource() const;
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    // The last page of floors counted (0 before any).
    long pageNum() const;
    int sortNum() const { return sortNum_; }
    double headHeight() const { return headHeight_; }
    const std::shared_ptr<pf::View>& headView() const { return headView_; }
    const std::shared_ptr<pf::ImageView>& contentImageView() const { return contentImageView_; }
    const std::shared_ptr<pf::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<QDChoosePostView>& postView() const { return postView_; }

    // The filter strip: shown, or dismissed when shown.
    void xiala();
    // QDChoosePostDelegate
    void choosePostWay(int code) override;
    // PulishPostSuccessDelegate
    void pulishPostSuccess() override;
    // LoginSuccessDelegate
    void loginSuccess(const std::any& object) override;
    // QDPersonalCenterDelegate
    void personCenter(const std::shared_ptr<CommunityPostModel>& model) override;
    void replyThisPost(const std::shared_ptr<CommunityPostModel>& model) override;

    // The text-height rule (CommunityFloor::textHeight).
    static double countLabelHeightWithCommentStr(const std::string& text, double width);
    // One reply of a topic-detail page as a floor with its heights.
    static Floor floorOf(CommunityPostModel record, double screenWidth);
    // The replies of one topic-detail page as floors with their heights, appended to the
    // three lists; the number of floors it held.
    static std::size_t appendFloors(const std::vector<CommunityPostModel>& replies, double screenWidth,
                                    std::vector<std::shared_ptr<CommunityPostModel>>& floors,
                                    std::vector<double>& heights, std::vector<double>& contents);

private:
    class FloorList;

    void buildViews() override;
    // Asks a page of replies: a reply that cannot be read, or comes without its list of
    // replies, is a failure like one that never came.
    void fetchPage(int page, ServiceCallback<paged_list::Page<Floor>> answer);
    // A page's floors are shown from that row on: page 1 brings the header too.
    void pageShown(int page, std::size_t from);
    void reply();
    void accusationPost();
    void louzhuPersonalCenter();
    void openMemberHome(const std::string& userId);
    void openSignIn();
    std::shared_ptr<pf::View> createTableViewHeaderViewWithDictionary(const community_calls::TopicHead& data);
    void placeHeaderFoot();
    void sortUI(pf::Size picture);
    // Measures the pictures of the floors from that row on, and asks again for those that
    // could not be had.
    void measurePictures(std::size_t from);
    void measurePicture(const std::shared_ptr<CommunityPostModel>& floor, std::size_t row);
    // Whether that record still stands at that row.
    bool standsAt(const std::shared_ptr<CommunityPostModel>& floor, std::size_t row) const;
    void fitFloorPicture(const std::shared_ptr<CommunityPostModel>& record, std::size_t row, pf::Size picture);
    void openEditor(const std::string& replyID);
    double screenWidth();

    std::weak_ptr<ChangeArticleStateDelegate> articleDelegate_;
    std::shared_ptr<CommunityArticleModel> model_ = std::make_shared<CommunityArticleModel>();
    std::shared_ptr<FloorList> list_;
    std::shared_ptr<pf::TableView> tableView_;
    // The topic as the page answered last gave it.
    community_calls::TopicHead head_;
    int sortNum_ = 1;
    double headHeight_ = 0;
    double isSuccess_ = 0;
    std::shared_ptr<pf::ImageView> contentImageView_;
    std::shared_ptr<pf::View> headView_, bottomView_, headFoot_;
    // The topic's author as the header shows him.
    std::string louzhuId_;
    std::shared_ptr<QDChoosePostView> postView_;
    // Floors whose picture could not be had, with their rows.
    std::vector<std::pair<std::shared_ptr<CommunityPostModel>, std::size_t>> unmeasured_;
    pf::WeakHandles handles_{this};
};
