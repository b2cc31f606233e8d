#pragma once
// What the paged member lists (all topics or replies, follows and fans) share: the page
// bookkeeping, the white list with its pull controls, and the screen that loads pages into
// it.
//
// Paging: a pull-down asks page 1 (the list is emptied when it is sent, the rows on screen
// stay until the reply redraws them); a pull-up asks the page after the last one that came
// with rows, so that after an empty or failed pull-up the next one asks the same page again.
// One request at a time: a pull while one is out is ended at once and sends nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "community/circles/CommunityArticleModel.h"
#include "community/circles/CommunityNetWork.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "platform/ui/components/RefreshHeader.h"
#include "screens/QRBCustomNavigationViewController.h"

class MemberListPaging {
public:
    // Page 1 is asked: nothing has come since the list was emptied.
    std::int64_t first() {
        filled_ = 0;
        return ask(1);
    }
    std::int64_t next() { return ask(filled_ + 1); }
    // The page asked last.
    std::int64_t asking() const { return asking_; }
    bool loading() const { return loading_; }
    // The answer to the page asked: with rows it becomes the last page filled.
    void arrived(bool withRows) {
        loading_ = false;
        if (withRows) filled_ = asking_;
    }
    void failed() { loading_ = false; }

private:
    std::int64_t ask(std::int64_t page) {
        asking_ = page;
        loading_ = true;
        return page;
    }
    std::int64_t filled_ = 0, asking_ = 0;
    bool loading_ = false;
};

// A plain list filling its container, no scroll indicator, separators across the full
// width and none below the last row, with the pull-down (下拉刷新信息...) and pull-up
// (上拉加载更多...) controls calling the given blocks.
struct MemberPagedTable {
    std::shared_ptr<pf::TableView> table;
    std::shared_ptr<pf::RefreshHeader> header;
    std::shared_ptr<pf::RefreshFooter> footer;

    static MemberPagedTable make(pf::View& container, pf::TableViewDataSource* dataSource,
                                 pf::TableViewDelegate* delegate, std::function<void()> pulledDown,
                                 std::function<void()> pulledUp);
    // Both pull controls back to idle.
    void endRefreshing() const;
};

// A screen of one member list loaded page by page: the first page when the view is built,
// the list made with the first page that brings rows (until then only the grey area shows).
// A reply the subclass refuses shows nothing; a page without rows toasts emptyText (page 1,
// a list already shown is emptied) or noMoreText (later pages); a failed request
// "网络不给力". Rows are read by the subclass; a row index past the held list is ignored.
class MemberPagedListScreen : public QRBCustomNavigationViewController,
                              public pf::TableViewDataSource,
                              public pf::TableViewDelegate {
public:
    using QRBCustomNavigationViewController::QRBCustomNavigationViewController;

    // The rows of all pages so far; a deque, so that a page appended never moves the rows
    // before it.
    const std::deque<CommunityArticleModel>& dataArray() const { return dataArray_; }
    // Null until a page has brought rows.
    const std::shared_ptr<pf::TableView>& tableView() const { return list_.table; }
    const MemberPagedTable& pagedTable() const { return list_; }

    int numberOfRows(pf::TableView&, int) override { return static_cast<int>(dataArray_.size()); }

protected:
    // Sends the request of that page.
    virtual void sendPage(std::int64_t page, CommunityNetWork::Done done) = 0;
    // Appends the rows of a decoded reply to the held list; false when the reply is refused.
    virtual bool readRows(const pf::Value& reply, std::deque<CommunityArticleModel>& rows) = 0;
    virtual std::string emptyText() const = 0;
    virtual std::string noMoreText() const = 0;

    // Starts with page 1 (from buildViews of the subclass).
    void load(bool firstPage);
    // The held row at the index, or null past the list.
    const CommunityArticleModel* row(int index) const;

    std::deque<CommunityArticleModel> dataArray_;
    pf::WeakHandles handles_{this};

private:
    MemberListPaging paging_;
    MemberPagedTable list_;
};
