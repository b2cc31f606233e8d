/*
 * Looks a colour up in small tables built on the spot, one per known group, and answers nothing
 * outside them.
 */
#include "foundation/ui/GetRgbColor.h"

std::optional<pf::Color> GetRgbColor::getRGBColorWithGropus(std::int64_t groups, std::int64_t rows,
                                                            std::int64_t type) {
    using C = pf::Color;
    // Each table has three entries, so only rows 0 to 2 may pass; a negative row would turn into a
    // huge index in the cast below.
    if ((type != 1 && type != 2) || rows < 0 || rows > 2) return std::nullopt;
    const auto row = static_cast<std::size_t>(rows);
    switch (groups) {
        case 0: {
            const C colors[] = {C::rgb(223, 111, 111), C::rgb(198, 75, 233), C::rgb(241, 157, 183)};
            return colors[row];
        }
        case 3: {
            const C colors[] = {C::rgb(0, 132, 255), C::rgb(238, 56, 139), C::rgb(255, 90, 0)};
            return colors[row];
        }
        case 6: {
            // Only this group depends on the type.
            if (type == 2) return row == 0 ? std::optional<C>(C::black().withAlpha(0.5)) : std::nullopt;
            const C colors[] = {C::rgb(0, 180, 255), C::rgb(235, 168, 115), C::rgb(198, 75, 233)};
            return colors[row];
        }
        default: return std::nullopt;
    }
}
