/*
 * Lists the built-in products and marks those the account has bound. downloadData fills
 * dataSource_ from the catalogue straight away and lets the server's reply change it in place, so
 * the rows are usable before the reply comes. Taps then branch on each record's connect flag,
 * leading either to the management list or to the bind entry. Both the management list, through a
 * callback, and the static returnToCatalogue start downloadData again after a change.
 */
#include "devices/QDEquipmentViewController.h"

#include "devices/BindingEquipmentVC.h"
#include "devices/DeviceBindings.h"
#include "devices/QDEquipmentManagerViewController.h"
#include "devices/QDEquipmentTableViewCell.h"
#include "foundation/SignedInAccount.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"
#include "services/TxtReportNetService.h"

namespace {
constexpr double kHintTop = 274 - QRBCustomNavigationViewController::kBarHeight;  // from the screen's top
}  // namespace

QDEquipmentViewController::QDEquipmentViewController()
    : QRBCustomNavigationViewController(ScreenBar{.title = kTitle, .stackBar = ScreenBar::StackBar::Hidden}) {
    setTitle(std::string(kTitle));
}

void QDEquipmentViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    downloadData();
}

void QDEquipmentViewController::buildViews() {
    const pf::Rect area = contentView()->bounds();
    tableView_ = std::make_shared<pf::TableView>(area, pf::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(theme::kScreenBackground);
    tableView_->setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<pf::View>());
    tableView_->setBounces(false);
    tableView_->registerClass<QDEquipmentTableViewCell>(QDEquipmentTableViewCell::kIdentifier);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    contentView()->addSubview(tableView_);

    hint_ = std::make_shared<pf::Label>(pf::Rect(10, kHintTop, area.width() - 20, 100));
    hint_->setFont(pf::Font::systemFont(11));
    hint_->setTextColor(theme::kFaintText);
    hint_->setNumberOfLines(0);
    hint_->setText(kHint);
    // Added after the table, which fills the whole content view, so that the hint lies in front of
    // it.
    contentView()->addSubview(hint_);
}

void QDEquipmentViewController::downloadData() {
    // Starting from a new catalogue drops the marks of an earlier load, so a product that has
    // since been unbound does not stay marked. It happens before the view check, so dataSource_ is
    // filled even when no table exists yet.
    dataSource_ = EquipmentModel::catalogue();
    if (!tableView_) return;
    tableView_->reloadData();
    // Retires the reply of an earlier load, which would otherwise mark this new list from older
    // rows.
    loads_.invalidate();
    showBusy(BusyText::LoadingPleaseWait, tableView_.get());
    TxtReportNetService::shareTxtReportNetworkService().getHYEquipmentListWithHYBH(
        SignedInAccount::memberNumber(), loads_.bind([this](ServiceResult<std::vector<DeviceBindingRow>> result) {
            hideBusy(tableView_.get());
            if (const std::vector<DeviceBindingRow>* rows = result.value()) {
                // Changes the records in place, hence the second reloadData. On failure the list
                // stays as catalogue() gave it and only the message appears.
                device_bindings::markBound(dataSource_, *rows);
                tableView_->reloadData();
                return;
            }
            toast(result.failureText());
        }));
}

std::shared_ptr<pf::TableViewCell> QDEquipmentViewController::cellForRow(pf::TableView& table,
                                                                         const pf::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<QDEquipmentTableViewCell>(
        table.dequeueReusableCellWithIdentifier(QDEquipmentTableViewCell::kIdentifier));
    cell->loadDataWithModel(dataSource_[std::size_t(path.row)],
                            [this](const EquipmentModel& model) { openBindEntry(model); });
    return cell;
}

void QDEquipmentViewController::didSelectRow(pf::TableView&, const pf::IndexPath& path) {
    const EquipmentModel& model = dataSource_[std::size_t(path.row)];
    auto* nav = navigationController();
    if (!nav) return;
    // Any flag other than "1" goes to the bind entry, so until the reply has marked the products a
    // tap on a row follows the record as catalogue() supplied it.
    if (model.connect != "1") return openBindEntry(model);
    auto manager = std::make_shared<QDEquipmentManagerViewController>();
    manager->setModel(EquipmentModel::creatNewEquipmentModel(model));
    // The management list calls this after a release in its detail screen, so the marks here are
    // renewed while this screen lies beneath it on the stack.
    manager->didChangeEquipment(handles_.bind([this] { downloadData(); }));
    nav->pushViewController(manager, true);
}

void QDEquipmentViewController::openBindEntry(const EquipmentModel& model) {
    auto* nav = navigationController();
    if (!nav) return;
    auto entry = std::make_shared<BindingEquipmentVC>();
    entry->setEModel(EquipmentModel::creatNewEquipmentModel(model));
    nav->pushViewController(entry, true);
}

void QDEquipmentViewController::leftBarButtonClick(pf::Button&) {
    view()->endEditing(true);
    if (auto* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void QDEquipmentViewController::returnToCatalogue(pf::NavigationController& nav) {
    const auto& stack = nav.viewControllers();
    // Walks from the top of the stack down, so with several catalogues the one nearest the current
    // screen is chosen.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (auto catalogue = std::dynamic_pointer_cast<QDEquipmentViewController>(*it)) {
            // The pop changes the stack being walked. The shared pointer keeps the catalogue
            // alive, and the return below ends the loop before the iterator is used again.
            nav.popToViewController(catalogue.get(), true);
            // The catalogue found here already exists, and its viewDidLoad will not run a second
            // time, so the load is started by hand. The one pushed below loads itself.
            catalogue->downloadData();
            return;
        }
    }
    nav.pushViewController(std::make_shared<QDEquipmentViewController>(), true);
}
