#pragma once
// Whether an open SQLite connection's whole file reads as a database (every page of it), for
// the stores that look at their file once as they open it.
struct sqlite3;

namespace pf {

bool databaseIntact(sqlite3* connection);

}  // namespace pf
