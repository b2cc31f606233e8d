/*
 * Lays a province table beside a hospital table and ties them together with callbacks. A tapped
 * province is handed to the hospital table, and that table's own callback asks this screen for the
 * new list, which is loaded, swapped in and redrawn. A tapped hospital is stored first, and then
 * the navigation stack is unwound by one or two screens.
 */
#include "family/CityHospViewController.h"

#include "screens/ShellTabBars.h"
#include "screens/Theme.h"
#include "family/CityHospData.h"
#include "family/HospitalPickers.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/components/Toast.h"

namespace {
constexpr double kColumnWidth = 110;
}

void CityHospViewController::viewDidLoad() {
    BasesViewController::viewDidLoad();
    navBarTitleShowWithTitle("选择医院");
    addCityTableViewAndHospTableView();
}

void CityHospViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    ShellTabBars::hideTabBars();
    if (auto* nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

// The outcome is returned directly, so the caller waits for the request, the first time while the
// view is still loading. Each way of returning nothing has already told the user, so callers need
// no message of their own.
std::optional<pf::Array> CityHospViewController::getHospSourceArrayWithString(const std::string& province) {
    const HospitalListOutcome outcome = HospitalListRequest::load(province);
    if (outcome.kind != HospitalListOutcome::Kind::Success) {
        HospitalPickers::showFailure(*view(), outcome);
        return std::nullopt;
    }
    if (outcome.hospitals.empty()) {
        pf::Toast::makeToast(*view(), "没有符合条件医院", 2, pf::ToastPosition::Center);
        return std::nullopt;
    }
    return outcome.hospitals;
}

void CityHospViewController::addCityTableViewAndHospTableView() {
    const double W = view()->frame().width(), H = view()->frame().height();
    const double top = theme::kTopBarHeight;
    const std::size_t index = CityHospData::getUserLocalCityIndexInCityArray();
    // A failed first load still builds the table, with an empty list, because the callbacks below
    // use it without a null check.
    hospTableView_ = std::make_shared<OBHospTableView>(
        pf::Rect(kColumnWidth, top, W - kColumnWidth, H - top), "",
        getHospSourceArrayWithString(CityHospData::provinces()[index]).value_or(pf::Array{}));
    view()->addSubview(hospTableView_);
    cityTableView_ = std::make_shared<OBCityTableView>(pf::Rect(0, top, kColumnWidth, H - top), "",
                                                       CityHospData::provinces(), long(index));
    // Without animation: the column is placed before the screen shows.
    cityTableView_->cityTableView()->scrollToRowAtIndexPath(pf::IndexPath::forRow(int(index), 0),
                                                            pf::TableViewScrollPosition::Middle, false);
    // The views belong to this screen, so their callbacks may hold it plainly.
    cityTableView_->selectedCityTableViewCell = [this](const std::string& province) {
        hospTableView_->cityTableViewSelectedChangeHostableViewWithModel(province);
    };
    hospTableView_->selectedCityChangeHospTableView = [this](const std::string& province) {
        // A failure empties the table too, so the hospitals of the previous province never stay
        // beside a newly marked one.
        hospTableView_->setHospSourceArray(getHospSourceArrayWithString(province).value_or(pf::Array{}));
        hospTableView_->hospTableView()->reloadData();
    };
    hospTableView_->selectedHospTableView = [this](const pf::Value& hospital) { choose(hospital); };
    view()->addSubview(cityTableView_);
}

void CityHospViewController::choose(const pf::Value& hospital) {
    const auto keep = shared_from_this();  // the pop releases this screen under its own table's tap
    HospitalPickers::storeChoice(hospital);
    auto* nav = navigationController();
    if (!nav) return;
    // The postal prefix is worked out again here, not remembered from the opening, and it must
    // give the answer the opener got, or the wrong number of screens is popped.
    if (!CityHospData::postalAreaPrefix()) {
        nav->popViewControllerAnimated(true);
        return;
    }
    // The postal-area picker lies beneath: back to the screen under it (the root when the
    // stack is shorter than that).
    const auto& stack = nav->viewControllers();
    // This check also keeps the unsigned subtraction below from wrapping round.
    if (stack.size() < 3) {
        nav->popToRootViewControllerAnimated(true);
        return;
    }
    // With four screens on the stack, this one is at index 3 and the postal-area picker at 2, so 4
    // - 3 = 1 is the opener.
    nav->popToViewController(stack[stack.size() - 3].get(), true);
}
