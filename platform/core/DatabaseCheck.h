#pragma once
// Whether an open SQLite connection's whole file reads as a database (every page of it), for
// the stores that look at their file once as they open it, and how the stores tell a file
// that does not read as a store (set aside) from one the disk cannot write (kept).
#include <filesystem>

struct sqlite3;

namespace pf {

// SQLITE_OK when every page reads as a database; SQLITE_CORRUPT when the check finds a page
// that does not; otherwise the code that stopped the check (SQLITE_NOTADB for a file that is
// no database, an I/O error when it could not be read).
int checkDatabase(sqlite3* connection);
bool databaseIntact(sqlite3* connection);

// Whether something other than a file (a folder, a link) stands in a store's place: it is no
// store either, and is set aside as one that does not read.
bool storeFileInTheWay(const std::filesystem::path& file);
// Whether a result code (primary or extended) says the file does not read as a store: only
// such a file is set aside.
bool storeDamaged(int code);
// Whether a result code says the disk could not take a write: full, or an I/O error in
// writing, syncing or growing a file (a write that found no room). Such a store is kept.
bool storageFull(int code);

}  // namespace pf
