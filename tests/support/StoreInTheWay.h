#pragma once
// A store whose file becomes unusable after the store's one look at it (the first open in the
// process sets a damaged file aside and makes it anew): a folder takes the file's place, so
// that every later open fails, as a store on a failing disk does.
#include <filesystem>

#include "foundation/SqliteDatabase.h"

namespace pf::test {

inline void putFolderInStoresWay(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SqliteDatabase(file.string()).open();  // looked at, and found sound
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    std::filesystem::create_directories(file);
}

}  // namespace pf::test
