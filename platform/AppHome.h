#pragma once
// The application's home folder, laid out as on the phone: Documents, Library/Caches,
// Library/Application Support, Library/Preferences and tmp. The root is configurable so
// that every test gets a fresh one; folders are created on first use.
#include <filesystem>
#include <string>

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
};

}  // namespace pf
