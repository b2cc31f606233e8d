#pragma once
// The account's devices of one product ("设备管理"): one row per serial number with the
// device's picture, name, SN, last use and its key slots with the members bound to them
// (a key held by another account shows as taken). A row opens the device's detail; the
// add button in the bar opens the bind entry for one more device of the product. After an
// unbinding in the detail the list loads again and tells the catalogue to.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devices/EquipmentModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDEquipmentManagerViewController : public QRBCustomNavigationViewController,
                                         public pf::TableViewDataSource,
                                         public pf::TableViewDelegate {
public:
    QDEquipmentManagerViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = "设备管理", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "QDEquipmentManagerViewController"; }

    const EquipmentModel& model() const { return model_; }
    void setModel(EquipmentModel m) { model_ = std::move(m); }
    void didChangeEquipment(std::function<void()> block) { changeBlock_ = std::move(block); }
    void downloadData();

    const std::vector<EquipmentModel>& dataSource() const { return dataSource_; }
    pf::TableView* tableView() const { return tableView_.get(); }
    pf::Button* addButton() const { return addButton_.get(); }

    int numberOfRows(pf::TableView&, int) override { return int(dataSource_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 185; }
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override;

private:
    void viewDidLoad() override;
    void buildViews() override;
    void rightButtonClick();

    EquipmentModel model_;
    std::vector<EquipmentModel> dataSource_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::Button> addButton_;
    std::function<void()> changeBlock_;
    pf::WeakHandles loads_{this};
    pf::WeakHandles handles_{this};
};
