#pragma once
// The checkout the tests were built from, as the build knows it: tests that read the sources
// (the walks, the README, the catalogues) find them wherever the build folder lies and
// whatever folder the test runs in.
#include <filesystem>
#include <string>

namespace pf::test {

// The checkout's root folder (the one holding the top-level CMakeLists.txt).
std::filesystem::path sourceRoot();
// Whether the checkout's .gitignore leaves out the folder of that name at its root (a rule
// "/gallery/", or "/build*/" for every name starting with "build").
bool ignoredAtSourceRoot(const std::string& folder);

}  // namespace pf::test
