#pragma once
// 基因百科: two tabs under the bar over two side-by-side pages. "疾病与基因" lists the gene
// diseases by category, one folding section per category (a white 40-point header with the
// name and an arrow, "right_jb" folded, "bottom_jb" unfolded; all folded at first), under a
// search field that lays the diseases whose names hold the typed text over the screen.
// "基因科普" lists the popular-science articles, numbered two digits and more. A tap on a tab
// turns to its page at once (the search field shows on the first page only after a tap on
// its tab); a swipe of the pages marks the tab of the page it settles on. A disease opens
// its gene disease page, an article its article page.
//
// The categories and the articles are asked for each time the screen is built, at the same
// time and answered independently; the diseases come from the list cache once the
// categories have come, and only then do the sections show (a category without diseases
// shows its header; without any diseases no header shows). A disease whose category is
// unknown stands in no section but is found by the search. A list that could not be had
// shows "网络不给力".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/EncyFailure.h"
#include "encyclopedia/browse/TwoTabPages.h"
#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class JYBKViewController : public BasesViewController,
                           public pf::TableViewDataSource,
                           public pf::TableViewDelegate,
                           public pf::SearchBarDelegate {
public:
    static constexpr double kTabHeight = TwoTabPages::kTabHeight, kHeaderHeight = 40, kRowHeight = 44,
                            kSearchHeight = TwoTabPages::kSearchHeight;
    static constexpr int kFirstTabTag = TwoTabPages::kFirstTabTag, kFirstHeaderTag = 789;

    // A category of the reply.
    using Category = JYBKFLItemModel;
    // A category's section: its number and its diseases (indexes into the diseases).
    struct Section {
        BaiKeText JYJBFLBH;
        std::vector<std::size_t> entries;
    };
    // An article of the popular-science list.
    using Article = JYKPItemModel;

    JYBKViewController();
    std::string className() const override { return "JYBKViewController"; }

    NewsCategoryButton* tab(int i) const { return pages_.tab(i); }
    pf::ScrollView* pagingView() const { return pages_.pages(); }
    pf::TableView* categoryTable() const { return pages_.list(0).get(); }
    pf::TableView* articleTable() const { return pages_.list(1).get(); }
    pf::SearchBar* searchBar() const { return search_.bar.get(); }
    pf::SearchDisplayController* searchDisplayController() const { return search_.display.get(); }
    const std::vector<Section>& sections() const { return sections_; }
    bool isSectionOpen(int section) const;

    // The sections of the categories in reply order, each with its diseases in their order
    // (a category number that two categories share gives both the same diseases).
    static std::vector<Section> compositorFLWithItemArray(const std::vector<JYBKItemModel>& items,
                                                          const std::vector<Category>& categories);
    // An article's number as listed: two digits at least ("3" is "03", "" is "0").
    static std::string articleNumber(const BaiKeText& SX);

    int numberOfSections(pf::TableView& tv) override;
    int numberOfRows(pf::TableView& tv, int section) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    double heightForHeader(pf::TableView& tv, int section) override;
    std::shared_ptr<pf::View> viewForHeader(pf::TableView& tv, int section) override;
    std::optional<std::string> titleForHeader(pf::TableView& tv, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;
    // Back from a disease found by search the search is still on: the bar stays hidden, so
    // that its field and 取消 are in reach.
    void viewWillAppear(bool animated) override;
    void scrollViewDidEndDecelerating(pf::ScrollView& sv) override;

private:
    void buildViews() override;
    void supportData();
    void categoriesArrived(std::vector<Category> categories);
    void openSection(int tag);
    std::string categoryName(int section) const;
    void openDisease(const JYBKItemModel& disease);

    std::vector<Category> temp_;
    std::vector<JYBKItemModel> diseases_;
    std::vector<Section> sections_;
    std::vector<bool> openArrayForSection_;
    std::vector<std::size_t> filtered_;
    std::vector<Article> articles_;
    TwoTabPages pages_;
    TwoTabPages::Search search_;
    ency_failure::LoadFailures loadFailures_;
    pf::WeakHandles handles_{this};
};
