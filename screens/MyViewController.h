#pragma once
// The base of list screens whose rows are CellModel descriptions: one section with a row
// per entry of viewModels(), each row as high as its description says and shown by the
// cell its description makes (the screen becomes the cell's delegate; rows show no
// selection). A pull-down refresh header and a pull-up refresh footer sit on the table.
//
// A subclass builds its table in contentView(), hands it to setTableView (which makes this screen the
// table's data source and delegate) and calls loadEGORefreshTableHeaderView once the
// table has been built or filled: the footer goes below the content, so it is placed
// again each time, and only while there is content. The refresh triggers do nothing here;
// subclasses override them to reload, set the loading flag while a load runs, and call
// doneLoadingTableViewData (pull-down) / doneLoadingTableViewData1 (pull-up) when it
// ends, which close the header or the footer. A pull while the loading flag is set
// starts nothing new.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "screens/BasesViewController.h"
#include "screens/CellModel.h"
#include "screens/OBTableViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/components/RefreshFooter.h"
#include "platform/ui/components/RefreshHeader.h"

class MyViewController : public BasesViewController,
                         public pf::TableViewDataSource,
                         public pf::TableViewDelegate,
                         public OBViewDelegates {
public:
    // A list screen on the stack's bar with the back arrow; the title as described, or
    // set later with setBarTitle.
    MyViewController() : BasesViewController(ScreenBar{}) {}
    explicit MyViewController(ScreenBar bar) : BasesViewController(std::move(bar)) {}
    std::string className() const override { return "MyViewController"; }
    void viewDidLoad() override;

    std::vector<std::shared_ptr<CellModel>>& viewModels() { return viewModels_; }
    void setViewModels(std::vector<std::shared_ptr<CellModel>> v) { viewModels_ = std::move(v); }
    const std::shared_ptr<pf::TableView>& tableView() const { return tableView_; }
    void setTableView(std::shared_ptr<pf::TableView> table);
    std::vector<std::any>& templistArray() { return templistArray_; }
    bool isLoading() const { return loading_; }
    void setLoading(bool loading) { loading_ = loading; }

    // Replaces the refresh header (always) and the footer (only while the table has
    // content) of the table.
    void loadEGORefreshTableHeaderView(const std::shared_ptr<pf::TableView>& table);
    const std::shared_ptr<pf::RefreshHeader>& refreshHeaderView() const { return header_; }
    const std::shared_ptr<pf::RefreshFooter>& refreshFooterView() const { return footer_; }

    // The pull-down and pull-up triggers; nothing here.
    virtual void refreshHeaderDidTriggerRefresh() {}
    virtual void refreshFooterDidTriggerRefresh() {}
    // A pull-down / pull-up load has ended: closes the header / the footer.
    virtual void doneLoadingTableViewData();
    virtual void doneLoadingTableViewData1();

    // ---- the table ----
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView& tv, const pf::IndexPath&) override;

private:
    std::vector<std::shared_ptr<CellModel>> viewModels_;
    std::shared_ptr<pf::TableView> tableView_;
    std::vector<std::any> templistArray_;
    bool loading_ = false;
    std::shared_ptr<pf::RefreshHeader> header_;
    std::shared_ptr<pf::RefreshFooter> footer_;
};
