/*
 * These tests follow a share request from its parameters through the enciphered form to the
 * callback, against a loopback server. shareImageWithParamList reports a raw reply or a transport
 * error, while shareLink narrows the outcome to a link, a refusal or a transport error. Each test
 * waits for a callback before reading its results, and drains the queue where something may still
 * follow that callback. The host, the cipher name and the timeout are read from shared objects, so
 * a change made by a test applies to the requests it sends next.
 */
#include "services/ImageShareNetworkService.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "services/ServiceStore.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

// Stores a fresh login key before each test, since the key goes into the parameters as SBBH and a
// fresh one needs no renewal.
class ImageShareNetworkServiceTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey("GUID-1");
        ImageShareNetworkService::shareNetworkService().setTimeoutSeconds(10.0);
    }
    void TearDown() override {
        // The service is a shared object and one test cuts its timeout to 0.3 s, so the value is
        // put back here even when that test stops early.
        ImageShareNetworkService::shareNetworkService().setTimeoutSeconds(10.0);
        ServiceTest::TearDown();
    }
    // Callbacks are counted rather than flagged, so that a second call for the same request shows
    // up. The callbacks hold a reference to this object, so it has to outlive the request.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::optional<pf::Value> reply;
        pf::HttpError error;
    };
    void share(const pf::Value& params, const std::string& endpoint, Outcome& out) {
        ImageShareNetworkService::shareNetworkService().shareImageWithParamList(
            params, endpoint,
            [&out](const std::optional<pf::Value>& reply) {
                ++out.successes;
                out.reply = reply;
            },
            [&out](const pf::HttpError& error) {
                ++out.failures;
                out.error = error;
            });
    }
};

TEST_F(ImageShareNetworkServiceTest, TheFormCarriesTheEncipheredParametersByteForByte) {
    server.answer("/apiGene/News/ImageLink", 200, "application/json",
                  "{\"success\":true,\"URL\":\"http://s.example/1\"}");
    Outcome out;
    // SBBH is always the login key; a number is written as its text.
    share(pf::Value(pf::Dict{{"SBBH", "forged"}, {"ZXBH", "N1"}, {"ZXLB", ""}, {"FXLB", 2}}), "ImageLink", out);
    ASSERT_TRUE(waitFor([&] { return out.successes + out.failures > 0; }));

    // SBBH comes first and the other members keep the caller's order. The number 2 becomes the
    // text "2", and the empty ZXLB stays in as an empty text instead of being left out.
    EXPECT_EQ(ImageShareNetworkService::parameterText("GUID-1", pf::Value(pf::Dict{{"ZXBH", "N1"}, {"ZXLB", ""}, {"FXLB", 2}})),
              "{\"SBBH\":\"GUID-1\",\"ZXBH\":\"N1\",\"ZXLB\":\"\",\"FXLB\":\"2\"}");
    auto r = *server.lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/apiGene/News/ImageLink");
    // The key name of the endpoint is a setting; this one is the share endpoint's default.
    Configuration::shared().set(ConfigKey::kCipherImageLink, "sharelink");
    server.clear();
    Outcome second;
    // FXLB is given as text this time. By the rule above it yields the same parameter text as the
    // number, so the enciphered form can be compared as a fixed string.
    share(pf::Value(pf::Dict{{"ZXBH", "N1"}, {"ZXLB", ""}, {"FXLB", "2"}}), "ImageLink", second);
    ASSERT_TRUE(waitFor([&] { return second.successes + second.failures > 0; }));
    r = *server.lastRequest();
    // The "+" and "=" of the enciphered text must arrive as %2B and %3D: in a form body a bare "+"
    // is read as a space, which would spoil the text.
    EXPECT_EQ(r.bodyText(),
              "pramList=0fGR7YegC1qDowUHOMIF54MGIRKIdCgTpi%2BWevlkBXp7OitEaCg%2B8yytt1mfbPvUNe2jGjpVL0ZjYJD2tRWcdw%3D%3D");
    EXPECT_EQ(headerNames(r), (std::vector<std::string>{"Content-Type", "Content-Length"}));
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));

    EXPECT_EQ(out.failures, 0);
    ASSERT_TRUE(out.reply);
    EXPECT_EQ(out.reply->text("URL"), "http://s.example/1");
}

// Success here means only that a reply arrived, whatever its status. The 500 page therefore
// reaches the success callback with no reply value, while a refused connection and a timeout reach
// the failure callback.
TEST_F(ImageShareNetworkServiceTest, AnErrorPageIsASuccessWithoutReplyAndNoConnectionAFailure) {
    server.answer("/apiGene/News/ShareLink", 500, "text/html", "<html>error</html>");
    Outcome page;
    share(pf::Value(pf::Dict{{"ZXBH", "1"}, {"FXLB", "1"}}), "ShareLink", page);
    ASSERT_TRUE(waitFor([&] { return page.successes + page.failures > 0; }));
    EXPECT_EQ(page.successes, 1);
    EXPECT_FALSE(page.reply);

    pf::test::RefusingPort closed;
    Configuration::shared().set(ConfigKey::kApiHost, closed.baseUrl());
    Outcome refused;
    share(pf::Value(pf::Dict{{"ZXBH", "1"}}), "ShareLink", refused);
    ASSERT_TRUE(waitFor([&] { return refused.successes + refused.failures > 0; }));
    EXPECT_EQ(refused.failures, 1);

    Configuration::shared().set(ConfigKey::kApiHost, server.baseUrl());
    server.answer("/apiGene/News/ShareLink", 200, "application/json", "{}", {}, 2.0);
    // The answer is held back for 2.0 s and the limit is 0.3 s, so the timeout is sure to come
    // first.
    ImageShareNetworkService::shareNetworkService().setTimeoutSeconds(0.3);
    Outcome late;
    share(pf::Value(pf::Dict{{"ZXBH", "1"}}), "ShareLink", late);
    ASSERT_TRUE(waitFor([&] { return late.successes + late.failures > 0; }));
    EXPECT_EQ(late.failures, 1);
    EXPECT_EQ(late.error.code, pf::HttpErrorCode::TimedOut);
}

TEST_F(ImageShareNetworkServiceTest, OverlappingSharesEachGetTheirOwnReplyOnce) {
    // The first request is answered last.
    server.setFallback([](const pf::test::RecordedRequest& r) -> std::optional<pf::test::LoopbackAnswer> {
        const bool first = r.path == "/apiGene/News/ShareLink";
        pf::test::LoopbackAnswer a;
        a.contentType = "application/json";
        a.body = first ? "{\"success\":true,\"URL\":\"first\"}" : "{\"success\":true,\"URL\":\"second\"}";
        // The two requests are told apart by path. ShareLink is sent first but answered 0.4 s
        // later, so replies matched by order of arrival would be swapped.
        a.delaySeconds = first ? 0.4 : 0;
        return a;
    });
    Outcome one, two;
    share(pf::Value(pf::Dict{{"ZXBH", "1"}}), "ShareLink", one);
    share(pf::Value(pf::Dict{{"ZXBH", "2"}}), "ImageLink", two);
    // The sum alone would also be 2 if one request were answered twice. The checks per outcome
    // after the drain rule that out.
    ASSERT_TRUE(waitFor([&] { return one.successes + two.successes == 2; }));
    drain();
    EXPECT_EQ(one.successes, 1);
    EXPECT_EQ(two.successes, 1);
    EXPECT_EQ(one.reply->text("URL"), "first");
    EXPECT_EQ(two.reply->text("URL"), "second");
}

TEST_F(ImageShareNetworkServiceTest, TheShareLinkIsTakenOnlyFromAnExplicitSuccessWithALink) {
    // A link needs success to be the boolean true and URL to be a text that is not empty. So 1 in
    // place of true, a URL of 17 or a list holding the address are all refusals, as is a body cut
    // off in the middle.
    const struct {
        const char* body;
        std::optional<std::string> link;  // nothing: a refusal
    } cases[] = {
        {R"({"success":true,"URL":"http://s.example/7"})", "http://s.example/7"},
        {R"({"success":false,"URL":"http://s.example/7"})", std::nullopt},
        {R"({"success":1,"URL":"http://s.example/7"})", std::nullopt},
        {R"({"success":true,"URL":""})", std::nullopt},
        {R"({"success":true})", std::nullopt},
        {R"({"URL":"http://s.example/7"})", std::nullopt},
        {R"({})", std::nullopt},
        {R"(null)", std::nullopt},
        {R"({"success":true,"URL":null})", std::nullopt},
        {R"({"success":true,"URL":17})", std::nullopt},
        {R"({"success":true,"URL":["http://s.example/7"]})", std::nullopt},
        {R"(["success",true])", std::nullopt},
        {R"({"success":true,"URL":"http://s.exa)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        server.answer("/apiGene/News/ShareLink", 200, "application/json", c.body);
        // Declared inside the loop, so each case waits for its own answer and can't pass on the
        // one before.
        std::optional<ServiceResult<std::string>> answer;
        ImageShareNetworkService::shareNetworkService().shareLink(
            pf::Value(pf::Dict{{"ZXBH", "N1"}, {"ZXLB", ""}, {"FXLB", "1"}}), "ShareLink",
            [&answer](ServiceResult<std::string> r) { answer = std::move(r); });
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); })) << c.body;
        if (c.link) {
            ASSERT_NE(answer->value(), nullptr) << c.body;
            EXPECT_EQ(*answer->value(), *c.link);
        } else {
            EXPECT_EQ(answer->value(), nullptr) << c.body;
            // A reply that can't be used must come as a refusal, and not merely as a missing
            // value, because a transport error has no value either.
            EXPECT_NE(answer->refusal(), nullptr) << c.body;
        }
    }
    // A refusal tells its own words, when they are text.
    for (const auto& [body, words] : {std::pair<const char*, std::optional<std::string>>{
                                          R"({"success":false,"error":"资讯已下线"})", "资讯已下线"},
                                      {R"({"success":false,"error":404})", std::nullopt}}) {
        server.answer("/apiGene/News/ShareLink", 200, "application/json", body);
        std::optional<ServiceResult<std::string>> answer;
        ImageShareNetworkService::shareNetworkService().shareLink(
            pf::Value(pf::Dict{{"ZXBH", "N1"}, {"ZXLB", ""}, {"FXLB", "1"}}), "ShareLink",
            [&answer](ServiceResult<std::string> r) { answer = std::move(r); });
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); })) << body;
        // The number 404 under "error" is not turned into text: the answer is still a refusal, but
        // without words of its own.
        EXPECT_EQ(answer->refusalMessage(), words) << body;
    }

    // No connection is a transport error, never a refusal or a link.
    pf::test::RefusingPort closed;
    Configuration::shared().set(ConfigKey::kApiHost, closed.baseUrl());
    std::optional<ServiceResult<std::string>> refused;
    ImageShareNetworkService::shareNetworkService().shareLink(
        pf::Value(pf::Dict{{"ZXBH", "N1"}}), "ImageLink", [&refused](ServiceResult<std::string> r) { refused = std::move(r); });
    ASSERT_TRUE(waitFor([&] { return refused.has_value(); }));
    EXPECT_NE(refused->transportError(), nullptr);
}

}  // namespace

// A reply with ReturnSuccess -1 and the sign-in message has two effects in a fixed order: the
// caller gets its reply first, then the session-ended notification is posted.
TEST_F(ImageShareNetworkServiceTest, AShareLinkAnsweredWithALostSignInEndsTheSessionAfterItsCaller) {
    // Puts the app in the signed-in state, so that there is a session to end.
    pf::UserDefaults::standard().setObject(pf::Value("1"), "isload");
    int ended = 0;
    pf::NotificationCenter::defaultCenter().addObserver(this, ServiceStore::kSessionEndedNotification,
                                                        [&ended](const pf::Notification&) { ++ended; });
    server.answer("/apiGene/News/ShareLink", 200, "application/json",
                  "{\"ReturnSuccess\":-1,\"ReturnMsg\":\"登录已失效，请重新登录\"}");
    Outcome lost;
    share(pf::Value(pf::Dict{{"ZXBH", "1"}}), "ShareLink", lost);
    ASSERT_TRUE(waitFor([&] { return lost.successes + lost.failures > 0; }));
    EXPECT_EQ(lost.successes, 1);
    // The notification may come after the caller's callback, so the queue is emptied before the
    // count is read.
    drain();
    EXPECT_EQ(ended, 1);

    server.answer("/apiGene/News/ShareLink", 200, "application/json", "{\"success\":true,\"URL\":\"http://s.example/1\"}");
    Outcome shared;
    share(pf::Value(pf::Dict{{"ZXBH", "1"}}), "ShareLink", shared);
    ASSERT_TRUE(waitFor([&] { return shared.successes + shared.failures > 0; }));
    drain();
    // Still 1: an ordinary success posts no further notification.
    EXPECT_EQ(ended, 1);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}
