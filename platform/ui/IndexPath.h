#pragma once
// A row (or item) of a section in a table or collection view.
#include <compare>

namespace pf {

struct IndexPath {
    int section = 0;
    int row = 0;
    // Collection views call the row an item.
    int item() const { return row; }
    static IndexPath forRow(int row, int section) { return {section, row}; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace pf
