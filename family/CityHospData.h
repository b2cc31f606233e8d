#pragma once
// Where the hospital pickers start: the 31 provinces in their fixed order, the member's
// province found in the region text of the sign-in reply, and whether the account has a
// postal code good enough for the postal-area picker. The openers of the pickers and the
// pickers' own return rule read the same answer, so the screen beneath the pickers is
// always the opener.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class CityHospData {
public:
    // 北京, 上海, ... 新疆: the province column shows them in this order.
    static const std::vector<std::string>& provinces();
    // The first province whose name occurs in the signed-in member's region; 北京 when none does.
    static std::string getUserLocalCityName();
    static std::size_t getUserLocalCityIndexInCityArray();
    // The postal-area prefix: the signed-in member's postcode without blanks, its first three
    // characters; nothing when fewer than three remain (or there is no postal code), in
    // which case the province picker is the one to open.
    static std::optional<std::string> postalAreaPrefix();
};
