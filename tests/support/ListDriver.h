#pragma once
// The list and component driver (drivers/ListDriver.h) in the tests' namespace, and what a
// paged list's test reads of how its table took the pages.
#include <algorithm>
#include <string>
#include <vector>

#include "drivers/ListDriver.h"
#include "platform/ui/TableView.h"
#include "tests/support/UiDriver.h"

namespace pf::test {

// The changes a table was told of since its updates were last cleared, one a change:
// "reload" for the whole table, "+s:a-b" for rows a to b of section s put in (one run),
// "other" for anything else.
inline std::vector<std::string> rowChanges(const TableView& table) {
    std::vector<std::string> out;
    for (const TableViewUpdate& u : table.updates()) {
        if (u.kind == TableViewUpdate::Kind::ReloadData) {
            out.push_back("reload");
            continue;
        }
        bool run = u.kind == TableViewUpdate::Kind::InsertRows && !u.rows.empty();
        for (std::size_t i = 1; run && i < u.rows.size(); ++i)
            run = u.rows[i].section == u.rows[0].section && u.rows[i].row == u.rows[i - 1].row + 1;
        out.push_back(run ? "+" + std::to_string(u.rows.front().section) + ":" + std::to_string(u.rows.front().row) +
                                "-" + std::to_string(u.rows.back().row)
                          : "other");
    }
    return out;
}

// What rowChanges reads when pages of `pageSize` rows (the last one `total` less the
// others) came one by one below the `shown` rows of section 0.
inline std::vector<std::string> pagesAddedBelow(int shown, int total, int pageSize) {
    std::vector<std::string> out;
    for (int first = shown; first < total; first += pageSize)
        out.push_back("+0:" + std::to_string(first) + "-" + std::to_string(std::min(total, first + pageSize) - 1));
    return out;
}

}  // namespace pf::test
