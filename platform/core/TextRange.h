#pragma once
// A range of text counted in UTF-16 units, as the platform counts them.
#include <cstddef>

namespace pf {

// A range of UTF-16 units: location and length.
struct TextRange {
    std::size_t location = 0, length = 0;
    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

}  // namespace pf
