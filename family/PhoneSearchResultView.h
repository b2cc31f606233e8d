#pragma once
// A phone-number search panel: a number field labelled "手机号" above a list of people
// (name, phone number under it). The owner supplies and fills the result list; choosing a
// person hands it to the owner.
#include <memory>
#include <string>
#include <vector>

#include "family/AddMemberTF.h"
#include "records/PersonInfo.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class PhoneSearchResultView;

class PhoneSearchResultViewDelegate {
public:
    virtual ~PhoneSearchResultViewDelegate() = default;
    virtual void itemSelected(PhoneSearchResultView& view, const std::shared_ptr<PersonInfo>& person) {
        (void)view, (void)person;
    }
};

class PhoneSearchResultView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    using Results = std::vector<std::shared_ptr<PersonInfo>>;
    PhoneSearchResultView(pf::Rect frame, std::string searchString);
    std::string className() const override { return "PhoneSearchResultView"; }

    void showInView(pf::View& view);
    // Focuses the field, sets its text and records its length.
    void reloadDataWithSearchString(const std::string& text);
    // Every change of the field's text: a longer text drops the first result, any other
    // change appends a placeholder person; then the list reloads.
    void resultChange(pf::TextField& field);
    // The list, made on first use.
    std::shared_ptr<pf::TableView> resultTableView();

    const std::string& searchStr() const { return searchStr_; }
    const std::shared_ptr<AddMemberTF>& searchBarTF() const { return searchBarTF_; }
    // The owner's result list (none until the owner supplies one).
    const std::shared_ptr<Results>& searchReslutDatasource() const { return searchReslutDatasource_; }
    void setSearchReslutDatasource(std::shared_ptr<Results> results) { searchReslutDatasource_ = std::move(results); }
    long textLength() const { return textLength_; }
    PhoneSearchResultViewDelegate* delegate() const { return delegate_; }
    void setDelegate(PhoneSearchResultViewDelegate* delegate) { delegate_ = delegate; }

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 50; }
    void didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) override;

private:
    std::string searchStr_;
    std::shared_ptr<AddMemberTF> searchBarTF_;
    std::shared_ptr<pf::TableView> resultTableView_;
    std::shared_ptr<Results> searchReslutDatasource_;
    long textLength_ = 0;
    PhoneSearchResultViewDelegate* delegate_ = nullptr;
};
