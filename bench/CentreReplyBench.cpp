// One's community centre with a long history: a centre reply of 100 / 1,000 / 10,000 topics
// and as many replies in GB 18030. BM_CentreReply_Project decodes it (RQM_Get_Login), reads it
// into the member and both lists (member_calls::readCentre) and builds both sections
// of a table of the real topic rows; BM_CentreReply_Floor is the plain GB 18030 decoding and
// JSON parsing of the same reply.
//
// At 10,000 a reading takes some 40 MB of heap. Each side reads the reply once before the
// clock: a short repetition is one iteration at that size, and without it every one would be
// the process's first reading, paying a page fault (tens of microseconds on a virtual machine
// under load) for each page the heap takes from the system, which made 10x the rows seem to
// cost x17 to x22. The `faults` counter keeps what the timed readings still fault: pages the
// heap handed back between readings.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "bench/BenchSupport.h"
#include "community/members/MemberCalls.h"
#include "community/members/QDMyPostTableViewCell.h"
#include "community/members/RQM_Get_Login.h"
#include "platform/core/Gb18030.h"
#include "platform/core/Json.h"
#include "platform/ui/TableView.h"
#include "tests/support/ReplyCatalogue.h"

namespace {

// The process's minor page faults so far: a page the heap takes from the system, or takes
// back after handing it back, costs one on first touch.
long minorFaults() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

const pf::Value& field(const pf::Value& record, const char* key) {
    static const pf::Value none;
    const pf::Value* v = record.get(key);
    return v ? *v : none;
}

// The demo centre's topics and replies (the reply catalogue's), each list over and over up
// to `posts`, numbered, with its owner's name, signature, points and level.
pf::Bytes centreReply(int posts) {
    const auto& catalogue = pf::test::ReplyCatalogue::shared();
    const pf::Value& centre = catalogue.partJson("centre");
    const pf::Value& community = catalogue.partJson("community");
    auto recordWith = [&](const char* list, const std::string& id) -> const pf::Value& {
        for (const pf::Value& r : *field(community, list).array())
            if (r.text("id") == id) return r;
        std::abort();
    };
    const pf::Value& owner = recordWith("members", centre.text("userId").value_or(""));
    auto list = [&](const char* key) {
        const pf::Array& records = *field(centre, key).array();
        pf::Array out;
        for (int i = 0; i < posts; ++i) {
            const pf::Value& r = records[std::size_t(i) % records.size()];
            const std::string circle = r.text("circleId").value_or("");
            out.push_back(pf::Value(pf::Dict{{"id", pf::Value(std::to_string(i))},
                                             {"name", pf::Value(r.text("name").value_or("") + std::to_string(i))},
                                             {"belong", pf::Value(recordWith("circles", circle).text("name").value_or(""))},
                                             {"cricleId", pf::Value(circle)},
                                             {"imageUrl", pf::Value("")},
                                             {"backNumber", pf::Value(i % 40)},
                                             {"time", pf::Value("2016-03-01 09:30:00.0")},
                                             {"userId", pf::Value(std::stoi(owner.text("id").value_or("0")))},
                                             {"isTop", pf::Value("0")},
                                             {"isFresh", pf::Value("0")},
                                             {"isEssence", pf::Value("0")}}));
        }
        return out;
    };
    const pf::Value reply(pf::Dict{{"userInfo", pf::Value(pf::Dict{{"user_name", field(owner, "nick")},
                                                                  {"user_mark", field(owner, "mark")},
                                                                  {"user_image", pf::Value("")},
                                                                  {"user_score", field(owner, "score")},
                                                                  {"user_level", pf::Value(field(owner, "level").description())},
                                                                  {"publishPosts", pf::Value(list("topics"))},
                                                                  {"answerPosts", pf::Value(list("replies"))}})}});
    const std::string gb = *pf::Gb18030::encode(pf::Json::write(reply));
    return pf::Bytes(gb.begin(), gb.end());
}

// Both list sections of the centre over the records read.
class Sections : public pf::TableViewDataSource, public pf::TableViewDelegate {
public:
    int numberOfSections(pf::TableView&) override { return 2; }
    int numberOfRows(pf::TableView&, int section) override {
        return int(section == 0 ? centre.topics.size() : centre.replies.size());
    }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& table, const pf::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier(QDMyPostTableViewCell::kReuseIdentifier);
        const auto& list = path.section == 0 ? centre.topics : centre.replies;
        static_cast<QDMyPostTableViewCell&>(*cell).loadDataToView(list[std::size_t(path.row)]);
        return cell;
    }
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return QDMyPostTableViewCell::kRowHeight; }
    member_calls::MemberCentre centre;
};

// The centre read into both sections of a fresh table: what the screen does with the reply.
// measure wraps the work itself, so that set-up and taking down stay outside it.
template <class Measure>
void showCentre(const pf::Bytes& reply, Measure&& measure) {
    Sections sections;
    auto table = std::make_shared<pf::TableView>(pf::Rect(0, 0, 320, 504), pf::TableViewStyle::Grouped);
    table->registerClass<QDMyPostTableViewCell>(QDMyPostTableViewCell::kReuseIdentifier);
    table->setDataSource(&sections);
    table->setDelegate(&sections);
    measure([&] {
        sections.centre = member_calls::readCentre(RQM_Get_Login::anylysisWithResponsObj(reply));
        table->reloadData();
        table->layoutIfNeeded();
    });
    benchmark::DoNotOptimize(sections.centre.replies.size());
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

// Each side's work: once before the clock, so that the process's heap has grown to the
// reading's peak (as in a process that has read replies before), then timed, with the page
// faults of the timed readings counted.
template <class Work>
void timed(benchmark::State& state, const pf::Bytes& reply, Work&& work) {
    work(reply, [](auto&& read) { read(); });
    double faults = 0;
    for (auto _ : state) {
        work(reply, [&](auto&& read) {
            const long before = minorFaults();
            bench::measured(read);
            faults += double(minorFaults() - before);
        });
    }
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * std::int64_t(reply.size()));
}

void BM_CentreReply_Project(benchmark::State& state) {
    timed(state, centreReply(int(state.range(0))), [](const pf::Bytes& reply, auto&& measure) { showCentre(reply, measure); });
}

void BM_CentreReply_Floor(benchmark::State& state) {
    timed(state, centreReply(int(state.range(0))), [](const pf::Bytes& reply, auto&& measure) {
        measure([&] { benchmark::DoNotOptimize(pf::Json::parse(*pf::Gb18030::decode(reply))); });
    });
}

}  // namespace

BENCHMARK(BM_CentreReply_Project)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CentreReply_Floor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
