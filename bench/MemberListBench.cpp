// The family member list of an account read as GetMemberList answers it, with 100 / 1,000 /
// 10,000 members (MemberList): the reply read and judged, every entry checked against the
// member numbers before it, its name cleaned, its birth date turned into an age and the
// entry made a member record. Its floor is expat building a minimal tree of the same bytes
// (bench/ExpatPass.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/ExpatPass.h"
#include "bench/ListReplies.h"
#include "records/MemberListReply.h"
#include "platform/core/Text.h"
#include "services/TxtReportNetService.h"

namespace {

const char* const kNames[] = {"张伟", "刘芳", "张小明", "王秀英", "李建国"};
const char* const kRelations[] = {"夫妻", "儿子", "女儿", "父亲", "母亲"};

// The holder's entry first (relation number 0), then the members with their birth dates.
std::string memberList(std::int64_t members) {
    std::string entries;
    for (std::int64_t i = 0; i < members; ++i) {
        const long long n = static_cast<long long>(i);
        entries += pf::format(
            "<HY_JTCY><CYBH>%lld</CYBH><CYMC>%s%lld</CYMC><XB>%s</XB><CSNY>%04lld%02lld%02lld</CSNY><GX>%s</GX>"
            "<GXBH>%lld</GXBH><HYBH>HY20160001</HYBH><BGSL>%lld</BGSL><CYXH>%lld</CYXH><CYTX>%s</CYTX></HY_JTCY>",
            1000 + n, kNames[i % 5], n, i % 2 ? "女" : "男", 1940 + n % 80, n % 12 + 1, n % 28 + 1,
            i ? kRelations[i % 5] : "自己", n, n % 7, n,
            i % 3 ? "http://img.example-operator.cn/head/1.jpg" : "(null)");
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
