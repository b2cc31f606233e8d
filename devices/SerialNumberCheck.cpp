#include "devices/SerialNumberCheck.h"

#include "devices/DeviceBindings.h"
#include "screens/BasesViewController.h"
#include "services/TxtReportNetService.h"

namespace serial_number_check {

void check(const EquipmentModel& product, const std::string& sn, std::function<void(Outcome)> done) {
    EquipmentModel clean = EquipmentModel::creatNewEquipmentModel(product);
    clean.clearDevice();
    TxtReportNetService::shareTxtReportNetworkService().judgeSNCodeCanUsedWithSNCode(
        sn, clean.equipmentID, [clean, sn, done = std::move(done)](ServiceResult<pf::Value> result) mutable {
            Outcome outcome;
            if (const pf::Value* value = result.value()) {
                device_bindings::markTakenKeys(clean, device_bindings::takenKeysOf(*value));
                clean.SNCode = sn;
                outcome.confirmed = std::move(clean);
            } else {
                outcome.transportFailure = result.transportError() != nullptr;
                outcome.message = result.failureText();
            }
            done(std::move(outcome));
        });
}

}  // namespace serial_number_check
