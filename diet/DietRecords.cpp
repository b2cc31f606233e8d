/*
 * Turns code texts into integers; the lower-case category is filled through diet::FoodCategory so
 * that count() converts its JLS text.
 */
#include "diet/DietRecords.h"

#include "platform/core/Text.h"

namespace diet {
long long codeOf(const std::string& text) { return text.empty() ? 0 : pf::Text::integerValue(text); }
}  // namespace diet

YYCF_FLXX YYCF_FLXX::from(const pf::Value& r) {
    const auto category = KeyValueFiller::fill<diet::FoodCategory>(r);
    return {category.FLBH, category.FLMC, category.count()};
}
