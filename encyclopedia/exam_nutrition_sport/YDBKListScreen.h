#pragma once
// What the sports of a category and the sport search share: the encyclopedia's server list
// (see BaiKeList.h) of sport rows in reply order, each row a YDBKTableViewCell in the
// screen's text colour.
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/browse/BaiKeList.h"
#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/BasesViewController.h"

class YDBKListScreen : public BasesViewController {
public:
    static constexpr const char* kPageSize = baike_list::kPageSize;
    static constexpr const char* kNoMore = baike_list::kNoMore;
    using List = PagedList<YDBKItemModel>;

    pf::TableView* tableView() const { return list_ ? &list_->table() : nullptr; }
    pf::RefreshFooter* footer() const { return list_ ? list_->footer() : nullptr; }
    const std::vector<YDBKItemModel>& dataArray() const;
    // The last page that brought rows (0 before any).
    int pageIndex() const { return list_ ? list_->counted() : 0; }

protected:
    // The rows of a page, read.
    using Answer = ServiceCallback<std::vector<YDBKItemModel>>;
    YDBKListScreen();
    // Adds the list below `top` points of the content and asks for page 1.
    void addList(double top);
    virtual void ask(int page, Answer answer) = 0;
    virtual void open(const YDBKItemModel& row) = 0;
    virtual pf::Color rowText() const = 0;
    // What a first page without rows toasts ("" nothing).
    virtual std::string emptyToast() const { return ""; }

private:
    std::shared_ptr<List> list_;
    pf::WeakHandles handles_{this};
};
