// One round of scripts/chat-kill-test.py: 图文咨询 with a doctor in a home that outlives the
// process, so the script can end it with kill -9 while a text is being sent and open the chat
// again in a later process. Skipped unless the script sets YH_KILL_HOME (the home). Either way
// the doctor's two messages waiting at the service come first, under the same ids each time,
// as the service hands them over at every sign-in; then the chat opens.
//   YH_KILL_MODE=send  the member sends a text, which the service answers after
//                      YH_KILL_ANSWER_MS milliseconds of real time; prints "sending" once the
//                      text is stored and "sent" once its answer is;
//   YH_KILL_MODE=open  prints "shown <rows> <different messages> <failed>" for the list.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "chat/DeviceDelegateHelper.h"
#include "chat/IMConsultDialogVC.h"
#include "records/IMDialogDataBase.h"
#include "chat/IMGlobalInfo.h"
#include "platform/core/AppHome.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "tests/support/ScreenTest.h"

namespace {

using KillClient = pf::InProcessInstantMessagingClient;

std::string killEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

class ChatKillRound : public pf::test::ScreenTest {};

TEST_F(ChatKillRound, SendsOrOpensInAnOutsideHome) {
    const std::string home = killEnv("YH_KILL_HOME");
    if (home.empty()) GTEST_SKIP() << "played by scripts/chat-kill-test.py";
    pf::AppHome::setRoot(home);
    IMDialogDataBase::resetForTesting();
    pf::test::signInAs(pf::Dict{{"HYBH", pf::Value("HY1")}, {"XM", pf::Value("张伟")}});
    IMGlobalInfo::sharedLoginInfo().setUserName(std::string("张伟"));
    op.onJson("InterFace/WebService/WebApi.aspx",
              pf::Json::write(pf::Value(pf::Dict{{"ReturnSuccess", pf::Value(0)}, {"ReturnMsg", pf::Value("成功")},
                                                 {"ReturnValue", pf::Value("Z9")}})));

    auto client = KillClient::installed();
    client->setDelegate(&DeviceDelegateHelper::sharedInstance());
    client->login(pf::ImLoginInfo{"HY1", "", "", 1, 1}, [](const pf::ImError&) {});
    client->answerLogin();
    // The service answers a send after a while, from its own side.
    const auto answerAfter = std::chrono::milliseconds(pf::Text::integerValue(killEnv("YH_KILL_ANSWER_MS")));
    std::weak_ptr<KillClient> weakClient = client;
    client->setCallObserver([weakClient, answerAfter](const KillClient::Call& call) {
        if (call.name != "send") return;
        std::thread([weakClient, answerAfter, id = "svc-" + call.message->messageId] {
            std::this_thread::sleep_for(answerAfter);
            if (auto c = weakClient.lock()) c->answerSend({}, id);
        }).detach();
    });
    std::vector<pf::ImMessagePtr> waiting;
    for (int i = 1; i <= 2; ++i) {
        auto m = KillClient::incoming("D3", "HY1", pf::ImMessageBody::textBody("医生留言" + std::to_string(i)));
        m->messageId = "doc-" + std::to_string(i);
        m->timestamp = std::to_string(static_cast<long long>(pf::test::kTestNow * 1000) - 60000 + i * 1000);
        waiting.push_back(m);
    }
    client->deliverOfflineMessages(waiting);
    client->flush();
    drain();

    auto doctor = std::make_shared<QRBDoctorQuestionModel>();
    doctor->setDIdStr(std::string("D3"));
    doctor->setDNameStr(std::string("陈志明"));
    auto screen = std::make_shared<IMConsultDialogVC>();
    screen->setDoctorModel(doctor);
    showOver(std::make_shared<pf::ViewController>(), screen, true);
    ASSERT_TRUE(waitFor([&] { return screen->tableView() != nullptr; }, 10));
    drain();
    advance(0.3);

    if (killEnv("YH_KILL_MODE") == "send") {
        ASSERT_TRUE(pf::driver::type(*screen->IFView()->TextViewInput(), "收到，谢谢"));
        ASSERT_TRUE(pf::driver::tap(*screen->IFView()->btnSendMessage()));
        drain();
        std::printf("sending\n");
        std::fflush(stdout);
        ASSERT_TRUE(waitFor([&] { return screen->messageArray().back().message->state != pf::ImMessageState::Sending; },
                            20));
        std::printf("sent\n");
    } else {
        std::set<std::string> ids;
        int failed = 0;
        for (const auto& row : screen->messageArray()) {
            if (row.isLoadMore()) continue;
            ids.insert(row.message->messageId);
            failed += row.message->state == pf::ImMessageState::Failed;
        }
        std::printf("shown %zu %zu %d\n", screen->messageArray().size(), ids.size(), failed);
    }
    std::fflush(stdout);
    client->setCallObserver({});
    client->setDelegate(nullptr);
}

}  // namespace
