#include "family/HospitalPickers.h"

#include "family/CityHospData.h"
#include "family/CityHospViewController.h"
#include "family/FirstHospViewController.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/components/Toast.h"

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
    if (outcome.kind == Kind::NetworkFailure) {
        pf::Toast::makeToast(view, "网络不给力哦", 2, pf::ToastPosition::Center);
    } else if (outcome.kind == Kind::Refused) {
        pf::Toast::makeToast(view, outcome.message.value_or(""), 2, pf::ToastPosition::Center);
    }
}
