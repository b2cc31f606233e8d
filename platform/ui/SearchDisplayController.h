#pragma once
// Searching a screen's list in place. When the member starts typing in the search bar
// the search becomes active: the navigation bar hides, the bar shows its cancel
// button, and the screen below the bar is dimmed. As soon as the text is not empty a
// results list lies over the screen below the bar, reloaded after every change of the
// text (the screen, as its data source, filters when the list counts its rows). Cancel,
// a tap on the dimmed screen, or ending the editing with an empty text ends the search:
// the text is emptied, the list and the dimming go, the navigation bar comes back.
//
// The screen stays the search bar's delegate; the controller hears the bar after it.
// willBegin/willEnd are told at once, didBegin/didEnd on the next turn of the main
// queue, as the platform tells them after its animation.
#include <memory>
#include <string>

#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"

namespace pf {

class SearchDisplayController;
class ViewController;
class Button;

class SearchDisplayDelegate {
public:
    virtual ~SearchDisplayDelegate() = default;
    virtual void willBeginSearch(SearchDisplayController&) {}
    virtual void didBeginSearch(SearchDisplayController&) {}
    virtual void willEndSearch(SearchDisplayController&) {}
    virtual void didEndSearch(SearchDisplayController&) {}
    // False keeps the results list as it is for this text.
    virtual bool shouldReloadTableForSearchString(SearchDisplayController&, const std::string& searchString) {
        (void)searchString;
        return true;
    }
    virtual void didLoadSearchResultsTableView(SearchDisplayController&, TableView&) {}
};

class SearchDisplayController : private SearchBarDelegate {
public:
    SearchDisplayController(std::shared_ptr<SearchBar> searchBar, ViewController* contentsController);
    ~SearchDisplayController() override;
    SearchDisplayController(const SearchDisplayController&) = delete;
    SearchDisplayController& operator=(const SearchDisplayController&) = delete;

    SearchBar& searchBar() const { return *bar_; }
    ViewController* searchContentsController() const { return contents_; }
    // Made on first use; plain style.
    TableView& searchResultsTableView();
    TableViewDataSource* searchResultsDataSource() const { return dataSource_; }
    void setSearchResultsDataSource(TableViewDataSource* d);
    TableViewDelegate* searchResultsDelegate() const { return tableDelegate_; }
    void setSearchResultsDelegate(TableViewDelegate* d);
    SearchDisplayDelegate* delegate() const { return delegate_; }
    void setDelegate(SearchDisplayDelegate* d) { delegate_ = d; }

    bool isActive() const { return active_; }
    void setActive(bool active, bool animated = false);
    // Whether the results list is on the screen (active with a text).
    bool isShowingResults() const;
    // For the contents screen's viewWillAppear. Back on it from a screen opened out of the
    // results, the search is still on but the screen's appearance brought the navigation bar
    // back over the search bar: the bar hides again, so the field and its cancel button are
    // in reach. Nothing happens while no search is on or when the search found no bar to hide.
    void contentsWillAppear(bool animated);

private:
    void searchBarTextDidBeginEditing(SearchBar&) override;
    void searchBarTextDidEndEditing(SearchBar&) override;
    void textDidChange(SearchBar&, const std::string& searchText) override;
    void cancelButtonClicked(SearchBar&) override;
    void place();
    void update();

    std::shared_ptr<SearchBar> bar_;
    ViewController* contents_;
    std::shared_ptr<TableView> table_;
    std::shared_ptr<Button> dimming_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    SearchDisplayDelegate* delegate_ = nullptr;
    bool active_ = false, hidBar_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pf
