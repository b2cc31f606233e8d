#pragma once
// The news tab root (资讯): under the title bar a strip of category buttons (five across,
// the selected one underlined) with a plus button to its right that opens the category
// subscription (signed-in members; others go to the sign-in first), and under it a pager
// with one list per category. The categories are the server's defaults plus those the
// member subscribed to (a non-default "其它" never); offline the saved defaults stand in.
//
// Each list is loaded twenty records a page: the first on selecting its category (a tap
// or a swipe), the next on pulling the list up, page 1 again on pulling it down. A page
// number advances only when its page arrives with records, so after a failed or empty
// page the next pull-up asks for the same page again. The first picture article of the
// loaded records leads the list as a 200-point banner; the other picture and text
// articles follow as 70-point rows, grey and white by turns. Every first page that
// arrives with records replaces its category's offline copy (NewsDataBase), shown when a
// first page cannot be fetched.
//
// The categories are asked for at the first appearance, on an appearance after a change
// of member (which also forgets every list loaded so far) and after the subscription
// screen stored "1" under "isFromFavoriteVC". A category shown before keeps its list
// across such a reload: its rows show again without being asked for (the first
// category's first page is asked again at once). A sign-out forgets the categories (the
// member's subscriptions among them) and every list at once; the next appearance asks
// for them again. When the shell hands over a pushed article,
// the tab opens it at its next appearance and leaves the categories alone that time.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ui/NewsCategoryButton.h"
#include "news/NewsCalls.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "screens/IntroduceView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

// A row of a category's list: the banner (the records it pages through) or one article.
struct NewsListRow {
    std::vector<NewsRecord> banner;
    NewsRecord news;
    bool isBanner() const { return !banner.empty(); }
};

class NewsList1ViewController : public QRBCustomNavigationViewController,
                                public pf::ScrollViewDelegate,
                                public tapIntroduceViewProtocol {
public:
    static constexpr const char* kTitle = "资讯";
    static constexpr int kButtonTag = 555, kTableTag = 666, kTableFromButton = 111;
    static constexpr const char* kPageSize = "20";
    static constexpr const char* kSavedCategoriesKey = "news_category_array";
    static constexpr const char* kFromSubscriptionKey = "isFromFavoriteVC";
    static constexpr const char* kEmptyPage = "没有更多资讯了";

    NewsList1ViewController();
    std::string className() const override { return "NewsList1ViewController"; }
    static std::string tabTitle() { return kTitle; }
    static std::string tabImageName() { return "zixu_1"; }

    // The shell's hand-over of a pushed article: answers its number once ("" for none).
    void setPushedArticle(std::function<std::string()> take) { pushedArticle_ = std::move(take); }

    void viewWillAppear(bool animated) override;
    void tapNewsListViewIntroduceView(IntroduceView& view) override;

    // A category's list: its rows are the display list (see sortArr); a page's rows come as
    // article rows and are merged into it.
    using Rows = std::vector<NewsListRow>;
    using News = PagedList<NewsListRow>;

    // ---- the pager ----
    void scrollViewDidScroll(pf::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

    // The display list of the loaded records: [banner entry (a list of the first "IMG"
    // record), when there is one] followed by the other "IMG" and the "TXT" records.
    static Rows sortArr(const std::vector<NewsRecord>& records);
    // The same display list grown by the records of a later page, as sortArr of all the
    // records would give it, without going over the records shown already.
    static void appendSorted(Rows& shown, const std::vector<NewsRecord>& records);
    // A later page shown in a list that shows `shown`: the display list grown by the page's
    // records, whose rows go in below those shown (which stay as they are); a page that
    // brings the list's first banner shows the list again, every row having moved.
    static void showPage(pf::TableView& table, Rows& shown, const std::vector<NewsRecord>& records);
    // The display list grown by a later page's records (appendSorted); true when the page
    // brought the list's first banner, which moved every row shown.
    static bool mergePage(Rows& shown, const std::vector<NewsRecord>& records);

    const std::vector<news_calls::NewsCategory>& categoryArray() const { return categoryArray_; }
    NewsCategoryButton* selectedButton() const { return oldButton_; }
    const std::shared_ptr<pf::Button>& subscribeButton() const { return subscribeButton_; }
    const std::shared_ptr<pf::ScrollView>& pager() const { return allScrollView_; }

private:
    void buildViews() override;
    void memberSignedOut();
    void getCategoryData();
    void refreshView();
    std::shared_ptr<News> makeList(const std::string& categoryID, pf::Rect frame);
    void getDataWithButton(const std::string& categoryID, pf::TableView& table, int page,
                           ServiceCallback<News::Page> answer);
    std::shared_ptr<pf::TableViewCell> cellOf(pf::TableView& table, const pf::IndexPath& path,
                                              const NewsListRow& element, const std::string& categoryID);
    void select(NewsCategoryButton& button);
    void changeCategory(NewsCategoryButton& button);
    void loadIfEmpty(NewsCategoryButton& button);
    void clickRightButton();
    void saveData(const std::vector<NewsRecord>& records);
    std::vector<NewsRecord> selectDataFromDataBaseWithButton(const std::string& categoryID);
    void keepChangedRecord(const std::string& categoryID, const NewsRecord& news);
    std::shared_ptr<NewsCategoryButton> buttonAt(std::size_t index) const;
    News* listOf(const NewsCategoryButton& button) const;
    News* listOf(const std::string& categoryID) const;

    std::vector<news_calls::NewsCategory> categoryArray_;
    NewsCategoryButton* oldButton_ = nullptr;
    std::optional<std::string> oldUserID_;
    bool isFirst_ = false;
    std::function<std::string()> pushedArticle_;

    std::shared_ptr<pf::ScrollView> categoryScrollView_, allScrollView_;
    std::shared_ptr<pf::View> categoryContainerView_, allContainView_;
    std::shared_ptr<pf::Button> subscribeButton_;
    std::vector<std::shared_ptr<NewsCategoryButton>> buttons_;
    std::vector<std::shared_ptr<News>> lists_;
    pf::WeakHandles loads_{this};  // categories and pages asked for; a sign-out makes them stale
    pf::WeakHandles handles_{this};
};
