// The demo messaging peer behind the in-process client: sign-ins answered with the doctor's
// two waiting messages and his live one a minute later, sends answered with service ids and
// the doctor's answers a minute later, downloads answered with drawn pictures.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/core/Json.h"
#include "platform/core/OutsideWork.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/InstantMessagingClient.h"
#include "tests/support/AppTest.h"
#include "tests/support/Gallery.h"
#include "tools/DemoMessagingPeer.h"

namespace {

// What the client hands its delegate, kept for the test.
class Inbox : public pf::ImClientDelegate {
public:
    // Live and waiting messages are kept apart because the tests check which of the two ways a
    // message arrived.
    void onReceiveMessage(const pf::ImMessagePtr& m) override { keep(live_, m); }
    void onReceiveOfflineMessage(const pf::ImMessagePtr& m) override { keep(waiting_, m); }
    // Returns a copy made under the lock, so a test can go through it while further messages are
    // being added.
    std::vector<pf::ImMessagePtr> live() const {
        std::lock_guard lock(mutex_);
        return live_;
    }
    std::vector<pf::ImMessagePtr> waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    // The list is passed by reference and touched only once the lock is held; both lists share the
    // one mutex.
    void keep(std::vector<pf::ImMessagePtr>& into, const pf::ImMessagePtr& m) {
        std::lock_guard lock(mutex_);
        into.push_back(m);
    }
    mutable std::mutex mutex_;
    std::vector<pf::ImMessagePtr> live_, waiting_;
};

class DemoMessagingPeerTest : public pf::test::AppTest {
protected:
    // The base fixture is set up before the client is fetched and the peer built. The address
    // given to the peer comes back at the front of the doctor's photo address, which the sign-in
    // test checks.
    void SetUp() override {
        AppTest::SetUp();
        client_ = pf::InProcessInstantMessagingClient::installed();
        peer_ = std::make_unique<DemoMessagingPeer>("http://127.0.0.1:8080");
        client_->setDelegate(&inbox_);
    }
    // The client is shared and holds a plain pointer to the inbox, so the pointer is cleared
    // before the inbox goes away with the fixture. The peer is released before the base fixture is
    // taken down.
    void TearDown() override {
        client_->setDelegate(nullptr);
        peer_.reset();
        AppTest::TearDown();
    }
    // Moves the clock on and waits for what the peer's worker and the client's thread hand
    // back.
    void settle(double seconds = 0) {
        // The order matters. Work already queued is finished first, so that anything it sets for
        // later counts from the time before the move. Then the clock moves, the client's thread is
        // flushed, and the main loop runs once more for what the flush handed over. With 0 seconds
        // the clock stays put.
        pf::OutsideWork::runMainLoopUntilIdle();
        if (seconds > 0) advance(seconds);
        client_->flush();
        pf::OutsideWork::runMainLoopUntilIdle();
    }
    void signIn() {
        pf::ImLoginInfo info;
        info.userName = "HY20160001";
        // The code is stored by a callback, so it can be read only after settle(). It starts at 0,
        // and a callback that never ran cannot pass for a 200.
        client_->login(info, [this](const pf::ImError& e) { loginCode_ = e.code; });
        settle();
    }
    // Empty both when nothing has arrived and when the last message has no body, so a test gets a
    // failed comparison instead of a crash.
    std::string lastLiveText() const {
        auto live = inbox_.live();
        return live.empty() || !live.back()->body ? std::string() : live.back()->body->text;
    }

    std::shared_ptr<pf::InProcessInstantMessagingClient> client_;
    std::unique_ptr<DemoMessagingPeer> peer_;
    Inbox inbox_;
    int loginCode_ = 0;
};

TEST_F(DemoMessagingPeerTest, ASignInIsAnsweredWithTwoWaitingMessagesAndALiveOneAMinuteLater) {
    signIn();
    EXPECT_EQ(loginCode_, 200);
    EXPECT_EQ(client_->account(), "HY20160001");
    const auto waiting = inbox_.waiting();
    // Stops the test here on another count, since the second message is read by its index below.
    ASSERT_EQ(waiting.size(), 2u);
    for (const auto& m : waiting) {
        EXPECT_EQ(m->from, "D3");
        EXPECT_EQ(m->sessionId, "D3");
        EXPECT_EQ(m->to, "HY20160001");
        const auto data = pf::Json::parse(m->userData.value_or(""));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->text("name"), "陈志明");
        EXPECT_EQ(data->text("ysjbxx"), "浙江省人民医院#心血管内科#3");
        EXPECT_EQ(data->text("image"), "http://127.0.0.1:8080/demo/doctor-photos/demo_doctor_D3.png");
    }
    // The three bytes are the UTF-8 form of U+E415, which lies in Unicode's private-use area.
    EXPECT_NE(waiting[1]->body->text.find("\xEE\x90\x95"), std::string::npos) << "the private-use smile";
    // 59 seconds and then 1 more pin the delay to the full minute: nothing may arrive early, and
    // the message must be there at 60.
    settle(59);
    EXPECT_TRUE(inbox_.live().empty());
    settle(1);
    EXPECT_EQ(lastLiveText(), DemoMessagingPeer::liveText());
}

TEST_F(DemoMessagingPeerTest, SendsAreAnsweredAndTheDoctorReplies) {
    signIn();
    // Lets the live message that follows the sign-in arrive first. It is then part of the count
    // taken next and cannot be mistaken for an answer.
    settle(60);
    const std::size_t before = inbox_.live().size();
    struct Case {
        const char* text;
        const char* answerHas;
    };
    for (const Case& c : {Case{"我的血压有点高", "血压早晚"}, Case{"空腹血糖6.8", "空腹血糖"},
                          Case{"这个药要吃多久", "按医嘱"}, Case{"你好", "收到"}}) {
        std::string code;
        auto m = pf::ImMessage::make("D3", pf::ImMessageBody::textBody(c.text));
        // The callback writes into a variable of this loop round, so settle() must run it before
        // the round ends. An id such as "svc-7" gives "200 svc-7", of which the first eight
        // characters are compared.
        client_->sendMessage(m, [&code](const pf::ImError& e, const pf::ImMessagePtr& sent) {
            code = std::to_string(e.code) + " " + sent->messageId;
        });
        settle();
        EXPECT_EQ(code.substr(0, 8), "200 svc-") << c.text;
        // Each text gets its own minute before the next is sent, so the last live message is the
        // answer to this one.
        settle(60);
        EXPECT_NE(lastLiveText().find(c.answerHas), std::string::npos) << c.text << " → " << lastLiveText();
    }
    // One answer for each of the four texts and no more.
    EXPECT_EQ(inbox_.live().size(), before + 4);

    // A picture: "图片收到了" and a drawn chart; the first time also a picture shown once.
    for (int round = 0; round < 2; ++round) {
        const std::size_t start = inbox_.live().size();
        client_->sendMessage(pf::ImMessage::make("D3", pf::ImMessageBody::imageBody("/tmp/x.jpg", "x.jpg")), {});
        settle(60);
        const auto live = inbox_.live();
        // With start at 5, the first round must end at 8 messages, read at 5, 6 and 7, and the
        // second at 10. A wrong count stops the test before an index runs past the end.
        ASSERT_EQ(live.size(), start + (round == 0 ? 3u : 2u));
        EXPECT_EQ(live[start]->body->text, "图片收到了");
        EXPECT_EQ(live[start + 1]->body->kind, pf::ImBodyKind::Image);
        EXPECT_FALSE(live[start + 1]->extraData);
        if (round == 0) {
            EXPECT_EQ(live[start + 2]->extraData, "fireMessage");
        }
    }
}

TEST_F(DemoMessagingPeerTest, DownloadsGetDrawnPictures) {
    const auto folder = pf::test::scratchFolder("peer-downloads");
    // The second address climbs out of the chat folder with "..". It must be answered like the
    // first, with a file that loads as a picture, not with the contents of the path it names.
    for (const char* remote : {"http://127.0.0.1:8080/demo/chat/demo_chat_chart.png",
                               "http://127.0.0.1:8080/demo/chat/../../../etc/passwd"}) {
        pf::ImMessageBody body;
        body.kind = pf::ImBodyKind::Image;
        body.remotePath = remote;
        body.localPath = (folder / "picture.png").string();
        auto m = pf::InProcessInstantMessagingClient::incoming("D3", "HY20160001", body);
        int code = 0;
        client_->downloadMedia(m, [&code](const pf::ImError& e, const pf::ImMessagePtr&) { code = e.code; });
        settle();
        EXPECT_EQ(code, 200) << remote;
        auto image = pf::Image::imageWithContentsOfFile(body.localPath);
        ASSERT_TRUE(image) << remote;
        // Loading alone would accept an image of a single dot, so a width of more than 100 is
        // asked for too.
        EXPECT_GT(image->size().width, 100);
    }
}

}  // namespace
