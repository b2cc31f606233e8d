#pragma once
// The general pasteboard: the text a person copied, shared by every screen. Safe to use
// from any thread.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class Pasteboard {
public:
    static Pasteboard& general();
    static void resetForTesting();

    // The first text on the pasteboard, or nothing.
    std::optional<std::string> string() const;
    void setString(const std::string& text);
    std::vector<std::string> strings() const;
    void setStrings(std::vector<std::string> texts);
    bool hasStrings() const;
    // Counts the changes of the contents.
    long changeCount() const;

private:
    Pasteboard() = default;
    mutable std::mutex mutex_;
    std::vector<std::string> strings_;
    long changes_ = 0;
};

}  // namespace pf
