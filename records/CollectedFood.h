#pragma once
// A food the member collected, as the diet's list of collected foods hands it over: its
// number (SWBH), name (MC), picture (TBLJ), effects as shown (GX, each "<br>" a blank) and
// kind (FLDH: 1 a recipe, 2 a food material).
#include <string>

struct CollectedFood {
    std::string SWBH, MC, TBLJ, GX, FLDH;
    bool operator==(const CollectedFood&) const = default;
};
