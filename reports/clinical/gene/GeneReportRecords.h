#pragma once
// The records of a gene-test report, as the gene-report document carries them: UserModel
// (the whole report), Sickness (one disease or ability), GenotypiTestResult (one gene locus
// examined for a disease), HealthAdvice (one piece of advice) and SequencingResult (one row
// of the DNA sequencing table). Every text is named and spelled as its JSON key and filled
// by the key-value filler (foundation/KeyValueFiller.h): texts stay absent when the key is
// missing or null, numbers become their decimal text.
//
// readGeneReport reads a whole document once, lists included: a list holds one record per
// entry, in order, an entry that is not an object giving a record with nothing set; a key
// that holds no list gives none. The words of a record (names, categories, advice, the HTML
// pages) must be texts: a document that gives one as a number or anything else is of the
// wrong shape and no report (the measures, such as an index, may come as numbers).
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

// A held text as shown: an absent one is the empty text.
inline const std::string& shown(const GeneText& text) {
    static const std::string empty;
    return text ? *text : empty;
}

struct SequencingResult {
    GeneText no, gene, site, Genotype;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("no", no);
        fill("gene", gene);
        fill("site", site);
        fill("Genotype", Genotype);
    }
    bool operator==(const SequencingResult&) const = default;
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
    bool operator==(const HealthAdvice&) const = default;
};

struct GenotypiTestResult {
    GeneText GeneName, SNP, Genotype, Proportions, AssessmentResults;
    // Whether "GeneDescription" lists anything (the gene then offers its page), and the page's
    // HTML: the list's first entry, when that is a text.
    bool hasDescription = false;
    GeneText descriptionHtml;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("GeneName", GeneName);
        fill("SNP", SNP);
        fill("Genotype", Genotype);
        fill("Proportions", Proportions);
        fill("AssessmentResults", AssessmentResults);
    }
    bool operator==(const GenotypiTestResult&) const = default;
};

struct Sickness {
    GeneText SickName, sickDescription, Incidence, Susceptibility, RelativeCoefficient;
    GeneText ContributionGrade, ContributionDescription, ResultsCategory;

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
    }
    // The lists: readGeneReport reads them, one record per entry.
    std::vector<GenotypiTestResult> GenotypicTestResults;
    std::vector<::HealthAdvice> HealthAdvice;
    bool operator==(const Sickness&) const = default;
};

struct UserModel {
    GeneText OrganId, BarCode, name, age, physicalOragan, SamplesType, makeTime;
    GeneText ReportQC, Instruments, TumorScience, MetabolicScience;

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
    }
    // The lists: readGeneReport reads them, one record per entry.
    std::vector<Sickness> SicknessList;
    std::vector<SequencingResult> SequencingResults;
    bool operator==(const UserModel&) const = default;
};

// Whether a document is a report: an object whose "SicknessList" is a list.
bool isGeneReport(const pf::Value& document);
// The report a document holds, lists and all; none when it is no report or its words are
// not texts.
std::optional<UserModel> readGeneReport(const pf::Value& document);

// The diseases of a report by overview tab, each in document order.
struct GeneOverviewLists {
    static constexpr const char* kCategories[] = {"高风险", "中风险", "低风险", "能力"};
    std::vector<Sickness> tabs[4];

    void file(std::vector<Sickness> sicknessList);
};

// The texts the disease detail lists for a disease's advice: for entry n (from 1) the
// heading "n、advice", then its body (the empty text when it has none).
std::vector<std::string> adviceTexts(const Sickness& sickness);
