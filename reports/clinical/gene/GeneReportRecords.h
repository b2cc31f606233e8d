#pragma once
// The records of a gene-test report, as the gene-report document carries them: UserModel
// (the whole report), Sickness (one disease or ability), GenotypiTestResult (one gene locus
// examined for a disease), HealthAdvice (one piece of advice) and SequencingResult (one row
// of the DNA sequencing table). Every field is named and spelled as its JSON key and filled
// by the key-value filler (foundation/KeyValueFiller.h): texts stay absent when the key is
// missing or null, numbers become their decimal text, lists keep their elements as they
// came (dictionaries), to be turned into records where they are shown.
//
// GeneOverviewLists files the diseases of a report under the four tabs of the result
// overview by their "ResultsCategory", compared as exact text; any other value (or none)
// is listed under no tab.
#include <optional>
#include <string>
#include <vector>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Value.h"

using GeneText = std::optional<std::string>;
using GeneList = std::optional<pf::Array>;

// A held text as shown: an absent one is the empty text.
inline const std::string& shown(const GeneText& text) {
    static const std::string empty;
    return text ? *text : empty;
}

struct UserModel {
    GeneText OrganId, BarCode, name, age, physicalOragan, SamplesType, makeTime;
    GeneText ReportQC, Instruments, TumorScience, MetabolicScience;
    GeneList SicknessList, SequencingResults;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("OrganId", OrganId);
        fill("BarCode", BarCode);
        fill("name", name);
        fill("age", age);
        fill("physicalOragan", physicalOragan);
        fill("SamplesType", SamplesType);
        fill("makeTime", makeTime);
        fill("ReportQC", ReportQC);
        fill("Instruments", Instruments);
        fill("TumorScience", TumorScience);
        fill("MetabolicScience", MetabolicScience);
        fill("SicknessList", SicknessList);
        fill("SequencingResults", SequencingResults);
    }
};

struct Sickness {
    GeneText SickName, sickDescription, Incidence, Susceptibility, RelativeCoefficient;
    GeneText ContributionGrade, ContributionDescription, ResultsCategory;
    GeneList GenotypicTestResults, HealthAdvice;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("SickName", SickName);
        fill("sickDescription", sickDescription);
        fill("Incidence", Incidence);
        fill("Susceptibility", Susceptibility);
        fill("RelativeCoefficient", RelativeCoefficient);
        fill("ContributionGrade", ContributionGrade);
        fill("ContributionDescription", ContributionDescription);
        fill("ResultsCategory", ResultsCategory);
        fill("GenotypicTestResults", GenotypicTestResults);
        fill("HealthAdvice", HealthAdvice);
    }
};

struct GenotypiTestResult {
    GeneText GeneName, SNP, Genotype, Proportions, AssessmentResults;
    GeneList GeneDescription;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("GeneName", GeneName);
        fill("SNP", SNP);
        fill("Genotype", Genotype);
        fill("Proportions", Proportions);
        fill("AssessmentResults", AssessmentResults);
        fill("GeneDescription", GeneDescription);
    }
    // The HTML of the gene's description page: the first element of GeneDescription, when
    // there is one (a text).
    std::optional<std::string> descriptionHtml() const;
};

struct HealthAdvice {
    GeneText advice, Description;

    // The body comes from "description" (the document's key), else from "Description".
    template <class Fill>
    void fields(const Fill& fill) {
        fill("advice", advice);
        fill("description", Description);
        if (!Description) fill("Description", Description);
    }
};

struct SequencingResult {
    GeneText no, gene, site, Genotype;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("no", no);
        fill("gene", gene);
        fill("site", site);
        fill("Genotype", Genotype);
    }
};

// The diseases of a report by overview tab, each in document order.
struct GeneOverviewLists {
    static constexpr const char* kCategories[] = {"高风险", "中风险", "低风险", "能力"};
    std::vector<Sickness> tabs[4];

    void file(const pf::Array& sicknessList);
};

// The texts the disease detail lists for a disease's advice: for entry n (from 1) the
// heading "n、advice", then its body (the empty text when it has none).
std::vector<std::string> adviceTexts(const Sickness& sickness);
// A disease's genotype entries as records.
std::vector<GenotypiTestResult> genotypesOf(const Sickness& sickness);
