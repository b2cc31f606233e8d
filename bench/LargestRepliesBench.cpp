// The largest replies the reply limits let through, each taken the way a member's screen
// takes it: received over a loopback socket, read, checked, cached and (for the item
// interpretation) laid out as the screen's styled text. A reply one byte over a limit is
// refused; the "Refused" row shows what a 50 MB report detail costs now.
//
// Each row runs once; scripts/reply-limits.sh runs them one process each under
// /usr/bin/time and prints each one's time and peak memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/CatalogueReplies.h"
#include "foundation/Configuration.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "records/HReportSql3.h"
#include "records/HandleHRSQL.h"
#include "reports/archive/LoginAccount_ReportList.h"
#include "reports/reading/ItemInterpretation.h"
#include "reports/reading/ReadingCardView.h"
#include "reports/reading/ReportDetailLoads.h"
#include "services/GetGUID.h"
#include "services/NewsListNetWorkService.h"
#include "services/TxtReportNetService.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OperatorConfiguration.h"

namespace {

struct Setting {
    pf::test::LoopbackServer server;
    Setting() {
        const auto home = std::filesystem::temp_directory_path() / ("yh-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        pf::AppHome::setRoot(home);
        pf::test::pointServicesAt(server, "http://ws.example-operator.cn/");
        GetGUID::RefreshGUIDWithString("GUID-1");
        pf::UserDefaults::standard().setObject(pf::Value("8361,YHNL,IOS,V3.7"), "Rand");
        HReportSql3::createHReportSql3DatabaseIfNotExists();
    }
};

Setting& setting() {
    static Setting* s = new Setting();
    return *s;
}

std::size_t limit(const char* key) { return Configuration::shared().bytes(key); }

// Repeats `units` in turn between `head` and `tail` up to `size` bytes in all, then pads with
// spaces (JSON and XML both take white space between members) to exactly `size`.
std::string filled(const std::string& head, const std::vector<std::string>& units, const std::string& separator,
                   const std::string& tail, std::size_t size) {
    std::string out = head;
    for (std::size_t i = 0;; ++i) {
        const std::string& unit = units[i % units.size()];
        if (out.size() + separator.size() + unit.size() + tail.size() > size) break;
        if (i > 0) out += separator;
        out += unit;
    }
    if (out.size() + tail.size() > size) std::abort();
    out += std::string(size - out.size() - tail.size(), ' ');
    return out + tail;
}

// The reply catalogue's part "reading": the demo's report details and item interpretations.
const pf::Value& reading(const char* key) {
    const pf::Value* found = bench::cataloguePartJson("reading").get(key);
    if (!found || !found->dict() || found->dict()->empty()) std::abort();
    return *found;
}

// `json` cut where `mark` stands in it: what comes before it and then `open`, and what
// comes after it.
std::pair<std::string, std::string> cutAt(const std::string& json, const std::string& mark, std::size_t open) {
    const std::size_t at = json.find(mark);
    if (at == std::string::npos) std::abort();
    return {json.substr(0, at + open), json.substr(at + open)};
}

void wait(const bool& done) {
    if (!pf::RunLoop::main().runUntil([&] { return done; }, 120.0)) std::abort();
}

void BM_ReportList_AtServiceLimit(benchmark::State& state) {
    auto& s = setting();
    // The demo holder's exam reports (the reply catalogue's) with distinct report numbers,
    // so that every record is a row of its own, as many as the limit lets through.
    const std::string reply = bench::filledReply(
        bench::cataloguePart("holder-reports"), "RepInfo", limit(ConfigKey::kReplyLimitService),
        [](std::string record, int i) {
            record = bench::withField(std::move(record), "HYBH", "HY1");
            return bench::withField(std::move(record), "BGBH", "TJ" + std::to_string(100000 + i));
        });
    const std::size_t size = reply.size();
    s.server.answerSoap("/InterFace/WebService/YHJK_BGLR.asmx", "http://ws.example-operator.cn/GetReportList", reply);
    for (auto _ : state) {
        bool done = false, stored = false;
        TxtReportNetService::shareTxtReportNetworkService().Personal_Get_ReportList_WithHYBH(
            std::string("HY1"), std::string("1001"), std::string("HY1"),
            [&](const pf::HttpResponse&, const pf::Bytes& data) {
                stored = LoginAccount_ReportList::storeReportListReply(data, std::string("HY1"), std::string("1001"),
                                                                       std::string("HY1"), 0)
                             .ok();
                done = true;
            },
            [&](const pf::HttpError&, const pf::HttpResponse*) { done = true; });
        wait(done);
        if (!stored) std::abort();
    }
    state.counters["bytes"] = double(size);
}

// The demo's first report detail as its service sends it, its last section's items the
// report's items over and over up to `size`.
std::string reportDetail(std::size_t size) {
    const pf::Value& report = reading("reports").dict()->begin()->second;
    pf::Dict fields = *report.dict();
    const pf::Value* sections = fields.find("KSList");
    if (!sections || !sections->array() || sections->array()->empty()) std::abort();
    std::vector<std::string> items;
    for (const pf::Value& section : *sections->array())
        if (const pf::Value* list = section.get("XMList"); list && list->array())
            for (const pf::Value& item : *list->array()) items.push_back(pf::Json::write(item));
    if (items.empty()) std::abort();
    pf::Dict last = *sections->array()->back().dict();
    last.set("XMList", pf::Value(pf::Array{}));
    pf::Array kept = *sections->array();
    kept.back() = pf::Value(std::move(last));
    fields.set("KSList", pf::Value(std::move(kept)));
    const pf::Value* conclusion = fields.find("ZJJL");
    if (conclusion && conclusion->string()) {
        std::string text = *conclusion->string();
        const std::string api = Configuration::shared().string(ConfigKey::kApiHost);
        for (std::size_t at = text.find("{api}"); at != std::string::npos; at = text.find("{api}", at + api.size()))
            text.replace(at, 5, api);
        fields.set("ZJJL", pf::Value(std::move(text)));
    }
    const std::string json =
        pf::Json::write(pf::Value(pf::Dict{{"success", pf::Value(true)}, {"data", pf::Value(std::move(fields))}}));
    const std::string mark = R"("XMList":[]}])";
    const auto [head, tail] = cutAt(json, mark, mark.find('[') + 1);
    return filled(head, items, ",", tail, size);
}

HRInfo reportRow() {
    HRInfo row;
    row.setHYBH(std::string("HY1"));
    row.setYYBH(std::string("1001"));
    row.setBGBH(std::string("TJ20261120001"));
    row.setCXMM(std::string("886521"));
    HandleHRSQL::HRSQLUpateWithHRInfo(row);
    return row;
}

void loadDetail(benchmark::State& state, std::size_t size, bool expectDetail) {
    auto& s = setting();
    s.server.answer("/Report/GetPhysicalInfo", 200, "application/json", reportDetail(size));
    const HRInfo row = reportRow();
    for (auto _ : state) {
        bool done = false, read = false;
        ReportDetailLoads::downloadHospitalReport(row, [&](ReportDetailLoad<HospitalReportDetail> load) {
            read = load.detail.has_value();
            done = true;
        });
        wait(done);
        if (read != expectDetail) std::abort();
    }
    state.counters["bytes"] = double(size);
}

void BM_ReportDetail_AtLimit(benchmark::State& state) {
    loadDetail(state, limit(ConfigKey::kReplyLimitReportDetail), true);
}

void BM_ReportDetail_Refused50MB(benchmark::State& state) { loadDetail(state, 50u << 20, false); }

void BM_Interpretation_AtLimit(benchmark::State& state) {
    auto& s = setting();
    const std::size_t size = limit(ConfigKey::kReplyLimitInterpretation);
    // The demo's interpretation of an item with one section, its 临床意义, whose body is its
    // paragraphs over and over, as long as the limit allows.
    const pf::Value& interpretation = reading("interpretations").dict()->begin()->second;
    pf::Dict fields = *interpretation.dict();
    const pf::Value* sections = fields.find("data");
    if (!sections || !sections->array()) std::abort();
    std::string description;
    for (const pf::Value& section : *sections->array())
        if (section.text("name") == "临床意义") description = section.text("description").value_or("");
    std::vector<std::string> paragraphs;
    for (std::size_t at = 0, end; (end = description.find("</p>", at)) != std::string::npos; at = end + 4) {
        const std::string written = pf::Json::write(pf::Value(description.substr(at, end + 4 - at)));
        paragraphs.push_back(written.substr(1, written.size() - 2));  // inside the quotes
    }
    if (paragraphs.empty()) std::abort();
    fields.set("data", pf::Value(pf::Array{pf::Value(pf::Dict{{"name", pf::Value("临床意义")}, {"description", pf::Value("")}})}));
    const std::string mark = R"("description":""}])";
    const auto [head, tail] = cutAt(pf::Json::write(pf::Value(std::move(fields))), mark, mark.find('"', 14) + 1);
    const std::string reply = filled(head, paragraphs, "", tail, size);
    s.server.answer("/apiGene/Sick/TJXMDetail", 200, "application/json", reply);
    for (auto _ : state) {
        bool done = false;
        double height = 0;
        NewsListNetWorkService::shareNewsListNetWorkService().getNewJiBingDetailWithYYBH(
            std::string("85"), std::string("总胆固醇"), std::string("2031"), std::string("1"), std::string("P"),
            std::string("E"), std::string("V"),
            [&](ServiceResult<pf::Value> result) {
                if (auto read = result.value() ? ItemInterpretation::fromReply(*result.value()) : std::nullopt) {
                    // What the screen does with it on the main thread: styled text in a
                    // label, measured for its card.
                    for (const auto& section : read->sections) {
                        auto label = ReadingCardView::htmlLabel(section.description);
                        height += label->sizeThatFits(pf::Size{351, 1e9}).height;
                    }
                }
                done = true;
            });
        wait(done);
        if (height <= 0) std::abort();
        state.counters["height"] = height;
    }
    state.counters["bytes"] = double(size);
}

}  // namespace

BENCHMARK(BM_ReportList_AtServiceLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportDetail_AtLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportDetail_Refused50MB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Interpretation_AtLimit)->Iterations(1)->Unit(benchmark::kMillisecond);
