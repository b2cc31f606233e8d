/*
 * Exercises the HTTP layer from the blocking calls up to the operations with callbacks, and then
 * the mapping of network flags to a reachability status. Most tests register answers on a loopback
 * server, send a request and compare the response or error with what the server recorded. Two
 * helpers cover what that server is not used for: a port that refuses connections and a raw socket
 * server whose reply has no announced length. Operation tests must run the main loop to receive
 * their callbacks, while the blocking calls return their result directly.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequestOperation.h"
#include "platform/net/Reachability.h"
#include "tests/support/AppTest.h"
#include "tests/support/LoopbackServer.h"

using namespace pf;
using pf::test::LoopbackServer;

namespace {

// An address on which nothing listens, held for the whole run.
std::string refusedUrl() {
    // Static, so the port stays reserved until the process ends and no other socket can start
    // listening on it between two tests.
    static const pf::test::RefusingPort nobody;
    return nobody.url("x");
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A server that answers one request with a body of no announced length, written until the
// client goes away or `total` bytes are out; it counts what it managed to send.
class EndlessBodyServer {
public:
    explicit EndlessBodyServer(std::size_t total) : total_(total) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the kernel picks a free one; getsockname below reads back
        // which.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last: the socket is already listening, so a client may connect before accept()
        // is reached, and every member the thread uses has been initialised.
        thread_ = std::thread([this] { serve(); });
    }
    // On Linux the shutdown wakes an accept() that is still waiting, without which join() would
    // hang if no client ever came. The descriptor is closed only after the join, so its number
    // cannot be reused while the thread still works with it.
    ~EndlessBodyServer() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/endless"; }
    std::size_t sent() const { return sent_; }
    bool finished() const { return finished_; }

private:
    void serve() {
        // Takes a single connection, so each exchange needs a server object of its own. The result
        // is negative when the destructor shuts the socket down first.
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c >= 0) {
            std::string head;
            char buf[1024];
            // The request head may arrive in several pieces, so it is gathered until the blank
            // line that ends it. A client that closes early ends the loop too.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, std::size_t(n));
            }
            // With no Content-Length and "Connection: close", the end of the body is the end of
            // the connection. The client cannot refuse the reply by its announced size and has to
            // count what it receives.
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            const std::string chunk(64 * 1024, 'x');
            while (sent_ < total_) {
                // MSG_NOSIGNAL turns a vanished client into an error result; otherwise SIGPIPE
                // would end the whole test process. A send may take only part of the chunk, and
                // starting the next one from its beginning does no harm because all bytes are the
                // same.
                const ssize_t n = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                if (n <= 0) break;
                sent_ += std::size_t(n);
            }
            ::close(c);
        }
        // Set on every path out, also when no client was accepted. Once it reads true, sent_ no
        // longer changes.
        finished_ = true;
    }
    std::size_t total_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Atomic because the test thread reads it while serve() may still be adding to it.
    std::atomic<std::size_t> sent_{0};
    std::atomic<bool> finished_{false};
};

}  // namespace

class HttpTest : public pf::test::AppTest {
protected:
    LoopbackServer server;
};

TEST_F(HttpTest, BlockingPostSendsExactlyTheGivenHeadersInOrderAndTheBodyBytes) {
    server.answer("/svc/YHJK.ASMX", 200, "text/xml; charset=utf-8", "<ok/>", {{"X-Extra", "1"}});
    const std::string envelope = "<a>张三 &amp; 李四</a>";
    HttpRequest req(server.url("svc/YHJK.ASMX"), "POST");
    req.cachePolicy = CachePolicy::ReloadIgnoringLocalAndRemoteCacheData;
    req.timeoutSeconds = 13;
    req.addHeader("Content-Type", "text/xml; charset=utf-8");
    // Has to be the byte count: the envelope has 18 characters, but its four Chinese ones take
    // three bytes each, which makes 26.
    req.addHeader("Content-Length", std::to_string(envelope.size()));
    req.addHeader("SOAPAction", "http://tempuri.org/Login");
    req.addHeader("OperationLog", "YHNL,IOS,1.0,(null),9.0,App Store,(null)");
    req.setBody(envelope);

    HttpResponse r = Http::sendSynchronous(req);
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.bodyText(), "<ok/>");
    EXPECT_EQ(r.mimeType(), "text/xml");
    // The server sent "X-Extra", so this also shows that the lookup ignores letter case.
    EXPECT_EQ(r.header("x-extra"), "1");

    auto got = server.lastRequest();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->method, "POST");
    EXPECT_EQ(got->path, "/svc/YHJK.ASMX");
    // Host is derived from the address and comes first, followed by the caller's headers in the
    // order they were added. Comparing the whole list catches an extra, missing or reordered
    // header, which single lookups would miss.
    HeaderFields expected = {{"Host", "127.0.0.1:" + std::to_string(server.port())},
                             {"Content-Type", "text/xml; charset=utf-8"},
                             {"Content-Length", std::to_string(envelope.size())},
                             {"SOAPAction", "http://tempuri.org/Login"},
                             {"OperationLog", "YHNL,IOS,1.0,(null),9.0,App Store,(null)"}};
    EXPECT_EQ(got->headers, expected);  // no Accept, Expect or User-Agent of curl's own
    EXPECT_EQ(got->bodyText(), envelope);
    EXPECT_GT(envelope.size(), 20u);  // UTF-8 bytes, more than the characters
}

TEST_F(HttpTest, ContentLengthIsAddedFromTheBodyWhenNotGiven) {
    server.answer("/p", 200, "text/plain", "");
    HttpRequest req(server.url("p"), "POST");
    req.setBody("12345");
    ASSERT_TRUE(Http::sendSynchronous(req).ok());
    auto got = server.lastRequest();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->header("Content-Length"), "5");
    EXPECT_FALSE(got->header("Content-Type"));  // curl's form type is not slipped in
    EXPECT_EQ(got->bodyText(), "12345");
}

TEST_F(HttpTest, SynchronousBodyComesBackOnlyForASuccessStatus) {
    // An error page is not the reply asked for, even when it reads like one.
    const std::string success = "<ReturnSuccess>0</ReturnSuccess>";
    struct Case {
        int status;
        bool body;
    } cases[] = {{200, true}, {201, true}, {299, true}, {404, false}, {500, false}, {503, false}};
    for (const Case& c : cases) {
        const std::string path = "/status" + std::to_string(c.status);
        server.answer(path, c.status, "text/xml", success);
        auto body = Http::sendSynchronousBody(HttpRequest(server.url(path.substr(1)), "POST"));
        EXPECT_EQ(bool(body), c.body) << c.status;
        if (body) {
            EXPECT_EQ(std::string(body->begin(), body->end()), success) << c.status;
        }
        // ok() says only that the exchange completed, succeeded() also wants a status from 200 to
        // 299. A 404 is therefore ok() but not succeeded(), and the body-only call returns nothing
        // for it.
        HttpResponse whole = Http::sendSynchronous(HttpRequest(server.url(path.substr(1)), "POST"));
        EXPECT_TRUE(whole.ok()) << c.status;
        EXPECT_EQ(whole.succeeded(), c.body) << c.status;
    }

    // Here no reply exists at all, so the body-only call gives the same empty result as for an
    // error status; only the full response tells the two apart.
    HttpRequest refused(refusedUrl());
    EXPECT_FALSE(Http::sendSynchronousBody(refused));
    EXPECT_EQ(Http::sendSynchronous(refused).error.code, HttpErrorCode::CannotConnectToHost);
}

TEST_F(HttpTest, TimeOutEndsTheExchangeWithItsOwnErrorCode) {
    server.answer("/slow", 200, "text/plain", "late", {}, 5.0);
    HttpRequest req(server.url("slow"));
    req.timeoutSeconds = 0.5;
    auto start = std::chrono::steady_clock::now();
    HttpResponse r = Http::sendSynchronous(req);
    // The bound lies between the 0.5 second time-out and the 5 second delay of the answer: it
    // leaves room for a slow machine and still proves that the answer was not waited for.
    EXPECT_LT(secondsSince(start), 3.0);
    EXPECT_EQ(r.error.code, HttpErrorCode::TimedOut);
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(Http::sendSynchronousBody(req));
}

TEST_F(HttpTest, GetFollowsRedirectsWhilePostGetsTheRedirectBack) {
    server.answer("/old", 302, "text/html", "moved", {{"Location", server.url("new")}});
    server.answer("/new", 200, "text/plain", "here");

    HttpResponse get = Http::sendSynchronous(HttpRequest(server.url("old")));
    EXPECT_EQ(get.statusCode, 200);
    EXPECT_EQ(get.bodyText(), "here");
    // The response carries the address that finally answered, not the one requested.
    EXPECT_EQ(get.url, server.url("new"));

    // Drops the two requests the GET caused, so that the count below covers the POST alone. The
    // registered answers stay, since the POST still expects the 302.
    server.clear();
    HttpResponse post = Http::sendSynchronous(HttpRequest(server.url("old"), "POST"));
    EXPECT_EQ(post.statusCode, 302);
    EXPECT_EQ(post.bodyText(), "moved");
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST(HttpRedirectSchemesTest, ARedirectNeverLeavesHttps) {
    // An https address in any letter case allows redirects to https only, and everything else
    // allows both schemes. The bare word "https" has no "://", so it counts as an address without
    // a scheme.
    const struct {
        const char* url;
        const char* schemes;
    } cases[] = {
        {"https://api.example.cn/a", "https"},
        {"HTTPS://api.example.cn/a", "https"},
        {"HtTpS://api.example.cn/a", "https"},
        {"http://api.example.cn/a", "http,https"},
        {"api.example.cn/a", "http,https"},  // curl takes an address without a scheme as http
        {"", "http,https"},
        {"https", "http,https"},
    };
    for (const auto& c : cases) EXPECT_EQ(Http::redirectSchemes(c.url), c.schemes) << c.url;
}

TEST_F(HttpTest, AddressesAndHeadersThatCannotBeSentFailWithoutAnExchange) {
    // A raw space or non-ASCII character is not escaped on the caller's behalf but refused as
    // BadURL. A well-formed address with a scheme other than HTTP gives UnsupportedURL. A line
    // break in a header value would begin a further header, so that request fails although its
    // address is good.
    struct Case {
        std::string url;
        HeaderFields headers;
        HttpErrorCode code;
    } cases[] = {
        {server.url("a b"), {}, HttpErrorCode::BadURL},
        {server.url("新闻"), {}, HttpErrorCode::BadURL},
        {"", {}, HttpErrorCode::BadURL},
        {"file:///etc/passwd", {}, HttpErrorCode::UnsupportedURL},
        {server.url("ok"), {{"X-Log", "a\r\nX-Injected: 1"}}, HttpErrorCode::Unknown},
    };
    for (const auto& c : cases) {
        HttpRequest req(c.url);
        req.headerFields = c.headers;
        EXPECT_EQ(Http::sendSynchronous(req).error.code, c.code) << c.url;
    }
    // Shows that the refusal comes before anything is sent, even in the last row, whose address
    // the server could have answered.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpTest, AReplyLongerThanTheRequestAllowsFailsWithoutItsBody) {
    const std::string body(1000, 'a');
    server.answer("/reply", 200, "text/plain", body);
    // The redirect's own body of 5000 bytes is over the 1000 byte limit used for it below, so that
    // row passes only if the limit is applied to the final reply alone.
    server.answer("/hop", 302, "text/plain", std::string(5000, 'h'), {{"Location", server.url("reply")}});
    struct Case {
        const char* path;
        std::string method;
        std::size_t limit;
        bool taken;
    } cases[] = {
        {"reply", "GET", 1000, true},  // exactly the limit
        {"reply", "GET", 999, false},
        {"reply", "POST", 10, false},
        {"hop", "GET", 1000, true},    // a followed redirect's own body is not the answer
        {"reply", "HEAD", 1, true},    // nothing is received
    };
    for (const auto& c : cases) {
        HttpRequest req(server.url(c.path), c.method);
        req.maxBodyBytes = c.limit;
        const HttpResponse r = Http::sendSynchronous(req);
        SCOPED_TRACE(std::string(c.path) + " " + c.method + " " + std::to_string(c.limit));
        if (c.taken) {
            EXPECT_TRUE(r.ok());
            EXPECT_EQ(r.body.size(), c.method == "HEAD" ? 0u : body.size());
        } else {
            EXPECT_EQ(r.error.code, HttpErrorCode::DataLengthExceedsMaximum);
            EXPECT_TRUE(r.body.empty());
            EXPECT_FALSE(Http::sendSynchronousBody(req));
        }
    }
}

TEST_F(HttpTest, AnUnannouncedLongReplyIsCutOffAsItPassesTheLimit) {
    // 1 GiB on offer: taking it whole would take seconds and a gigabyte.
    for (bool streamed : {false, true}) {
        // A fresh server for each round, because it serves one connection and then ends.
        EndlessBodyServer endless(std::size_t(1) << 30);
        HttpRequest req(endless.url());
        req.maxBodyBytes = 1 << 20;
        std::size_t handedOver = 0;
        HttpTransferHooks hooks;
        // Runs the same exchange both ways: without a hook the reply would be gathered in the
        // response body, with one it is handed over piece by piece. handedOver stays 0 in the
        // first round.
        if (streamed) hooks.onData = [&](const std::uint8_t*, std::size_t n) { handedOver += n; };
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse r = Http::perform(req, hooks);
        EXPECT_EQ(r.error.code, HttpErrorCode::DataLengthExceedsMaximum) << streamed;
        EXPECT_TRUE(r.body.empty());
        // The hook must not be given a byte beyond the limit of 1 MiB, even when the piece that
        // crosses it begins below.
        EXPECT_LE(handedOver, req.maxBodyBytes);
        EXPECT_LT(secondsSince(start), 5.0);
        // The server learns that the client has gone only when a send fails, which can be a little
        // after perform() returns. Reading sent() earlier could catch a number that is still
        // growing.
        ASSERT_TRUE(waitFor([&] { return endless.finished(); }, 10.0));
        // What the server got out before the connection closed: the limit and the socket
        // buffers, far from the whole.
        EXPECT_LT(endless.sent(), std::size_t(64) << 20) << streamed;
    }
}

class HttpRequestOperationTest : public HttpTest {};

TEST_F(HttpRequestOperationTest, SuccessArrivesOnTheMainQueueWithTheRawReply) {
    // The length is given because the literal starts with a zero byte; without it the string would
    // be empty.
    server.answer("/r", 200, "application/octet-stream", std::string("\x00\x01\xff", 3));
    HttpRequest req(server.url("r"), "POST");
    req.addHeader("Content-Type", "text/xml; charset=utf-8");
    req.addHeader("SOAPAction", "urn:x/M");
    req.setBody("<e/>");
    std::optional<HttpResponse> got;
    bool onMain = false;
    auto op = HttpRequestOperation::start(
        req,
        [&](const HttpResponse& r) {
            got = r;
            onMain = RunLoop::main().isMainThread();
        },
        [&](const HttpError& e, const HttpResponse*) { ADD_FAILURE() << e.message; });
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(got->body, (Bytes{0x00, 0x01, 0xff}));
    EXPECT_TRUE(op->isFinished());
    auto rec = server.lastRequest();
    ASSERT_TRUE(rec);
    // Index 0 is the Host header, so the caller's own headers start at 1.
    EXPECT_EQ(rec->headers[1], (std::pair<std::string, std::string>{"Content-Type", "text/xml; charset=utf-8"}));
    EXPECT_EQ(rec->headers[2], (std::pair<std::string, std::string>{"SOAPAction", "urn:x/M"}));
    EXPECT_EQ(rec->bodyText(), "<e/>");
}

TEST_F(HttpRequestOperationTest, ErrorStatusAndTransportErrorsReachTheFailureCallbackOnTheMainQueue) {
    server.answer("/fault", 500, "text/xml", "<soap:Fault/>");
    struct Outcome {
        bool done = false;
        bool succeeded = false;
        bool onMain = false;
        HttpError error;
        std::optional<HttpResponse> response;
    };
    auto run = [&](HttpRequest req) {
        auto out = std::make_shared<Outcome>();
        // The returned operation is dropped here, so it has to stay alive by itself until it has
        // called back.
        HttpRequestOperation::start(
            std::move(req),
            [out](const HttpResponse&) {
                out->done = out->succeeded = true;
            },
            [out](const HttpError& e, const HttpResponse* r) {
                out->done = true;
                out->onMain = RunLoop::main().isMainThread();
                out->error = e;
                // The pointer is null when no reply arrived, as with a refused connection, and set
                // when the server answered with an error status. The response is copied so that it
                // can be examined after the callback has returned.
                if (r) out->response = *r;
            });
        EXPECT_TRUE(waitFor([&] { return out->done; }));
        return out;
    };

    auto fault = run(HttpRequest(server.url("fault"), "POST"));
    EXPECT_FALSE(fault->succeeded);
    EXPECT_TRUE(fault->onMain);
    EXPECT_EQ(fault->error.code, HttpErrorCode::BadServerResponse);
    EXPECT_EQ(fault->error.statusCode, 500);
    ASSERT_TRUE(fault->response);
    EXPECT_EQ(fault->response->bodyText(), "<soap:Fault/>");

    auto refused = run(HttpRequest(refusedUrl(), "POST"));
    EXPECT_FALSE(refused->succeeded);
    EXPECT_TRUE(refused->onMain);
    EXPECT_EQ(refused->error.code, HttpErrorCode::CannotConnectToHost);
    EXPECT_FALSE(refused->response);

    server.answer("/slow", 200, "text/xml", "<late/>", {}, 5.0);
    HttpRequest slow(server.url("slow"));
    slow.timeoutSeconds = 0.5;
    auto timedOut = run(slow);
    EXPECT_FALSE(timedOut->succeeded);
    EXPECT_EQ(timedOut->error.code, HttpErrorCode::TimedOut);
}

TEST_F(HttpRequestOperationTest, OverlappingRequestsEachGetTheirOwnReplyInCompletionOrder) {
    server.answer("/first", 200, "text/plain", "one", {}, 0.6);
    server.answer("/second", 200, "text/plain", "two");
    std::vector<std::string> arrived;
    auto record = [&](const HttpResponse& r) { arrived.push_back(r.bodyText()); };
    auto fail = [&](const HttpError& e, const HttpResponse*) { ADD_FAILURE() << e.message; };
    HttpRequestOperation::start(HttpRequest(server.url("first")), record, fail);
    // Makes sure the first request is at the server before the second starts. The order "two",
    // "one" then comes from the 0.6 second delay and not from which thread was quicker.
    ASSERT_TRUE(server.waitForRequests(1));
    HttpRequestOperation::start(HttpRequest(server.url("second")), record, fail);
    // Running the main loop here is what delivers the callbacks, so both write to the vector from
    // this thread and it needs no lock.
    ASSERT_TRUE(waitFor([&] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived, (std::vector<std::string>{"two", "one"}));
}

TEST_F(HttpRequestOperationTest, CancelledOperationCallsNeitherCallback) {
    int calls = 0;
    auto count = [&](const HttpResponse&) { ++calls; };
    auto countFailure = [&](const HttpError&, const HttpResponse*) { ++calls; };

    // Cancelled while the server is still answering.
    server.answer("/slow", 200, "text/plain", "late", {}, 0.3);
    auto inFlight = HttpRequestOperation::start(HttpRequest(server.url("slow")), count, countFailure);
    ASSERT_TRUE(server.waitForRequests(1));
    inFlight->cancel();

    // Cancelled after the reply reached the main queue but before it ran there.
    server.answer("/fast", 200, "text/plain", "now");
    auto queued = HttpRequestOperation::start(HttpRequest(server.url("fast")), count, countFailure);
    ASSERT_TRUE(server.waitForRequests(2));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Sleeps instead of calling waitFor, which would run the main loop and with it the very
    // callback that has to remain queued. The deadline keeps a lost reply from hanging the test.
    while (RunLoop::main().pendingCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The reply is already queued, so stopping the transfer is not enough: the queued work itself
    // has to notice the cancellation when it runs.
    queued->cancel();

    waitFor([] { return false; }, 1.0);  // the slow reply would have arrived by now
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(inFlight->isCancelled());
    // Finished means delivered: a reply that arrived but was cancelled before its callback ran
    // does not count.
    EXPECT_FALSE(queued->isFinished());
}

TEST(ReachabilityTest, DefaultsToWiFiAndFollowsTheFlagsItIsGiven) {
    auto& r = Reachability::shared();
    // The object is shared by the whole process, so it is reset here in case an earlier test
    // changed it, and again at the end for the tests that follow.
    r.reset();
    EXPECT_TRUE(r.isReachable());
    EXPECT_TRUE(r.isReachableViaWiFi());

    using namespace ReachabilityFlags;
    // Reachable alone is not enough when ConnectionRequired is set: the connection must also be
    // able to come up by itself, on traffic or on demand. InterventionRequired cancels that again,
    // so adding it to the on-traffic row turns ReachableViaWiFi into NotReachable. Absent flags
    // give the same status as flags of zero.
    struct Case {
        std::optional<std::uint32_t> flags;
        NetworkStatus status;
    } cases[] = {
        {std::nullopt, NetworkStatus::NotReachable},
        {0u, NetworkStatus::NotReachable},
        {Reachable | IsWWAN, NetworkStatus::ReachableViaWWAN},
        {Reachable | ConnectionRequired, NetworkStatus::NotReachable},
        {Reachable | ConnectionRequired | ConnectionOnTraffic, NetworkStatus::ReachableViaWiFi},
        {Reachable | ConnectionRequired | ConnectionOnTraffic | InterventionRequired, NetworkStatus::NotReachable},
        {Reachable | ConnectionRequired | ConnectionOnDemand, NetworkStatus::ReachableViaWiFi},
    };
    for (const auto& c : cases) {
        r.setFlags(c.flags);
        // 999 only labels the row without flags in a failure message.
        EXPECT_EQ(r.currentReachabilityStatus(), c.status) << (c.flags ? *c.flags : 999u);
    }
    // Sets the status directly, with no flags involved, and isReachable() has to follow it just
    // the same.
    r.setStatus(NetworkStatus::NotReachable);
    EXPECT_FALSE(r.isReachable());
    r.reset();
}
