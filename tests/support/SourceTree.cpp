/*
 * Answers from the compiled-in checkout path, reading .gitignore anew on each call; a file that
 * can't be opened ignores nothing.
 */
#include "tests/support/SourceTree.h"

#include <fstream>

#ifndef YH_SOURCE_DIR
#error "the build sets YH_SOURCE_DIR, the checkout the tests read"
#endif

namespace pf::test {

std::filesystem::path sourceRoot() { return YH_SOURCE_DIR; }

bool ignoredAtSourceRoot(const std::string& folder) {
    std::ifstream rules(sourceRoot() / ".gitignore");
    for (std::string rule; std::getline(rules, rule);) {
        // Three characters at least leave a name between the slashes, which back() below needs.
        if (rule.size() < 3 || rule.front() != '/' || rule.back() != '/') continue;
        std::string name = rule.substr(1, rule.size() - 2);
        if (name.find('/') != std::string::npos) continue;
        if (name.back() == '*' ? folder.rfind(name.substr(0, name.size() - 1), 0) == 0 : folder == name) return true;
    }
    return false;
}

}  // namespace pf::test
