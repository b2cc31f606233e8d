// A doctor's reviews list paged in: 1,000 reviews arriving as 50 replies (type 18) of
// twenty, against its floor.
// - DoctorReviews: each reply read as JSON, its reviews appended to the list's rows with
//   their heights measured (DoctorReviewRows, as the reviews list does for every page) and
//   the table reloaded and laid out with its visible review rows filled; against pf::Json
//   parsing the same replies and nothing more.
// The replies are written before the clock: the demo service's reviewers, comments, scores and
// tag lists in turn, the comments numbered.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "consultation/DoctorReviewRows.h"
#include "platform/ui/TableView.h"
#include "tools/DoctorPageDemoReplies.h"

namespace {

constexpr int kPages = 50, kPageSize = 20;

// Review n: the demo service's reviews in turn (from the reply catalogue), each comment
// numbered so that no two are alike.
pf::Value review(int n) {
    pf::Value item = doctor_page_demo::review(n);
    item.dict()->set("PJNR", pf::Value(item.text("PJNR").value_or("") + "（第" + std::to_string(n) + "条）"));
    return item;
}

const std::vector<std::string>& replies() {
    static const std::vector<std::string> all =
        bench::consultListPages(kPages, kPageSize, std::nullopt, kPages * kPageSize, "YSDetial", review);
    return all;
}

struct ReviewList : pf::TableViewDataSource, pf::TableViewDelegate {
    DoctorReviewRows rows{5};
    int numberOfRows(pf::TableView&, int) override { return int(rows.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        return rows.cell(table, std::size_t(path.row));
    }
    double heightForRow(pf::TableView&, const pf::IndexPath& path) override { return rows.height(std::size_t(path.row)); }
};

void BM_DoctorReviews_Project(benchmark::State& state) {
    bench::consultListProject<ReviewList>(
        state, replies(), std::size_t(kPages * kPageSize), [](pf::TableView&) {}, [](ReviewList& list, const pf::Value& reply) {
            list.rows.append(doctor_page_calls::reviewsOf(bench::consultListItems(reply, "YSDetial")));
        });
}

void BM_DoctorReviews_Floor(benchmark::State& state) {
    bench::consultListFloor(state, replies(), "YSDetial", std::size_t(kPages * kPageSize));
}

}  // namespace

BENCHMARK(BM_DoctorReviews_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoctorReviews_Floor)->Unit(benchmark::kMillisecond);
