#include "tests/fuzz/FuzzEntries.h"

#include "platform/core/Json.h"
#include "reports/clinical/gene/GeneReportRecords.h"

namespace fuzz {

namespace {

// The entries of the list under the key, or none when it holds no list.
std::size_t geneListSize(const pf::Value& object, const char* key) {
    const pf::Value* value = object.get(key);
    const pf::Array* list = value ? value->array() : nullptr;
    return list ? list->size() : 0;
}

// The keys of the document's lists, whose entries are records of their own.
bool isListKey(const std::string& key) {
    return key == "SicknessList" || key == "SequencingResults" || key == "GenotypicTestResults" ||
           key == "HealthAdvice" || key == "GeneDescription";
}

// The document with every value that is neither a text nor null, nor a list of records, made
// a text: what is left of it when its words are all texts.
pf::Value wordsAsTexts(const pf::Value& object) {
    const pf::Dict* fields = object.dict();
    if (!fields) return object;
    pf::Dict made;
    for (const auto& [key, value] : *fields) {
        if (isListKey(key) && value.array()) {
            pf::Array entries;
            for (const pf::Value& entry : *value.array()) entries.push_back(wordsAsTexts(entry));
            made.set(key, pf::Value(std::move(entries)));
        } else if (isListKey(key) || value.string() || value.isNull()) {
            made.set(key, value);
        } else {
            made.set(key, pf::Value(std::string("字")));
        }
    }
    return pf::Value(std::move(made));
}

}  // namespace

// The document as the report pages read it: the report's records, one per entry of each of
// its lists, its diseases filed under the overview's four tabs, each disease's advice texts;
// a report is kept as JSON and reads back as the same report.
void geneReport(const std::uint8_t* data, std::size_t size) {
    const auto document = pf::Json::parse(textOf(data, size));
    if (!document) return;
    const auto report = readGeneReport(*document);
    // Only a report reads; a report is refused only for a word that is not a text, so the
    // same document with its words made texts reads.
    check(!report || isGeneReport(*document));
    if (!report) {
        if (isGeneReport(*document)) check(readGeneReport(wordsAsTexts(*document)).has_value());
        return;
    }
    check(report->SicknessList.size() == geneListSize(*document, "SicknessList"));
    check(report->SequencingResults.size() == geneListSize(*document, "SequencingResults"));

    GeneOverviewLists lists;
    lists.file(report->SicknessList);
    std::size_t filed = 0;
    for (int tab = 0; tab < 4; ++tab) {
        for (const Sickness& sickness : lists.tabs[tab]) {
            check(sickness.ResultsCategory == std::string(GeneOverviewLists::kCategories[tab]));
            ++filed;
            const auto advice = adviceTexts(sickness);
            check(advice.size() == 2 * sickness.HealthAdvice.size());
            for (std::size_t i = 0; i < advice.size(); i += 2) check(advice[i].starts_with(std::to_string(i / 2 + 1) + "、"));
            for (const GenotypiTestResult& genotype : sickness.GenotypicTestResults)
                check(genotype.hasDescription || !genotype.descriptionHtml);
        }
    }
    check(filed <= report->SicknessList.size());

    const auto kept = pf::Json::parse(pf::Json::write(*document));
    check(kept.has_value() && readGeneReport(*kept) == report);
}

}  // namespace fuzz
