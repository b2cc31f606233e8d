/*
 * Exercises the in-process messaging client, where the test plays the service: a call such as
 * login or sendMessage waits until the matching answer function completes it. Completions and
 * delegate callbacks run on the client's own thread, so the tests hop to the main queue and wait
 * there, or call flush() before they read what the delegate recorded. The client also logs its
 * calls by name, which lets a test check what was asked of the service. Signing in comes first
 * wherever a message needs the member as its sender.
 */
#include "platform/sdk/InstantMessagingClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/core/AppHome.h"
#include "tests/support/AppTest.h"

using namespace pf;

namespace {

// Records each callback with whether it came on the main thread, as the chat's delegate
// would before handing its work to the main queue.
class ImRecordingDelegate : public ImClientDelegate {
public:
    // Hands out a copy made under the lock, because callbacks may add entries from the client
    // thread meanwhile.
    std::vector<std::string> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // The number of offline messages to ask for: -1 brings all that wait, while 1 brings one of
    // three.
    int wanted = -1;
    // Written under the lock but read directly, so look at it only after flush().
    bool sawMainThread = false;

    void onConnectionStateChanged(ImConnectionState state, const ImError& error) override {
        // Gives text such as "state 2 300": the state's number, then the error code, which is 200
        // when there is no error.
        add("state " + std::to_string(int(state)) + " " + std::to_string(error.code));
    }
    void onReceiveMessage(const ImMessagePtr& m) override { add("message " + m->messageId + " " + m->body->text); }
    void onOfflineMessageCount(unsigned n) override { add("offline count " + std::to_string(n)); }
    int offlineMessageCountToFetch() override {
        // Recorded as well, so the tests can check that the question comes between the count and
        // the first message.
        add("how many");
        return wanted;
    }
    void onReceiveOfflineMessage(const ImMessagePtr& m) override { add("offline " + m->body->text); }
    void onOfflineMessagesCompleted(bool) override { add("offline done"); }
    void onReceiveMessageNotice(const std::string& id, const std::string& sender) override {
        add("notice " + id + " " + sender);
    }

private:
    void add(std::string e) {
        std::lock_guard lock(mutex_);
        if (RunLoop::main().isMainThread()) sawMainThread = true;
        events_.push_back(std::move(e));
    }
    std::mutex mutex_;
    std::vector<std::string> events_;
};

class InstantMessagingClientTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        client = InProcessInstantMessagingClient::installed();
        ASSERT_TRUE(client);
        client->setDelegate(&delegate);
    }
    void TearDown() override {
        // The client holds a plain pointer to a fixture member, so it has to let go before the
        // fixture is destroyed.
        client->setDelegate(nullptr);
        AppTest::TearDown();
    }
    // Signs in as "HY100" and waits for the answer to come back to the main queue.
    void signIn() {
        // Both lambdas refer to this local, so the function must not return before the flag is
        // set.
        bool done = false;
        client->login({"HY100", "key", "token", 1, 1},
                      [&](const ImError&) { dispatchMainAsync([&] { done = true; }); });
        // login() on its own stays pending; this supplies the service's answer, a success by
        // default.
        ASSERT_TRUE(client->answerLogin());
        ASSERT_TRUE(waitFor([&] { return done; }));
    }
    std::shared_ptr<InProcessInstantMessagingClient> client;
    ImRecordingDelegate delegate;
};

TEST_F(InstantMessagingClientTest, SignInAndOutAnswerOnTheClientThread) {
    std::vector<int> codes;
    bool onMain = true;
    auto answer = [&](const ImError& e) {
        onMain = RunLoop::main().isMainThread();
        // The code is copied out of the error, since the reference need not be valid once the main
        // queue gets to it. The push also comes after onMain is written, so waiting for the size
        // makes onMain readable.
        dispatchMainAsync([&, code = e.code] { codes.push_back(code); });
    };
    client->setServerEnvironment(0);
    client->login({"HY100", "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", 1, 1}, answer);
    // Asking is not enough; the state changes with the answer, and the 404 below leaves it signed
    // out.
    EXPECT_FALSE(client->isLoggedIn());
    ASSERT_TRUE(client->answerLogin({404, "no such account"}));
    ASSERT_TRUE(waitFor([&] { return codes.size() == 1; }));
    EXPECT_FALSE(onMain);
    EXPECT_FALSE(client->isLoggedIn());

    client->login({"HY100", "k", "t", 1, 1}, answer);
    ASSERT_TRUE(client->answerLogin());
    ASSERT_TRUE(waitFor([&] { return codes.size() == 2; }));
    EXPECT_TRUE(client->isLoggedIn());
    EXPECT_EQ(client->account(), "HY100");
    // The refused attempt is in the log too, so the last entry is the one that succeeded.
    auto login = client->calls("login").back().argument;
    EXPECT_EQ(login.text("userName"), "HY100");
    EXPECT_EQ(login.get("authType")->intValue(), 1);
    EXPECT_EQ(client->calls("environment").size(), 1u);

    // Signing out ends the session whatever the service answers.
    client->logout(answer);
    ASSERT_TRUE(client->answerLogout({500, "busy"}));
    ASSERT_TRUE(waitFor([&] { return codes.size() == 3; }));
    // One code per answer in order: the refusal, the default success of 200, and the failed
    // sign-out.
    EXPECT_EQ(codes, (std::vector<int>{404, 200, 500}));
    EXPECT_FALSE(client->isLoggedIn());
    EXPECT_EQ(client->account(), "");
    // No login is waiting any more, so there is nothing to answer.
    EXPECT_FALSE(client->answerLogin());
}

TEST_F(InstantMessagingClientTest, SendingFillsTheMessageAndCompletesWithItsState) {
    signIn();
    auto text = ImMessage::make("YS7", ImMessageBody::textBody("你好"));
    std::vector<std::pair<int, ImMessageState>> done;
    auto completion = [&](const ImError& e, const ImMessagePtr& m) {
        // The state is copied while the completion runs, because the message object is shared and
        // could change before the main queue reads it.
        dispatchMainAsync([&, code = e.code, state = m->state] { done.push_back({code, state}); });
    };
    std::string id = client->sendMessage(text, completion);
    // Before the call returns, the message is the member's, has an id and is on its way.
    EXPECT_EQ(text->from, "HY100");
    EXPECT_EQ(text->sessionId, "YS7");
    EXPECT_EQ(text->messageId, id);
    EXPECT_EQ(text->state, ImMessageState::Sending);

    auto picture = ImMessage::make("YS7", ImMessageBody::imageBody("/tmp/a.jpg", "a.jpg"));
    std::string pictureId = client->sendMessage(picture, completion);
    EXPECT_NE(pictureId, id);
    // Both wait side by side; answerSend() then takes them oldest first, so "svc-1" goes to the
    // text and the refusal to the picture.
    EXPECT_EQ(client->pendingSends(), 2u);

    ASSERT_TRUE(client->answerSend({}, "svc-1"));
    ASSERT_TRUE(client->answerSend({580010, "muted"}));
    ASSERT_TRUE(waitFor([&] { return done.size() == 2; }));
    EXPECT_EQ(done[0], std::make_pair(200, ImMessageState::Sent));
    EXPECT_EQ(done[1], std::make_pair(580010, ImMessageState::Failed));
    // On success the service's id replaces the local one that sendMessage() returned, so a caller
    // must not hold on to the old id.
    EXPECT_EQ(text->messageId, "svc-1");
    EXPECT_EQ(picture->messageId, pictureId);  // a failed send keeps its own id
    // Nothing is pending now, yet the log still holds both calls.
    EXPECT_FALSE(client->answerSend());
    EXPECT_EQ(client->calls("send").size(), 2u);
}

TEST_F(InstantMessagingClientTest, IncomingMessagesNoticesAndStatesReachTheDelegateOffTheMainThread) {
    signIn();
    client->changeConnectionState(ImConnectionState::Connecting);
    client->deliverMessage(InProcessInstantMessagingClient::incoming("YS7", "HY100", ImMessageBody::textBody("早")));
    client->deliverMessage(InProcessInstantMessagingClient::incoming("YS7", "HY100", ImMessageBody::textBody("好")));
    client->deliverMessage(InProcessInstantMessagingClient::incoming("YS8", "HY100", ImMessageBody::textBody("嗨")));
    client->deliverNotice("m9", "YS7");
    client->changeConnectionState(ImConnectionState::Failed, {300, "lost"});
    // Waits until the client thread has worked through everything queued above; without it the
    // list could be short.
    client->flush();
    auto events = delegate.events();
    // One state, three messages, one notice and one more state. This has to be an ASSERT, since
    // the lines below index into the list.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0], "state 1 200");
    // The id is generated, so only its prefix and the text at the end are compared.
    EXPECT_TRUE(events[1].starts_with("message in-")) << events[1];
    EXPECT_TRUE(events[1].ends_with(" 早"));
    EXPECT_EQ(events[4], "notice m9 YS7");
    EXPECT_EQ(events[5], "state 2 300");
    EXPECT_FALSE(delegate.sawMainThread);

    EXPECT_EQ(client->unreadCount("YS7"), 2);
    // Two from YS7 and one from YS8; the notice and the state changes do not count. Reading YS7
    // leaves the 1 from YS8.
    EXPECT_EQ(client->totalUnreadCount(), 3);
    client->markAllRead("YS7");
    EXPECT_EQ(client->unreadCount("YS7"), 0);
    EXPECT_EQ(client->totalUnreadCount(), 1);
}

TEST_F(InstantMessagingClientTest, OfflineMessagesFollowTheDelegatesAnswer) {
    signIn();
    std::vector<ImMessagePtr> waiting;
    for (const char* t : {"一", "二", "三"})
        waiting.push_back(InProcessInstantMessagingClient::incoming("YS7", "HY100", ImMessageBody::textBody(t)));
    client->deliverOfflineMessages(waiting);
    client->flush();
    // With wanted at -1 the order is the count, the question, each message as it was queued, and
    // the completion.
    EXPECT_EQ(delegate.events(), (std::vector<std::string>{"offline count 3", "how many", "offline 一", "offline 二",
                                                           "offline 三", "offline done"}));
    // Changed only after flush(), when the client thread has no callback left that could be
    // reading it.
    delegate.wanted = 1;
    client->deliverOfflineMessages(waiting);
    // An empty batch still goes through the count, the question and the completion, so a delegate
    // can rely on hearing the end.
    client->deliverOfflineMessages({});
    client->flush();
    auto events = delegate.events();
    // The list keeps growing, so the six events of the first round are skipped. What remains is
    // four events for the batch cut to one message and three for the empty batch.
    EXPECT_EQ(std::vector<std::string>(events.begin() + 6, events.end()),
              (std::vector<std::string>{"offline count 3", "how many", "offline 一", "offline done", "offline count 0",
                                        "how many", "offline done"}));
}

TEST_F(InstantMessagingClientTest, DownloadsWriteTheFileOrReportTheFailure) {
    signIn();
    auto folder = AppHome::documents() / "pictures";
    // The download does not create folders, as the last case below shows, so this one must exist
    // first.
    std::filesystem::create_directories(folder);
    auto picture = InProcessInstantMessagingClient::incoming("YS7", "HY100", ImMessageBody{});
    picture->body->kind = ImBodyKind::Image;
    picture->body->remotePath = "http://im.example/files/p1.jpg";
    picture->body->localPath = (folder / "p1.jpg").string();
    auto lost = InProcessInstantMessagingClient::incoming("YS7", "HY100", *picture->body);
    // The body was copied from picture, so it needs its own target or both downloads would name
    // p1.jpg.
    lost->body->localPath = (folder / "p2.jpg").string();

    std::vector<int> codes;
    auto completion = [&](const ImError& e, const ImMessagePtr&) {
        dispatchMainAsync([&, code = e.code] { codes.push_back(code); });
    };
    client->downloadMedia(picture, completion);
    client->downloadMedia(lost, completion);
    // The status is 1 as soon as the download is asked for, then 2 when the file is written or 3
    // when it failed.
    EXPECT_EQ(picture->body->downloadStatus, 1);
    // Answers go to the downloads in the order they were asked for, so these three bytes end up in
    // p1.jpg.
    ASSERT_TRUE(client->answerDownload({}, Bytes{0xFF, 0xD8, 0xFF}));
    ASSERT_TRUE(client->answerDownload({404, "gone"}));
    ASSERT_TRUE(waitFor([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<int>{200, 404}));
    EXPECT_EQ(picture->body->downloadStatus, 2);
    EXPECT_EQ(std::filesystem::file_size(folder / "p1.jpg"), 3u);
    EXPECT_EQ(lost->body->downloadStatus, 3);
    EXPECT_FALSE(std::filesystem::exists(folder / "p2.jpg"));
    // A file that cannot be written is a failed download, not a success.
    auto nowhere = InProcessInstantMessagingClient::incoming("YS7", "HY100", *picture->body);
    // The parent folder is absent, so writing fails although the service delivers the byte.
    nowhere->body->localPath = (folder / "missing-folder" / "p3.jpg").string();
    client->downloadMedia(nowhere, completion);
    ASSERT_TRUE(client->answerDownload({}, Bytes{1}));
    ASSERT_TRUE(waitFor([&] { return codes.size() == 3; }));
    // Only the fact that it is not a success is fixed here; the exact code is left open.
    EXPECT_NE(codes[2], 200);
    EXPECT_EQ(nowhere->body->downloadStatus, 3);
}

TEST(InstantMessagingBodyKindTest, KindsCarryTheServiceNumbersAndNames) {
    const std::pair<ImBodyKind, const char*> kinds[] = {{ImBodyKind::Text, "Text"},         {ImBodyKind::Voice, "Voice"},
                                                        {ImBodyKind::Video, "Video"},       {ImBodyKind::Image, "Image"},
                                                        {ImBodyKind::Location, "Location"}, {ImBodyKind::File, "File"},
                                                        {ImBodyKind::Call, "Call"}};
    // Counts up with the table, so the kinds must be numbered 1 to 7 in exactly this order.
    // Inserting or moving one in the enum fails here.
    int number = 1;
    for (const auto& [kind, name] : kinds) {
        EXPECT_EQ(static_cast<int>(kind), number++);
        EXPECT_STREQ(imBodyKindName(kind), name);
    }
    // A number outside the enum, as a message from elsewhere might carry, gets a name and not a
    // null pointer.
    EXPECT_STREQ(imBodyKindName(static_cast<ImBodyKind>(0)), "Unknown");
}

TEST_F(InstantMessagingClientTest, AnObserverHearsEachCallOnceItIsInAndDeletesAreRecorded) {
    std::vector<std::string> heard;
    std::size_t pendingWhenTold = 0;
    client->setCallObserver([&](const InProcessInstantMessagingClient::Call& call) {
        heard.push_back(call.name);
        // Taken inside the observer, so it shows the state at the moment of telling and not the
        // one after sendMessage() returns.
        if (call.name == "send") pendingWhenTold = client->pendingSends();
    });
    auto m = ImMessage::make("D3", ImMessageBody::textBody("你好"));
    m->extraData = "fireMessage";
    // No sign-in and no completion are needed for the call to be logged and to count as pending.
    client->sendMessage(m, {});
    client->deleteMessage("D3", "svc-1");
    EXPECT_EQ(heard, (std::vector<std::string>{"send", "delete"}));
    EXPECT_EQ(pendingWhenTold, 1u) << "the call is in before the observer hears of it";
    const auto deletes = client->calls("delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].argument.text("sessionId"), "D3");
    EXPECT_EQ(deletes[0].argument.text("messageId"), "svc-1");
    EXPECT_EQ(client->calls("send")[0].message->extraData, "fireMessage");
    // An empty function removes the observer, which also ends its references to the locals of this
    // test.
    client->setCallObserver({});
    client->markAllRead("D3");
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
