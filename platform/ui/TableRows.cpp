/*
 * Names the rows that came in at a section's end and has the table insert only those.
 */
#include "platform/ui/TableRows.h"

#include "platform/ui/TableView.h"

namespace pf {

std::vector<IndexPath> rowsOfSection(int section, std::size_t first, std::size_t end) {
    std::vector<IndexPath> rows;
    // The sizes are unsigned: without this return, end - first would wrap round to a huge reserve.
    if (end <= first) return rows;
    rows.reserve(end - first);
    for (std::size_t row = first; row < end; ++row) rows.push_back(IndexPath{section, int(row)});
    return rows;
}

void showRowsAddedBelow(TableView& table, int section, std::size_t shown, std::size_t now) {
    if (shown == 0) return table.reloadData();
    if (now > shown) table.insertRowsAtIndexPaths(rowsOfSection(section, shown, now), TableViewRowAnimation::None);
}

}  // namespace pf
