#pragma once
// 症状百科, the symptom encyclopedia: every symptom in one long list grouped A-Z by its pinyin
// initials, with the letter index at the side and a search field above. The rows come from
// the list cache ("正在加载中..." while they load; "网络不给力" when they could not be had,
// leaving the list empty; a lost sign-in told once with its words and the member signed out,
// EncyFailure.h); rows the cache adds in the background show the next time the
// screen opens. Typing in the search field lays the symptoms whose names hold the text over
// the list. A row or a result opens the symptom's page.
#include <memory>
#include <string>
#include <vector>

#include "encyclopedia/browse/PinyinIndexBar.h"
#include "encyclopedia/browse/PinyinSections.h"
#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class ZZBKViewController : public BasesViewController,
                           public pf::TableViewDataSource,
                           public pf::TableViewDelegate,
                           public pf::SearchBarDelegate,
                           public pf::SearchDisplayDelegate {
public:
    static constexpr const char* kLoadingText = "正在加载中...";

    ZZBKViewController();
    std::string className() const override { return "ZZBKViewController"; }

    pf::TableView* tableView() const { return tableView_.get(); }
    PinyinIndexBar* indexBar() const { return indexBar_.get(); }
    pf::SearchBar* searchBar() const { return searchBar_.get(); }
    pf::SearchDisplayController* searchDisplayController() const { return searchDisplay_.get(); }

    // TableViewDataSource / TableViewDelegate, for the list and the results list.
    int numberOfSections(pf::TableView& tv) override;
    int numberOfRows(pf::TableView& tv, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    std::optional<std::string> titleForHeader(pf::TableView& tv, int section) override;
    std::vector<std::string> sectionIndexTitles(pf::TableView& tv) override;
    int sectionForSectionIndexTitle(pf::TableView&, const std::string&, int index) override { return index; }
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;
    // Back from an entry found by search the search is still on: the bar stays hidden, so
    // that its field and 取消 are in reach.
    void viewWillAppear(bool animated) override;
    // SearchDisplayDelegate: the field moves up under the status band while a search is on.
    void willBeginSearch(pf::SearchDisplayController&) override;
    void didEndSearch(pf::SearchDisplayController&) override;

private:
    void buildViews() override;
    void supportdata();
    bool isResults(const pf::TableView& tv) const;
    const ZZBKItemModel* entryAt(const pf::TableView& tv, const pf::IndexPath& path) const;
    void placeSearchBar(bool searching);

    std::vector<ZZBKItemModel> entries_;
    PinyinSections sections_;
    std::vector<PinyinSections::Index> searchResults_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<PinyinIndexBar> indexBar_;
    std::shared_ptr<pf::SearchBar> searchBar_;
    std::unique_ptr<pf::SearchDisplayController> searchDisplay_;
    pf::WeakHandles handles_{this};
};
