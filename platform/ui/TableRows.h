#pragma once
// Rows a list has taken in below those its table shows: a later page of a paged list.
#include <cstddef>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace pf {

class TableView;

// The paths of rows first to end - 1 of a section (none when end is not past first).
std::vector<IndexPath> rowsOfSection(int section, std::size_t first, std::size_t end);

// A section of the table's data source grew at its end from `shown` rows to `now`: with none
// shown before, the table is loaded again; otherwise the new rows go in below those shown,
// which keep their places and cells, and the table measures only the new ones. Nothing
// happens when no row came.
void showRowsAddedBelow(TableView& table, int section, std::size_t shown, std::size_t now);

}  // namespace pf
