/*
 * Turns a server reply into item categories that each carry their own items. fromResult reads the
 * two lists through recordsOf, and sortData joins them on FLBH, storing each category's items
 * under LBSZ. itemsOf, nameOf and search then work on the finished groups and accept an index out
 * of range or a missing field.
 */
#include "reports/entry/ReportTemplate.h"

#include <unordered_map>
#include <vector>

namespace {
// itemsOf returns a reference, so its empty answer needs an object that outlives the call.
const pf::Array kNoItems;

bool holds(const std::optional<std::string>& text, const std::string& part) {
    return text && text->find(part) != std::string::npos;
}
}  // namespace

// Accepts rows directly in the list, an array under the record name, or one object there. Entries
// that are not objects are dropped, and a null list gives an empty result.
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

pf::Array ReportTemplate::sortData(const pf::Array& categories, const pf::Array& items) {
    pf::Array groups;
    groups.reserve(categories.size());
    // Maps a category number to its positions, so categories with the same number each get the
    // item: with numbers A, B, A, an item of A goes to positions 0 and 2.
    std::unordered_map<std::string, std::vector<std::size_t>> slots;
    std::vector<pf::Array> members(categories.size());
    for (std::size_t i = 0; i < categories.size(); ++i)
        slots[categories[i].text("FLBH").value_or("")].push_back(i);
    for (const pf::Value& item : items) {
        auto it = slots.find(item.text("FLBH").value_or(""));
        if (it == slots.end()) continue;
        for (std::size_t slot : it->second) members[slot].push_back(item);
    }
    for (std::size_t i = 0; i < categories.size(); ++i) {
        pf::Value group = categories[i];
        // A category that is no object gets no items but is still added, so group i stays category
        // i.
        if (pf::Dict* d = group.dict()) d->set("LBSZ", pf::Value(std::move(members[i])));
        groups.push_back(std::move(group));
    }
    return groups;
}

ReportTemplate ReportTemplate::fromResult(const pf::Value& result) {
    ReportTemplate t;
    t.categories = recordsOf(result.get("FLList"), "TJ_TJBG_LR_XMFL");
    t.groups = sortData(t.categories, recordsOf(result.get("modelList"), "TJ_TJBG_LR_XMBZ"));
    return t;
}

const pf::Array& ReportTemplate::itemsOf(std::size_t i) const {
    const pf::Value* items = i < groups.size() ? groups[i].get("LBSZ") : nullptr;
    const pf::Array* list = items ? items->array() : nullptr;
    return list ? *list : kNoItems;
}

std::string ReportTemplate::nameOf(std::size_t i) const {
    return i < groups.size() ? groups[i].text("FLMC").value_or("") : "";
}

std::optional<std::size_t> ReportTemplate::search(const std::string& text) const {
    // find() reports a match for an empty text in any string, so without this the first named
    // group would be returned.
    if (text.empty()) return std::nullopt;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Groups are tried one at a time, so an item match in group 1 wins over a name match in
        // group 2.
        if (holds(groups[i].text("FLMC"), text)) return i;
        for (const pf::Value& item : itemsOf(i))
            if (holds(item.text("XMMC"), text)) return i;
    }
    return std::nullopt;
}
