/*
 * Holds a list of texts and a change counter in one shared instance, with a mutex around each
 * access. Readers get copies, so nothing they hold changes later.
 */
#include "platform/ui/Pasteboard.h"

namespace pf {

Pasteboard& Pasteboard::general() {
    static Pasteboard p;
    return p;
}

void Pasteboard::resetForTesting() {
    auto& p = general();
    std::lock_guard lock(p.mutex_);
    p.strings_.clear();
    p.changes_ = 0;
}

std::optional<std::string> Pasteboard::string() const {
    std::lock_guard lock(mutex_);
    if (strings_.empty()) return std::nullopt;
    return strings_.front();
}

// Takes no lock itself: setStrings locks the mutex, which cannot be locked twice by one thread.
void Pasteboard::setString(const std::string& text) { setStrings({text}); }

std::vector<std::string> Pasteboard::strings() const {
    std::lock_guard lock(mutex_);
    return strings_;
}

void Pasteboard::setStrings(std::vector<std::string> texts) {
    std::lock_guard lock(mutex_);
    strings_ = std::move(texts);
    ++changes_;
}

bool Pasteboard::hasStrings() const {
    std::lock_guard lock(mutex_);
    return !strings_.empty();
}

long Pasteboard::changeCount() const {
    std::lock_guard lock(mutex_);
    return changes_;
}

}  // namespace pf
