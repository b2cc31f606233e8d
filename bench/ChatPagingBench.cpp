// A stored dialogue of 2,000 messages paged to its top on the chat screen (ChatPaging): the
// screen opened against the demo operator service shows the newest ten; then, each time
// the list is at its top, the spinner row's request reads the next ten from dialogue.db,
// converts them into messages, measures their rows, puts them above and keeps the rows in
// view still, until no older message is left. Its floor: the same 200 selects of the store
// and one measuring of each message's text, nothing more. The dialogue is written before
// the clock; the screen is opened before it too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "chat/ChatViewTextCell.h"
#include "chat/IMConsultDialogVC.h"
#include "chat/IMDialogDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tools/DemoOperatorService.h"

namespace {

constexpr int kMessages = 2000, kPage = 10;
constexpr const char* kDoctor = "D3";
constexpr const char* kMember = "HY20160001";

const char* const kTexts[] = {
    "您好，最近血压有点高，早上量是150/95，需要吃药吗？",
    "血压早晚各测一次，测前静坐5分钟，记录好数值。少盐少油，收缩压持续高于140请来门诊复查。",
    "好的，谢谢医生[微笑]",
    "药请按医嘱按时服用，不要自行停药或加量。如有头晕、乏力等不适，及时告诉我。",
    "晚上睡眠也不太好，经常半夜醒来，白天没有精神，这和血压有关系吗？",
};

// One home for the whole run: the member signed in, the demo service, the dialogue stored.
struct Setting {
    bench::ScopedFolder home{bench::memoryFolder("chat-paging")};
    std::unique_ptr<DemoOperatorService> demo;
    std::shared_ptr<pf::Window> window;

    Setting() {
        pf::AppHome::setRoot(home.path());
        pf::Log::setQuiet(true);
        auto& loop = pf::RunLoop::main();
        loop.adoptCurrentThreadAsMain();
        loop.useVirtualClock(loop.now());
        demo = std::make_unique<DemoOperatorService>();
        demo->configure();
        auto& defaults = pf::UserDefaults::standard();
        defaults.setObject(pf::Value("1"), "isload");
        defaults.setObject(pf::Value(kMember), "SQL__LOCAL_HYBH");
        auto store = IMDialogDataBase::shareIMDialogDataBase();
        for (int i = 0; i < kMessages; ++i) {
            IMMessageObject r;
            r.sessionId = kDoctor, r.HYBH = kMember, r.toUserID = kDoctor, r.msgID = "m" + std::to_string(i);
            // Minutes apart, an hour's pause now and then.
            r.strTime = std::to_string(1700000000000LL + std::int64_t(i) * 60000 + (i / 7) * 3600000LL);
            r.strContent = kTexts[i % 5];
            r.from = i % 2 ? IMMessageFromMe : IMMessageFromOther;
            r.msgSendState = i % 2 ? "0" : "2";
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

std::shared_ptr<IMConsultDialogVC> openedChat() {
    auto& s = setting();
    auto chat = std::make_shared<IMConsultDialogVC>();
    auto doctor = std::make_shared<QRBDoctorQuestionModel>();
    doctor->setDIdStr(std::string(kDoctor));
    doctor->setDNameStr(std::string("陈志明"));
    chat->setDoctorModel(doctor);
    pf::setRootViewController(*s.window, pf::NavigationController::initWithRootViewController(chat));
    auto& loop = pf::RunLoop::main();
    if (!loop.runUntil([&] { return chat->tableView() != nullptr; }, 10)) std::abort();
    s.window->layoutIfNeeded();
    loop.advance(0.5);  // the scroll to the end
    return chat;
}

void BM_ChatPaging_Project(benchmark::State& state) {
    auto& loop = pf::RunLoop::main();
    for (auto _ : state) {
        auto chat = openedChat();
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
        if (chat->messageArray().size() != std::size_t(kMessages)) std::abort();
        pf::setRootViewController(*setting().window, nullptr);
        loop.advance(1);
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_ChatPaging_Floor(benchmark::State& state) {
    setting();
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    for (auto _ : state) {
        double heights = 0;
        std::size_t read = 0;
        const auto start = std::chrono::steady_clock::now();
        bench::measured([&] {
            for (int page = 0; page <= kMessages / kPage; ++page) {
                for (const auto& record : store->selectItemsWithSessionID(kDoctor, kMember, page, kPage)) {
                    heights += ChatViewTextCell::getHightOfCellViewWith(record.strContent);
                    ++read;
                }
            }
        });
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (read != std::size_t(kMessages) || heights <= 0) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
}

}  // namespace

BENCHMARK(BM_ChatPaging_Project)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatPaging_Floor)->UseManualTime()->Unit(benchmark::kMillisecond);
