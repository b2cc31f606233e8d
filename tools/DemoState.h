#pragma once
// What the member changed in the demo, kept in the application home the runner serves, so
// that a restart of that home finds it again (and a fresh home starts over): one JSON file,
// demo/state.json below the home's root, holding a record per kind of state ("family",
// "collections"). Each kind is read when the demo service starts and written whole when the
// member changes it.
#include <filesystem>
#include <optional>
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

// Pictures the member sent (a photographed report's pages) are kept beside the state, one
// file each below demo/pictures, named after a digest of their key, so that no key a request
// brought decides where a file goes. keepPicture keeps the bytes under the key; keptPicture
// gives them back (nothing when none is kept); forgetPicture removes them.
void keepPicture(const std::string& key, const pf::Bytes& bytes);
std::optional<pf::Bytes> keptPicture(const std::string& key);
void forgetPicture(const std::string& key);

}  // namespace demo_state
