#pragma once
// The entry template of typed-in reports as the server sends it (GetReportRecdTemplete):
// item categories (FLBH number, FLMC name) and exam items (FLBH of their category, XMBH,
// XMMC, JLDW, CKXX, CKSX, SJLX, SJSZX), each list in display order. A list holding one
// record may arrive as that record alone.
//
// `groups` holds one record per category in template order with its items in template
// order. Items of no listed category are left out.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "records/EntryItems.h"

// A category of the template with its items.
struct EntryCategory {
    std::optional<std::string> FLBH, FLMC;
    std::vector<EntryItem> items;
    template <class Fill>
    void fields(const Fill& fill) { fill("FLBH", FLBH), fill("FLMC", FLMC); }
    static std::vector<EntryCategory> listOf(const pf::Array& records);
};

class ReportTemplate {
public:
    std::vector<EntryCategory> groups;

    // From the result record of a reply (its FLList and modelList).
    static ReportTemplate fromResult(const pf::Value& result);
    // Every category with the items whose FLBH equals its FLBH (absent reads as the empty
    // text), in one pass over the items.
    static std::vector<EntryCategory> sortData(std::vector<EntryCategory> categories, const std::vector<EntryItem>& items);
    // The records under a list element: a list, or one record read as a list of one.
    static pf::Array recordsOf(const pf::Value* list, std::string_view record);

    // The first group, in order, whose name holds the text or else one of whose items'
    // names holds it (case-sensitive); nothing for the empty text or when none does.
    std::optional<std::size_t> search(const std::string& text) const;
    // The items of group i (none when i is out of range).
    const std::vector<EntryItem>& itemsOf(std::size_t i) const;
    std::string nameOf(std::size_t i) const;
};
