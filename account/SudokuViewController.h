#pragma once
// "九宫格隐私密码": the gesture-lock settings. Without a stored pattern it offers only
// "创建密码"; with one, only "修改密码" and "清除密码" (the other rows are 0 points high).
// A row opens the lock screen over the application in create (1), modify (2) or clear (3)
// mode. The rows follow the store on every appearance.
#include <memory>
#include <string>
#include <vector>

#include "screens/BasesViewController.h"
#include "platform/ui/TableView.h"

namespace pf {
class TextView;
}

class SudokuViewController : public BasesViewController, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    std::string className() const override { return "SudokuViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void addSudokuTableView();

    const std::vector<std::string>& heightArr() const { return heightArr_; }
    pf::TableView& tableView() { return *table_; }

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;

private:
    std::vector<std::string> heightArr_{"50.0", "0.0", "0.0"};
    std::shared_ptr<pf::TableView> table_;
    std::shared_ptr<pf::TextView> textView_;
};
