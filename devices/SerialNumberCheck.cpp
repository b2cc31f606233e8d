#include "devices/SerialNumberCheck.h"

#include "devices/DeviceBindings.h"
#include "devices/QRCodeReaderView.h"
#include "foundation/ui/TypedTextLimits.h"
#include "screens/BasesViewController.h"
#include "services/TxtReportNetService.h"

namespace serial_number_check {

void check(const EquipmentModel& product, const std::string& sn, std::function<void(Outcome)> done) {
    // A scanned code is bound as a typed one is: one no SN can be goes nowhere. Only a scan
    // can be that long (the typed field stops at the limit), so the member, whose network is
    // fine, is told again to aim the camera at the device's SN code.
    if (!typed_limits::kCode.admits(sn)) {
        Outcome refused;
        refused.message = QRCodeReaderView::kInstruction;
        return done(std::move(refused));
    }
    EquipmentModel clean = EquipmentModel::creatNewEquipmentModel(product);
    clean.clearDevice();
    TxtReportNetService::shareTxtReportNetworkService().judgeSNCodeCanUsedWithSNCode(
        sn, clean.equipmentID, [clean, sn, done = std::move(done)](ServiceResult<std::vector<std::string>> result) mutable {
            Outcome outcome;
            if (const std::vector<std::string>* taken = result.value()) {
                device_bindings::markTakenKeys(clean, *taken);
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
