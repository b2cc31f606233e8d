#pragma once
// "选择医院" near the member's postal area: the partner hospitals of the account's postal
// prefix (GetHospitalList with "|" and the first three characters of the postal code),
// and the link "查看更多医院" to the province picker. A chosen hospital goes back to the
// opener under "User_Selected_Hospital".
#include <memory>

#include "screens/BasesViewController.h"
#include "screens/OBView.h"
#include "family/OBMoreHospView.h"
#include "platform/core/Value.h"
#include "platform/ui/TableView.h"

class FirstHospViewController : public BasesViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate,
                                public OBViewDelegate {
public:
    std::string className() const override { return "FirstHospViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 60; }
    void didSelectRow(pf::TableView& tableView, const pf::IndexPath& path) override;
    void OBView_index_model(OBView& view, int index, const std::any& model) override;

    const pf::Array& hospArray() const { return hospArray_; }
    void setHospArray(pf::Array hospitals) { hospArray_ = std::move(hospitals); }
    const std::shared_ptr<pf::TableView>& hospTableView() const { return hospTableView_; }
    const std::shared_ptr<OBMoreHospView>& moreHospView() const { return moreHospView_; }

private:
    void loadList();
    pf::Array hospArray_;
    std::shared_ptr<pf::TableView> hospTableView_;
    std::shared_ptr<OBMoreHospView> moreHospView_;
};
