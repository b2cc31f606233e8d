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
// it as it was. An integer is set from a JSON number or a text of digits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

class KeyValueFiller {
public:
    explicit KeyValueFiller(const pf::Value& object) : object_(object.dict()) {}

    void operator()(std::string_view key, std::optional<std::string>& text) const;
    void operator()(std::string_view key, std::optional<pf::Array>& list) const;
    void operator()(std::string_view key, bool& flag) const;
    void operator()(std::string_view key, std::int64_t& number) const;

    template <class Record>
    static Record fill(const pf::Value& object) {
        Record record;
        record.fields(KeyValueFiller(object));
        return record;
    }

private:
    const pf::Dict* object_;
};
