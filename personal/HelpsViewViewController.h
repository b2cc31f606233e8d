#pragma once
// 应用帮助: nine help topics; a tap opens the topic's page of the operator's help site
// ("web/help.aspx?type=KEY") in the shared web page, titled with the topic.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class HelpsViewViewController : public BasesViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "应用帮助";
    HelpsViewViewController() : BasesViewController(ScreenBar{.title = kTitle}) {}
    std::string className() const override { return "HelpsViewViewController"; }

    // The titles may be set before the view loads (at most nine, one per page key);
    // otherwise the nine topics.
    const std::vector<std::string>& listArray() const { return list_; }
    void setListArray(std::vector<std::string> titles) { list_ = std::move(titles); }
    // The page address of a topic's key.
    static std::string pageAddress(const std::string& key);

    const std::shared_ptr<pf::TableView>& helpTableView() const { return table_; }

    // pf::TableViewDataSource / pf::TableViewDelegate
    int numberOfRows(pf::TableView&, int) override { return int(list_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

private:
    void buildViews() override;

    std::vector<std::string> list_;
    std::shared_ptr<pf::TableView> table_;
};
