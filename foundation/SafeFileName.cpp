#include "foundation/SafeFileName.h"

std::optional<std::string> SafeFileName::sanitize(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        out += (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) ? '_' : ch;
    }
    if (out.empty() || out == "." || out == "..") return std::nullopt;
    return out;
}

std::optional<std::filesystem::path> SafeFileName::pathInFolder(const std::filesystem::path& folder,
                                                                std::string_view name) {
    auto safe = sanitize(name);
    if (!safe || folder.empty()) return std::nullopt;
    std::filesystem::path path = folder / *safe;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (ec) return std::nullopt;
    // The resolved path must be a direct child of the resolved folder (a symbolic link
    // inside the folder that points elsewhere is refused too).
    if (resolved.parent_path() != base) return std::nullopt;
    return path;
}
