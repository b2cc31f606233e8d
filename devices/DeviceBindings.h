#pragma once
// What the device screens read from the binding replies, and the two lists built from the
// account's binding list:
//   - the catalogue marks each product of which the list holds a row (any account's);
//   - the management list groups the rows of one product by serial number into one record
//     per device: first the account's own rows (a device ends at the place of its last own
//     row and takes that row's last use), then, for the two-key monitor, the keys of those
//     devices held by other accounts, marked as taken.
// Both run in one pass over the rows (devices found through a map, never by rescanning).
#include <string>
#include <vector>

#include "devices/EquipmentModel.h"
#include "platform/core/Value.h"

// One binding of one key of one device (a "HYBDSBRetInfo" of GetHY_BindList).
struct DeviceBindingRow {
    std::string CPID, HYBH, AJBH, SN, ZHSYSJ, CYBH, BDXM, CYTX;
};

namespace device_bindings {

// The entries of a list element of a judged result ("LS" > item): a repeated item as it
// stands, a single one as a list of one, anything else as an empty list.
std::vector<const pf::Value*> listOf(const pf::Value& result, std::string_view item);
// The rows of a GetHY_BindList result.
std::vector<DeviceBindingRow> rowsOf(const pf::Value& result);
// The taken key numbers of a GetBDAJBySN result, as integers.
std::vector<long long> takenKeysOf(const pf::Value& result);
// A text's integer value as the server's readers take it ("2" 2; "", "a" 0).
long long integerOf(const std::string& text);

// Sets `connect` "1" on every product of which the list holds a row.
void markBound(std::vector<EquipmentModel>& catalogue, const std::vector<DeviceBindingRow>& rows);
// The devices of `product` that the account holds a key of, in the order described above.
std::vector<EquipmentModel> groupDevices(const EquipmentModel& product, const std::vector<DeviceBindingRow>& rows,
                                         const std::string& account);
// Marks the keys that the availability check reports taken; other numbers change nothing.
void markTakenKeys(EquipmentModel& model, const std::vector<long long>& keys);

// A server time ("yyyy-MM-ddTHH:mm:ss", Shanghai time) as "yyyy-MM-dd" on this phone;
// empty for any other text.
std::string dayOf(const std::string& serverTime);

}  // namespace device_bindings
