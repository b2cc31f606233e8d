/*
 * Keeps the gesture pattern in the secure store under one key; an empty or "(null)" entry reads as
 * no pattern, and saving nullopt removes it.
 */
#include "app/GesturePasswordStore.h"

#include "platform/core/SecureStore.h"

std::optional<std::string> GesturePasswordStore::loadPassword() {
    auto stored = pf::SecureStore::shared().get(kKey);
    if (!stored || stored->empty() || *stored == "(null)") return std::nullopt;
    return stored;
}

bool GesturePasswordStore::savePassword(const std::optional<std::string>& pattern) {
    auto& store = pf::SecureStore::shared();
    return pattern ? store.set(kKey, *pattern) : store.remove(kKey);
}
