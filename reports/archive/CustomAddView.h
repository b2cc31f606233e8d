#pragma once
// The add-report popup of the report home (添加报告): three ways to add a report, 查报告,
// 拍报告 and 录报告, each a 100-point row, and a round close button at the bottom. It tells
// its delegate the chosen row or -1 for the close, and does not remove itself: closing is
// the owner's work.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "reports/archive/CustomAddReportDelegate.h"

class CustomAddView : public pf::View, public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    explicit CustomAddView(pf::Rect frame);
    std::string className() const override { return "CustomAddView"; }

    // Not owned; the owner keeps it set while the popup shows.
    CustomAddReportDelegate* delegate() const { return delegate_; }
    void setDelegate(CustomAddReportDelegate* d) { delegate_ = d; }
    pf::Label* topLbl() const { return topLbl_.get(); }
    pf::TableView* tableView() const { return tableView_.get(); }
    pf::Button* downbtn() const { return downbtn_.get(); }

    void dimisClick();

    int numberOfRows(pf::TableView&, int) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 100; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

private:
    CustomAddReportDelegate* delegate_ = nullptr;
    std::shared_ptr<pf::Label> topLbl_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::Button> downbtn_;
    std::vector<std::string> images_, titles_, infos_;
};
