#pragma once
// What the member changed in the demo, kept in the application home the runner serves, so
// that a restart of that home finds it again (and a fresh home starts over): one JSON file,
// demo/state.json below the home's root, holding a record per kind of state ("family",
// "collections"). Each kind is read when the demo service starts and written whole when the
// member changes it.
#include <filesystem>
#include <string>

#include "platform/core/Value.h"

namespace demo_state {

// The file the state is kept in.
std::filesystem::path file();
// The state of that kind as last saved in this home; a null value when there is none (or
// the file cannot be read).
pf::Value load(const std::string& kind);
// Keeps the state of that kind, the other kinds as they were.
void save(const std::string& kind, pf::Value state);

}  // namespace demo_state
