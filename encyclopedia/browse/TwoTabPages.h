#pragma once
// What the encyclopedias' two-tab screens share: two tabs under the bar (white, half the
// width each, 45 points high) over two side-by-side pages, a list each, in a paging scroll
// view. A tap on a tab turns to its page at once and marks the tab; a swipe of the pages
// marks the tab of the page it settles on (a list of a page coming to rest marks none).
// Also the search field that heads a first page, with its results laid over the screen, and
// the white folding section header of a category list (name at the left, an arrow at the
// right, "right_jb" folded and "bottom_jb" unfolded, a thin line along the foot).
#include <functional>
#include <memory>
#include <string>

#include "foundation/ui/NewsCategoryButton.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"

class TwoTabPages {
public:
    static constexpr double kTabHeight = 45, kSearchHeight = 40;
    static constexpr int kFirstTabTag = 100;

    // The tabs' actions hold this object: it stays where its screen made it.
    TwoTabPages() = default;
    TwoTabPages(const TwoTabPages&) = delete;
    TwoTabPages& operator=(const TwoTabPages&) = delete;

    struct Setup {
        const char* firstTab;
        const char* secondTab;
        double pageGap;  // between the tabs and the pages
        pf::Color listBackground;
        // The lists' data source and delegate; the delegate also hears the pages scroll.
        pf::TableViewDataSource* dataSource;
        pf::TableViewDelegate* delegate;
        // After a tap on a tab turned to its page (0 or 1).
        std::function<void(int index)> onTab;
    };
    // Makes the tabs and the pages in `content`, filling its bounds; the first tab marked.
    void build(pf::View& content, Setup setup);

    NewsCategoryButton* tab(int i) const { return (i == 0 ? tabs_[0] : tabs_[1]).get(); }
    pf::ScrollView* pages() const { return pages_.get(); }
    // The list of page 0 or 1.
    const std::shared_ptr<pf::TableView>& list(int i) const { return i == 0 ? lists_[0] : lists_[1]; }
    void markTab(int index);
    // For the screen's scrollViewDidEndDecelerating: the pages' own swipe marks its tab.
    void pagesSettled(pf::ScrollView& sv);

    // A search field ("搜索") heading `list`; typing lays its results over `screen`, listed by
    // the data source and delegate given.
    struct Search {
        std::shared_ptr<pf::SearchBar> bar;
        std::unique_ptr<pf::SearchDisplayController> display;
    };
    static Search addSearch(pf::TableView& list, pf::ViewController& screen, pf::SearchBarDelegate* barDelegate,
                            pf::TableViewDataSource* results, pf::TableViewDelegate* resultsDelegate);

    struct HeaderLook {
        double height;
        double fontSize;
        double nameRightRoom;  // between the name's end and the right edge
        double arrowSide;      // 0: the arrow picture's own size
        pf::Color line;
        double lineWidth;
        bool topLine;  // a line along the top edge too
    };
    // A folding section header `width` wide, tagged `tag`, `onTap` its tap.
    static std::shared_ptr<pf::View> foldingHeader(double width, const HeaderLook& look, const std::string& name,
                                                   bool open, int tag,
                                                   std::function<void(pf::GestureRecognizer&)> onTap);

private:
    std::shared_ptr<NewsCategoryButton> tabs_[2];
    std::shared_ptr<pf::ScrollView> pages_;
    std::shared_ptr<pf::TableView> lists_[2];
    std::function<void(int)> onTab_;
};
