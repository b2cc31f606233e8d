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

// An exam item of a typed-in report: as the template lists it, or entered or saved with its
// value (JGZ) and, for a saved one, its category's name (FLMC).
struct EntryItem {
    using Text = std::optional<std::string>;
    Text FLBH, XMBH, XMMC, JLDW, CKXX, CKSX, SJLX, SJSZX, JGZ, FLMC;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("FLBH", FLBH), fill("XMBH", XMBH), fill("XMMC", XMMC), fill("JLDW", JLDW), fill("CKXX", CKXX);
        fill("CKSX", CKSX), fill("SJLX", SJLX), fill("SJSZX", SJSZX), fill("JGZ", JGZ), fill("FLMC", FLMC);
    }
    // The records of a list as they came: an entry that is no object is an item without texts.
    static std::vector<EntryItem> listOf(const pf::Array& records);
};

// A category of the template with its items.
struct EntryCategory {
    std::optional<std::string> FLBH, FLMC;
    std::vector<EntryItem> items;
    template <class Fill>
    void fields(const Fill& fill) { fill("FLBH", FLBH), fill("FLMC", FLMC); }
    static std::vector<EntryCategory> listOf(const pf::Array& records);
};

// A hospital lab sheet's item, shown read only: name, range text, result and unit.
struct LabSheetItem {
    std::optional<std::string> XMMC, CKFW, JYJG, JLDW;
    template <class Fill>
    void fields(const Fill& fill) { fill("XMMC", XMMC), fill("CKFW", CKFW), fill("JYJG", JYJG), fill("JLDW", JLDW); }
    static std::vector<LabSheetItem> listOf(const pf::Array& records);
};

// The items entered (or saved) so far, by item number text, in the order first set; setting
// a number again keeps its place.
class EnteredItems {
public:
    using Entry = std::pair<std::string, EntryItem>;
    // The saved items a peer hands over (item number text -> item record).
    static EnteredItems fromDict(const pf::Dict& records);

    const EntryItem* find(std::string_view number) const;
    bool contains(std::string_view number) const { return find(number) != nullptr; }
    void set(const std::string& number, EntryItem item);
    bool erase(std::string_view number);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::vector<std::string> keys() const;
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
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
