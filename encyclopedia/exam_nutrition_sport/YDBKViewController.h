#pragma once
// The sport encyclopedia (运动百科): the sport categories (GetYDFLList) under a search bar.
// A reply with categories replaces the list and is kept under "ydbk_fl_dataarray"; one
// without changes nothing; a failed request shows "网络不给力" and the categories kept from
// the last visit. A category opens its sports (YDBKFLViewController). The keyboard's search
// key opens the search over the whole encyclopedia with the text as typed; a text of only
// blanks shows "请输入内容".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

namespace ydbk {
inline constexpr double kSearchHeight = 35;
inline constexpr const char* kStoredCategories = "ydbk_fl_dataarray";
// Whether a text counts as nothing: absent, or empty after trimming blanks and line ends.
bool judgeParamIsNull(const std::optional<std::string>& text);
// The search bar of the category and sport lists; its search key opens the search screen.
class SportSearchBar : public pf::SearchBarDelegate {
public:
    explicit SportSearchBar(BasesViewController& screen);
    std::shared_ptr<pf::SearchBar> bar;
    void searchBarTextDidBeginEditing(pf::SearchBar& b) override;
    void cancelButtonClicked(pf::SearchBar& b) override;
    void searchButtonClicked(pf::SearchBar& b) override;

private:
    BasesViewController& screen_;
};
}  // namespace ydbk

class YDBKViewController : public BasesViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    YDBKViewController();
    std::string className() const override { return "YDBKViewController"; }

    pf::TableView* tableView() const { return tableView_.get(); }
    pf::SearchBar* searchBar() const { return search_ ? search_->bar.get() : nullptr; }
    const std::vector<YDBKItemModel>& dataArray() const { return dataArray_; }

    int numberOfRows(pf::TableView&, int) override { return int(dataArray_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

private:
    void buildViews() override;
    void supportData();

    std::vector<YDBKItemModel> dataArray_;
    std::unique_ptr<ydbk::SportSearchBar> search_;
    std::shared_ptr<pf::TableView> tableView_;
    pf::WeakHandles handles_{this};
};
