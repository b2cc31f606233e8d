// The picture-text consultation's history pulled down: 1,000 messages arriving as 200
// type-11 replies of five, newest first, against its floor.
// - ConsultHistory: each reply read as JSON and its elements made rows as the consultation
//   screen makes them (message record with its time-label text and rule, the row's frames
//   and the text's measured height), each page inserted on top of the rows; against
//   pf::Json parsing the same replies and nothing more.
// The replies are written before the clock: the demo desk's answers (the reply catalogue's),
// two minutes and more apart, by the member and the doctor in turn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "consultation/ConsultRows.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "tests/support/ReplyCatalogue.h"

namespace {

constexpr int kMessages = 1000, kPageSize = 5;

// The texts of the conversation: the demo service's desk doctor's answers (the reply
// catalogue's), by the member and the doctor in turn.
struct Conversation {
    std::vector<std::string> texts;
    std::string member, doctor;
};

const Conversation& conversation() {
    static const Conversation c = [] {
        const pf::Value& part = pf::test::ReplyCatalogue::shared().partJson("picture-consultation");
        const auto text = [](const pf::Value& record, const char* key) { return record.text(key).value_or(""); };
        Conversation out{{}, text(part, "member"), text(part, "doctor")};
        if (const pf::Value* topics = part.get("topics"); topics && topics->array())
            for (const pf::Value& topic : *topics->array()) out.texts.push_back(text(topic, "answer"));
        out.texts.push_back(text(part, "generalAnswer"));
        out.texts.push_back(text(part, "pictureAnswer"));
        return out;
    }();
    return c;
}

const std::vector<std::string>& replies() {
    static const std::vector<std::string> all = bench::consultListPages(
        kMessages / kPageSize, kPageSize, "成功", kMessages, "ZXXXList",
        [](int at) {
            const int n = kMessages - 1 - at;  // newest first
            const long long seconds = 1700000000LL + n * (100 + (n % 7) * 20);
            return pf::Value(pf::Dict{
                {"JLXH", pf::Value("J" + std::to_string(n))},
                {"ZXBH", pf::Value("ZX2026")},
                {"YHLB", pf::Value(n % 2 ? "1" : "0")},
                {"HFLB", pf::Value("1")},
                {"HFWT", pf::Value(conversation().texts[std::size_t(n) % conversation().texts.size()])},
                {"HFSJ", pf::Value("/Date(" + std::to_string(seconds) + "000)/")},
                {"XM", pf::Value(n % 2 ? conversation().doctor : conversation().member)},
                {"ZPURL", pf::Value("")}});
        },
        pf::Dict{{"Iswork", pf::Value(1)}, {"SFJS", pf::Value("0")}});
    return all;
}

void BM_ConsultHistory_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const auto& texts = replies();
    for (auto _ : state) {
        consult_rows::Rows rows;
        consult_rows::Timeline timeline{320, std::nullopt};
        bench::measured([&] {
            for (const std::string& text : texts) {
                const auto reply = pf::Json::parse(text);
                if (!reply) std::abort();
                consult_rows::insertPage(timeline, rows,
                                         doctor_calls::historyMessagesOf(bench::consultListItems(*reply, "ZXXXList")));
            }
        });
        if (rows.size() != std::size_t(kMessages) || rows.front()->message()->JLXH() != "J0") std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_ConsultHistory_Floor(benchmark::State& state) {
    bench::consultListFloor(state, replies(), "ZXXXList", std::size_t(kMessages));
}

}  // namespace

BENCHMARK(BM_ConsultHistory_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultHistory_Floor)->Unit(benchmark::kMillisecond);
