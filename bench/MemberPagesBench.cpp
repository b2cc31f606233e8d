// Other members' pages at their largest: a private conversation of 1,000 messages and a
// member's 1,000 fans.
//
// BM_ChatLayout_Project lays the conversation out as the screen does when it loads it: each
// message appended with the time rule and its row geometry (the text measured in the
// 14-point font within 150 points, the bubble, the avatar, the row height);
// BM_ChatLayout_Floor only measures the same texts. The messages are the demo conversation's
// and the fans the demo community's members (the reply catalogue's), repeated and numbered.
//
// BM_FansPages_Project reads the 1,000 fans as the list gets them, 10 a page in 100 GB 18030
// replies: each page decoded, judged and read into member records appended to the held list;
// BM_FansPages_Floor is the plain GB 18030 decoding and JSON parsing of the same replies.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "community/circles/CommunityNetWork.h"
#include "community/members/MemberCalls.h"
#include "community/members/RQM_Get_Login.h"
#include "community/members/WPGChatVC.h"
#include "foundation/ui/NSString_Extension.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/gfx/Font.h"
#include "tests/support/ReplyCatalogue.h"

namespace {

constexpr int kMessages = 1000, kFans = 1000, kPageSize = 10;

const pf::Array& listOf(const char* part, const char* key) {
    const pf::Value* list = pf::test::ReplyCatalogue::shared().partJson(part).get(key);
    if (!list || !list->array() || list->array()->empty()) std::abort();
    return *list->array();
}

// The demo conversation's lines (the reply catalogue's) over and over.
std::vector<MessageModel> conversation() {
    const pf::Array& lines = listOf("member-pages", "conversation");
    std::vector<MessageModel> list;
    for (int i = 0; i < kMessages; ++i) {
        const pf::Value& line = lines[std::size_t(i) % lines.size()];
        MessageModel m;
        m.text = pf::Text::percentUnescape(line.text("message").value_or("")).value_or("");
        m.type = line.get("mine") && line.get("mine")->boolValue() ? 0 : 1;
        // Two or three messages share each second.
        m.time = "2016-03-0" + std::to_string(1 + i / 400) + " 09:" + std::to_string(10 + i / 60 % 50) + ":" +
                 std::to_string(10 + i / 3 % 50);
        m.imagePath = "http://127.0.0.1/demo/community/demo_community_avatar_1.png";
        list.push_back(std::move(m));
    }
    return list;
}

void BM_ChatLayout_Project(benchmark::State& state) {
    const std::vector<MessageModel> messages = conversation();
    for (auto _ : state) {
        std::vector<CellFrameModel> rows;
        bench::measured([&] {
            for (const MessageModel& m : messages) WPGChatVC::appendMessage(rows, m, 320);
        });
        benchmark::DoNotOptimize(rows.back().cellHeght());
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_ChatLayout_Floor(benchmark::State& state) {
    const std::vector<MessageModel> messages = conversation();
    const pf::Font font = pf::Font::systemFont(CellFrameModel::kTextFontSize);
    const pf::Size within{CellFrameModel::kTextWidth, std::numeric_limits<double>::max()};
    for (auto _ : state) {
        bench::measured([&] {
            for (const MessageModel& m : messages)
                benchmark::DoNotOptimize(NSString_Extension::sizeWithFont(m.text, font, within));
        });
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

// The demo community's members (the reply catalogue's) over and over, numbered.
std::vector<pf::Bytes> fanPages() {
    const pf::Array& records = listOf("community", "members");
    auto picture = [](const std::string& name) { return "http://127.0.0.1/demo/community/demo_community_" + name + ".png"; };
    std::vector<pf::Bytes> pages;
    for (int page = 0; page < kFans / kPageSize; ++page) {
        pf::Array members;
        for (int i = page * kPageSize; i < (page + 1) * kPageSize; ++i) {
            const pf::Value& r = records[std::size_t(i) % records.size()];
            const std::string level = r.get("level") ? r.get("level")->description() : "1";
            members.push_back(pf::Value(pf::Dict{{"userId", pf::Value(20000 + i)},
                                                 {"userName", pf::Value(r.text("nick").value_or("") + std::to_string(i))},
                                                 {"userLogo", pf::Value(picture(r.text("avatar").value_or("")))},
                                                 {"user_level", pf::Value("LV." + level)},
                                                 {"level_imageUrl", pf::Value(picture("level_" + level))},
                                                 {"fanshot", pf::Value(i * 7 % 500)},
                                                 {"cricleCount", pf::Value(i % 6)},
                                                 {"remark", pf::Value(r.text("mark").value_or(""))}}));
        }
        const pf::Value reply(pf::Dict{{"result", pf::Value("success")}, {"userInfo", pf::Value(std::move(members))}});
        const std::string gb = *pf::Gb18030::encode(pf::Json::write(reply));
        pages.emplace_back(gb.begin(), gb.end());
    }
    return pages;
}

std::int64_t bytesOf(const std::vector<pf::Bytes>& pages) {
    std::int64_t n = 0;
    for (const pf::Bytes& p : pages) n += std::int64_t(p.size());
    return n;
}

void BM_FansPages_Project(benchmark::State& state) {
    const std::vector<pf::Bytes> pages = fanPages();
    for (auto _ : state) {
        std::deque<CommunityArticleModel> list;
        bench::measured([&] {
            for (const pf::Bytes& page : pages)
                if (auto read = member_calls::readFans(RQM_Get_Login::anylysisWithResponsObj(page)); read.value())
                    list.insert(list.end(), read.value()->begin(), read.value()->end());
        });
        benchmark::DoNotOptimize(list.size());
    }
    state.SetBytesProcessed(state.iterations() * bytesOf(pages));
}

void BM_FansPages_Floor(benchmark::State& state) {
    const std::vector<pf::Bytes> pages = fanPages();
    for (auto _ : state) {
        bench::measured([&] {
            for (const pf::Bytes& page : pages) benchmark::DoNotOptimize(pf::Json::parse(*pf::Gb18030::decode(page)));
        });
    }
    state.SetBytesProcessed(state.iterations() * bytesOf(pages));
}

}  // namespace

BENCHMARK(BM_ChatLayout_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatLayout_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FansPages_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FansPages_Floor)->Unit(benchmark::kMillisecond);
