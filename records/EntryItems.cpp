/*
 * Fills items from service records and keeps the entered ones in a sequence keyed by item number.
 * Lookups scan that sequence, and set replaces an existing entry before it would append, so
 * numbers stay unique and in the order they were first entered.
 */
#include "records/EntryItems.h"

#include <algorithm>

std::vector<EntryItem> EntryItem::listOf(const pf::Array& records) { return eachEntryFilled<EntryItem>(records); }
std::vector<LabSheetItem> LabSheetItem::listOf(const pf::Array& records) { return eachEntryFilled<LabSheetItem>(records); }

EnteredItems EnteredItems::fromDict(const pf::Dict& records) {
    EnteredItems entered;
    for (const auto& [number, record] : records) entered.set(number, KeyValueFiller::fill<EntryItem>(record));
    return entered;
}

// The pointer refers into entries_, so do not keep it across a call to set or erase.
const EntryItem* EnteredItems::find(std::string_view number) const {
    for (const Entry& e : entries_)
        if (e.first == number) return &e.second;
    return nullptr;
}

void EnteredItems::set(const std::string& number, EntryItem item) {
    for (Entry& e : entries_)
        if (e.first == number) {
            // Replacing in place keeps the entry's position; a number erased and then set again
            // moves to the end.
            e.second = std::move(item);
            return;
        }
    entries_.emplace_back(number, std::move(item));
}

bool EnteredItems::erase(std::string_view number) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == number; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

// The keys are copies, so a caller can erase entries while walking them.
std::vector<std::string> EnteredItems::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.first);
    return out;
}
