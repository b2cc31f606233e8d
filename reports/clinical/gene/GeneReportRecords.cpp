#include "reports/clinical/gene/GeneReportRecords.h"

#include <type_traits>

namespace {

template <class Record>
std::vector<Record> geneEntries(const pf::Value& object, const char* key);

// One entry of a list as its record: the texts from the record's field table, then what a
// record holds beyond texts.
template <class Record>
Record geneEntry(const pf::Value& entry) {
    Record record = KeyValueFiller::fill<Record>(entry);
    if constexpr (std::is_same_v<Record, GenotypiTestResult>) {
        const pf::Value* pages = entry.get("GeneDescription");
        if (const pf::Array* list = pages ? pages->array() : nullptr; list && !list->empty()) {
            record.hasDescription = true;
            if (const std::string* html = list->front().string()) record.descriptionHtml = *html;
        }
    } else if constexpr (std::is_same_v<Record, Sickness>) {
        record.GenotypicTestResults = geneEntries<GenotypiTestResult>(entry, "GenotypicTestResults");
        record.HealthAdvice = geneEntries<GeneAdvice>(entry, "HealthAdvice");
    }
    return record;
}

// Every entry of the list under the key, in order; none when the key holds no list.
template <class Record>
std::vector<Record> geneEntries(const pf::Value& object, const char* key) {
    std::vector<Record> records;
    const pf::Value* value = object.get(key);
    const pf::Array* entries = value ? value->array() : nullptr;
    if (!entries) return records;
    records.reserve(entries->size());
    for (const pf::Value& entry : *entries) records.push_back(geneEntry<Record>(entry));
    return records;
}

}  // namespace

bool isGeneReport(const pf::Value& document) {
    const pf::Value* list = document.get("SicknessList");
    return document.isDict() && list && list->isArray();
}

std::optional<UserModel> readGeneReport(const pf::Value& document) {
    if (!isGeneReport(document)) return std::nullopt;
    UserModel report = KeyValueFiller::fill<UserModel>(document);
    report.SicknessList = geneEntries<Sickness>(document, "SicknessList");
    report.SequencingResults = geneEntries<SequencingResult>(document, "SequencingResults");
    return report;
}

void GeneOverviewLists::file(std::vector<Sickness> sicknessList) {
    for (Sickness& sickness : sicknessList) {
        if (!sickness.ResultsCategory) continue;
        for (int tab = 0; tab < 4; ++tab) {
            if (*sickness.ResultsCategory != kCategories[tab]) continue;
            tabs[tab].push_back(std::move(sickness));
            break;
        }
    }
}

std::vector<std::string> adviceTexts(const Sickness& sickness) {
    std::vector<std::string> texts;
    int n = 0;
    for (const GeneAdvice& entry : sickness.HealthAdvice) {
        texts.push_back(std::to_string(++n) + "、" + shown(entry.advice));
        texts.push_back(shown(entry.Description));
    }
    return texts;
}
