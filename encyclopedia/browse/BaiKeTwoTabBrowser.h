#pragma once
// The two-tab browser of an encyclopedia (diseases, medicines, genes): two tabs under the
// bar over two side-by-side pages that switch by a tap on a tab (at once) or by a swipe
// (the tab follows when the swipe has settled; scrolling inside a list changes no tab).
//
// The first page lists categories as sections that fold: a white 45-point header with the
// name and an arrow ("right_jb" folded, "bottom_jb" unfolded), all folded after each load;
// a tap on a header unfolds or folds that section alone. Its rows (14-point grey on the
// page grey) are the entries of the category, each name after one space. A search field
// heads the first page: typing lays the entries whose names hold the text over the screen,
// and the keyboard's search key opens the server search with the text as typed (a text of
// only blanks shows "请输入内容" instead). The second page is the A-Z index of every entry
// with its letter bar. The pages fill while "正在努力加载" covers them (the tabs stay free);
// a list that could not be had shows "网络不给力".
//
// A browser tells its own data through the hooks below; the pages, tabs, headers, search
// and index live here.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "encyclopedia/browse/PinyinIndexBar.h"
#include "encyclopedia/browse/PinyinSections.h"
#include "encyclopedia/browse/TwoTabPages.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class BaiKeTwoTabBrowser : public BasesViewController,
                           public pf::TableViewDataSource,
                           public pf::TableViewDelegate,
                           public pf::SearchBarDelegate {
public:
    static constexpr double kTabHeight = TwoTabPages::kTabHeight, kHeaderHeight = 45, kLetterHeaderHeight = 25,
                            kSearchHeight = TwoTabPages::kSearchHeight;
    static constexpr int kFirstTabTag = TwoTabPages::kFirstTabTag, kFirstHeaderTag = 100;
    static constexpr const char* kBlankSearch = "请输入内容";

    NewsCategoryButton* tab(int i) const { return pages_.tab(i); }
    pf::ScrollView* pagingView() const { return pages_.pages(); }
    pf::TableView* categoryTable() const { return pages_.list(0).get(); }
    pf::TableView* indexTable() const { return pages_.list(1).get(); }
    PinyinIndexBar* indexBar() const { return indexBar_.get(); }
    pf::SearchBar* searchBar() const { return search_.bar.get(); }
    pf::SearchDisplayController* searchDisplayController() const { return search_.display.get(); }
    bool isSectionOpen(int section) const { return openSections_.count(section) != 0; }

    // Whether a search text counts as nothing: absent, "(null)", or only blanks and line breaks.
    static bool judgeParamIsNull(const std::optional<std::string>& text);

    // The lists' answers.
    int numberOfSections(pf::TableView& tv) override;
    int numberOfRows(pf::TableView& tv, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    std::optional<std::string> titleForHeader(pf::TableView& tv, int section) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView& tv, int section) override;
    double heightForHeader(pf::TableView& tv, int section) override;
    std::vector<std::string> sectionIndexTitles(pf::TableView& tv) override;
    int sectionForSectionIndexTitle(pf::TableView&, const std::string&, int index) override { return index; }
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& sv) override;
    // Back from an entry found by search the search is still on: the bar stays hidden, so
    // that its field and 取消 are in reach.
    void viewWillAppear(bool animated) override;
    // The search field.
    void searchBarTextDidBeginEditing(pf::SearchBar& bar) override;
    void cancelButtonClicked(pf::SearchBar& bar) override;
    void searchButtonClicked(pf::SearchBar& bar) override;

protected:
    struct Look {
        const char* title;
        const char* firstTab;
        const char* secondTab;
        pf::Color background;
        double pageGap;          // between the tabs and the pages
        bool headerTopLine;      // a header line along the top edge too
        bool resultsSpaced;      // search results show the name after a space
    };
    explicit BaiKeTwoTabBrowser(Look look);

    // The browser's data.
    virtual void supportData() = 0;
    virtual int categoryCount() const = 0;
    virtual std::string categoryName(int section) const = 0;
    virtual int categoryRowCount(int section) const = 0;
    virtual std::string categoryRowName(int section, int row) const = 0;
    virtual void openCategoryRow(int section, int row) = 0;
    // The entries of the index, grouped A-Z, and an entry's name and opening.
    virtual const PinyinSections& entrySections() const = 0;
    virtual std::vector<PinyinSections::Index> searchEntries(const std::string& text) const = 0;
    virtual std::string entryName(PinyinSections::Index entry) const = 0;
    virtual void openEntry(PinyinSections::Index entry) = 0;
    virtual void openServerSearch(const std::string& gjz) = 0;

    // For the browser's answers: the categories have come (all folded, reloaded when any),
    // the index has come, the indicator goes.
    void categoriesLoaded();
    void entriesLoaded();
    void hideIndicator();

private:
    void buildViews() override;
    void headerOnClick(int tag);
    bool isResults(const pf::TableView& tv) const;

    Look look_;
    std::set<int> openSections_;
    std::vector<PinyinSections::Index> searchResults_;
    TwoTabPages pages_;
    std::shared_ptr<PinyinIndexBar> indexBar_;
    TwoTabPages::Search search_;
    pf::WeakHandles browserHandles_{this};
};
