#pragma once
// The member's favourites (我的收藏), under the stack's bar: a strip of five titles 30 points
// high ("资讯", "专家", "咨询", "饮食", "百科", tagged 1 to 5, each a fifth of the width, the
// selected one blue with a 56 by 3 underline), and under it one page per title side by
// side, swiped or chosen by a title tap (paging, no bounce).
//
// Page 1 is the favourite news, asked for at once (page 1, ten a page), appended as they
// come; with none the page shows the empty state "您还没有收藏资讯" instead of the list.
// Pulling up asks for the next page while fewer items are loaded than the server's
// "Recordcount", else says "已经加载到最后一条"; the page number moves on only when a page
// brings items, so a failed page is asked for again. A failed load (also a reply without its
// "data" list, which changes no count) stops the pull and toasts the refusal's message or
// "网络不给力"; the rows shown stay (a failed reload keeps them too) and the empty state
// stands only for a list the server said is empty. Pages 2 to 5 are the followed doctors (CollectMavinView), the consulted doctors,
// the collected foods and the collected encyclopedia entries: each is asked for its first
// page when it is shown (a title tap, or a swipe that comes to rest) while it holds nothing,
// so a page that found nothing asks again each time; a page with rows never reloads by
// being shown.
//
// The news page is the one paged list; MyAllMarkAVC makes its rows. A sign-out empties the
// news and experts pages.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/NewsRecord.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/BasesViewController.h"
#include "screens/CollectEncyclopediaView.h"
#include "screens/CollectFoodView.h"
#include "screens/PagedListView.h"

class CollectMavinView;
class ColletcConsultView;

// The screen is the page scroller's delegate.
class MyAllMarkVC : public BasesViewController, public pf::ScrollViewDelegate {
public:
    using NewsList = PagedList<NewsRecord>;

    static constexpr const char* kTitle = "我的收藏";
    static constexpr const char* kEmptyText = "您还没有收藏资讯";
    static constexpr const char* kLastPage = "已经加载到最后一条";
    static constexpr int kPageSize = 10, kTabs = 5;
    static constexpr double kTitleBarHeight = 30, kUnderlineWidth = 56, kUnderlineHeight = 3, kTitleFont = 14;
    static const pf::Color kSelectedColor;

    MyAllMarkVC();
    ~MyAllMarkVC() override;
    std::string className() const override { return "MyAllMarkVC"; }

    // Asks for news page `page` (PageIndex at first).
    void loadExpertMsg();
    // The news list's pull-up: the next page, or the end toast.
    void footerRereshing();
    // Empties the news list and reads page 1 again.
    void headerRereshing();
    // A title tap (its tag 1 to 5); the pages' scroll keeps the titles in step.
    void actionbtn(int tag);
    void changeView(const pf::ScrollView& pages);
    // The first load of tab i (2 to 5) while it holds nothing; 1 and others do nothing.
    void loadMessageWithIndex(int i);

    // The last news page that brought items (1 before any), and the server's total.
    int PageIndex() const { return newsList_ && newsList_->counted() > 0 ? newsList_->counted() : 1; }
    std::int64_t curCount() const { return newsList_ ? newsList_->total().value_or(0) : 0; }
    const std::vector<NewsRecord>& expertArrays() const;
    // The selected title's tag.
    int selectedTab() const { return selectedTab_; }

    pf::TableView* homeTableView() const { return newsList_ ? &newsList_->table() : nullptr; }
    pf::RefreshFooter* newsFooter() const { return newsList_ ? newsList_->footer() : nullptr; }
    pf::View* newsEmptyView() const { return newsList_ ? newsList_->emptyLook() : nullptr; }
    pf::ScrollView* pageScroller() const { return pages_.get(); }
    pf::View* titleBar() const { return titleBar_.get(); }
    pf::View* underline() const { return underline_.get(); }
    pf::Button* titleButton(int tag) const;
    CollectMavinView* collectMavinTV() const { return collectMavinTV_.get(); }
    ColletcConsultView* colletcConsultTV() const { return colletcConsultTV_.get(); }
    CollectFoodView* collectFoodTV() const { return collectFoodTV_.get(); }
    CollectEncyclopediaView* collectEncyView() const { return collectEncyView_.get(); }

    void scrollViewDidScroll(pf::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(pf::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& scrollView) override;

protected:
    void buildViews() override;
    // A news row: its cell, its height and a tap on it.
    virtual std::shared_ptr<pf::TableViewCell> newsCell(pf::TableView& table, const pf::IndexPath& path,
                                                        const NewsRecord& item) = 0;
    virtual double newsRowHeight() const = 0;
    virtual void newsTapped(const pf::IndexPath& path, const NewsRecord& item) = 0;
    // A news item loaded, to change in place; null past them.
    NewsRecord* newsItem(std::size_t index) { return newsList_->rowAt(index); }

private:
    void buildTitleBar(double width);
    void buildPages(double width, double height);
    void buildNewsList(pf::Rect frame);
    void fetchNews(int page, ServiceCallback<NewsList::Page> answer);
    void selectTitle(int tag);
    void signedOut();

    int selectedTab_ = 1;
    std::shared_ptr<pf::View> titleBar_, underline_;
    std::vector<std::shared_ptr<pf::Button>> titleButtons_;
    std::shared_ptr<pf::ScrollView> pages_;
    std::shared_ptr<NewsList> newsList_;
    std::shared_ptr<CollectMavinView> collectMavinTV_;
    std::shared_ptr<ColletcConsultView> colletcConsultTV_;
    std::shared_ptr<CollectFoodView> collectFoodTV_;
    std::shared_ptr<CollectEncyclopediaView> collectEncyView_;
    pf::WeakHandles handles_{this};
};
