#pragma once
// Reading the members of the reading services' JSON replies: a member's text (numbers
// give their decimal text; lists, objects and null give ""), trimmed; and a list that may
// arrive as a single object, its non-object entries left out.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Value.h"

namespace reading {

inline std::string replyText(const pf::Value& v, std::string_view key) {
    const pf::Value* m = v.get(key);
    if (!m || m->isNull() || m->isArray() || m->isDict()) return "";
    return pf::Text::trim(m->description());
}

inline std::vector<const pf::Value*> replyList(const pf::Value* v) {
    std::vector<const pf::Value*> out;
    if (!v) return out;
    if (v->isDict()) out.push_back(v);
    if (const pf::Array* a = v->array())
        for (const pf::Value& e : *a)
            if (e.isDict()) out.push_back(&e);
    return out;
}

// A "success" member that is true or the text "true".
inline bool replySucceeded(const pf::Value& reply) {
    const pf::Value* ok = reply.get("success");
    if (!ok) return false;
    if (ok->isBool()) return ok->boolValue();
    return ok->string() && pf::Text::lowercase(pf::Text::trim(*ok->string())) == "true";
}

}  // namespace reading
