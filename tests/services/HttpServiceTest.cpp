/*
 * These tests check how form posts, plain GETs and the reachability test behave, using a loopback
 * server that records what is sent. A form post goes from requestWithURL through multipartBody to
 * the server; the test then reads back the recorded bytes, the reply and the captured log. Plain
 * GETs go through the shared MyHTTPRequest client, which reports to a delegate with the caller's
 * tag, so those tests must set the delegate before they send. The log capture, the reachability
 * flags and that client are shared by the whole process, so tests that change the flags or start a
 * capture undo it themselves.
 */
#include "services/HttpService.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/net/Reachability.h"
#include "services/MyHTTPRequest.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

class HttpServiceTest : public ServiceTest {};

TEST_F(HttpServiceTest, MultipartPostFramesFieldsTitleAndTheEmptyPicturePart) {
    server.answer("/gene/report", 200, "text/plain", "{\"code\":0,\"list\":[1]}");
    // Capture ends before the first ASSERT, because a failed ASSERT returns from the test and
    // would leave the capture running for later ones.
    pf::Log::startCapture();
    auto reply = HttpService::requestWithURL(server.url("gene/report"),
                                             pf::Dict{{"name", "张三"}, {"pwd", "secret-9"}});
    const auto log = pf::Log::stopCapture();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get("list")->at(0)->intValue(), 1);

    auto r = *server.lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.header("Content-Type"), "multipart/form-data; boundary=14737809831466499882746641449");
    const std::string B = "14737809831466499882746641449";
    // Each part opens with "\r\n--" and the boundary. The caller's fields come in the order given,
    // then the fixed title, then the picture part, whose headers end just before its
    // Content-Length line.
    const std::string head = "\r\n--" + B + "\r\n" + "Content-Disposition: form-data; name=\"name\"\r\n\r\n张三\r\n--" +
                             B + "\r\n" + "Content-Disposition: form-data; name=\"pwd\"\r\n\r\nsecret-9\r\n--" + B +
                             "\r\n" + "Content-Disposition: form-data; name=\"title\"\r\n\r\niOSRequest\r\n--" + B +
                             "\r\n" + "Content-Disposition: form-data; name=\"picture\"; filename=\"test\"\r\n" +
                             "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: binary\r\n";
    // The Content-Length inside the picture part equals the byte count of head, that is, of
    // everything written before that line. The header checked next counts the whole body. Both are
    // in bytes, so the Chinese name counts for more than its two characters.
    EXPECT_EQ(r.bodyText(), head + "Content-Length: " + std::to_string(head.size()) + "\r\n\r\n\r\n--" + B + "--\r\n");
    EXPECT_EQ(r.header("Content-Length"), std::to_string(r.body.size()));

    // The address and the field names are logged, never a value or the reply.
    std::string all;
    for (const auto& line : log) all += line + "\n";
    EXPECT_TRUE(pf::Text::contains(all, "RequestUrl:" + server.url("gene/report")));
    EXPECT_TRUE(pf::Text::contains(all, "pwd"));
    EXPECT_FALSE(pf::Text::contains(all, "secret-9"));
    EXPECT_FALSE(pf::Text::contains(all, "张三"));
    EXPECT_FALSE(pf::Text::contains(all, "list"));

    // With no fields the title and the empty picture part are still sent.
    const pf::Bytes emptyBody = HttpService::multipartBody(pf::Dict());
    const std::string empty(emptyBody.begin(), emptyBody.end());
    EXPECT_TRUE(pf::Text::hasPrefix(empty, "\r\n--" + B + "\r\nContent-Disposition: form-data; name=\"title\""));
}

TEST_F(HttpServiceTest, TheLoggedAddressLeavesOutItsQuery) {
    server.answer("/gene/report", 200, "text/plain", "{}");
    pf::Log::startCapture();
    HttpService::requestWithURL(server.url("gene/report") + "?user=13800000000&pwd=secret-q#part", pf::Dict{{"a", "1"}});
    const auto log = pf::Log::stopCapture();
    std::string all;
    for (const auto& line : log) all += line + "\n";
    // The line break after the address is part of the match: it proves that the logged line ends
    // at the path, with "?", "#part" and all between them gone.
    EXPECT_TRUE(pf::Text::contains(all, "RequestUrl:" + server.url("gene/report") + "\n"));
    EXPECT_FALSE(pf::Text::contains(all, "secret-q"));
    EXPECT_FALSE(pf::Text::contains(all, "13800000000"));
}

// Both an error status with a page and a 200 with no body end as no result, so a caller can't tell
// them apart from the return value.
TEST_F(HttpServiceTest, FailuresGiveNoResult) {
    server.answer("/page", 500, "text/html", "<html>error</html>");
    EXPECT_FALSE(HttpService::requestWithURL(server.url("page"), pf::Dict{{"a", "1"}}));
    server.answer("/empty", 200, "application/json", "");
    EXPECT_FALSE(HttpService::requestWithURL(server.url("empty"), pf::Dict{{"a", "1"}}));
    // Clearing the recorded requests makes the count at the end cover only the two calls below,
    // which must give up before sending.
    server.clear();
    EXPECT_FALSE(HttpService::requestWithURL(std::nullopt, pf::Dict{{"a", "1"}}));
    // Missing fields differ from an empty dictionary: no request is made here, while multipartBody
    // still builds a body for pf::Dict().
    EXPECT_FALSE(HttpService::requestWithURL(server.url("page"), std::nullopt));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpServiceTest, NetworkIsReachableOnlyWithoutAConnectionToSetUp) {
    using namespace pf::ReachabilityFlags;
    struct Case {
        std::optional<std::uint32_t> flags;
        bool connected;
    };
    for (const Case& c : {Case{Reachable | IsDirect, true}, Case{Reachable | ConnectionRequired, false},
                          Case{0u, false}, Case{std::nullopt, false}}) {
        pf::Reachability::shared().setFlags(c.flags);
        EXPECT_EQ(HttpService::connectedToNetwork(), c.connected);
    }
    // The flags belong to a shared object. The loop uses EXPECT, not ASSERT, so this reset is
    // reached even when a case fails.
    pf::Reachability::shared().reset();
}

// Keeps each reply with its tag, including replies without a dictionary. A failed request carries
// no tag, so failures can only be counted.
class Listener : public MyHTTPRequestDelegate {
public:
    void parseDataWithJsonDictionary(const std::optional<pf::Value>& reply, std::int64_t tag) override {
        replies.emplace_back(tag, reply);
    }
    void baikeRequestFailed() override { ++failures; }
    std::vector<std::pair<std::int64_t, std::optional<pf::Value>>> replies;
    int failures = 0;
};

TEST_F(HttpServiceTest, PlainGetsReachTheirDelegateWithTheirTags) {
    // The held request is answered only once the other one has reached the server, so it gets
    // its dictionary only when the two requests run side by side, however late either starts.
    server.setFallback([this](const pf::test::RecordedRequest& r) -> std::optional<pf::test::LoopbackAnswer> {
        if (r.path != "/held") return std::nullopt;
        // The count of 2 includes the held request itself. If the second never comes, the 503 page
        // gives tag 1 no dictionary, and the test fails on that instead of hanging.
        if (!server.waitForRequests(2)) return pf::test::LoopbackAnswer{503, "text/html", "<html/>", {}, 0};
        return pf::test::LoopbackAnswer{200, "application/json", "{\"n\":1}", {}, 0};
    });
    server.answer("/slow", 200, "application/json", "{\"n\":1}", {}, 0.4);
    server.answer("/fast", 500, "text/html", "<html/>");
    auto listener = std::make_shared<Listener>();
    auto& client = MyHTTPRequest::shareInstance();
    client.setDelegate(listener);
    client.requestDataWithUrl(server.url("held"), 1);
    client.requestDataWithUrl(server.url("fast"), 2);
    ASSERT_TRUE(waitFor([&] { return listener->replies.size() == 2; }));
    // Each reply is checked by its tag: which arrives first is up to the machine.
    auto replyFor = [&](std::int64_t tag) -> const std::optional<pf::Value>* {
        for (const auto& [t, reply] : listener->replies)
            if (t == tag) return &reply;
        return nullptr;
    };
    // Two levels of "nothing" are kept apart: a null pointer means no callback came for the tag,
    // while an empty optional behind the pointer means one came without a dictionary.
    ASSERT_TRUE(replyFor(1) && replyFor(2));
    EXPECT_FALSE(*replyFor(2));  // an error page is no dictionary
    ASSERT_TRUE(*replyFor(1));
    EXPECT_EQ((*replyFor(1))->get("n")->intValue(), 1);

    // A port nobody listens on: the request fails.
    pf::test::RefusingPort closed;
    client.requestDataWithUrl(closed.url("x"), 3);
    ASSERT_TRUE(waitFor([&] { return listener->failures == 1; }));

    // A delegate that has gone away hears nothing, even when a new one was set later.
    auto later = std::make_shared<Listener>();
    // The order matters: the request leaves while listener is the delegate, and only then is
    // listener dropped and replaced. A client that looked up its delegate when the reply came
    // would hand tag 4 to later.
    client.requestDataWithUrl(server.url("slow"), 4);
    listener.reset();
    client.setDelegate(later);
    // Three requests are /held, /fast and /slow; the one to the refusing port never reached this
    // server.
    ASSERT_TRUE(server.waitForRequests(3));
    // Long enough for the delayed answer to arrive and be dropped.
    waitFor([] { return false; }, 0.6);
    // The wait above has a condition that is never true, so it runs its full 0.6 s, past the 0.4 s
    // delay of /slow.
    EXPECT_TRUE(later->replies.empty());
}

}  // namespace
