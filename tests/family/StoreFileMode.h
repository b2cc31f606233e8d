#pragma once
// The journal mode of a store file ("delete", "wal"), read through a connection of its own;
// empty when the file does not open.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace storetest {

inline std::string journalModeOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA journal_mode", [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        }, &mode, nullptr);
    }
    sqlite3_close(db);
    return mode;
}

}  // namespace storetest
