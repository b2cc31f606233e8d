#pragma once
// The interpretation of one exam item as the TJXMDetail reply gives it, and the two
// smaller replies of the interpretation page and the report detail.
//
// TJXMDetail: {"XMMC": item name, "XMBH": item number, "DZS": how many members found it
// useful, "data": [{"name": section title, "description": section body (HTML)}, ...]}.
// A reply with an "error" member is a failure showing that text. Sections without a body
// are left out; a section whose body the HTML reader refuses (pf::HtmlText's limits) makes
// the reply unreadable.
//
// Related news (apiGene/News/List with ShowLocation "JD"): {"data": [{"ID", "Title",
// "Time", "Url"}, ...]}.
//
// Print code (ApiGene/Report/GetQueryCode): {"success": true, "data": {"CXM": the code,
// "YXSC": seconds it stays valid}}; anything else is a failure with its "error" text.
//
// Texts are read as given (numbers as their decimal text) and trimmed.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "records/NewsRecord.h"

class InterpretationSection {
public:
    std::string name, description;
    template <class Fill>
    void fields(const Fill& fill) { fill("name", name); fill("description", description); }
};

class ItemInterpretation {
public:
    std::string XMMC, XMBH;
    long long praiseCount = 0;
    std::vector<InterpretationSection> sections;

    // Nothing for a reply that is not an object, carries an "error" or has a section body
    // the HTML reader refuses.
    static std::optional<ItemInterpretation> fromReply(const pf::Value& reply);
    static std::optional<std::string> errorOf(const pf::Value& reply);
};

class RelatedNews {
public:
    std::string ID, Title, Time, Url;
    // The news record (what the news row and article page show).
    NewsRecord record;
    template <class Fill>
    void fields(const Fill& fill) { fill("ID", ID); fill("Title", Title); fill("Time", Time); fill("Url", Url); }
    static std::vector<RelatedNews> listOf(const pf::Value& reply);
};

class PrintCode {
public:
    static constexpr long long kDefaultSeconds = 600;
    std::string code;
    long long validSeconds = kDefaultSeconds;
    static std::optional<PrintCode> fromReply(const pf::Value& reply);
};
