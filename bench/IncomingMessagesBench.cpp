// A doctor's 1,000 messages arriving while the member is online (IncomingMessages): each
// handed by the messaging client on its own thread to the application's delegate, which
// converts its text's private-use emoji, reads the doctor's record from its user data and,
// on the main queue, stores the dialogue's summary and the message row (the summary read,
// deleted and written again and the row inserted in one transaction) and raises the unread
// flag. Its floor: raw SQLite running the same four statements, prepared once, one
// transaction a message, on rows made before the clock starts. Both start from an empty
// dialogue file. Times are the process's CPU time (the client and the store work on threads
// of their own), handed to the benchmark as its manual time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "chat/DeviceDelegateHelper.h"
#include "records/IMDialogDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideWork.h"
#include "platform/core/RunLoop.h"
#include "platform/sdk/InstantMessagingClient.h"

namespace {

constexpr int kMessages = 1000;
constexpr const char* kDoctor = "D3";
constexpr const char* kMember = "HY20160001";
constexpr const char* kUserData =
    R"({"name":"陈志明","image":"http://127.0.0.1/demo/doctor-photos/demo_doctor_D3.png","ysjbxx":"浙江省人民医院#心血管内科#3"})";

std::string textOf(int i) {
    return "第" + std::to_string(i) + "条：血压记录我看过了，晚饭后再测一次发给我 \xEE\x90\x95";
}

template <class Work>
void timed(benchmark::State& state, Work&& work) {
    const double start = bench::processSeconds();
    bench::measured(work);
    state.SetIterationTime(bench::processSeconds() - start);
}

std::filesystem::path dialogueFile() { return pf::AppHome::documents() / "dialogue.db"; }

void BM_IncomingMessages_Project(benchmark::State& state) {
    bench::ScopedFolder home(bench::memoryFolder("incoming"));
    pf::AppHome::setRoot(home.path());
    pf::Log::setQuiet(true);
    auto& loop = pf::RunLoop::main();
    loop.adoptCurrentThreadAsMain();
    loop.useVirtualClock(1465956000.0);
    auto client = std::make_shared<pf::InProcessInstantMessagingClient>();
    client->setDelegate(&DeviceDelegateHelper::sharedInstance());
    for (auto _ : state) {
        IMDialogDataBase::resetForTesting();
        std::filesystem::remove(dialogueFile());
        IMDialogDataBase::shareIMDialogDataBase();  // the file and its tables, made before the clock
        std::vector<pf::ImMessagePtr> messages;
        for (int i = 0; i < kMessages; ++i) {
            auto m = pf::InProcessInstantMessagingClient::incoming(kDoctor, kMember,
                                                                   pf::ImMessageBody::textBody(textOf(i)));
            m->userData = kUserData;
            messages.push_back(std::move(m));
        }
        timed(state, [&] {
            for (const auto& m : messages) client->deliverMessage(m);
            pf::OutsideWork::runMainLoopUntilIdle(60);
        });
    }
    client->setDelegate(nullptr);
    const auto stored = IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID(kDoctor, kMember, 0, 2000);
    if (stored.size() != std::size_t(kMessages)) state.SkipWithError("not every message was stored");
    IMDialogDataBase::resetForTesting();
}

struct Row {
    std::vector<std::string> message;  // the 19 columns of dialogue_table
    std::vector<std::string> summary;  // the 14 columns of base_table
};

void bind(sqlite3_stmt* s, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(s, int(i + 1), values[i].c_str(), int(values[i].size()), SQLITE_STATIC);
}

void BM_IncomingMessages_Floor(benchmark::State& state) {
    bench::ScopedFolder dir(bench::memoryFolder("incoming-floor"));
    const std::string path = (dir.path() / "dialogue.db").string();
    std::vector<Row> rows;
    for (int i = 0; i < kMessages; ++i) {
        const std::string time = std::to_string(1465956000000LL + i);
        const std::string text = textOf(i);
        rows.push_back({{kMember, kDoctor, "", time, kDoctor, text, "", "", kDoctor, "in-" + std::to_string(i), "0",
                         "1", kDoctor, "", "2", "", "", "0", ""},
                        {kMember, kDoctor, "", time, kDoctor, text, kDoctor, "0", "陈志明",
                         "http://127.0.0.1/demo/doctor-photos/demo_doctor_D3.png", "心血管内科", "副主任医师", kDoctor,
                         "浙江省人民医院"}});
    }
    for (auto _ : state) {
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "create table dialogue_table(_id integer primary key autoincrement,HYBH text,sessionId text,"
                     "strIcon text,strTime text,strName text,strContent text,strWJXZDZ text,JLXH text,ZXBH text,"
                     "msgID text,type text,fromUser text,toUserID text,bigImageUrl text,msgSendState text,"
                     "recordTime text,processing text,showDateLabel text,GLBH text);"
                     "create table base_table(_id integer primary key autoincrement,HYBH text,sessionId text,"
                     "strIcon text,strTime text,strName text,strContent text,ZXBH text,type text,doctorName text,"
                     "doctorImageURL text,doctorKeshi text,doctorZhicheng text,doctorID text,doctorHospital text)",
                     nullptr, nullptr, nullptr);
        timed(state, [&] {
            sqlite3_stmt *select = nullptr, *remove = nullptr, *summary = nullptr, *message = nullptr;
            sqlite3_prepare_v2(db,
                               "select * from base_table where sessionId=? and HYBH=? order by strTime desc "
                               "limit 0,1",
                               -1, &select, nullptr);
            sqlite3_prepare_v2(db, "delete from base_table where sessionId=? and HYBH=?", -1, &remove, nullptr);
            sqlite3_prepare_v2(db,
                               "insert into base_table(HYBH,sessionId,strIcon,strTime,strName,strContent,ZXBH,type,"
                               "doctorName,doctorImageURL,doctorKeshi,doctorZhicheng,doctorID,doctorHospital) "
                               "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                               -1, &summary, nullptr);
            sqlite3_prepare_v2(db,
                               "insert into dialogue_table(HYBH,sessionId,strIcon,strTime,strName,strContent,"
                               "strWJXZDZ,JLXH,ZXBH,msgID,type,fromUser,toUserID,bigImageUrl,msgSendState,"
                               "recordTime,processing,showDateLabel,GLBH) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                               -1, &message, nullptr);
            const std::vector<std::string> key{kDoctor, kMember};
            for (const Row& r : rows) {
                sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
                for (sqlite3_stmt* s : {select, remove}) {
                    bind(s, key);
                    while (sqlite3_step(s) == SQLITE_ROW) {
                    }
                    sqlite3_reset(s);
                }
                bind(summary, r.summary);
                sqlite3_step(summary);
                sqlite3_reset(summary);
                bind(message, r.message);
                sqlite3_step(message);
                sqlite3_reset(message);
                sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
            }
            for (sqlite3_stmt* s : {select, remove, summary, message}) sqlite3_finalize(s);
        });
        sqlite3_close(db);
    }
}

}  // namespace

BENCHMARK(BM_IncomingMessages_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomingMessages_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
