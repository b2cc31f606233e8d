#pragma once
// The names the encyclopedia benchmarks' replies and stores are made of: the demo's disease
// and medicine encyclopedia (the reply catalogue's "disease-medicine" part): its disease
// categories and their diseases, its medicines (each base in each form of its category, as
// the demo names them) and their makers. A benchmark takes name i over and over (`nth`).
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/CatalogueReplies.h"

namespace bench::encyclopedia {

inline const pf::Value& part() { return cataloguePartJson("disease-medicine"); }

inline std::vector<std::string> texts(const pf::Value* list) {
    std::vector<std::string> out;
    if (list && list->array())
        for (const pf::Value& item : *list->array())
            if (item.string()) out.push_back(*item.string());
    return out;
}

inline const pf::Array& records(const char* key) {
    static const pf::Array none;
    const pf::Value* list = part().get(key);
    return list && list->array() ? *list->array() : none;
}

// The disease categories' names, and every disease of them in category order.
inline const std::vector<std::string>& diseaseCategories() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const pf::Value& c : records("diseaseCategories")) out.push_back(c.text("name").value_or(""));
        return out;
    }();
    return all;
}
inline const std::vector<std::string>& diseases() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const pf::Value& c : records("diseaseCategories"))
            for (const std::string& name : texts(c.get("diseases"))) out.push_back(name);
        return out;
    }();
    return all;
}

// The medicines (a base in a form of its category) and their makers.
inline const std::vector<std::string>& medicines() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        const pf::Value* forms = part().get("medicineForms");
        for (const pf::Value& c : records("medicineCategories")) {
            const auto ownForms = texts(forms ? forms->get(c.text("forms").value_or("")) : nullptr);
            for (const std::string& base : texts(c.get("bases")))
                for (const std::string& form : ownForms) out.push_back(base + form);
        }
        return out;
    }();
    return all;
}
inline const std::vector<std::string>& makers() {
    static const std::vector<std::string> all = texts(part().get("makers"));
    return all;
}

// Name i of a list, the list over and over; the process ends when the list is empty.
inline const std::string& nth(const std::vector<std::string>& names, int i) {
    if (names.empty()) std::abort();
    return names[std::size_t(i) % names.size()];
}

// Name i of a list, distinct for every i: after the list's end its names come again with a
// round's number ("高血压2").
inline std::string numbered(const std::vector<std::string>& names, int i) {
    const int round = names.empty() ? 0 : i / int(names.size());
    return nth(names, i) + (round ? std::to_string(round + 1) : "");
}

}  // namespace bench::encyclopedia
