#pragma once
// Finds links and telephone numbers in text, as the platform's data detectors do for
// text views and chat bubbles. Links: addresses with http, https or ftp, addresses that
// begin with "www." (opened as http) and e-mail addresses (opened as mailto:).
// Telephone numbers: mainland mobile numbers (optionally +86), area-code numbers
// (0xx-xxxxxxxx) and 400/800 service numbers, with or without dashes or blanks; opened
// as "tel:" and the digits. Postal addresses and calendar events are accepted as types
// but not recognised here: nothing is found for them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TextRange.h"

namespace pf {

// Bit flags, numbered as the platform numbers its detector types.
namespace DataDetectorTypes {
constexpr unsigned None = 0, PhoneNumber = 1, Link = 2, Address = 4, CalendarEvent = 8, All = ~0u;
}

struct DataDetectorMatch {
    unsigned type = DataDetectorTypes::None;  // one of the flags
    TextRange range;                          // UTF-16 units
    std::string text;                         // as it stands in the text
    std::string url;                          // what opening it opens
    bool operator==(const DataDetectorMatch&) const = default;
};

class DataDetector {
public:
    explicit DataDetector(unsigned types) : types_(types) {}
    unsigned types() const { return types_; }
    // The matches in text order; a telephone number inside a link is part of the link.
    std::vector<DataDetectorMatch> matches(std::string_view text) const;

private:
    unsigned types_;
};

}  // namespace pf
