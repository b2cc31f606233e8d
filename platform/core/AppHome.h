#pragma once
// The application's home folder, laid out as on the phone: Documents, Library/Caches,
// Library/Application Support, Library/Preferences and tmp. The root is configurable so
// that every test gets a fresh one; folders are created on first use.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class AppHome {
public:
    static void setRoot(const std::filesystem::path& root);
    static std::filesystem::path root();

    static std::filesystem::path documents();
    static std::filesystem::path library();
    static std::filesystem::path caches();
    static std::filesystem::path applicationSupport();
    static std::filesystem::path preferences();
    static std::filesystem::path tmp();

    // The application's read-only resource folder (the bundle's resources).
    static std::filesystem::path resources();
    static void setResources(const std::filesystem::path& dir);
    // The pictures drawn when the application was built (searched after resources()).
    static std::filesystem::path generatedResources();

    // The whole file, or nothing when it cannot be opened.
    static std::optional<std::string> readFile(const std::filesystem::path& file);
    // Writes a temporary file beside the target ("<file>.tmp", created afresh with the
    // given permission bits, which the umask may narrow), syncs it and renames it over the
    // target: a reader sees the old contents or the new, never half. False, with the
    // target untouched, when any step fails.
    static bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                    unsigned mode = 0644);
};

}  // namespace pf
