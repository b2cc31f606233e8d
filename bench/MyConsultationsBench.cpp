// My consultations with a member's long history.
//
// DialoguePage: 我的咨询's 图文咨询 page opened on 1,000 dialogue summaries in dialogue.db (the
// store read, the rows made for the visible part of the list). HomeDialogues: 首页's latest
// messages reading the same 1,000 summaries again off the main thread (as on the chat's
// message notice) and showing them in place of the list shown. Their floor: the plain SQLite
// select of the same rows, each column read as text.
//
// PhonePaging: 电话咨询 paged to 1,000 records, twenty a page: the page's handling of the 50
// replies as each comes in (parsed, judged, read into the page's records, the rows added to the
// table and the page laid out with its visible rows filled), fed ready replies so that no
// transport is timed on either side. Its floor: parsing the same 50 replies with pf::Json
// and walking their records.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ListReplies.h"
#include "records/IMDialogDataBase.h"
#include "consultation/QRBMyQuestionViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reports/archive/HomeMessageList.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/OperatorStub.h"
#include "tools/MyConsultDemoReplies.h"

namespace {

constexpr int kDialogues = 1000, kPhoneRecords = 1000, kPhonePage = 20;
constexpr const char* kMember = "HY20160001";

// A page of the phone consultations: the demo service's records in turn (from the reply
// catalogue), numbered, without portraits to fetch.
std::string phonePage(int page) {
    pf::Array items;
    for (int i = (page - 1) * kPhonePage; i < std::min(page * kPhonePage, kPhoneRecords); ++i) {
        pf::Value item = my_consult_demo::phoneRecord(i, "");
        item.dict()->set("ZPURL", pf::Value(""));
        item.dict()->set("ZXBH", pf::Value("DH" + std::to_string(i)));
        items.push_back(std::move(item));
    }
    return bench::consultListPage("成功", kPhoneRecords, "DHZXList", std::move(items));
}

// One home for the whole run: the member signed in, 1,000 dialogues stored, the loopback
// consultation interface answering the free page the screen asks on opening, and the 50
// phone replies written.
struct Setting {
    bench::ScopedFolder home{bench::memoryFolder("my-consultations")};
    pf::test::OperatorStub op;
    std::vector<std::string> pages;
    std::shared_ptr<pf::Window> window;

    Setting() {
        bench::enterHomeOnVirtualClock(home.path());
        pf::test::pointServicesAt(op.server(), "http://tempuri.org/");
        for (int p = 1; p <= kPhoneRecords / kPhonePage; ++p) pages.push_back(phonePage(p));
        op.onJson("InterFace/WebService/WebApi.aspx", R"({"ReturnSuccess":0,"ResultList":[]})");
        auto& defaults = pf::UserDefaults::standard();
        defaults.setObject(pf::Value("1"), "isload");
        defaults.setObject(pf::Value(kMember), "SQL__LOCAL_HYBH");
        auto store = IMDialogDataBase::shareIMDialogDataBase();
        for (int i = 0; i < kDialogues; ++i) {
            IMMessageObject r;
            r.sessionId = "D" + std::to_string(i), r.HYBH = kMember, r.msgID = "m" + std::to_string(i);
            r.strTime = std::to_string(1700000000000LL + std::int64_t(i) * 60000);
            r.strContent = "血压早晚各测一次，测前静坐5分钟f001";
            r.from = IMMessageFromOther;
            r.doctorID = r.sessionId, r.doctorName = "陈志明", r.doctorKeshi = "心血管内科";
            r.doctorZhicheng = "副主任医师", r.doctorHospital = "浙江省人民医院";
            store->addItemWithModel(r);
        }
        window = std::make_shared<pf::Window>(pf::Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

std::shared_ptr<QRBMyQuestionViewController> openedScreen() {
    auto& s = setting();
    auto screen = std::make_shared<QRBMyQuestionViewController>();
    pf::setRootViewController(*s.window, pf::NavigationController::initWithRootViewController(screen));
    auto& loop = pf::RunLoop::main();
    // The free page's first answer is in before the clock.
    if (!loop.runUntil([&] { return screen->leftTableView() != nullptr; }, 10)) std::abort();
    pf::OutsideWork::runMainLoopUntilIdle();
    s.window->layoutIfNeeded();
    return screen;
}

void BM_DialoguePage_Project(benchmark::State& state) {
    auto& loop = pf::RunLoop::main();
    for (auto _ : state) {
        auto screen = openedScreen();
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            screen->seletIndex(1);
            setting().window->layoutIfNeeded();
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (screen->middleArr().size() != std::size_t(kDialogues)) std::abort();
        pf::setRootViewController(*setting().window, nullptr);
        loop.advance(1);
    }
    state.SetItemsProcessed(state.iterations() * kDialogues);
}

void BM_HomeDialogues_Project(benchmark::State& state) {
    setting();
    auto& loop = pf::RunLoop::main();
    HomeMessageList list(pf::Rect(0, 0, 320, 460));
    setting().window->addSubview(list.tableView());
    list.loadIfEmpty({}, std::string(kMember), std::nullopt);
    if (!loop.runUntil([&] { return list.dialogues().size() == std::size_t(kDialogues); }, 20)) std::abort();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const IMMessageObject* shown = list.dialogues().data();
        bench::measured([&] {
            list.reloadDialogues();
            if (!loop.runUntil([&] { return list.dialogues().data() != shown; }, 20)) std::abort();
            list.tableView()->layoutIfNeeded();
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (list.dialogues().size() != std::size_t(kDialogues)) std::abort();
    }
    list.tableView()->removeFromSuperview();
    state.SetItemsProcessed(state.iterations() * kDialogues);
}

void selectFloor(benchmark::State& state) {
    setting();
    const std::string path = (pf::AppHome::documents() / "dialogue.db").string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
    for (auto _ : state) {
        std::size_t rows = 0, bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "select * from base_table where HYBH=? order by strTime desc", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, kMember, -1, SQLITE_STATIC);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* t = sqlite3_column_text(st, c);
                    if (t) bytes += std::string(reinterpret_cast<const char*>(t)).size();
                }
                ++rows;
            }
            sqlite3_finalize(st);
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (rows != std::size_t(kDialogues) || bytes == 0) std::abort();
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kDialogues);
}

void BM_DialoguePage_Floor(benchmark::State& state) { selectFloor(state); }
void BM_HomeDialogues_Floor(benchmark::State& state) { selectFloor(state); }

void BM_PhonePaging_Project(benchmark::State& state) {
    auto& s = setting();
    auto& loop = pf::RunLoop::main();
    for (auto _ : state) {
        auto screen = openedScreen();
        // The phone page in view, as after its tab was chosen.
        screen->scrView()->setContentOffset(pf::Point{2 * screen->scrView()->bounds().width(), 0}, false);
        s.window->layoutIfNeeded();
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            for (std::size_t p = 0; p < s.pages.size(); ++p) {
                const auto reply = pf::Json::parse(s.pages[p]);
                if (!reply) std::abort();
                screen->phoneReplyIn(std::int64_t(p + 1), *reply);
                s.window->layoutIfNeeded();
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (screen->rightArr().size() != std::size_t(kPhoneRecords)) std::abort();
        pf::setRootViewController(*s.window, nullptr);
        loop.advance(1);
    }
    state.SetItemsProcessed(state.iterations() * kPhoneRecords);
}

void BM_PhonePaging_Floor(benchmark::State& state) {
    auto& s = setting();
    for (auto _ : state) {
        std::size_t records = 0;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            for (const std::string& text : s.pages) {
                auto reply = pf::Json::parse(text);
                const pf::Value* list = reply ? reply->get("ResultList") : nullptr;
                const pf::Value* first = list ? list->at(0) : nullptr;
                const pf::Value* items = first ? first->get("DHZXList") : nullptr;
                if (items && items->array())
                    for (const pf::Value& item : *items->array()) records += item.text("ZXBH") ? 1 : 0;
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (records != std::size_t(kPhoneRecords)) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kPhoneRecords);
}

}  // namespace

BENCHMARK(BM_DialoguePage_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialoguePage_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeDialogues_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeDialogues_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhonePaging_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhonePaging_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
