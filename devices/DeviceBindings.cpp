#include "devices/DeviceBindings.h"

#include <charconv>
#include <unordered_map>

#include "foundation/ui/QRBTools.h"
#include "platform/core/DateFormatter.h"

namespace device_bindings {

long long integerOf(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    long long value = 0;
    const char* first = text.data() + i;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

void markBound(std::vector<EquipmentModel>& catalogue, const std::vector<DeviceBindingRow>& rows) {
    std::unordered_map<std::string_view, EquipmentModel*> byProduct;
    for (EquipmentModel& product : catalogue) byProduct.emplace(product.equipmentID, &product);
    for (const DeviceBindingRow& row : rows)
        if (auto it = byProduct.find(row.CPID); it != byProduct.end()) it->second->connect = "1";
}

std::vector<EquipmentModel> groupDevices(const EquipmentModel& product, const std::vector<DeviceBindingRow>& rows,
                                         const std::string& account) {
    // What a device gathers from the rows; the records are made once, at the end.
    struct Device {
        const DeviceBindingRow* last = nullptr;  // its last own row (serial number, last use)
        const DeviceBindingRow* key[3] = {};     // the own row of key 1 and key 2
        const DeviceBindingRow* elsewhere = nullptr;  // the last other account's row of a key
        std::size_t lastAt = 0;                  // the number of its last own row
    };
    // Pass 1: the account's own rows. A device takes the place of its last own row.
    std::vector<Device> devices;
    std::unordered_map<std::string_view, std::size_t> deviceOf;
    std::size_t ownRows = 0;
    for (const DeviceBindingRow& row : rows) {
        if (row.CPID != product.equipmentID || row.HYBH != account) continue;
        const long long keyNumber = integerOf(row.AJBH);
        if (keyNumber < 0 || keyNumber > 2) continue;
        auto [found, isNew] = deviceOf.try_emplace(row.SN, devices.size());
        if (isNew) devices.emplace_back();
        Device& device = devices[found->second];
        device.last = &row;
        device.key[keyNumber == 2 ? 2 : 1] = &row;
        device.lastAt = ownRows++;
    }
    // Pass 2: keys of those devices held by other accounts, each laid over the device as
    // pass 1 left it (the last such row of a device is the one that shows).
    if (product.maxConnect >= 2) {
        for (const DeviceBindingRow& row : rows) {
            if (row.CPID != product.equipmentID || row.HYBH == account) continue;
            const long long keyNumber = integerOf(row.AJBH);
            if (keyNumber != 1 && keyNumber != 2) continue;
            if (auto found = deviceOf.find(row.SN); found != deviceOf.end()) devices[found->second].elsewhere = &row;
        }
    }
    // The devices in the order of their last own rows.
    std::vector<std::size_t> atRow(ownRows, devices.size());
    for (std::size_t i = 0; i < devices.size(); ++i) atRow[devices[i].lastAt] = i;
    std::vector<EquipmentModel> groups;
    groups.reserve(devices.size());
    auto fill = [](EquipmentModel& group, int number, const DeviceBindingRow& row) {
        EquipmentModel::Key key = group.key(number);
        *key.person = row.CYBH;
        *key.name = row.BDXM;
        *key.imageURL = row.CYTX;
    };
    for (std::size_t i : atRow) {
        if (i >= devices.size()) continue;
        const Device& device = devices[i];
        EquipmentModel& group = groups.emplace_back(EquipmentModel::creatNewEquipmentModel(product));
        group.SNCode = device.last->SN;
        group.time = device.last->ZHSYSJ;
        for (int k : {1, 2})
            if (device.key[k]) fill(group, k, *device.key[k]);
        if (const DeviceBindingRow* other = device.elsewhere) {
            const int k = int(integerOf(other->AJBH));
            fill(group, k, *other);
            *group.key(k).used = "1";
        }
    }
    return groups;
}

void markTakenKeys(EquipmentModel& model, const std::vector<std::string>& keys) {
    for (const std::string& text : keys) {
        const long long k = integerOf(text);
        if (k == 1) model.firstPersonUsed = "1";
        if (k == 2) model.secondPersonUsed = "1";
    }
}

std::string dayOf(const std::string& serverTime) {
    static const auto reader = QRBTools::setDateFormatter();
    const auto date = reader->dateFromString(serverTime);
    if (!date) return {};
    return pf::DateFormatter::formatDate(*date, "yyyy-MM-dd");
}

}  // namespace device_bindings
