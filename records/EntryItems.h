#pragma once
// The exam items of a typed-in report and of a hospital lab sheet as records, read once where
// their reply or saved rows are read and handed on as they are: report reading hands a typed-in
// report's saved items to its editor, and the clinical lab sheet hands its items to the item
// table report entry draws.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/KeyValueFiller.h"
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

// A hospital lab sheet's item, shown read only: name, range text, result and unit.
struct LabSheetItem {
    std::optional<std::string> XMMC, CKFW, JYJG, JLDW;
    template <class Fill>
    void fields(const Fill& fill) { fill("XMMC", XMMC), fill("CKFW", CKFW), fill("JYJG", JYJG), fill("JLDW", JLDW); }
    // As EntryItem::listOf: one record per entry, in order.
    static std::vector<LabSheetItem> listOf(const pf::Array& records);
};

// Every element of a list read as a record, in order (one that is no object fills nothing).
template <FilledRecord Record>
std::vector<Record> eachEntryFilled(const pf::Array& records) {
    std::vector<Record> out;
    out.reserve(records.size());
    for (const pf::Value& r : records) out.push_back(KeyValueFiller::fill<Record>(r));
    return out;
}

// The items entered (or saved) so far, by item number text, in the order first set; setting
// a number again keeps its place.
class EnteredItems {
public:
    using Entry = std::pair<std::string, EntryItem>;
    // The saved items of a dictionary (item number text -> item record), in its order.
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
