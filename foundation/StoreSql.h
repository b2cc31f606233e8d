#pragma once
// Internal to the object store's sources: how they name tables and columns in SQL and how
// they fill a caller's error.
#include <string>
#include <utility>

#include "foundation/PersistentStoreCoordinator.h"

namespace store_sql {

// Entity and attribute names come from the object model, never from outside input.
inline std::string quoted(const std::string& identifier) { return "\"" + identifier + "\""; }

// Fills the caller's error when one was asked for.
inline void setError(StoreError* error, int code, std::string description, std::string details = {}) {
    if (!error) return;
    error->code = code;
    error->description = std::move(description);
    error->details = std::move(details);
}

}  // namespace store_sql
