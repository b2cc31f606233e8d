#pragma once
// The foods of the diet benchmarks: the demo's diet catalogue (the reply catalogue's "diet"
// part, the recipes of kind 1 and the food materials of kind 2 with their efficacy texts),
// written as the YYCF_SWXX records the diet web methods send, numbered in code.
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/CatalogueReplies.h"
#include "services/SoapEnvelope.h"

namespace bench {

struct DemoFood {
    std::string kind, name, efficacy;
};

// The text at a place of a list ("" when there is none).
inline std::string textAt(const pf::Value& list, std::size_t index) {
    const pf::Value* item = list.at(index);
    return item && item->string() ? *item->string() : "";
}

// The demo's foods of a kind ("1" recipes, "2" food materials; every food when empty), in
// catalogue order.
inline std::vector<DemoFood> demoFoods(const std::string& kind = "") {
    std::vector<DemoFood> out;
    const pf::Value* groups = cataloguePartJson("diet").get("foods");
    for (const pf::Value& group : groups && groups->array() ? *groups->array() : pf::Array{}) {
        const std::string groupKind = group.text("FLDH").value_or("");
        if (!kind.empty() && groupKind != kind) continue;
        const pf::Value* foods = group.get("foods");
        for (const pf::Value& food : foods && foods->array() ? *foods->array() : pf::Array{})
            out.push_back({groupKind, textAt(food, 0), textAt(food, 1)});
    }
    if (out.empty()) std::abort();
    return out;
}

// A food's YYCF_SWXX record under that number, with its kind when `withKind`.
inline std::string foodRecord(const DemoFood& food, const std::string& number, bool withKind = true) {
    return "<YYCF_SWXX><SWBH>" + number + "</SWBH><MC>" + SoapEnvelope::escape(food.name) + "</MC><TBLJ></TBLJ><GX>" +
           SoapEnvelope::escape(food.efficacy) + "</GX>" + (withKind ? "<FLDH>" + food.kind + "</FLDH>" : "") +
           "</YYCF_SWXX>";
}

}  // namespace bench
