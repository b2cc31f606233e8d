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

#include "bench/CatalogueReplies.h"
#include "foundation/Configuration.h"
#include "platform/core/AppHome.h"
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

// Repeats `unit` between `head` and `tail` up to `size` bytes in all, then pads with spaces
// (JSON and XML both take white space between members) to exactly `size`.
std::string filled(const std::string& head, const std::string& unit, const std::string& separator,
                   const std::string& tail, std::size_t size) {
    std::string out = head;
    bool first = true;
    while (out.size() + separator.size() + unit.size() + tail.size() <= size) {
        if (!first) out += separator;
        out += unit;
        first = false;
    }
    out += std::string(size - out.size() - tail.size(), ' ');
    return out + tail;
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
                                                                       std::string("HY1"), 0);
                done = true;
            },
            [&](const pf::HttpError&, const pf::HttpResponse*) { done = true; });
        wait(done);
        if (!stored) std::abort();
    }
    state.counters["bytes"] = double(size);
}

std::string reportDetail(std::size_t size) {
    const std::string item =
        R"({"XMBH":"2031","XMMC":"总胆固醇","JCJG":"6.32","JLDW":"mmol/L","CKFW":"2.80-5.20","YCBZ":"↑"})";
    const std::string head = R"({"success":true,"data":{"XM":"张伟","XB":"男","NL":"46","TJRQ":"2026-11-20",)"
                             R"("YYMC":"悠衡健康体检中心","ZJJL":"<p>血脂异常</p>","JKJY":"<p>低盐低脂饮食</p>",)"
                             R"("KSList":[{"KSMC":"血生化","JCYS":"赵强","KSXJ":"血脂异常。","XMList":[)";
    return filled(head, item, ",", "]}]}}", size);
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
    // One section whose body is as long as the limit allows: paragraphs of text with bold
    // stretches, as the interpretation service writes them.
    const std::string paragraph = "<p><b>偏高：</b>见于高脂血症、动脉粥样硬化、糖尿病、肾病综合征、甲状腺功能减退等。</p>";
    const std::string reply = filled(R"({"XMMC":"总胆固醇","XMBH":"2031","DZS":35,"data":[{"name":"临床意义","description":")",
                                     paragraph, "", R"("}]})", size);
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
