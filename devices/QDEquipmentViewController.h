#pragma once
// The catalogue of the three supported measuring devices (title "设备"). It shows the
// built-in products at once, each with "绑定", then asks the server for the account's
// bindings and retitles the button of every product the account has bound "添加". A tap on
// a bound product opens its management list; on any other, and on a row's button, the bind
// entry. The back button goes to the root of the stack.
//
// Openers create it with nothing set and push it. After a binding the binding screens go
// back to the catalogue already on the stack and load it again (returnToCatalogue).
#include <memory>
#include <string>
#include <vector>

#include "devices/EquipmentModel.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDEquipmentViewController : public QRBCustomNavigationViewController,
                                  public pf::TableViewDataSource,
                                  public pf::TableViewDelegate {
public:
    static constexpr const char* kTitle = "设备";
    static constexpr const char* kHint =
        "温馨提示：\n\r       (1) 新设备绑定前，请先使用此设备测量一条数据。\n\r       (2) 根据\"绑定\"指导，开始绑定设备。";
    QDEquipmentViewController();
    std::string className() const override { return "QDEquipmentViewController"; }

    // Rebuilds the catalogue and marks the products the account has bound.
    void downloadData();
    void leftBarButtonClick(pf::Button& button) override;

    // Goes back to the nearest catalogue on the stack and loads it again; pushes a new one
    // when the stack holds none.
    static void returnToCatalogue(pf::NavigationController& nav);

    const std::vector<EquipmentModel>& dataSource() const { return dataSource_; }
    pf::TableView* tableView() const { return tableView_.get(); }

    int numberOfRows(pf::TableView&, int) override { return int(dataSource_.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 65; }
    void didSelectRow(pf::TableView& table, const pf::IndexPath& path) override;

private:
    void buildViews() override;
    void viewDidLoad() override;
    void openBindEntry(const EquipmentModel& model);

    std::vector<EquipmentModel> dataSource_;
    std::shared_ptr<pf::TableView> tableView_;
    std::shared_ptr<pf::Label> hint_;
    pf::WeakHandles loads_{this};
    pf::WeakHandles handles_{this};
};
