#include "reports/clinical/gene/GeneReportRecords.h"

std::optional<std::string> GenotypiTestResult::descriptionHtml() const {
    if (!GeneDescription || GeneDescription->empty()) return std::nullopt;
    if (const std::string* html = GeneDescription->front().string()) return *html;
    return std::nullopt;
}

void GeneOverviewLists::file(const pf::Array& sicknessList) {
    for (const pf::Value& element : sicknessList) {
        const pf::Value* category = element.get("ResultsCategory");
        const std::string* text = category ? category->string() : nullptr;
        if (!text) continue;
        for (int tab = 0; tab < 4; ++tab) {
            if (*text != kCategories[tab]) continue;
            tabs[tab].push_back(KeyValueFiller::fill<Sickness>(element));
            break;
        }
    }
}

std::vector<std::string> adviceTexts(const Sickness& sickness) {
    std::vector<std::string> texts;
    if (!sickness.HealthAdvice) return texts;
    int n = 0;
    for (const pf::Value& element : *sickness.HealthAdvice) {
        const auto entry = KeyValueFiller::fill<HealthAdvice>(element);
        texts.push_back(std::to_string(++n) + "、" + shown(entry.advice));
        texts.push_back(shown(entry.Description));
    }
    return texts;
}

std::vector<GenotypiTestResult> genotypesOf(const Sickness& sickness) {
    std::vector<GenotypiTestResult> records;
    if (!sickness.GenotypicTestResults) return records;
    for (const pf::Value& element : *sickness.GenotypicTestResults)
        records.push_back(KeyValueFiller::fill<GenotypiTestResult>(element));
    return records;
}
