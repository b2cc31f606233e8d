// The hospital doctor list paged in: 1,000 doctors arriving as 100 consultation replies
// (type 15) of ten, against its floor.
// - DoctorList: each reply read as JSON into its page of doctor records
//   (doctor_calls::readPage), the records appended to the list's rows and the table
//   reloaded and laid out with its visible doctor rows filled, as the hospital list does for
//   every page that arrives; against pf::Json parsing the same replies and nothing more.
// The replies are written before the clock: the demo service's doctors in turn, numbered.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "consultation/DoctorCalls.h"
#include "consultation/DoctorListParts.h"
#include "platform/ui/TableView.h"
#include "tools/ConsultationDemoReplies.h"

namespace {

constexpr int kPages = 100;

// Doctor n: the demo service's doctors in turn (its list item, from the reply catalogue),
// numbered, without a portrait to fetch.
pf::Value doctorItem(int n) {
    static const std::vector<pf::Value> demo = [] {
        std::vector<pf::Value> out;
        for (int i = 1;; ++i) {
            auto item = consultation_demo::doctorItem("D" + std::to_string(i), "");
            if (!item) return out;
            out.push_back(std::move(*item));
        }
    }();
    pf::Value item = demo[std::size_t(n - 1) % demo.size()];
    item.dict()->set("YSBH", pf::Value("D" + std::to_string(n)));
    item.dict()->set("ZPURL", pf::Value(""));
    return item;
}

const std::vector<std::string>& replies() {
    static const std::vector<std::string> all =
        bench::consultListPages(kPages, 10, "成功", kPages * 10, "YSList", [](int n) { return doctorItem(n + 1); });
    return all;
}

// The list's rows as the hospital list keeps and shows them.
struct DoctorRows : pf::TableViewDataSource, pf::TableViewDelegate {
    std::vector<std::shared_ptr<QRBDoctorQuestionModel>> rows;
    int numberOfRows(pf::TableView&, int) override { return int(rows.size()); }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        return doctor_list_parts::doctorRow(table, *rows[std::size_t(path.row)]);
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return 185; }
};

void BM_DoctorList_Project(benchmark::State& state) {
    bench::consultListProject<DoctorRows>(
        state, replies(), std::size_t(kPages) * 10, doctor_list_parts::registerDoctorRow,
        [](DoctorRows& list, const pf::Value& reply) {
            DoctorPage page = doctor_calls::readPage(reply, true);
            list.rows.insert(list.rows.end(), page.doctors.begin(), page.doctors.end());
        });
}

void BM_DoctorList_Floor(benchmark::State& state) {
    bench::consultListFloor(state, replies(), "YSList", std::size_t(kPages) * 10);
}

}  // namespace

BENCHMARK(BM_DoctorList_Project)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoctorList_Floor)->Unit(benchmark::kMillisecond);
