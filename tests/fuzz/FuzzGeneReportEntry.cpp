#include "tests/fuzz/FuzzEntries.h"

#include "platform/core/Json.h"
#include "reports/clinical/gene/GeneReportRecords.h"

namespace fuzz {

namespace {

bool sameReport(const UserModel& a, const UserModel& b) {
    return a.OrganId == b.OrganId && a.BarCode == b.BarCode && a.name == b.name && a.age == b.age &&
           a.physicalOragan == b.physicalOragan && a.SamplesType == b.SamplesType && a.makeTime == b.makeTime &&
           a.ReportQC == b.ReportQC && a.Instruments == b.Instruments && a.TumorScience == b.TumorScience &&
           a.MetabolicScience == b.MetabolicScience && a.SicknessList == b.SicknessList &&
           a.SequencingResults == b.SequencingResults;
}

}  // namespace

// The document as the report pages read it: the report's record, its diseases filed under
// the overview's four tabs, each disease's advice texts and genotypes, the sequencing
// table; a document with diseases is kept as JSON and reads back as the same report.
void geneReport(const std::uint8_t* data, std::size_t size) {
    const auto document = pf::Json::parse(textOf(data, size));
    if (!document) return;
    const UserModel report = KeyValueFiller::fill<UserModel>(*document);
    if (!document->isDict()) check(!report.name && !report.SicknessList);

    GeneOverviewLists lists;
    lists.file(report.SicknessList.value_or(pf::Array{}));
    std::size_t filed = 0;
    for (int tab = 0; tab < 4; ++tab) {
        for (const Sickness& sickness : lists.tabs[tab]) {
            check(sickness.ResultsCategory == std::string(GeneOverviewLists::kCategories[tab]));
            ++filed;
            const auto advice = adviceTexts(sickness);
            check(advice.size() == 2 * (sickness.HealthAdvice ? sickness.HealthAdvice->size() : 0));
            for (std::size_t i = 0; i < advice.size(); i += 2) check(advice[i].starts_with(std::to_string(i / 2 + 1) + "、"));
            const auto genotypes = genotypesOf(sickness);
            check(genotypes.size() == (sickness.GenotypicTestResults ? sickness.GenotypicTestResults->size() : 0));
            for (const GenotypiTestResult& genotype : genotypes)
                if (const auto html = genotype.descriptionHtml()) check(genotype.GeneDescription->front().string() != nullptr);
        }
    }
    check(filed <= (report.SicknessList ? report.SicknessList->size() : 0));
    for (const pf::Value& row : report.SequencingResults.value_or(pf::Array{})) {
        const auto result = KeyValueFiller::fill<SequencingResult>(row);
        if (!row.isDict()) check(!result.no && !result.gene && !result.site && !result.Genotype);
    }

    if (!document->get("SicknessList")) return;
    const auto kept = pf::Json::parse(pf::Json::write(*document));
    check(kept.has_value() && sameReport(KeyValueFiller::fill<UserModel>(*kept), report));
}

}  // namespace fuzz
