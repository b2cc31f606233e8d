// The family member list of an account read as GetMemberList answers it, with 100 / 1,000 /
// 10,000 members (MemberList): the reply read and judged, every entry checked against the
// member numbers before it, its name cleaned, its birth date turned into an age and the
// entry made a member record; the entries are the demo account's family, numbered. Its floor
// is expat building a minimal tree of the same bytes (bench/ExpatPass.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ExpatPass.h"
#include "bench/ListReplies.h"
#include "records/MemberListReply.h"
#include "services/TxtReportNetService.h"
#include "tests/support/ReplyCatalogue.h"

namespace {

// Where the text of a record's element lies: its start and length (the element must be there).
std::pair<std::size_t, std::size_t> textOf(const std::string& record, const std::string& element) {
    const std::string open = "<" + element + ">", close = "</" + element + ">";
    const std::size_t from = record.find(open), to = record.find(close);
    if (from == std::string::npos || to == std::string::npos) std::abort();
    return {from + open.size(), to - from - open.size()};
}

// The record with that element's text replaced.
std::string with(std::string record, const std::string& element, const std::string& text) {
    const auto [at, length] = textOf(record, element);
    return record.replace(at, length, text);
}

// The holder's entry first (relation number 0), then the members, each the demo account's
// family (the reply catalogue's) over and over, numbered.
std::string memberList(std::int64_t members) {
    static const std::vector<std::string> family =
        pf::test::ReplyCatalogue::elements(pf::test::ReplyCatalogue::shared().part("family"), "HY_JTCY");
    if (family.size() < 2) std::abort();
    std::string entries;
    for (std::int64_t i = 0; i < members; ++i) {
        const std::string n = std::to_string(i);
        std::string entry = family[i ? 1 + std::size_t(i - 1) % (family.size() - 1) : 0];
        for (const char* element : {"GXBH", "CYXH"}) entry = with(entry, element, n);
        const auto [at, length] = textOf(entry, "CYMC");
        entries += with(with(entry, "CYMC", entry.substr(at, length) + n), "CYBH", std::to_string(1000 + i));
    }
    return bench::operatorReply(
        "GetMemberList",
        "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status><MemberList>" + entries +
            "</MemberList>");
}

void BM_MemberList_Project(benchmark::State& state) {
    const std::string xml = memberList(state.range(0));
    const pf::Bytes bytes(xml.begin(), xml.end());
    for (auto _ : state) {
        bench::measured([&] {
            const MemberListReply reply = MemberListReply::read(TxtReportNetService::readMemberList(bytes));
            if (reply.kind != MemberListReply::Kind::Success ||
                reply.members.size() != std::size_t(state.range(0) - 1) || !reply.holder)
                std::abort();
            benchmark::DoNotOptimize(reply.members.back()->age());
        });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MemberList_Floor(benchmark::State& state) {
    const std::string xml = memberList(state.range(0));
    for (auto _ : state) bench::measured([&] { benchmark::DoNotOptimize(bench::expatTree(xml)); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_MemberList_Project)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_MemberList_Floor)->Arg(100)->Arg(1000)->Arg(10000);
