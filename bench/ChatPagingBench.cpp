// A stored dialogue of 100 / 1,000 / 10,000 messages on the chat screen, each size a dialogue
// of its own in one dialogue.db (so 11,100 messages in all, as a member with several doctors
// has them).
// - ChatPaging: the screen opened against the demo operator service shows the newest ten;
//   then, each time the list is at its top, the spinner row's request reads the next ten from
//   dialogue.db, converts them into messages, measures their rows, puts them above and keeps
//   the rows in view still, until no older message is left. Its floor pages through a copy
//   of the same rows with an index of its own over (session, member, time) and one plain
//   prepared SQLite statement that starts each page where the last one ended, every column
//   read as text, and measures each message's text once.
// - ChatScreenPaging: the same paging of the screen against the least a list must do over the
//   project's own store: the store's pages (IMDialogDataBase::selectOlderItems from its page
//   mark) converted into messages, each message's row measured once and the page put in
//   front of the rows kept. The difference is the screen's own cost per page.
// - ChatFirstPage: the screen opened until its first page shows; its floor reads the newest
//   ten the same plain way and measures their texts.
// The dialogues are written before the clock; the screen of ChatPaging is opened before it too.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "chat/ChatViewTextCell.h"
#include "chat/IMChatHelper.h"
#include "chat/IMConsultDialogVC.h"
#include "records/IMDialogDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tools/DemoMessagingPeer.h"
#include "tools/DemoOperatorService.h"

namespace {

constexpr int kPage = 10;
constexpr std::int64_t kSizes[] = {100, 1000, 10000};
constexpr const char* kMember = "HY20160001";

std::string doctorOf(std::int64_t messages) { return "D" + std::to_string(messages); }

// The dialogue's texts in turn: the member's questions and the demo doctor's advice.
const std::vector<std::string>& dialogueTexts() {
    static const std::vector<std::string> texts = {
        "您好，最近血压有点高，早上量是150/95，需要吃药吗？",
        DemoMessagingPeer::adviceFor("血压"),
        "好的，谢谢医生[微笑]",
        DemoMessagingPeer::adviceFor("药"),
        "晚上睡眠也不太好，经常半夜醒来，白天没有精神，这和血压有关系吗？",
    };
    return texts;
}

// One home for the whole run: the member signed in, the demo service, the dialogue stored.
struct Setting {
    bench::ScopedFolder home{bench::memoryFolder("chat-paging")};
    std::unique_ptr<DemoOperatorService> demo;
    std::shared_ptr<pf::Window> window;

    std::filesystem::path floorFile() const { return home.path() / "floor.db"; }

    Setting() {
        bench::enterHomeOnVirtualClock(home.path());
        demo = std::make_unique<DemoOperatorService>();
        demo->configure();
        auto& defaults = pf::UserDefaults::standard();
        defaults.setObject(pf::Value("1"), "isload");
        defaults.setObject(pf::Value(kMember), "SQL__LOCAL_HYBH");
        auto store = IMDialogDataBase::shareIMDialogDataBase();
        for (std::int64_t messages : kSizes) {
            const std::string doctor = doctorOf(messages);
            for (std::int64_t i = 0; i < messages; ++i) {
                IMMessageObject r;
                r.sessionId = doctor, r.HYBH = kMember, r.toUserID = doctor, r.msgID = "m" + std::to_string(i);
                // Minutes apart, an hour's pause now and then.
                r.strTime = std::to_string(1700000000000LL + i * 60000 + (i / 7) * 3600000LL);
                r.strContent = dialogueTexts()[std::size_t(i) % dialogueTexts().size()];
                r.from = i % 2 ? IMMessageFromMe : IMMessageFromOther;
                r.msgSendState = i % 2 ? "0" : "2";
                store->addItemWithModel(r);
            }
        }
        // The floor's copy of the rows, with its own index.
        sqlite3* db = nullptr;
        if (sqlite3_open((home.path() / "Documents" / "dialogue.db").c_str(), &db) != SQLITE_OK) std::abort();
        const std::string copy = "vacuum into '" + floorFile().string() + "'";
        if (sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
        sqlite3_close(db);
        if (sqlite3_open(floorFile().c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "create index floor_page on dialogue_table(sessionId,HYBH,strTime)", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_close(db);
        window = std::make_shared<pf::Window>(pf::Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

std::shared_ptr<IMConsultDialogVC> openedChat(const std::string& doctorNumber) {
    auto& s = setting();
    auto chat = std::make_shared<IMConsultDialogVC>();
    auto doctor = std::make_shared<QRBDoctorQuestionModel>();
    doctor->setDIdStr(doctorNumber);
    doctor->setDNameStr(std::string("陈志明"));
    chat->setDoctorModel(doctor);
    pf::setRootViewController(*s.window, pf::NavigationController::initWithRootViewController(chat));
    auto& loop = pf::RunLoop::main();
    if (!loop.runUntil([&] { return chat->tableView() != nullptr; }, 10)) std::abort();
    s.window->layoutIfNeeded();
    loop.advance(0.5);  // the scroll to the end
    return chat;
}

// The chat screen paged to the top of the dialogue of `messages`.
void pageScreenToTop(benchmark::State& state) {
    const std::int64_t messages = state.range(0);
    auto& loop = pf::RunLoop::main();
    for (auto _ : state) {
        auto chat = openedChat(doctorOf(messages));
        auto& table = *chat->tableView();
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            // At the top the spinner row is handed out; a second later the older page is in.
            while (!chat->messageArray().empty() && chat->messageArray().front().isLoadMore()) {
                table.setContentOffset(pf::Point{0, 0});
                loop.advance(1);
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (chat->messageArray().size() != std::size_t(messages)) std::abort();
        pf::setRootViewController(*setting().window, nullptr);
        loop.advance(1);
    }
    state.SetItemsProcessed(state.iterations() * messages);
}

void BM_ChatPaging_Project(benchmark::State& state) { pageScreenToTop(state); }
void BM_ChatScreenPaging_Project(benchmark::State& state) { pageScreenToTop(state); }

// The floor's reading: one prepared statement over its own index, each page starting below
// the last row of the one before, every column read as text into a plain row.
class FloorPages {
public:
    FloorPages() {
        if (sqlite3_open_v2(setting().floorFile().c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
        const char* sql =
            "select HYBH,sessionId,strIcon,strTime,strName,strContent,ZXBH,type,strWJXZDZ,JLXH,msgID,toUserID,"
            "bigImageUrl,msgSendState,recordTime,processing,GLBH,fromUser,showDateLabel,rowid from dialogue_table "
            "indexed by floor_page where sessionId=?1 and HYBH=?2 and strTime<=?3 and (strTime<?3 or rowid<?4) "
            "order by strTime desc, rowid desc limit ?5";
        if (sqlite3_prepare_v2(db_, sql, -1, &page_, nullptr) != SQLITE_OK) std::abort();
    }
    ~FloorPages() {
        sqlite3_finalize(page_);
        sqlite3_close(db_);
    }
    FloorPages(const FloorPages&) = delete;
    FloorPages& operator=(const FloorPages&) = delete;

    // The next page below the mark into rows (emptied first); false when none is left.
    bool next(const std::string& doctor, std::vector<std::vector<std::string>>& rows) {
        rows.clear();
        sqlite3_bind_text(page_, 1, doctor.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(page_, 2, kMember, -1, SQLITE_STATIC);
        sqlite3_bind_text(page_, 3, time_.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(page_, 4, row_);
        sqlite3_bind_int(page_, 5, kPage);
        while (sqlite3_step(page_) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            row.reserve(19);
            for (int c = 0; c < 19; ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(page_, c));
                row.emplace_back(t ? t : "");
            }
            row_ = sqlite3_column_int64(page_, 19);
        }
        sqlite3_reset(page_);
        if (!rows.empty()) time_ = rows.back()[3];
        return !rows.empty();
    }
    void restart() { time_ = "\x7f", row_ = std::numeric_limits<std::int64_t>::max(); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* page_ = nullptr;
    std::string time_;
    std::int64_t row_ = 0;
};

void BM_ChatPaging_Floor(benchmark::State& state) {
    const std::int64_t messages = state.range(0);
    const std::string doctor = doctorOf(messages);
    FloorPages pages;
    std::vector<std::vector<std::string>> rows;
    for (auto _ : state) {
        double heights = 0;
        std::int64_t read = 0;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            pages.restart();
            while (pages.next(doctor, rows)) {
                for (const auto& row : rows) heights += ChatViewTextCell::getHightOfCellViewWith(row[5]);
                read += std::int64_t(rows.size());
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (read != messages || heights <= 0) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * messages);
}

void BM_ChatScreenPaging_Floor(benchmark::State& state) {
    const std::int64_t messages = state.range(0);
    const std::string doctor = doctorOf(messages);
    setting();
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    IMChatHelper helper;
    for (auto _ : state) {
        std::deque<std::pair<pf::ImMessagePtr, double>> rows;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            IMDialogDataBase::PageMark mark;
            for (;;) {
                const auto page = helper.imMessageObjectsArrayToClientMessageArray(
                    store->selectOlderItems(doctor, kMember, kPage, mark));
                if (page.empty()) break;
                // Newest first: each goes in front of the rows, oldest ending first.
                for (const auto& m : page)
                    rows.emplace_front(m, ChatViewTextCell::getHightOfCellViewWith(m->body ? m->body->text : std::string()));
                if (std::int64_t(page.size()) < kPage) break;
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (std::int64_t(rows.size()) != messages) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * messages);
}

void BM_ChatFirstPage_Project(benchmark::State& state) {
    const std::string doctor = doctorOf(state.range(0));
    setting();
    auto& loop = pf::RunLoop::main();
    for (auto _ : state) {
        std::shared_ptr<IMConsultDialogVC> chat;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] { chat = openedChat(doctor); });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (chat->messageArray().size() != std::size_t(kPage) + 1) std::abort();
        pf::setRootViewController(*setting().window, nullptr);
        loop.advance(1);
    }
}

void BM_ChatFirstPage_Floor(benchmark::State& state) {
    const std::string doctor = doctorOf(state.range(0));
    FloorPages pages;
    std::vector<std::vector<std::string>> rows;
    for (auto _ : state) {
        double heights = 0;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            pages.restart();
            pages.next(doctor, rows);
            for (const auto& row : rows) heights += ChatViewTextCell::getHightOfCellViewWith(row[5]);
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (rows.size() != std::size_t(kPage) || heights <= 0) std::abort();
    }
}

}  // namespace

BENCHMARK(BM_ChatPaging_Project)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatPaging_Floor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatScreenPaging_Project)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatScreenPaging_Floor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatFirstPage_Project)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatFirstPage_Floor)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
