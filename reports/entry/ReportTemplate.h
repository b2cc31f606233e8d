#pragma once
// The entry template of typed-in reports as the server sends it (GetReportRecdTemplete):
// item categories (FLBH number, FLMC name) and exam items (FLBH of their category, XMBH,
// XMMC, JLDW, CKXX, CKSX, SJLX, SJSZX), each list in display order. A list holding one
// record may arrive as that record alone.
//
// `groups` holds one record per category in template order: a copy of the category with
// LBSZ, the list of its items in template order. Items of no listed category are left out.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/Value.h"

class ReportTemplate {
public:
    pf::Array categories;
    pf::Array groups;

    // From the result record of a reply (its FLList and modelList).
    static ReportTemplate fromResult(const pf::Value& result);
    // Every category with LBSZ, the items whose FLBH equals its FLBH, in one pass over the items.
    static pf::Array sortData(const pf::Array& categories, const pf::Array& items);
    // The records under a list element: a list, or one record read as a list of one.
    static pf::Array recordsOf(const pf::Value* list, std::string_view record);

    // The first group, in order, whose name holds the text or else one of whose items'
    // names holds it (case-sensitive); nothing for the empty text or when none does.
    std::optional<std::size_t> search(const std::string& text) const;
    // The items of group i (none when i is out of range).
    const pf::Array& itemsOf(std::size_t i) const;
    std::string nameOf(std::size_t i) const;
};
