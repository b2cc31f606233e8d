#pragma once
// The two lists built from the account's binding list (TxtReportNetService::readBindingList):
//   - the catalogue marks each product of which the list holds a row (any account's);
//   - the management list groups the rows of one product by serial number into one record
//     per device: first the account's own rows (a device ends at the place of its last own
//     row and takes that row's last use), then, for the two-key monitor, the keys of those
//     devices held by other accounts, marked as taken.
// Both run in one pass over the rows (devices found through a map, never by rescanning).
#include <string>
#include <vector>

#include "devices/EquipmentModel.h"
#include "services/records/DeviceBindingRow.h"

namespace device_bindings {

// A text's integer value as the server's readers take it ("2" 2; "", "a" 0).
long long integerOf(const std::string& text);

// Sets `connect` "1" on every product of which the list holds a row.
void markBound(std::vector<EquipmentModel>& catalogue, const std::vector<DeviceBindingRow>& rows);
// The devices of `product` that the account holds a key of, in the order described above.
std::vector<EquipmentModel> groupDevices(const EquipmentModel& product, const std::vector<DeviceBindingRow>& rows,
                                         const std::string& account);
// Marks the keys that the availability check reports taken (their texts read as integers);
// other numbers change nothing.
void markTakenKeys(EquipmentModel& model, const std::vector<std::string>& keys);

// A server time ("yyyy-MM-ddTHH:mm:ss", Shanghai time) as "yyyy-MM-dd" on this phone;
// empty for any other text.
std::string dayOf(const std::string& serverTime);

}  // namespace device_bindings
