#pragma once
// What the sports of a category and the sport search share: rows read 20 to a page from
// page 1, appended in reply order; a pull-up asks for the page after the last one that
// brought rows. A page without rows shows "没有啦..." in the footer for a second; a failed
// one "网络不给力". Either way the footer stops loading.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/browse/PagedList.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/net/HttpRequestOperation.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class YDBKPagedList : public BasesViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "20";
    static constexpr const char* kNoMore = "没有啦...";

    pf::TableView* tableView() const { return list_.table.get(); }
    pf::RefreshFooter* footer() const { return list_.footer.get(); }
    const std::vector<pf::Value>& dataArray() const { return dataArray_; }
    // The last page that brought rows (0 before any).
    int pageIndex() const { return pageIndex_; }

    int numberOfRows(pf::TableView&, int) override { return int(dataArray_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

protected:
    // The rows of a page, read.
    using Answer = ServiceCallback<std::vector<pf::Value>>;
    YDBKPagedList();
    // Adds the list below `top` points of the content and asks for page 1.
    void addList(double top);
    virtual void ask(int page, Answer answer) = 0;
    virtual void open(const pf::Value& row) = 0;
    virtual pf::Color rowText() const = 0;
    // Whether an empty list after a reply shows "没有数据".
    virtual bool tellsNoData() const { return false; }

private:
    void supportDataWithPage(int page);
    void getMore();

    std::vector<pf::Value> dataArray_;
    int pageIndex_ = 0;
    bool loading_ = false;
    baike_list::PagedList list_;
    pf::WeakHandles handles_{this};
};
