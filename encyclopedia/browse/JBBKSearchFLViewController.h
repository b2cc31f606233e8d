#pragma once
// The diseases of one disease category, read from the stored disease list (no request),
// titled with the category's name; a row opens the disease's page. A category the store
// holds no disease of shows an empty list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/data/BaiKeItemModels.h"
#include "platform/ui/TableView.h"
#include "screens/BasesViewController.h"

class JBBKSearchFLViewController : public BasesViewController,
                                   public pf::TableViewDataSource,
                                   public pf::TableViewDelegate {
public:
    JBBKSearchFLViewController();
    std::string className() const override { return "JBBKSearchFLViewController"; }

    const std::optional<std::string>& JBJGBH() const { return JBJGBH_; }
    void setJBJGBH(std::optional<std::string> v) { JBJGBH_ = std::move(v); }
    const std::optional<std::string>& JBJGMC() const { return JBJGMC_; }
    void setJBJGMC(std::optional<std::string> v) { JBJGMC_ = std::move(v); }
    pf::TableView* tableView() const { return tableView_.get(); }

    int numberOfRows(pf::TableView&, int) override { return int(dataArray_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

private:
    void buildViews() override;

    std::optional<std::string> JBJGBH_, JBJGMC_;
    std::vector<JBBKItemModel> dataArray_;
    std::shared_ptr<pf::TableView> tableView_;
};
