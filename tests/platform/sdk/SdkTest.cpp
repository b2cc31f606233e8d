/*
 * Drives the analytics, push and share clients and reads back what their in-process
 * implementations recorded. App-side calls go in through the client, and the test then plays the
 * remote service by calling the answer, deliver or pick methods on the recorder. Callbacks are
 * handed to the main queue, so a drain() stands between giving an answer and checking what the
 * callback saw. The fixture puts the shared services back to their starting state before a test
 * runs, which lets the tests count recorded calls from zero.
 */
#include <gtest/gtest.h>

#include "platform/core/NotificationCenter.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareKit.h"
#include "tests/support/AppTest.h"

using namespace pf;

class Sdk : public pf::test::AppTest {
protected:
    // The base fixture is set up first, then the shared services are reset. Exact counts further
    // down, such as three push calls in total, hold only if nothing recorded by an earlier test is
    // still there.
    void SetUp() override {
        AppTest::SetUp();
        Analytics::resetForTesting();
        PushClient::resetForTesting();
        ShareKit::resetForTesting();
        NotificationCenter::resetForTesting();
    }
};

TEST_F(Sdk, AnalyticsRecordsStartEventsAndPages) {
    auto client = Analytics::shared();
    client->start("app-key", 0, "App Store");
    client->event("Regist3", "uuid-1");
    // The two forms of event() are recorded differently: a string ends up in the record's label, a
    // Dict in its attributes.
    client->event("Encyclopedia", Dict{{"EncyclopediaName", Value("高血压")}});
    client->beginLogPageView("Home");
    client->beginLogPageView("Detail");
    // Pages are closed by name and not as a stack. Home was opened first and is closed while
    // Detail is still open, so Detail alone remains in openPages().
    client->endLogPageView("Home");

    auto rec = InProcessAnalytics::installed();
    ASSERT_TRUE(rec);
    EXPECT_TRUE(rec->isStarted());
    // Starting is recorded as a call of its own, with the key as its name and the channel as its
    // label. It comes first because start() ran first, and events() leaves it out, which is why
    // the count below is 2.
    auto start = rec->calls().front();
    EXPECT_EQ(start.name, "app-key");
    EXPECT_EQ(start.label, "App Store");
    auto regist = rec->events("Regist3");
    ASSERT_EQ(regist.size(), 1u);
    EXPECT_EQ(regist[0].label, "uuid-1");
    // Nothing in this test advances the clock, so the event carries the fixture's fixed start
    // time.
    EXPECT_EQ(regist[0].at, Date(pf::test::kTestNow));
    EXPECT_EQ(rec->events().size(), 2u);
    EXPECT_EQ(rec->events("Encyclopedia")[0].attributes.find("EncyclopediaName")->description(), "高血压");
    EXPECT_EQ(rec->openPages(), std::vector<std::string>{"Detail"});

    // The recorder is fetched again after the reset instead of going through rec, so the check
    // holds whether the reset empties the old object or installs a new one.
    Analytics::resetForTesting();
    EXPECT_TRUE(InProcessAnalytics::installed()->calls().empty());
}

TEST_F(Sdk, PushTagsAndAliasAnsweredOnMainQueue) {
    auto push = InProcessPushClient::installed();
    ASSERT_TRUE(push);
    std::vector<int> codes;
    std::optional<std::string> seenAlias;
    // The callback writes to locals through references, so it has to run before the test returns;
    // the first drain() below sees to that.
    push->setTags(std::set<std::string>{"vip"}, std::string("member-1"),
                  [&](int code, const auto&, const auto& alias) {
                      codes.push_back(code);
                      seenAlias = alias;
                  });
    // An empty set with an empty alias asks for both to be cleared. It waits behind the first
    // request and is answered second.
    push->setTags(std::set<std::string>{}, std::string(""), [&](int code, const auto&, const auto&) {
        codes.push_back(code);
    });
    // Requests stay pending until the test answers them, oldest first: code 0 goes to the
    // "member-1" request and 6002 to the clearing one.
    EXPECT_EQ(push->pendingTagRequests(), 2u);
    ASSERT_TRUE(push->answerTagRequest(0));
    EXPECT_TRUE(codes.empty());  // not before the main queue runs
    drain();
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(seenAlias, "member-1");
    // The recorder takes over the requested alias and tags once the request has been answered with
    // 0.
    EXPECT_EQ(push->alias(), "member-1");
    EXPECT_EQ(push->tags(), std::set<std::string>{"vip"});
    // A failed reset leaves the service's alias in place.
    ASSERT_TRUE(push->answerTagRequest(6002));
    drain();
    EXPECT_EQ(codes, (std::vector<int>{0, 6002}));
    EXPECT_EQ(push->alias(), "member-1");
    // Both requests have been used up, so an answer with nothing pending returns false.
    EXPECT_FALSE(push->answerTagRequest(0));
    // The call record is separate from the pending queue: answering a request does not remove its
    // entry, so both are still listed.
    EXPECT_EQ(push->calls("setTags").size(), 2u);
}

TEST_F(Sdk, PushRecordsCallsAndDeliversMessages) {
    auto client = PushClient::shared();
    client->registerForRemoteNotificationTypes(PushClient::Alert | PushClient::Badge | PushClient::Sound);
    client->setupWithOptions(Value(Dict{{"remote", Value(Dict{{"YS", Value("Z")}})}}));
    client->handleRemoteNotification(Value(Dict{{"ID", Value("42")}}));
    auto push = InProcessPushClient::installed();
    // One entry for each of the three client calls above. Without a name calls() returns them
    // together; with one it returns the matching entries.
    ASSERT_EQ(push->calls().size(), 3u);
    // The recorded mask is the union of the three flags passed at registration, which comes to 7.
    EXPECT_EQ(push->calls("register")[0].types, 7u);
    EXPECT_EQ(push->calls("remote")[0].argument.text("ID"), "42");

    Value received;
    // The observer is registered under `this`, and its block refers to the local `received`. It
    // therefore has to be removed at the end of the test, before that local goes away.
    NotificationCenter::defaultCenter().addObserver(this, PushClient::kDidReceiveMessageNotification,
                                                    [&](const Notification& n) { received = n.userInfo; });
    // Title, content and extras travel as one userInfo value under the keys "title", "content" and
    // "extras", with the extras kept as a nested dictionary.
    push->deliverCustomMessage("标题", "内容", Dict{{"YS", Value("F")}});
    drain();
    EXPECT_EQ(received.text("title"), "标题");
    EXPECT_EQ(received.text("content"), "内容");
    ASSERT_TRUE(received.get("extras"));
    EXPECT_EQ(received.get("extras")->text("YS"), "F");

    EXPECT_FALSE(push->deliverRemoteNotification(Value(), true));  // nobody listens yet
    bool opened = false;
    // The flag given to deliverRemoteNotification comes back as the handler's second argument.
    // `opened` turns true only if both that flag and the payload arrive intact.
    push->setRemoteNotificationHandler([&](const Value& payload, bool o) {
        opened = o && payload.text("YS") == "Report";
    });
    EXPECT_TRUE(push->deliverRemoteNotification(Value(Dict{{"YS", Value("Report")}}), true));
    drain();
    EXPECT_TRUE(opened);
    NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(Sdk, ShareKitConfigurationAndSheet) {
    auto kit = InProcessShareKit::installed();
    ASSERT_TRUE(kit);
    kit->setAppKey("key-1");
    kit->registerPlatform(share_target::QQ, {"qq-id", "qq-key", "http://example.invalid/"});
    kit->openSingleSignOn(share_target::Sina, "http://example.invalid/callback");
    // The second of the three registered strings is read back as appSecret. A target that was
    // never registered has no keys, as the next check shows.
    EXPECT_EQ(kit->keys(share_target::QQ)->appSecret, "qq-key");
    EXPECT_FALSE(kit->keys(share_target::WechatSession));
    EXPECT_EQ(kit->singleSignOnRedirect(share_target::Sina), "http://example.invalid/callback");

    // defaultContent() gives access to the stored defaults, so they are edited in place. The sheet
    // opened below carries them in its record, including the per-target url.
    kit->defaultContent().title = "标题";
    kit->defaultContent().targets[share_target::WechatSession].url = "http://example.invalid/a";
    std::vector<std::string> events;
    // The two callbacks have separate jobs: the first reports the result for a picked target, the
    // second says that the sheet has closed.
    kit->presentShareSheet(this, "", "文字", nullptr, {share_target::WechatSession, share_target::QQ},
                           {[&](const std::string& t, ShareResult r) {
                                events.push_back(t + (r == ShareResult::Success ? ":ok" : ":other"));
                            },
                            [&] { events.push_back("closed"); }});
    ASSERT_EQ(kit->sheets().size(), 1u);
    EXPECT_EQ(kit->sheets()[0].appKey, "key-1");
    EXPECT_EQ(kit->sheets()[0].defaults.targets.at(share_target::WechatSession).url, "http://example.invalid/a");
    EXPECT_TRUE(kit->isSheetOpen());
    // Picking a target also closes the sheet. The result is reported before the closing, giving
    // "qq:ok" and then "closed", and the later closeSheet() returns false because no sheet is
    // open.
    EXPECT_TRUE(kit->pickSheetTarget(share_target::QQ, ShareResult::Success));
    drain();
    EXPECT_EQ(events, (std::vector<std::string>{"qq:ok", "closed"}));
    EXPECT_FALSE(kit->isSheetOpen());
    EXPECT_FALSE(kit->closeSheet());

    ShareContent content;
    content.text = "hi";
    std::optional<ShareResult> result;
    // A direct share opens no sheet; it waits until answerShare() supplies the result.
    kit->share(share_target::Sina, content, [&](ShareResult r, const std::string&) { result = r; });
    EXPECT_TRUE(kit->answerShare(ShareResult::Cancel));
    drain();
    EXPECT_EQ(result, ShareResult::Cancel);
    // The share stays on record with its content even though it was answered with Cancel.
    EXPECT_EQ(kit->shares()[0].content.text, "hi");
}

TEST_F(Sdk, ShareKitSocialSignIn) {
    auto kit = InProcessShareKit::installed();
    EXPECT_FALSE(kit->isInstalled(share_target::QQ));
    kit->setInstalled(share_target::QQ, true);
    EXPECT_TRUE(kit->supportsSignIn(share_target::QQ));

    int authCode = 0, profileCode = 0;
    Dict profile;
    // Authorization and profile requests wait separately, each with its own answer method, so both
    // can be pending at once.
    kit->authorize(share_target::Sina, this, [&](int code) { authCode = code; });
    kit->requestProfile(share_target::Sina, [&](int code, const Dict& p) {
        profileCode = code;
        profile = p;
    });
    // The request is recorded when it is made; this check runs before any answer is given.
    EXPECT_EQ(kit->authorizations(), std::vector<std::string>{share_target::Sina});
    EXPECT_TRUE(kit->answerAuthorization(200));
    EXPECT_TRUE(kit->answerProfile(200, Dict{{"uid", Value("u1")}, {"gender", Value(1)}}));
    // The single profile request is already answered, so this returns false. Its empty dictionary
    // must not reach the callback either, since "uid" still reads "u1" after the drain.
    EXPECT_FALSE(kit->answerProfile(200, Dict{}));
    drain();
    EXPECT_EQ(authCode, 200);
    EXPECT_EQ(profileCode, 200);
    EXPECT_EQ(Value(profile).text("uid"), "u1");
}
