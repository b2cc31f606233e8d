#pragma once
// File names that come from outside (a server, a sender) are reduced to one safe path
// component before they touch the disk: "/", "\\", NUL and other control characters
// become "_", and "", "." and ".." are refused. A path built from such a name always
// stays inside its folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SafeFileName {
public:
    // The safe form of a name, or nothing for a refused name.
    static std::optional<std::string> sanitize(std::string_view name);
    // folder / safe name, or nothing when the name is refused or the resolved path
    // (symbolic links followed) would leave the folder.
    static std::optional<std::filesystem::path> pathInFolder(const std::filesystem::path& folder,
                                                             std::string_view name);
};
