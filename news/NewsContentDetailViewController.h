#pragma once
// The news article page. Under its own blue bar (back arrow, 收藏 and 分享) the article's
// title, date and author, the body as the server wrote it, scaled once to the screen's
// width, a praise button with "共N人点赞", and the related articles (相关资讯), each opening
// its own article page. The back arrow leaves a whole chain of related pages at once.
//
// The page is opened with a news record (at least its ID); the detail reply replaces it.
// A reply without the article shows "此资讯已被删除" over the header of the opener's record;
// a failed reply shows the network-error view, and the member leaves with the back arrow.
//
// Praise needs no sign-in and is asked once at a time (the button takes no tap while a call
// is out); a praised article only says "您已点赞过了". Favourite needs a signed-in member
// (others go to the sign-in first); it waits for the server and, when accepted, turns the
// star and moves the favourite count by one. Share fetches the article's link and opens the
// share sheet; the share count rises when the sheet reports a share that went out. Every
// change of the record is handed to the opener's row (delegate), a favourite change to the
// favourites list (collectStateDelegate) and a share to it as well (shareDelegate); all
// three are held without owning them. Replies that come back after the page has gone are
// dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "news/NewsCalls.h"
#include "screens/CollectButton.h"
#include "foundation/QDCollectDelegate.h"
#include "foundation/ui/QRBPointOutView.h"
#include "records/NewsRecord.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "screens/BasesViewController.h"

class NewsContentDetailViewController : public BaseScreen,
                                        public pf::WebViewDelegate,
                                        public QRBPointOutViewDelegate {
public:
    // The screen's name in the navigation stack (the page draws its own bar without it).
    static constexpr const char* kTitle = "资讯详情";
    static constexpr const char* kFromBaikeKey = "news_from_baike";
    static constexpr const char* kAlreadyPraised = "您已点赞过了";
    static constexpr const char* kDeleted = "此资讯已被删除";
    static constexpr const char* kCollected = "已收藏成功";
    static constexpr const char* kUncollected = "已取消收藏";
    static constexpr int kRelateTag = 1234;
    static constexpr double kBarHeight = 64, kRelateRowHeight = 40;

    NewsContentDetailViewController();
    std::string className() const override { return "NewsContentDetailViewController"; }
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const NewsRecord& model() const { return model_; }
    void setModel(NewsRecord model) { model_ = std::move(model); }
    collectionNewsDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(std::weak_ptr<collectionNewsDelegate> d) { delegate_.set(std::move(d)); }
    void setCollectStateDelegate(std::weak_ptr<QDCollectDelegate> d) { collectStateDelegate_.set(std::move(d)); }
    void setShareDelegate(std::weak_ptr<ShareNewsDelegate> d) { shareDelegate_.set(std::move(d)); }
    std::int64_t controllersIndex() const { return controllersIndex_; }
    void setControllersIndex(std::int64_t i) { controllersIndex_ = i; }

    bool markStatus() const { return markStatus_; }
    bool isPraise() const { return isPraise_; }
    std::int32_t praiseCount() const { return praiseCount_; }
    const std::vector<NewsRecord>& relateNewsArray() const { return relateNewsArray_; }

    const std::shared_ptr<pf::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<CollectButton>& collectButton() const { return collectButton_; }
    const std::shared_ptr<CollectButton>& shareButton() const { return shareButton_; }
    const std::shared_ptr<pf::Button>& praiseButton() const { return praiseButton_; }
    const std::shared_ptr<pf::Label>& praiseCountLabel() const { return praiseCountLabel_; }
    const std::shared_ptr<pf::WebView>& webView() const { return webView_; }
    const std::shared_ptr<pf::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<pf::View>& containerView() const { return containerView_; }
    const std::shared_ptr<pf::View>& relateNewsView() const { return relateNewsView_; }
    const std::shared_ptr<QRBPointOutView>& pointView() const { return pointView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }

    // The title's height in bold 15-point over (screen width − 40), never below 30.
    double countTextHeight(const std::string& text);
    // The viewport line that scales a page `pageWidth` wide to the web view's width, then
    // the article.
    static std::string htmlAdjustWithPageWidth(double pageWidth, const std::string& html, const pf::WebView& webView);

    virtual void backToLastView();
    void refurbishValue() override {}

    void didFinishLoad(pf::WebView& web) override;

private:
    void buildViews() override;
    void getData();
    void createViewWithData(news_calls::Article article);
    void showFailure();
    void layOutAfterBody();
    void buildRelateNews(double top);
    void praiseThisNews();
    void collectNews();
    void shareToFriends();
    void shareLinkArrived(const std::string& link);
    void tapRelateNews(int tag);
    void tellChanged();

    NewsRecord model_;
    pf::DelegateRef<collectionNewsDelegate> delegate_;
    pf::DelegateRef<QDCollectDelegate> collectStateDelegate_;
    pf::DelegateRef<ShareNewsDelegate> shareDelegate_;
    std::int64_t controllersIndex_ = 0;
    bool markStatus_ = false, isPraise_ = false, isLoadingFinished_ = false, laidOut_ = false;
    std::int32_t praiseCount_ = 0;
    std::vector<NewsRecord> relateNewsArray_;
    // The article's body as its reply gave it.
    std::string html_;

    std::shared_ptr<pf::View> naviView_, containerView_, relateNewsView_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::Button> backButton_, praiseButton_;
    std::shared_ptr<CollectButton> collectButton_, shareButton_;
    std::shared_ptr<pf::Label> titleLabel_, timeLabel_, authorLabel_, praiseCountLabel_;
    std::shared_ptr<pf::WebView> webView_;
    std::shared_ptr<QRBPointOutView> pointView_;
    pf::WeakHandles handles_{this};
};

// The article page opened by a news push: its back arrow returns to the news tab's root
// and shows the shell's tab bar again.
class PushNewsViewController : public NewsContentDetailViewController {
public:
    std::string className() const override { return "PushNewsViewController"; }
    void backToLastView() override;
};
