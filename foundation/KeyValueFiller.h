#pragma once
// Fills a record of texts and lists from one parsed JSON object. The record names its keys
// itself, in a member template that hands each property to the filler with its key:
//
//     struct Advice {
//         std::optional<std::string> advice, Description;
//         template <class Fill> void fields(const Fill& fill) { fill("advice", advice); fill("Description", Description); }
//     };
//     Advice a = KeyValueFiller::fill<Advice>(object);
//
// The rules: a property is filled from the key spelled exactly like it (case matters); a
// JSON text is taken unchanged and a JSON number becomes its decimal text ("12.5"); a
// missing key or a JSON null leaves the property unset (absent, not empty); a JSON array
// becomes a list of its elements as they are (objects stay dictionaries). A value of
// another kind than the property's (an object for a text, a text for a list) leaves it
// unset too. Anything that is not an object fills nothing. A flag is set from a JSON
// boolean, the number 0 or 1 or the texts "true" / "false" ("1" / "0"); anything else leaves
// it as it was. An integer is set from a JSON number or a text of digits; a decimal from a
// JSON number or a text that reads whole as a number.
//
// A plain text (not optional) takes the same values and stays as it was (usually "") where
// the optional one would be unset. A record of its own (one with `fields`) is filled from an
// object under its key; a list of such records from a list of objects under its key, where
// entries that are not objects are left out and a lone object counts as a list of one (XML
// replies give a list of one row as the row itself). `fillList` reads such a list from a
// value directly.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

class KeyValueFiller;

// A record that names its keys in a `fields` member template.
template <class Record>
concept FilledRecord = requires(Record r, const KeyValueFiller& fill) { r.fields(fill); };

class KeyValueFiller {
public:
    explicit KeyValueFiller(const pf::Value& object) : object_(object.dict()) {}

    void operator()(std::string_view key, std::optional<std::string>& text) const;
    void operator()(std::string_view key, std::optional<pf::Array>& list) const;
    void operator()(std::string_view key, bool& flag) const;
    void operator()(std::string_view key, std::int64_t& number) const;
    void operator()(std::string_view key, std::string& text) const;
    void operator()(std::string_view key, double& number) const;

    template <FilledRecord Record>
    void operator()(std::string_view key, Record& record) const {
        if (const pf::Value* value = member(key); value && value->isDict()) record.fields(KeyValueFiller(*value));
    }
    template <FilledRecord Record>
    void operator()(std::string_view key, std::vector<Record>& records) const {
        if (const pf::Value* value = member(key)) records = fillList<Record>(*value);
    }

    template <class Record>
    static Record fill(const pf::Value& object) {
        Record record;
        record.fields(KeyValueFiller(object));
        return record;
    }

    // The records of a list of objects (entries that are not objects left out), or of a lone
    // object as a list of one; anything else gives none.
    template <FilledRecord Record>
    static std::vector<Record> fillList(const pf::Value& list) {
        std::vector<Record> records;
        if (list.isDict()) {
            records.push_back(fill<Record>(list));
        } else if (const pf::Array* elements = list.array()) {
            records.reserve(elements->size());
            for (const pf::Value& element : *elements)
                if (element.isDict()) records.push_back(fill<Record>(element));
        }
        return records;
    }

private:
    const pf::Value* member(std::string_view key) const;

    const pf::Dict* object_;
};
