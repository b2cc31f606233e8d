#pragma once
// The community tab root (社区): two pages under a 圈子 / 话题 slider.
//
// 圈子: a 150-point banner of advertised topics (swiped by hand, a tap opens the topic),
// then "我的圈子" and "推荐圈子" (80-point rows, a placeholder row when a list is empty;
// a row opens its circle, a placeholder or "添加圈子" the circle categories, or the
// sign-in screen while no account is signed in). 话题: the latest topics of all circles as
// cards, 20 to a page, with pull-down to refresh and pull-up for the next page; rows with a
// picture grow to the picture's height once it has arrived.
//
// Each appearance signs in to the community and reloads the banner and both circle lists
// when the circle lists are both empty, one of them could not be loaded, or the account's
// member number changed since the last load; otherwise it sends nothing. The chain
// (sign-in, banner, my circles, recommended circles) stops at a failed step with a toast
// ("网络不给力", or the message of a reply that brought no list). A circle list that was
// never loaded shows no rows while it loads; one that could not be loaded shows a row
// saying why (a tap on it loads again); a loaded one keeps its rows through later
// failures. A reply without a "data" list, or whose "result" is not "success", is a
// failure, never a list.
//
// A sign-out (the account's sign-out notice) forgets both circle lists at once, and a
// change of member forgets them before the reload: nothing of one member is shown to the
// next, whether the next member's load succeeds or not. While no account is signed in the
// session is the signed-out one (user "0") and my circles stay empty, even if the server
// sends some. The topics load the first time their page is shown and on pulls (a pull-down
// while a page is out starts over); a failed or empty page leaves the page number where it
// was, and a new page's pictures are measured as it comes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/circles/AddOrQuitCircleDelegate.h"
#include "community/circles/CommunityArticleModel.h"
#include "records/CommunityCirclModel.h"
#include "foundation/ui/QRBSliderView.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "services/ServiceResult.h"

class CommunityRootViewController : public QRBCustomNavigationViewController,
                                    public QRBSliderViewDelegate,
                                    public AddOrQuitCircleDelegate,
                                    public QDQuitSuccessDelegate,
                                    public pf::TableViewDataSource,
                                    public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "社区";
    static constexpr double kBannerHeight = 150;
    static constexpr int kBannerTag = 572;
    static constexpr double kCircleRowHeight = 80;
    static constexpr double kTopicRowWithPicture = 280;
    static constexpr double kTopicRowWithoutPicture = 130;

    CommunityRootViewController();
    std::string className() const override { return "CommunityRootViewController"; }
    void viewWillAppear(bool animated) override;

    // QRBSliderViewDelegate
    void seletIndex(long index) override;
    // AddOrQuitCircleDelegate, QDQuitSuccessDelegate: reload the member's circles.
    void addOrQuitCirceSuccess() override;
    void addOrQuitSuccess() override;

    // The topics of one page with their row heights (280 with a picture address, 130
    // without), appended to the lists; the number of topics it held.
    static std::size_t appendTopics(const std::vector<std::shared_ptr<CommunityArticleModel>>& page,
                                    std::vector<std::shared_ptr<CommunityArticleModel>>& records,
                                    std::vector<double>& heights);

    // The topics page: a topic and its row's height (grown to its picture once measured).
    static std::uint32_t nextTopicSerial();
    struct Topic {
        std::shared_ptr<CommunityArticleModel> record;
        double height = 0;
        // Tells this topic from every other made in the process, one made later at the same
        // place included.
        std::uint32_t serial = nextTopicSerial();
    };
    // Where a topic stood when its picture was asked for: its row and its serial, small
    // enough for an answer holding it (beside a pointer) to need no block of its own.
    struct TopicRow {
        std::uint32_t row = 0, serial = 0;
    };
    using TopicList = PagedList<std::shared_ptr<Topic>>;
    // The topic cards of the page's table (registered under
    // CommunityTopicTableViewCell::kReuseIdentifier); a tap opens the topic with `open`.
    static TopicList::RowMaker topicRows(
        std::function<void(pf::TableView&, const pf::IndexPath&, const std::shared_ptr<Topic>&)> open);
    // A topic's picture arrived, of that size: the topic of `at`, while it still stands at
    // its row (a refresh replaces the topics), grows to fit the picture in the table's width,
    // and the table shows the row again.
    static void fitPicture(TopicList& list, TopicRow at, pf::Size picture);

    // What the screen shows, for the walks and the tests.
    const std::vector<std::shared_ptr<CommunityArticleModel>>& topImageArr() const { return topImageArr_; }
    const std::vector<std::shared_ptr<CommunityCirclModel>>& myCircleArr() const { return myCircleArr_; }
    const std::vector<std::shared_ptr<CommunityCirclModel>>& recommandArr() const { return recommandArr_; }
    // The topics shown and their row heights, in order; the last page that brought topics
    // (0 before any).
    std::vector<std::shared_ptr<CommunityArticleModel>> rightDataSource() const;
    std::vector<double> rightHeightArr() const;
    long rightPage() const { return topics_ ? topics_->counted() : 0; }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::TableView>& rightTableView() const { return rightTableView_; }
    const std::shared_ptr<pf::ScrollView>& headScrollView() const { return headScrollView_; }
    const std::shared_ptr<pf::ScrollView>& totalScrollView() const { return totalScrollView_; }
    const std::shared_ptr<QRBSliderView>& slideView() const { return slideView_; }

    // pf::TableViewDataSource, pf::TableViewDelegate
    int numberOfSections(pf::TableView& table) override;
    int numberOfRows(pf::TableView& table, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForHeader(pf::TableView& table, int section) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView& table, int section) override;
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override;
    void scrollViewDidScroll(pf::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

    // Where a circle list stands: not asked yet for this member, shown as the server sent
    // it, or its last load failed (rows kept from an earlier load, or the failure row).
    enum class ListState { Unloaded, Loaded, Failed };
    ListState myCircleState() const { return myCircleState_; }
    ListState recommandState() const { return recommandState_; }

private:
    void buildViews() override;
    void render() override;

    // The loading chain of the circles page.
    void judgeIsLogin();
    void getUUid();
    void supportData();
    void getMyCircle();
    void getRecommanCircle();
    void chainFailed(const std::string& message = kNetworkFailure);
    void forgetCircles();
    // After a sign-out: the member's circles forgotten and the guest's view loaded at once.
    void showGuestView();
    void addAdvisePic();
    void tapAdvise(int tag);
    void addCircle();
    void showPage(long index);

    void makeTopicList(pf::Rect frame);
    void getRightData(int page, ServiceCallback<TopicList::Page> answer);
    void downLoadImageArr(const std::vector<std::shared_ptr<Topic>>& page);
    void openTopic(const std::shared_ptr<CommunityArticleModel>& topic);

    std::shared_ptr<QRBSliderView> slideView_;
    std::shared_ptr<pf::ScrollView> totalScrollView_;
    std::shared_ptr<pf::View> totalContainView_;
    std::shared_ptr<pf::TableView> tableView_, rightTableView_;
    std::shared_ptr<pf::ScrollView> headScrollView_;
    std::shared_ptr<TopicList> topics_;
    std::vector<std::shared_ptr<CommunityArticleModel>> topImageArr_;
    std::vector<std::shared_ptr<CommunityCirclModel>> myCircleArr_, recommandArr_;
    ListState myCircleState_ = ListState::Unloaded, recommandState_ = ListState::Unloaded;
    std::string failureText_;
    std::optional<std::string> oldUserID_;
    bool isFirst_ = false;
    pf::WeakHandles chain_{this};   // the circles page's loading chain; a new one makes it stale
    pf::WeakHandles handles_{this};
};
