#pragma once
// The availability check of a serial number for a product (GetBDAJBySN): on success the
// record to go on with, a clean copy of the product with the SN and the taken keys marked;
// otherwise the text to show (the server's message, else the network-failure text). An SN
// longer than a typed one may be (typed_limits::kCode) is refused without a request, with
// the reader's instruction to aim at the device's SN code.
#include <functional>
#include <optional>
#include <string>

#include "devices/EquipmentModel.h"

namespace serial_number_check {

struct Outcome {
    std::optional<EquipmentModel> confirmed;
    std::string message;
    bool transportFailure = false;
};

void check(const EquipmentModel& product, const std::string& sn, std::function<void(Outcome)> done);

}  // namespace serial_number_check
