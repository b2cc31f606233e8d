/*
 * Loads the account's device bindings, groups them under the product in model_ and shows one table
 * row per group. Each load runs through downloadData, which empties dataSource_, asks the service
 * and refills the list in the reply. The table reads dataSource_ directly, so each change to it is
 * followed by reloadData. Taps push further screens, and the detail screen gets a callback that
 * runs downloadData again and then informs whoever opened this list.
 */
#include "devices/QDEquipmentManagerViewController.h"

#include "devices/BindingEquipmentVC.h"
#include "devices/DeviceBindings.h"
#include "devices/OnePersonManagerTableViewCell.h"
#include "devices/TwoPersonTableViewCell.h"
#include "devices/QDEquipmentDetailViewController.h"
#include "foundation/SignedInAccount.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"
#include "services/TxtReportNetService.h"

void QDEquipmentManagerViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    // downloadData returns at once while tableView_ is null, so the first load needs buildViews to
    // have run by this point.
    downloadData();
}

void QDEquipmentManagerViewController::buildViews() {
    tableView_ = std::make_shared<pf::TableView>(contentView()->bounds(), pf::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(theme::kScreenBackground);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    // Both cell classes must be registered before the first row is dequeued, because cellForRow
    // asks for them by these identifiers.
    tableView_->registerClass<OnePersonManagerTableViewCell>(OnePersonManagerTableViewCell::kIdentifier);
    tableView_->registerClass<TwoPersonTableViewCell>(TwoPersonTableViewCell::kIdentifier);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView()->addSubview(tableView_);

    // The add button in the bar.
    const double barWidth = navigationView()->bounds().width();
    // On a bar 320 wide this gives x = 280, so the 20-wide button ends 20 short of the right edge.
    addButton_ = std::make_shared<pf::Button>(pf::Rect(barWidth - 20 - 20, 32, 20, 20));
    addButton_->setBackgroundImage(pf::Image::imageNamed("new_addreport_button_click"), pf::ControlState::Normal);
    addButton_->addTarget(this, [this](pf::Control&) { rightButtonClick(); }, pf::ControlEvents::TouchUpInside);
    navigationView()->addSubview(addButton_);
}

void QDEquipmentManagerViewController::downloadData() {
    if (!tableView_) return;
    // Loads have their own handle set: invalidating it here retires the reply of an earlier load
    // without touching the callback that the detail screen holds through handles_.
    loads_.invalidate();
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    // Emptied before the request goes out, so the list is blank while loading and stays blank if
    // the load fails, since only the success branch fills it.
    dataSource_.clear();
    tableView_->reloadData();
    TxtReportNetService::shareTxtReportNetworkService().getHYEquipmentListWithHYBH(
        SignedInAccount::memberNumber(), loads_.bind([this](ServiceResult<std::vector<DeviceBindingRow>> result) {
            hideBusy(tableView_.get());
            if (const std::vector<DeviceBindingRow>* rows = result.value()) {
                dataSource_ = device_bindings::groupDevices(model_, *rows,
                                                            SignedInAccount::memberNumber().value_or(""));
            } else {
                toast(result.failureText());
            }
            tableView_->reloadData();
        }));
}

std::shared_ptr<pf::TableViewCell> QDEquipmentManagerViewController::cellForRow(pf::TableView& table,
                                                                                const pf::IndexPath& path) {
    const EquipmentModel& group = dataSource_[std::size_t(path.row)];
    // Exactly 1 selects the one-person cell; every other value, 2 for example, falls through to
    // the two-person cell.
    if (group.maxConnect == 1) {
        auto cell = std::dynamic_pointer_cast<OnePersonManagerTableViewCell>(
            table.dequeueReusableCellWithIdentifier(OnePersonManagerTableViewCell::kIdentifier));
        cell->loadDataToView(group);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<TwoPersonTableViewCell>(
        table.dequeueReusableCellWithIdentifier(TwoPersonTableViewCell::kIdentifier));
    cell->loadDataToView(group);
    return cell;
}

void QDEquipmentManagerViewController::didSelectRow(pf::TableView&, const pf::IndexPath& path) {
    auto* nav = navigationController();
    // downloadData can shrink the list at any time, so the row is checked against the present size
    // before it is used as an index.
    if (!nav || std::size_t(path.row) >= dataSource_.size()) return;
    auto detail = std::make_shared<QDEquipmentDetailViewController>();
    detail->setModel(EquipmentModel::creatNewEquipmentModel(dataSource_[std::size_t(path.row)]));
    // Runs after a device is released in the detail screen. The test on changeBlock_ matters
    // because calling an empty std::function throws.
    detail->didRelieveSuccessPersonInfo(handles_.bind([this] {
        downloadData();
        if (changeBlock_) changeBlock_();
    }));
    nav->pushViewController(detail, true);
}

void QDEquipmentManagerViewController::rightButtonClick() {
    auto* nav = navigationController();
    if (!nav) return;
    auto entry = std::make_shared<BindingEquipmentVC>();
    // Built from the product in model_ and not from a row, so adding works with an empty list too.
    entry->setEModel(EquipmentModel::creatNewEquipmentModel(model_));
    nav->pushViewController(entry, true);
}
