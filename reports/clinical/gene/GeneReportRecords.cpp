#include "reports/clinical/gene/GeneReportRecords.h"

#include <initializer_list>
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
        record.HealthAdvice = geneEntries<::HealthAdvice>(entry, "HealthAdvice");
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

// Whether the words of an object under the keys (names, categories, advice, pages) are texts
// where it gives them: one given as a number, a truth value, a list or an object is a value of
// the wrong type, never a name to show.
bool wordsAreTexts(const pf::Value& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const pf::Value* value = object.get(key);
        if (value && !value->isNull() && !value->string()) return false;
    }
    return true;
}

// Whether every object entry of the list under the key passes check (entries of another kind
// stay blank rows, a key without a list has none).
template <class Check>
bool everyEntry(const pf::Value& object, const char* key, const Check& check) {
    const pf::Value* value = object.get(key);
    const pf::Array* entries = value ? value->array() : nullptr;
    if (!entries) return true;
    for (const pf::Value& entry : *entries)
        if (entry.isDict() && !check(entry)) return false;
    return true;
}

bool wordsAreTextsThroughout(const pf::Value& document) {
    const auto locus = [](const pf::Value& e) { return wordsAreTexts(e, {"GeneName", "SNP", "Genotype", "AssessmentResults"}); };
    const auto advice = [](const pf::Value& e) { return wordsAreTexts(e, {"advice", "description", "Description"}); };
    const auto sickness = [&](const pf::Value& e) {
        return wordsAreTexts(e, {"SickName", "sickDescription", "ContributionGrade", "ContributionDescription",
                                 "ResultsCategory"}) &&
               everyEntry(e, "GenotypicTestResults", locus) && everyEntry(e, "HealthAdvice", advice);
    };
    const auto sequencing = [](const pf::Value& e) { return wordsAreTexts(e, {"gene", "site", "Genotype"}); };
    return wordsAreTexts(document, {"name", "SamplesType", "ReportQC", "Instruments", "TumorScience",
                                    "MetabolicScience"}) &&
           everyEntry(document, "SicknessList", sickness) && everyEntry(document, "SequencingResults", sequencing);
}

}  // namespace

bool isGeneReport(const pf::Value& document) {
    const pf::Value* list = document.get("SicknessList");
    return document.isDict() && list && list->isArray();
}

std::optional<UserModel> readGeneReport(const pf::Value& document) {
    if (!isGeneReport(document) || !wordsAreTextsThroughout(document)) return std::nullopt;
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
    for (const ::HealthAdvice& entry : sickness.HealthAdvice) {
        texts.push_back(std::to_string(++n) + "、" + shown(entry.advice));
        texts.push_back(shown(entry.Description));
    }
    return texts;
}
