// Other members' pages at their largest: a private conversation of 1,000 messages and a
// member's 1,000 fans.
//
// BM_ChatLayout_Project lays the conversation out as the screen does when it loads it: each
// message appended with the time rule and its row geometry (the text measured in the
// 14-point font within 150 points, the bubble, the avatar, the row height);
// BM_ChatLayout_Floor only measures the same texts.
//
// BM_FansPages_Project reads the 1,000 fans as the list gets them, 10 a page in 100 GB 18030
// replies: each page decoded, judged and read into member records appended to the held list;
// BM_FansPages_Floor is the plain GB 18030 decoding and JSON parsing of the same replies.
#include <benchmark/benchmark.h>

#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "community/circles/CommunityNetWork.h"
#include "community/members/QDFocusOrFansViewController.h"
#include "community/members/RQM_Get_Login.h"
#include "community/members/WPGChatVC.h"
#include "foundation/ui/NSString_Extension.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/gfx/Font.h"

namespace {

constexpr int kMessages = 1000, kFans = 1000, kPageSize = 10;

std::vector<MessageModel> conversation() {
    const char* texts[] = {"你好", "今天空腹血糖6.1，比上周低了0.5", "可以把早餐换成燕麦和鸡蛋，再加一小把坚果",
                           "好的，谢谢老师", "晚饭后记得散步30分钟，餐后两小时血糖低于8就不错",
                           "收到！", "Walking 10,000 steps a day keeps my blood pressure steady"};
    std::vector<MessageModel> list;
    for (int i = 0; i < kMessages; ++i) {
        MessageModel m;
        m.text = texts[i % 7] + std::string(i % 3 == 0 ? "，继续加油" : "");
        m.type = i % 2;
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

std::vector<pf::Bytes> fanPages() {
    std::vector<pf::Bytes> pages;
    for (int page = 0; page < kFans / kPageSize; ++page) {
        pf::Array members;
        for (int i = page * kPageSize; i < (page + 1) * kPageSize; ++i)
            members.push_back(pf::Value(pf::Dict{{"userId", pf::Value(20000 + i)},
                                                 {"userName", pf::Value("健步走的会员" + std::to_string(i))},
                                                 {"userLogo", pf::Value("http://127.0.0.1/demo/community/demo_community_avatar_2.png")},
                                                 {"user_level", pf::Value("LV." + std::to_string(1 + i % 10))},
                                                 {"level_imageUrl", pf::Value("http://127.0.0.1/demo/community/demo_community_level_3.png")},
                                                 {"fanshot", pf::Value(i * 7 % 500)},
                                                 {"cricleCount", pf::Value(i % 6)},
                                                 {"remark", pf::Value("每天走一万步，血压稳稳的")}}));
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
                QDFocusOrFansViewController::readPage(RQM_Get_Login::anylysisWithResponsObj(page), list);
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
