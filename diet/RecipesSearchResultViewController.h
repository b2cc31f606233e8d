#pragma once
// The search results "筛选结果": under the diet bar, the results strip (SearchResultTopView)
// 5 below the bar, a summary line " '<search>' 全部筛选结果: <count>" 5 below the strip and
// a list of the found foods (60-point rows, grey and white in turn) that grows by pages of
// ten when it is pulled up.
//
// Two searches: by keyword (KeyWordORNot true, searchString; the first load marks
// "isFromSearchResultVC" so that the keyword search rebuilds its panels on return) and by
// efficacies (searcharFilterArray, sent as the JSON array SearcharFilter). The first load
// (GetFLListByGJZ or GetFLList) brings the first rows and the kinds' groups: the count is
// that of the first two groups, and the strip learns each kind's categories. Later pages,
// and every kind or category chosen on the strip, ask GetSWXXListByGJZ or GetSWXXList with
// FLDH, FLBH and PageIndex. Parameter texts are written by the JSON writer, so a keyword
// arrives whole whatever it holds.
//
// - The rows are a paged list (screens/PagedListView.h): a page number advances only when a
//   page brings records; a failed or empty page is asked for again by the next pull-up. One
//   page request is out at a time.
// - A kind or category change takes effect (rows, summary, count, what later pages ask
//   for) only when its reply comes; a failed one leaves the previous choice shown and
//   asked for. Replies of a choice or page no longer current are dropped.
// - Failures say "网络不给力" (the first load a refusal's own text); a failed first load
//   (a reply that is no result among them, and one whose result holds no list: a null
//   result) leaves the bare screen. A page whose result holds no list is a failed page,
//   never an empty one.
// - A row opens the recipe page (FLDH 1) or the food-material page (FLDH 2).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diet/SearchResultTopView.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "screens/PagedListView.h"
#include "screens/QRBCustomNavigationViewController.h"

class RecipesSearchResultViewController : public QRBCustomNavigationViewController,
                                          public searchRecipesWithKeyWordProtocol {
public:
    using List = PagedList<diet::Food>;
    using Foods = std::vector<diet::Food>;
    static constexpr const char* kTitle = "筛选结果";
    static constexpr const char* kFromResultsKey = "isFromSearchResultVC";
    static constexpr const char* kCellIdentifier = "FOODTABLEVIEWCELL";
    static const pf::Color kBackground, kEvenRow;
    static constexpr double kRowHeight = 60, kGap = 5, kSummaryHeight = 40;

    RecipesSearchResultViewController();
    ~RecipesSearchResultViewController() override;
    std::string className() const override { return "RecipesSearchResultViewController"; }

    const std::string& searchString() const { return searchString_; }
    void setSearchString(std::string v) { searchString_ = std::move(v); }
    bool KeyWordORNot() const { return keyWordORNot_; }
    void setKeyWordORNot(bool v) { keyWordORNot_ = v; }
    const std::vector<std::string>& searcharFilterArray() const { return searcharFilterArray_; }
    void setSearcharFilterArray(std::vector<std::string> v) { searcharFilterArray_ = std::move(v); }

    const std::string& searchWord() const { return searchWord_; }
    const std::string& searchFilterStr() const { return searchFilterStr_; }
    const Foods& foodDataSource() const;
    const std::vector<diet::KindShare>& categoryArr() const { return categoryArr_; }
    // The last page that brought records (0 before any).
    int pageNumber() const { return list_ ? list_->counted() : 0; }
    const std::string& categoryStr() const { return categoryStr_; }
    int categoryNumber() const { return categoryNumber_; }
    std::int64_t foodCount() const { return foodCount_; }
    SearchResultTopView* topView() const { return topView_.get(); }
    pf::Label* headLabel() const { return headLabel_.get(); }
    pf::TableView* foodTableView() const { return list_ ? &list_->table() : nullptr; }
    pf::RefreshFooter* footer() const { return list_ ? list_->footer() : nullptr; }

    void searchRecipesWithText(const std::string& FLBH, int FLDH, std::int64_t count,
                               const std::string& name) override;
    void backToLastView();
    void leftBarButtonClick(pf::Button& button) override;

protected:
    void buildViews() override;

private:
    void firstGetDictionary();
    void creatTopView();
    void creatTableView();
    void placeBelowTop();
    // The page request's parameter text for a kind, category and page.
    std::string pageParams(int FLDH, const std::string& FLBH, int page) const;
    // Asks a page: done gets its records, failed runs when no reply came or the reply could
    // not be read.
    void sendPage(int FLDH, const std::string& FLBH, int page, std::function<void(Foods)> done,
                  std::function<void()> failed);
    // The list's page fetcher: the records that came with the first load or a change of
    // kind or category as its first page, later pages asked of the choice shown.
    void fetchPage(int page, ServiceCallback<List::Page> answer);
    std::shared_ptr<pf::TableViewCell> cellFor(pf::TableView& table, const pf::IndexPath& path,
                                               const diet::Food& record) const;
    void open(const diet::Food& record);

    std::string searchString_;
    bool keyWordORNot_ = false;
    std::vector<std::string> searcharFilterArray_;
    std::string searchFilterStr_, searchWord_;
    std::vector<diet::KindShare> categoryArr_;
    // The records of the first load or of the last change of choice, until the list takes
    // them as its first page.
    std::optional<Foods> firstPage_;
    std::string categoryStr_;
    int categoryNumber_ = 0;
    std::int64_t foodCount_ = 0;
    // Bumped by every kind or category change: older replies are dropped.
    std::uint64_t generation_ = 0;
    std::shared_ptr<SearchResultTopView> topView_;
    std::shared_ptr<pf::Label> headLabel_;
    std::shared_ptr<List> list_;
    pf::WeakHandles handles_{this};
};
