#include "devices/DeviceBindings.h"

#include <charconv>
#include <optional>
#include <unordered_map>

#include "foundation/ui/QRBTools.h"
#include "platform/core/DateFormatter.h"

namespace device_bindings {

namespace {

std::string textOf(const pf::Value& row, std::string_view key) {
    const pf::Value* v = row.get(key);
    return v && !v->isDict() && !v->isArray() ? v->description() : std::string();
}

}  // namespace

std::vector<const pf::Value*> listOf(const pf::Value& result, std::string_view item) {
    std::vector<const pf::Value*> entries;
    const pf::Value* list = result.get("LS");
    const pf::Value* found = list ? list->get(item) : nullptr;
    if (!found) return entries;
    if (const pf::Array* many = found->array()) {
        entries.reserve(many->size());
        for (const pf::Value& entry : *many) entries.push_back(&entry);
    } else {
        entries.push_back(found);
    }
    return entries;
}

std::vector<DeviceBindingRow> rowsOf(const pf::Value& result) {
    std::vector<DeviceBindingRow> rows;
    const auto entries = listOf(result, "HYBDSBRetInfo");
    rows.reserve(entries.size());
    for (const pf::Value* entry : entries) {
        if (!entry->isDict()) continue;
        rows.push_back({textOf(*entry, "CPID"), textOf(*entry, "HYBH"), textOf(*entry, "AJBH"), textOf(*entry, "SN"),
                        textOf(*entry, "ZHSYSJ"), textOf(*entry, "CYBH"), textOf(*entry, "BDXM"),
                        textOf(*entry, "CYTX")});
    }
    return rows;
}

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

std::vector<long long> takenKeysOf(const pf::Value& result) {
    std::vector<long long> keys;
    for (const pf::Value* entry : listOf(result, "string"))
        if (!entry->isDict() && !entry->isArray()) keys.push_back(integerOf(entry->description()));
    return keys;
}

void markBound(std::vector<EquipmentModel>& catalogue, const std::vector<DeviceBindingRow>& rows) {
    std::unordered_map<std::string_view, EquipmentModel*> byProduct;
    for (EquipmentModel& product : catalogue) byProduct.emplace(product.equipmentID, &product);
    for (const DeviceBindingRow& row : rows)
        if (auto it = byProduct.find(row.CPID); it != byProduct.end()) it->second->connect = "1";
}

std::vector<EquipmentModel> groupDevices(const EquipmentModel& product, const std::vector<DeviceBindingRow>& rows,
                                         const std::string& account) {
    // Pass 1: the account's own rows. A device moves to the end at each of its rows, so
    // the slots are kept in arrival order with the moved-away places left empty.
    std::vector<std::optional<EquipmentModel>> slots;
    std::unordered_map<std::string, std::size_t> slotOf;
    for (const DeviceBindingRow& row : rows) {
        if (row.CPID != product.equipmentID || row.HYBH != account) continue;
        const long long keyNumber = integerOf(row.AJBH);
        if (keyNumber < 0 || keyNumber > 2) continue;
        EquipmentModel group;
        auto found = slotOf.find(row.SN);
        if (found != slotOf.end()) {
            group = std::move(*slots[found->second]);
            slots[found->second].reset();
        } else {
            group = EquipmentModel::creatNewEquipmentModel(product);
        }
        group.SNCode = row.SN;
        group.time = row.ZHSYSJ;
        EquipmentModel::Key key = group.key(keyNumber == 2 ? 2 : 1);
        *key.person = row.CYBH;
        *key.name = row.BDXM;
        *key.imageURL = row.CYTX;
        slotOf[row.SN] = slots.size();
        slots.push_back(std::move(group));
    }
    std::vector<EquipmentModel> devices;
    devices.reserve(slotOf.size());
    std::unordered_map<std::string, std::size_t> deviceOf;
    for (auto& slot : slots)
        if (slot) devices.push_back(std::move(*slot));
    // Pass 2: keys of those devices held by other accounts, each laid over the device as
    // pass 1 left it (the last such row of a device is the one that shows).
    if (product.maxConnect < 2) return devices;
    for (std::size_t i = 0; i < devices.size(); ++i) deviceOf.emplace(devices[i].SNCode, i);
    const std::vector<EquipmentModel> snapshot = devices;
    for (const DeviceBindingRow& row : rows) {
        if (row.CPID != product.equipmentID || row.HYBH == account) continue;
        const long long keyNumber = integerOf(row.AJBH);
        if (keyNumber != 1 && keyNumber != 2) continue;
        auto found = deviceOf.find(row.SN);
        if (found == deviceOf.end()) continue;
        EquipmentModel group = snapshot[found->second];
        EquipmentModel::Key key = group.key(int(keyNumber));
        *key.person = row.CYBH;
        *key.name = row.BDXM;
        *key.imageURL = row.CYTX;
        *key.used = "1";
        devices[found->second] = std::move(group);
    }
    return devices;
}

void markTakenKeys(EquipmentModel& model, const std::vector<long long>& keys) {
    for (long long k : keys) {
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
