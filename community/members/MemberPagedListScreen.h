#pragma once
// A screen of one community member list (all topics or replies, follows and fans) loaded
// page by page through the one paged list: the first page when the view is built, the list
// shown with the first page that brings rows (until then only the grey area shows), the
// screen's plain busy indicator over its content while a page loads.
//
// Paging: a pull-down asks page 1 (the rows shown stay until its answer replaces them); a
// pull-up asks the page after the last one that came with rows, so that after an empty or
// failed pull-up the next one asks the same page again. One request at a time: a pull while
// one is out is ended at once and sends nothing. A page without rows toasts emptyText (page
// 1, a list already shown is emptied) or noMoreText (later pages); a failed request, and a
// reply the subclass refuses, "网络不给力", the rows kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "community/circles/CommunityArticleModel.h"
#include "services/ServiceResult.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

class MemberPagedListScreen : public QRBCustomNavigationViewController {
public:
    using QRBCustomNavigationViewController::QRBCustomNavigationViewController;
    using List = PagedList<CommunityArticleModel>;

    // The rows of all pages so far.
    const std::vector<CommunityArticleModel>& dataArray() const;
    // Null until a page has brought rows.
    pf::TableView* tableView() const;
    // Null until the view is built.
    const std::shared_ptr<List>& list() const { return list_; }

protected:
    // Sends the request of that page, its reply read into the page's rows.
    virtual void sendPage(std::int64_t page, ServiceCallback<std::vector<CommunityArticleModel>> done) = 0;
    virtual std::string emptyText() const = 0;
    virtual std::string noMoreText() const = 0;
    // A row's cell and height, and what a tap on it opens.
    virtual std::shared_ptr<pf::TableViewCell> cellFor(pf::TableView& table, const CommunityArticleModel& row) = 0;
    virtual double rowHeight() const = 0;
    virtual void open(const CommunityArticleModel& row) = 0;

    // Makes the list and asks page 1 (from buildViews of the subclass).
    void load();

    pf::WeakHandles handles_{this};

private:
    std::shared_ptr<List> list_;
};
