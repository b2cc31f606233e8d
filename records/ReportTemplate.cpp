/*
 * Turns the two record lists of a template reply into groups and answers lookups on them. Each
 * list is first brought to one plain array of records, then read into categories and items, and
 * the items are handed out to the categories by FLBH. Lookups by index accept an index past the
 * end.
 */
#include "records/ReportTemplate.h"

#include <algorithm>
#include <unordered_map>

#include "foundation/KeyValueFiller.h"

namespace {
// Gives itemsOf something to refer to for an index past the end; a temporary list would be gone
// once the call returned.
const std::vector<EntryItem> kNoEntryItems;

bool holds(const std::optional<std::string>& text, const std::string& part) {
    return text && text->find(part) != std::string::npos;
}

}  // namespace

std::vector<EntryCategory> EntryCategory::listOf(const pf::Array& records) { return eachEntryFilled<EntryCategory>(records); }

pf::Array ReportTemplate::recordsOf(const pf::Value* list, std::string_view record) {
    pf::Array out;
    // The blocking client leaves the rows as a list under the list element itself.
    if (const pf::Array* rows = list ? list->array() : nullptr) {
        for (const pf::Value& r : *rows)
            if (r.isDict()) out.push_back(r);
        return out;
    }
    const pf::Value* records = list ? list->get(record) : nullptr;
    if (!records) return out;
    if (records->isDict()) {
        out.push_back(*records);
    } else if (const pf::Array* all = records->array()) {
        for (const pf::Value& r : *all)
            if (r.isDict()) out.push_back(r);
    }
    return out;
}

std::vector<EntryCategory> ReportTemplate::sortData(std::vector<EntryCategory> categories,
                                                    const std::vector<EntryItem>& items) {
    // Maps an FLBH to the positions of all categories that carry it. With categories "1", "2",
    // "1", the key "1" holds 0 and 2, so an item of "1" is copied into both groups.
    std::unordered_map<std::string, std::vector<std::size_t>> slots;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        categories[i].items.clear();
        slots[categories[i].FLBH.value_or("")].push_back(i);
    }
    for (const EntryItem& item : items) {
        auto it = slots.find(item.FLBH.value_or(""));
        if (it == slots.end()) continue;
        for (std::size_t slot : it->second) categories[slot].items.push_back(item);
    }
    return categories;
}

ReportTemplate ReportTemplate::fromResult(const pf::Value& result) {
    ReportTemplate t;
    t.groups = sortData(EntryCategory::listOf(recordsOf(result.get("FLList"), "TJ_TJBG_LR_XMFL")),
                        EntryItem::listOf(recordsOf(result.get("modelList"), "TJ_TJBG_LR_XMBZ")));
    return t;
}

const std::vector<EntryItem>& ReportTemplate::itemsOf(std::size_t i) const {
    return i < groups.size() ? groups[i].items : kNoEntryItems;
}

std::string ReportTemplate::nameOf(std::size_t i) const {
    return i < groups.size() ? groups[i].FLMC.value_or("") : "";
}

std::optional<std::size_t> ReportTemplate::search(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    // Each group is finished before the next one starts, so an item match in group 0 wins over a
    // name match in group 1.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (holds(groups[i].FLMC, text)) return i;
        for (const EntryItem& item : groups[i].items)
            if (holds(item.XMMC, text)) return i;
    }
    return std::nullopt;
}
