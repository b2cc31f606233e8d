/*
 * Chooses which hospital picker to open by whether a postal prefix can be had, saves the picked
 * hospital in the user defaults, and shows the toast for a list that could not be loaded.
 */
#include "family/HospitalPickers.h"

#include "screens/BasesViewController.h"
#include "family/CityHospData.h"
#include "family/CityHospViewController.h"
#include "family/FirstHospViewController.h"
#include "platform/core/UserDefaults.h"

std::shared_ptr<pf::ViewController> HospitalPickers::pickerForOpener() {
    if (CityHospData::postalAreaPrefix()) return std::make_shared<FirstHospViewController>();
    return std::make_shared<CityHospViewController>();
}

void HospitalPickers::storeChoice(const pf::Value& hospital) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.setObject(hospital, "User_Selected_Hospital");
    defaults.synchronize();
}

void HospitalPickers::showFailure(pf::View& view, const HospitalListOutcome& outcome) {
    using Kind = HospitalListOutcome::Kind;
    // Success and Unjudged match neither branch and show nothing, so a caller may pass an outcome
    // without sorting it first.
    if (outcome.kind == Kind::NetworkFailure) {
        BaseScreen::toastOver(view, BaseScreen::kNetworkFailureMild);
    } else if (outcome.kind == Kind::Refused) {
        BaseScreen::toastOver(view, outcome.message);
    }
}
