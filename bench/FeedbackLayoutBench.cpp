// The feedback conversation: 100 / 1,000 / 10,000 feedback records, each with the member's
// text and the operator's reply, against their floors.
// - FeedbackLayout: each record made a FeedBackCellFrame on a 320-point screen (both texts
//   measured, every rectangle and the row height computed); against measuring the same two
//   texts of each record with pf::TextMeasure alone, in the same font and width.
// - FeedbackPaging: the conversation paged back to its oldest record, ten a page, each page
//   going in above the rows shown (the list of the feedback screen: its options, its cards,
//   a record already shown left out by its number) and the list laid out after each;
//   against a floor that keeps the records in a double-ended queue and the numbers shown in
//   one set, each page's new records put in front and the rows in view after the first
//   page made into the same cards.
// The records are made before the clock, texts of one to seven lines (the paging's rows
// with their texts measured). The paging's times are those of the work measured alone: the
// list and the answers made for each run, and what a run leaves to free, are no part of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/BenchSupport.h"
#include "personal/feedback/FeedBackCell.h"
#include "personal/feedback/FeedBackCellFrame.h"
#include "personal/feedback/MyFeedbackViewController.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/TextMeasure.h"
#include "screens/PagedListView.h"

namespace {

constexpr double kScreenWidth = 320;

std::vector<FeedBackModel> records(int count) {
    static const char* const texts[] = {
        "好用",
        "注册时一直收不到验证码，换了个时间才收到。",
        "希望体检报告可以按年份分开看，另外异常项目能不能单独列出来，方便我们查看和咨询医生。",
        "血压记录能不能导出给医生看？",
        "您好，短信偶尔会被运营商延迟，我们已更换了短信通道，给您带来不便非常抱歉，如仍收不到请拨打客服电话。",
        "Thanks, the app works well on my phone.",
        "您好，报告一般在体检后3至7个工作日生成，请确认手机号码与体检时登记的一致；仍查不到时可拨打客服电话。",
    };
    constexpr int kinds = sizeof texts / sizeof texts[0];
    std::vector<FeedBackModel> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        FeedBackModel m;
        m.FKBH = "FK" + std::to_string(i);
        m.FKNR = std::string(texts[i % kinds]) + std::to_string(i);
        m.HFNR = std::string(texts[(i * 3 + 1) % kinds]) + std::to_string(i);
        m.HFR = "客服小悠";
        out.push_back(std::move(m));
    }
    return out;
}

void BM_FeedbackLayout_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const auto models = records(int(state.range(0)));
    for (auto _ : state) {
        std::vector<FeedBackCellFrame> rows;
        rows.reserve(models.size());
        bench::measured([&] {
            for (const FeedBackModel& model : models) rows.emplace_back(model, kScreenWidth);
        });
        if (rows.size() != models.size() || rows.back().cellHeight() <= 0) std::abort();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FeedbackLayout_Floor(benchmark::State& state) {
    const auto models = records(int(state.range(0)));
    const pf::Font font = pf::Font::systemFont(14);
    const pf::Size limit{FeedBackCellFrame::textWidthLimit(kScreenWidth), std::numeric_limits<double>::max()};
    for (auto _ : state) {
        std::vector<pf::Size> sizes;
        sizes.reserve(2 * models.size());
        bench::measured([&] {
            for (const FeedBackModel& model : models) {
                sizes.push_back(pf::TextMeasure::boundingRect(*model.FKNR, font, limit));
                sizes.push_back(pf::TextMeasure::boundingRect(*model.HFNR, font, limit));
            }
        });
        if (sizes.size() != 2 * models.size()) std::abort();
        benchmark::DoNotOptimize(sizes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kPageSize = 10;
constexpr double kListHeight = 440;

// The conversation's pages, newest first, each page's records in the order the server
// gives them; the rows with their texts measured.
std::vector<std::vector<FeedBackCellFrame>> feedbackPages(int count) {
    const auto models = records(count);
    std::vector<std::vector<FeedBackCellFrame>> pages;
    for (int start = 0; start < count; start += kPageSize) {
        pages.emplace_back();
        for (int i = start; i < std::min(count, start + kPageSize); ++i) pages.back().emplace_back(models[std::size_t(i)], kScreenWidth);
    }
    return pages;
}

// The feedback screen's list.
using Feedbacks = MyFeedbackViewController::Feedbacks;

void BM_FeedbackPaging_Project(benchmark::State& state) {
    pf::Log::setQuiet(true);
    const auto pages = feedbackPages(int(state.range(0)));
    for (auto _ : state) {
        paged_list::Options options;
        options.pagesGoAbove = true;
        options.pullDown = true;
        options.pullUp = false;
        options.moreWhile = [](const paged_list::PagingState& s) { return s.lastRowsCame >= std::size_t(kPageSize); };
        options.emptyShows = paged_list::EmptyShows::Nothing;
        auto list = std::make_shared<Feedbacks>(
            pf::Rect(0, 0, kScreenWidth, kListHeight), options, [](int, ServiceCallback<Feedbacks::Page>) {},
            MyFeedbackViewController::rows({}));
        list->setRowKey(&MyFeedbackViewController::rowKey);
        list->table().setSeparatorStyle(pf::TableViewCellSeparatorStyle::None);
        list->table().setTableFooterView(std::make_shared<pf::View>());
        std::vector<Feedbacks::Page> answers;
        for (const auto& page : pages) answers.push_back(Feedbacks::Page{page, std::nullopt});
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            for (std::size_t p = 0; p < answers.size(); ++p) {
                list->takeAnswer(int(p) + 1, std::move(answers[p]));
                list->table().layoutIfNeeded();
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (list->rowCount() != std::size_t(state.range(0))) std::abort();
        pf::RunLoop::main().drain();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FeedbackPaging_Floor(benchmark::State& state) {
    const auto pages = feedbackPages(int(state.range(0)));
    for (auto _ : state) {
        std::vector<std::vector<FeedBackCellFrame>> answers = pages;
        std::deque<FeedBackCellFrame> rows;
        std::unordered_set<std::string> shown;
        std::vector<std::shared_ptr<FeedBackCell>> inView;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            bool first = true;
            for (auto& page : answers) {
                std::vector<FeedBackCellFrame> fresh;
                for (auto& row : page)
                    if (shown.insert(row.modelFeedback().FKBH.value_or("")).second) fresh.push_back(std::move(row));
                rows.insert(rows.begin(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
                if (!first) continue;
                first = false;
                double top = 0;
                for (std::size_t row = 0; row < rows.size() && top < kListHeight; top += rows[row++].cellHeight()) {
                    auto cell = std::make_shared<FeedBackCell>();
                    cell->setFbCellFrame(rows[row]);
                    cell->setFrame(pf::Rect(0, top, kScreenWidth, rows[row].cellHeight()));
                    cell->layoutIfNeeded();
                    inView.push_back(std::move(cell));
                }
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (rows.size() != std::size_t(state.range(0)) || inView.empty()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_FeedbackLayout_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeedbackLayout_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeedbackPaging_Project)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeedbackPaging_Floor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
