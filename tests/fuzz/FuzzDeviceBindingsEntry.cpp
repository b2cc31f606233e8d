/*
 * Feeds the same arbitrary bytes to two reply readers, the binding list and the taken keys, and
 * checks what the device code makes of each result. A reply that is refused yields no value and
 * its checks are skipped.
 */
#include "tests/fuzz/FuzzEntries.h"

#include <set>

#include "devices/DeviceBindings.h"
#include "services/TxtReportNetService.h"

namespace fuzz {

void deviceBindings(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    const auto list = TxtReportNetService::readBindingList(bytes);
    if (const auto* read = list.value()) {
        const std::vector<DeviceBindingRow>& rows = *read;
        auto catalogue = EquipmentModel::catalogue();
        device_bindings::markBound(catalogue, rows);
        for (const EquipmentModel& product : catalogue) {
            const auto devices = device_bindings::groupDevices(product, rows, "HY20160001");
            check(devices.size() <= rows.size());
            // Starts afresh for each product: a serial may not repeat within one product's
            // devices, but may turn up under another.
            std::set<std::string> serials;
            for (const EquipmentModel& device : devices) {
                check(serials.insert(device.SNCode).second);
                check(device.equipmentID == product.equipmentID);
                // Run on whatever time text the reply held; the result itself isn't checked.
                device_bindings::dayOf(device.time);
            }
        }
    }
    const auto taken = TxtReportNetService::readTakenKeys(bytes);
    if (const auto* keys = taken.value()) {
        EquipmentModel model = EquipmentModel::catalogue()[0];
        device_bindings::markTakenKeys(model, *keys);
        check(model.firstPersonUsed.empty() || model.firstPersonUsed == "1");
    }
}

}  // namespace fuzz
