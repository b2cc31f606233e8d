#pragma once
// The fixed colour table of the grouped lists, by type, group and row.
#include <cstdint>
#include <optional>

#include "platform/gfx/Geometry.h"

class GetRgbColor {
public:
    // The table's colour, or nothing for any other combination.
    static std::optional<pf::Color> getRGBColorWithGropus(std::int64_t groups, std::int64_t rows, std::int64_t type);
};
