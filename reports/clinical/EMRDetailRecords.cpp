/*
 * Turns medical-record values into titled rows that already know their cell height. Both readers
 * build rows through the constructor, which calls setContent, so the text is measured once on
 * creation and again whenever it is replaced.
 */
#include "reports/clinical/EMRDetailRecords.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"

namespace {

constexpr double kHeightLimit = 1000;

// A missing key and a null value both give an empty text.
std::string fieldText(const pf::Value& record, const char* key) {
    const pf::Value* v = record.get(key);
    return v && !v->isNull() ? v->description() : "";
}

}  // namespace

double EMRDetailModel::wrapWidth() { return pf::Screen::main().size().width - kTextInset; }

// Replaces any height set through setHeight. Empty text counts as 0, giving 53; text measured 30
// high gives 83.
void EMRDetailModel::setContent(std::string v) {
    content_ = std::move(v);
    const pf::Size size = pf::TextMeasure::boundingRect(content_, pf::Font::systemFont(kFontSize),
                                                        pf::Size{wrapWidth(), kHeightLimit});
    height_ = (content_.empty() ? 0 : size.height) + kChrome;
}

std::vector<EMRDetailModel> EMRDetailModel::partnerRows(const pf::Value& record) {
    static const std::pair<const char*, const char*> sections[] = {
        {"主诉", "ZS"},         {"现病史", "XBS"},         {"初步诊断", "CBZD"},   {"病理类型", "BLLX"},
        {"病历既往史", "BLJWS"}, {"既往个人家族史", "JWGRJZS"}, {"药物过敏史", "YWGMS"}};
    std::vector<EMRDetailModel> rows;
    for (const auto& [title, key] : sections) rows.emplace_back(title, fieldText(record, key));
    return rows;
}

// A single entry may come as a bare object instead of an array, and then gives one row. Missing or
// otherwise shaped entries give no rows.
std::vector<EMRDetailModel> EMRDetailModel::itemRows(const pf::Value& result) {
    std::vector<EMRDetailModel> rows;
    const pf::Value* items = result.get("Items");
    const pf::Value* entries = items ? items->get("DZBLItemInfo") : nullptr;
    if (!entries) return rows;
    auto add = [&](const pf::Value& e) { rows.emplace_back(fieldText(e, "MXMC"), fieldText(e, "MXJG")); };
    if (const pf::Array* many = entries->array()) {
        for (const pf::Value& e : *many) add(e);
    } else if (entries->isDict()) {
        add(*entries);
    }
    return rows;
}
