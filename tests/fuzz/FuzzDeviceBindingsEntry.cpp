#include "tests/fuzz/FuzzEntries.h"

#include <set>

#include "devices/DeviceBindings.h"
#include "services/SoapReply.h"

namespace fuzz {

void deviceBindings(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    const auto list = SoapReply::read(bytes, "GetHY_BindList", SoapReply::StatusAt::StatusElement, {"HYBDSBRetInfo"});
    if (const pf::Value* result = list.value()) {
        const auto rows = device_bindings::rowsOf(*result);
        auto catalogue = EquipmentModel::catalogue();
        device_bindings::markBound(catalogue, rows);
        for (const EquipmentModel& product : catalogue) {
            const auto devices = device_bindings::groupDevices(product, rows, "HY20160001");
            check(devices.size() <= rows.size());
            std::set<std::string> serials;
            for (const EquipmentModel& device : devices) {
                check(serials.insert(device.SNCode).second);
                check(device.equipmentID == product.equipmentID);
                device_bindings::dayOf(device.time);
            }
        }
    }
    const auto taken = SoapReply::read(bytes, "GetBDAJBySN", SoapReply::StatusAt::StatusElement);
    if (const pf::Value* result = taken.value()) {
        EquipmentModel model = EquipmentModel::catalogue()[0];
        device_bindings::markTakenKeys(model, device_bindings::takenKeysOf(*result));
        check(model.firstPersonUsed.empty() || model.firstPersonUsed == "1");
    }
}

}  // namespace fuzz
