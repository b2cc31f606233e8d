#pragma once
// What the nutrition category screen and a category's food list share: the grey table under
// the 5-point strip "a1.png", headed by the search bar "搜索" whose results list (44-point
// rows, the name in grey) keeps the names of the screen's pool that contain the typed text,
// letter case aside, in table order. A subclass gives the pool, its own rows and what a tap
// opens.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class FoodBrowseScreen : public BasesViewController,
                         public pf::TableViewDataSource,
                         public pf::TableViewDelegate,
                         public pf::SearchDisplayDelegate {
public:
    static constexpr double kSearchHeight = 40, kStripHeight = 5, kResultHeight = 44;

    pf::TableView* tableView() const { return table_.get(); }
    pf::SearchBar* searchBar() const { return searchBar_.get(); }
    pf::SearchDisplayController* searchDisplayController() const { return searchDisplay_.get(); }
    const std::vector<std::string>& results() const { return results_; }
    // The names of the pool holding the text, letter case aside.
    static std::vector<std::string> matching(const std::vector<std::string>& pool, const std::string& text);

    int numberOfRows(pf::TableView& tv, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;
    bool shouldReloadTableForSearchString(pf::SearchDisplayController&, const std::string& text) override;
    // Back from a food found by search the search is still on: the bar stays hidden, so that
    // its field and 取消 are in reach.
    void viewWillAppear(bool animated) override;

protected:
    explicit FoodBrowseScreen(ScreenBar bar) : BasesViewController(std::move(bar)) {}
    // Lays out the table, strip and search bar.
    void addTable(bool separators);
    // A plain 44-point row showing a name in grey (with the disclosure indicator when asked).
    static std::shared_ptr<pf::TableViewCell> nameCell(pf::TableView& tv, const std::string& name, bool disclosure);

    virtual const std::vector<std::string>& searchPool() = 0;
    virtual int rowCount() const = 0;
    virtual std::shared_ptr<pf::TableViewCell> rowCell(pf::TableView& tv, int row) = 0;
    virtual double rowHeight() const = 0;
    virtual void openRow(int row) = 0;
    virtual void openResult(const std::string& name) = 0;

private:
    bool isResults(const pf::TableView& tv) const { return &tv != table_.get(); }

    std::vector<std::string> results_;
    std::shared_ptr<pf::TableView> table_;
    std::shared_ptr<pf::SearchBar> searchBar_;
    std::unique_ptr<pf::SearchDisplayController> searchDisplay_;
};
