#pragma once
// Small readers shared by the wallet's screens: the texts of a record however the reply
// wrote them, and the records of a list element that holds one record or several.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace wallet {

// The value under key as text ("%@" of it): a text as it stands, a number as written,
// "" when absent, null or not a plain value.
inline std::string text(const pf::Value& record, std::string_view key) { return record.text(key).value_or(""); }

// The records of holder › list › record: one record (a dictionary) or a list of them;
// anything else gives none.
inline std::vector<const pf::Value*> records(const pf::Value& holder, std::string_view list,
                                             std::string_view record) {
    std::vector<const pf::Value*> out;
    const pf::Value* l = holder.get(list);
    const pf::Value* r = l ? l->get(record) : nullptr;
    if (!r) return out;
    if (r->isDict()) {
        out.push_back(r);
    } else if (const pf::Array* a = r->array()) {
        for (const pf::Value& each : *a)
            if (each.isDict()) out.push_back(&each);
    }
    return out;
}

}  // namespace wallet
