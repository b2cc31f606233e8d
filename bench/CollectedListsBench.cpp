// The collected lists of 我的收藏 paged in: 100 / 1,000 / 10,000 followed doctors (MyDoDudozi),
// consulted doctors (MyConsultedDoctor) and collected foods (GetSCSWXXList), ten a page,
// against their floors.
// - FollowedDoctors / ConsultedDoctors / CollectedFoods: the page view itself
//   (CollectMavinView, ColletcConsultView, CollectFoodView) asked for its first page and
//   pulled up after each page until every record has come, each reply arriving over a
//   loopback server and read, its records kept (the followed doctors as doctor records)
//   and shown, and the table laid out with its visible rows filled; a second of the clock
//   passes after each page, as while a person reads it. Against the least a list must do
//   for the same result: the same replies fetched over the same server with plain libcurl,
//   expat building a minimal tree of each (ExpatPass.h), its record elements moved into the
//   list, and the rows in view after the first page made into the same cells and laid out
//   (later pages add rows below the view).
// The replies are made of the demo's records (the reply catalogue's) before the clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/DietFoods.h"
#include "bench/LoopbackPages.h"
#include "screens/CollectExpertViewCell.h"
#include "screens/ColletcConsultView.h"
#include "screens/QRBMyQuestionTableViewCell.h"
#include "diet/DietRecords.h"
#include "doors/DietDoors.h"
#include "screens/CollectFoodView.h"
#include "personal/favourites/CollectMavinView.h"

namespace {

constexpr int kPageSize = 10;

bench::LoopbackPages& setting() {
    static bench::LoopbackPages s("collected-lists");
    return s;
}

const char* const kStatus = "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>";

// Each list's pages of `rows` records, made once a list and size.
using Pages = std::shared_ptr<const std::vector<std::string>>;
template <class Page>
Pages madeOnce(const char* list, int rows, Page page) {
    static std::map<std::pair<std::string, int>, Pages> made;
    Pages& pages = made[{list, rows}];
    if (pages) return pages;
    auto out = std::make_shared<std::vector<std::string>>();
    for (int first = 0; first < rows; first += kPageSize) out->push_back(page(first, std::min(rows, first + kPageSize), rows));
    return pages = out;
}

// The records come from the demo's own: its doctors (the reply catalogue's part
// "consultation-doctors"), the fee terms of those a member follows ("followed-doctors"), what
// the consulted ones add ("consulted-doctors") and its foods ("diet"), taken in turn and
// numbered in code. Photos stay empty: no picture is fetched while a list pages in.
std::string textOf(const pf::Value& record, const char* key) {
    const pf::Value* value = record.get(key);
    return !value ? "" : value->string() ? *value->string() : value->description();
}

const pf::Array& listOf(const char* part, const char* key) {
    const pf::Value* list = bench::cataloguePartJson(part).get(key);
    if (!list || !list->array() || list->array()->empty()) std::abort();
    return *list->array();
}

const pf::Value& demoDoctor(const std::string& YSBH) {
    for (const pf::Value& doctor : listOf("consultation-doctors", "doctors"))
        if (textOf(doctor, "YSBH") == YSBH) return doctor;
    std::abort();
}

std::string element(const char* name, const std::string& text) {
    return std::string("<") + name + ">" + SoapEnvelope::escape(text) + "</" + name + ">";
}

// The followed doctor at place i: the demo's followed doctors in turn, with their terms.
std::string followedDoctor(int i) {
    const pf::Array& followed = listOf("followed-doctors", "doctors");
    const pf::Value& terms = followed[std::size_t(i) % followed.size()];
    const pf::Value& doctor = demoDoctor(textOf(terms, "YSBH"));
    const auto term = [&](const char* key) { return element(key, textOf(terms, key)); };
    return "<YSJBXX>" + element("YSBH", "D" + std::to_string(i)) + "<YSZP></YSZP>" + element("XM", textOf(doctor, "XM")) +
           term("ZCBH") + element("YYMC", textOf(bench::cataloguePartJson("followed-doctors"), "YYMC")) + term("ZXFWFS") +
           term("SFBZ") + term("QBZXJE") + term("QBZXBKSC") + element("SC", textOf(doctor, "YSTC")) +
           element("ZXCS", textOf(doctor, "ZXCS")) + term("GZRS") + "</YSJBXX>";
}

// The consulted doctor at place i: the demo's doctors in turn, with what the consulted add.
std::string consultedDoctor(int i) {
    const pf::Array& doctors = listOf("consultation-doctors", "doctors");
    const pf::Array& consulted = listOf("consulted-doctors", "consulted");
    const pf::Value& doctor = doctors[std::size_t(i) % doctors.size()];
    const pf::Value& more = consulted[std::size_t(i) % consulted.size()];
    const pf::Value* code = bench::cataloguePartJson("consulted-doctors").get("titleCodes");
    const pf::Value* title = code ? code->get(textOf(doctor, "ZCMC")) : nullptr;
    const auto added = [&](const char* key) { return element(key, textOf(more, key)); };
    return "<YSJBXX>" + element("YSBH", "D" + std::to_string(i)) + "<HYBH>&lt;null&gt;</HYBH>" +
           element("XM", textOf(doctor, "XM")) + added("XB") + "<YSZP></YSZP>" +
           element("YYMC", textOf(bench::cataloguePartJson("consultation-doctors"), "hospital")) +
           element("KSMC", textOf(doctor, "KSMC")) + element("ZCBH", title ? title->description() : "1") +
           added("WHCDBH") + added("CJGZNF") + added("PJCS") + element("SC", textOf(doctor, "YSTC")) +
           element("PJXM", i % 3 == 0 ? "003,001" : "002") + added("ZXFWFS") +
           "<SFBZ>3</SFBZ><QBZXJE>0</QBZXJE><QBZXBKSC>0</QBZXBKSC><YSLX>1</YSLX></YSJBXX>";
}

Pages followedPages(int rows) {
    return madeOnce("followed", rows, [](int first, int end, int total) {
        std::string doctors;
        for (int i = first; i < end; ++i) doctors += followedDoctor(i);
        return bench::operatorReply("MyDoDudozi", std::string(kStatus) + "<DoctorList>" + doctors +
                                                      "</DoctorList><RecordCount>" + std::to_string(total) + "</RecordCount>");
    });
}

Pages consultedPages(int rows) {
    return madeOnce("consulted", rows, [](int first, int end, int total) {
        std::string doctors;
        for (int i = first; i < end; ++i) doctors += consultedDoctor(i);
        return bench::operatorReply("MyConsultedDoctor", std::string(kStatus) + "<RecordCount>" + std::to_string(total) +
                                                             "</RecordCount><DoctorList>" + doctors + "</DoctorList>");
    });
}

Pages foodPages(int rows) {
    return madeOnce("foods", rows, [](int first, int end, int) {
        static const std::vector<bench::DemoFood> demoFoods = bench::demoFoods();
        std::string foods;
        for (int i = first; i < end; ++i)
            foods += bench::foodRecord(demoFoods[std::size_t(i) % demoFoods.size()], "SC" + std::to_string(i));
        return bench::operatorReply("GetSCSWXXList", std::string(kStatus) + "<SWXXList>" + foods + "</SWXXList>");
    });
}

// A list paged in as a person pages it: its first page asked, then a pull-up after each
// page until all `rows` have come, the table laid out after each page.
template <class Held, class First, class Pull>
void pageIn(int rows, pf::TableView& table, Held held, First first, Pull pull) {
    first();
    for (int want = kPageSize;; want += kPageSize) {
        const auto expected = std::size_t(std::min(want, rows));
        bench::LoopbackPages::waitFor([&] { return held() == expected; });
        table.layoutIfNeeded();
        if (expected == std::size_t(rows)) return;
        pull();
    }
}

// A collected list's page view; the foods' list fetched through the diet's door, as the
// favourites screen makes it.
template <class View>
std::shared_ptr<View> pageView(pf::Rect frame) {
    if constexpr (std::is_same_v<View, CollectFoodView>) {
        return std::make_shared<CollectFoodView>(
            frame,
            [](int page, ServiceCallback<std::vector<CollectedFood>> answer) {
                diet_doors::installed().collectedFoods(page, std::move(answer));
            },
            CollectFoodView::Open{});
    } else {
        return std::make_shared<View>(frame);
    }
}

// A collected list's page view paged in: `held` the records it holds, `table` its table,
// `first` asks for its first page; a pull-up asks for each later one.
template <class View, auto held, auto table, auto first>
void collectedProject(benchmark::State& state, const char* method, Pages (*pagesOf)(int)) {
    auto& s = setting();
    const int rows = int(state.range(0));
    const Pages pages = pagesOf(rows);
    for (auto _ : state) {
        state.PauseTiming();
        s.serve(method, pages);
        state.ResumeTiming();
        auto view = pageView<View>(pf::Rect(0, 0, bench::kPageWidth, bench::kPageHeight));
        pf::TableView& list = *std::invoke(table, *view);
        bench::measured([&] {
            pageIn(rows, list, [&] { return std::invoke(held, *view).size(); }, [&] { std::invoke(first, *view); },
                   [&] { view->footerRereshing(); });
        });
        if (list.numberOfRowsInSection(0) != rows) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_FollowedDoctors_Project(benchmark::State& state) {
    collectedProject<CollectMavinView, &CollectMavinView::mavinExpertArrays, &CollectMavinView::mavinTableView,
                     &CollectMavinView::loadMavinExpertMsg>(state, "MyDoDudozi", followedPages);
}
void BM_ConsultedDoctors_Project(benchmark::State& state) {
    collectedProject<ColletcConsultView, &ColletcConsultView::consultExpertArrays,
                     &ColletcConsultView::consultTableView, &ColletcConsultView::loadConsultExpertMsg>(
        state, "MyConsultedDoctor", consultedPages);
}
void BM_CollectedFoods_Project(benchmark::State& state) {
    collectedProject<CollectFoodView, &CollectFoodView::foodExpertArrays, &CollectFoodView::foodTableView,
                     &CollectFoodView::loadFoodExpertMsg>(state, "GetSCSWXXList", foodPages);
}

// The floor of a collected list: each page fetched, read into a minimal tree, its records
// moved into the list, and after the first page the rows in view made into cells by `cell`.
template <class MakeCell>
void collectedFloor(benchmark::State& state, const char* method, const Pages& pages, const char* list,
                    const char* record, double rowHeight, MakeCell cell) {
    auto& s = setting();
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        s.serve(method, pages);
        state.ResumeTiming();
        std::vector<bench::XmlNode> records;
        std::vector<std::shared_ptr<pf::TableViewCell>> inView;
        bench::measured([&] {
            for (std::size_t page = 0; page < pages->size(); ++page) {
                bench::XmlNode reply = bench::expatTree(s.fetch(method));
                bench::XmlNode* held = bench::findElement(reply, list);
                if (!held) std::abort();
                for (bench::XmlNode& each : held->children)
                    if (each.name == record) records.push_back(std::move(each));
                if (page > 0) continue;
                // The first page fills the rows in view; later pages add rows below them.
                for (std::size_t row = 0; row < records.size() && double(row) * rowHeight < bench::kPageHeight; ++row) {
                    auto made = cell(bench::fieldsOf(records[row]), int(row));
                    made->setFrame(pf::Rect(0, double(row) * rowHeight, bench::kPageWidth, rowHeight));
                    made->layoutIfNeeded();
                    inView.push_back(std::move(made));
                }
            }
        });
        if (records.size() != std::size_t(rows) || inView.empty()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_FollowedDoctors_Floor(benchmark::State& state) {
    collectedFloor(state, "MyDoDudozi", followedPages(int(state.range(0))), "DoctorList", "YSJBXX",
                   CollectMavinView::kRowHeight, [](const pf::Value& fields, int) {
                       auto cell = std::make_shared<QRBMyQuestionTableViewCell>(
                           pf::TableViewCellStyle::Default, QRBMyQuestionTableViewCell::kDoctorListIdentifier, 1);
                       cell->questionListModel(*CollectMavinView::doctorFromRow(KeyValueFiller::fill<favourites::FollowedDoctor>(fields)));
                       return cell;
                   });
}

void BM_ConsultedDoctors_Floor(benchmark::State& state) {
    collectedFloor(state, "MyConsultedDoctor", consultedPages(int(state.range(0))), "DoctorList", "YSJBXX",
                   CollectExpertViewCell::kHeight, [](const pf::Value& fields, int row) {
                       auto cell = std::make_shared<CollectExpertViewCell>(pf::TableViewCellStyle::Default,
                                                                           CollectExpertViewCell::kIdentifier);
                       cell->showDoctor(ConsultedDoctor::read(fields), ColletcConsultView::kPhotoTag + row);
                       return cell;
                   });
}

void BM_CollectedFoods_Floor(benchmark::State& state) {
    collectedFloor(state, "GetSCSWXXList", foodPages(int(state.range(0))), "SWXXList", "YYCF_SWXX",
                   CollectFoodView::kRowHeight, [](const pf::Value& fields, int) {
                       auto cell = std::make_shared<CollectFoodTableViewCell>(pf::TableViewCellStyle::Default,
                                                                              CollectFoodTableViewCell::kIdentifier);
                       const auto food = KeyValueFiller::fill<diet::Food>(fields);
                       cell->loadDataToViewWithDictionary({food.SWBH, food.MC, food.TBLJ, food.GX, food.FLDH});
                       return cell;
                   });
}

}  // namespace

BENCHMARK(BM_FollowedDoctors_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FollowedDoctors_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultedDoctors_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultedDoctors_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectedFoods_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectedFoods_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
