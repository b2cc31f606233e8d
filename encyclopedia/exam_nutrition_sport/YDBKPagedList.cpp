/*
 * Keeps the rows and the page count itself and drives the table and its footer directly. Each
 * pull-up goes through supportDataWithPage, which lets one request out at a time, and the reply
 * appends its rows and settles the footer. Subclasses supply the request, the text colour and the
 * tap action.
 */
#include "encyclopedia/exam_nutrition_sport/YDBKPagedList.h"

#include "encyclopedia/exam_nutrition_sport/YDBKTableViewCell.h"
#include "platform/core/RunLoop.h"

namespace {
constexpr double kNoMoreSeconds = 1;
}

YDBKPagedList::YDBKPagedList() : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

// The list must exist before page 1 is asked for, since the reply uses its table and footer.
void YDBKPagedList::addList(double top) {
    list_ = baike_list::addPagedList(*this, *this, *this, handles_.bind([this] { getMore(); }));
    const pf::Rect area = contentView()->bounds();
    list_.table->setFrame(pf::Rect(0, top, area.width(), area.height() - top));
    supportDataWithPage(1);
}

// The count moves only when rows arrive: after page 2, an empty or failed page 3 leaves it at 2,
// and the next pull asks for 3 again.
void YDBKPagedList::getMore() { supportDataWithPage(pageIndex_ + 1); }

void YDBKPagedList::supportDataWithPage(int page) {
    if (loading_) return;
    // Set before asking, so a second pull cannot fetch the same page and append its rows twice.
    loading_ = true;
    ask(page, handles_.bind([this, page](ServiceResult<std::vector<pf::Value>> result) {
            loading_ = false;
            std::vector<pf::Value>* rows = result.value();
            if (!rows) {
                toast(kNetworkFailure);
                return list_.footer->endRefreshing();
            }
            const bool brought = !rows->empty();
            if (brought) pageIndex_ = page;
            for (auto& r : *rows) dataArray_.push_back(std::move(r));
            // Looks at the whole list after appending, so an empty later page does not toast.
            if (tellsNoData() && dataArray_.empty()) toast("没有数据");
            if (brought) {
                list_.table->reloadData();
                return list_.footer->endRefreshing();
            }
            list_.footer->setTitle(kNoMore, pf::RefreshState::Refreshing);
            list_.footer->endRefreshing();
            // Puts the usual loading title back after the second, otherwise the next pull would
            // still read as the end of the list.
            pf::dispatchAfter(kNoMoreSeconds, handles_.bind([this] {
                list_.footer->setTitle(baike_list::kRefreshing, pf::RefreshState::Refreshing);
                list_.footer->endRefreshing();
            }));
        }));
}

double YDBKPagedList::heightForRow(pf::TableView&, const pf::IndexPath&) { return YDBKTableViewCell::kRowHeight; }

std::shared_ptr<pf::TableViewCell> YDBKPagedList::cellForRow(pf::TableView& tv, const pf::IndexPath& path) {
    auto reused = std::dynamic_pointer_cast<YDBKTableViewCell>(tv.dequeueReusableCellWithIdentifier(YDBKTableViewCell::kIdentifier));
    auto cell = reused ? reused : std::make_shared<YDBKTableViewCell>();
    // A row outside the data still gets a cell, only not filled in.
    if (path.row >= 0 && std::size_t(path.row) < dataArray_.size())
        cell->show(dataArray_[std::size_t(path.row)], nullptr, rowText());
    return cell;
}

void YDBKPagedList::didSelectRow(pf::TableView& tv, const pf::IndexPath& path) {
    tv.deselectRowAtIndexPath(path, true);
    if (path.row >= 0 && std::size_t(path.row) < dataArray_.size()) open(dataArray_[std::size_t(path.row)]);
}
