/*
 * Inserts and look-ups share one probe, which ends at a text's slot or the first empty one. A
 * slot's place indexes texts and hashes alike, so both change together. Masking needs a power of
 * two of slots.
 */
#include "platform/core/TextSet.h"

#include <functional>

namespace pf {

namespace {
std::size_t hashOfText(std::string_view text) { return std::hash<std::string_view>{}(text); }
std::uint32_t tagOfHash(std::size_t hash) { return std::uint32_t(std::uint64_t(hash) >> 32); }
}  // namespace

// An absent text ends the loop only at an empty slot, so one must exist.
std::size_t TextSet::find(std::string_view text, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t tag = tagOfHash(hash);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.place == 0 || (slot.tag == tag && texts_[slot.place - 1] == text)) return i;
    }
}

std::pair<std::size_t, bool> TextSet::insert(std::string text) {
    // Grown before the probe, since growing would invalidate the slot reference; at 16 slots the
    // ninth text (18 > 16) doubles them.
    if (2 * (texts_.size() + 1) > slots_.size()) grow(slots_.empty() ? 16 : 2 * slots_.size());
    const std::size_t hash = hashOfText(text);
    Slot& slot = slots_[find(text, hash)];
    if (slot.place != 0) return {slot.place - 1, false};
    texts_.push_back(std::move(text));
    hashes_.push_back(hash);
    slot = Slot{tagOfHash(hash), std::uint32_t(texts_.size())};
    return {texts_.size() - 1, true};
}

bool TextSet::contains(std::string_view text) const {
    // Without slots the probe would read out of range.
    return !slots_.empty() && slots_[find(text, hashOfText(text))].place != 0;
}

void TextSet::clear() {
    texts_.clear();
    hashes_.clear();
    slots_.assign(slots_.size(), Slot{});
}

void TextSet::reserve(std::size_t count) {
    hashes_.reserve(count);
    // For 100 texts, 16 doubles up to 256, since 128 < 200.
    std::size_t slots = slots_.empty() ? 16 : slots_.size();
    while (slots < 2 * count) slots *= 2;
    if (slots > slots_.size()) grow(slots);
}

void TextSet::grow(std::size_t slots) {
    slots_.assign(slots, Slot{});
    const std::size_t mask = slots - 1;
    for (std::size_t place = 0; place < hashes_.size(); ++place) {
        const std::size_t hash = hashes_[place];
        // Held texts all differ, so the first empty slot serves without comparing.
        std::size_t i = hash & mask;
        while (slots_[i].place != 0) i = (i + 1) & mask;
        slots_[i] = Slot{tagOfHash(hash), std::uint32_t(place + 1)};
    }
}

}  // namespace pf
