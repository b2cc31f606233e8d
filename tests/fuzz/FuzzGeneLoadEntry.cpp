#include "tests/fuzz/FuzzEntries.h"

#include "foundation/Configuration.h"
#include "platform/core/Json.h"
#include "reports/clinical/gene/GeneReportCalls.h"
#include "tests/fuzz/FuzzServer.h"

namespace fuzz {

// Loading a gene report as its pages do: the input's first line is the row's cached detail
// (an empty line: none cached), the rest what the gene-report service answers. A cached
// report is shown without asking the service; otherwise only a report the service sends is
// shown, and what is kept of it reads back as the same report.
void geneLoad(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    const auto end = text.find('\n');
    const std::string_view first = text.substr(0, end);
    const std::string_view answer = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::optional<std::string> cached =
        first.empty() ? std::nullopt : std::optional<std::string>(std::string(first));

    servicesAnswerFromNowhere();
    FuzzServer& server = FuzzServer::shared();
    server.answer(answer, "application/json; charset=utf-8");
    Configuration::shared().set(ConfigKey::kApiHost, server.baseUrl());
    const std::size_t asked = server.served();

    const GeneReportRow row{"Y1", "B1", "P1"};
    const auto loaded = gene_report_calls::load(cached, row);
    const auto cachedDocument = cached ? pf::Json::parse(*cached) : std::nullopt;
    const auto cachedReport = cachedDocument ? readGeneReport(*cachedDocument) : std::nullopt;
    if (cachedReport) {
        check(loaded.report == cachedReport && !loaded.keep);
        check(server.served() == asked);
        return;
    }
    check(server.served() == asked + 1);
    check(loaded.report.has_value() == loaded.keep.has_value());
    if (loaded.keep) {
        const auto kept = pf::Json::parse(*loaded.keep);
        check(kept && readGeneReport(*kept) == loaded.report);
    }
}

}  // namespace fuzz
