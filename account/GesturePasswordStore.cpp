/*
 * Keeps the pattern and the wrong-try count as two separate texts in the secure store; saving or
 * removing the pattern also clears the count.
 */
#include "account/GesturePasswordStore.h"

#include <charconv>
#include <limits>

#include "platform/core/SecureStore.h"

std::optional<std::string> GesturePasswordStore::loadPassword() {
    auto stored = pf::SecureStore::shared().get(kKey);
    if (!stored || stored->empty() || *stored == "(null)") return std::nullopt;
    return stored;
}

bool GesturePasswordStore::savePassword(const std::optional<std::string>& pattern) {
    auto& store = pf::SecureStore::shared();
    const bool saved = pattern ? store.set(kKey, *pattern) : store.remove(kKey);
    // setWrongTries stands first so that && cannot skip it: the count is cleared even when the
    // pattern could not be kept.
    return setWrongTries(0) && saved;
}

int GesturePasswordStore::wrongTries() {
    const auto stored = pf::SecureStore::shared().get(kWrongTriesKey);
    if (!stored) return 0;
    int count = 0;
    const char* end = stored->data() + stored->size();
    // from_chars stops at the first character that is no digit: "3x" leaves rest short of end and
    // is refused below.
    auto [rest, error] = std::from_chars(stored->data(), end, count);
    // A record that does not read as a count is taken as tries used up, never as fresh ones.
    if (error != std::errc() || rest != end || count < 0) return std::numeric_limits<int>::max();
    return count;
}

bool GesturePasswordStore::setWrongTries(int count) {
    auto& store = pf::SecureStore::shared();
    return count > 0 ? store.set(kWrongTriesKey, std::to_string(count)) : store.remove(kWrongTriesKey);
}
