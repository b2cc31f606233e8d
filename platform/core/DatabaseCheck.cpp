#include "platform/core/DatabaseCheck.h"

#include <sqlite3.h>

#include <string_view>

namespace pf {

bool databaseIntact(sqlite3* connection) {
    if (!connection) return false;
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(connection, "PRAGMA quick_check(1)", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        ok = text && std::string_view(text) == "ok";
    }
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace pf
