/*
 * Drives UrlConnection against an in-process loopback server and checks which delegate callbacks
 * arrive, in what order and on which thread. RecordingDelegate writes each callback into a shared
 * Journal, and the tests poll Journal::ended() or simply let time pass before they compare it. The
 * journal is held apart from the delegate, so it can still be read once the delegate is gone.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/UrlConnection.h"
#include "tests/support/AppTest.h"
#include "tests/support/LoopbackServer.h"

using namespace pf;
using pf::test::LoopbackServer;

namespace {

// Writes what it hears into a journal that outlives it.
struct Journal {
    std::vector<std::string> events;
    std::string data;
    int status = 0;
    HttpError error;
    // Starts true, so it proves something only together with a check that events were recorded.
    bool allOnMain = true;
    bool ended() const {
        return !events.empty() && (events.back() == "finish" || events.back() == "fail");
    }
};

class RecordingDelegate : public UrlConnectionDelegate {
public:
    explicit RecordingDelegate(std::shared_ptr<Journal> j) : j_(std::move(j)) {}
    void didReceiveResponse(UrlConnection&, const HttpResponse& r) override {
        note("response");
        j_->status = r.statusCode;
    }
    void didReceiveData(UrlConnection&, const Bytes& d) override {
        // Consecutive pieces share one "data" entry, so a body that comes in three pieces still
        // reads response, data, finish. The bytes of each piece are appended either way.
        if (j_->events.empty() || j_->events.back() != "data") note("data");
        j_->data.append(d.begin(), d.end());
    }
    void didFailWithError(UrlConnection&, const HttpError& e) override {
        note("fail");
        j_->error = e;
    }
    void didFinishLoading(UrlConnection&) override { note("finish"); }

private:
    void note(const std::string& e) {
        j_->events.push_back(e);
        // One callback off the main thread turns this false for good.
        j_->allOnMain = j_->allOnMain && RunLoop::main().isMainThread();
    }
    std::shared_ptr<Journal> j_;
};

}  // namespace

class UrlConnectionTest : public pf::test::AppTest {
protected:
    LoopbackServer server;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Must stay below journal: members are initialised in declaration order, and this one copies
    // the pointer.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(journal);
};

TEST_F(UrlConnectionTest, ReportsResponseDataAndEndInOrderOnTheMainQueue) {
    const std::string big(200000, 'x');  // large enough to arrive in several pieces
    server.answer("/big", 500, "text/plain", big);
    auto c = UrlConnection::connection(HttpRequest(server.url("big")), delegate);
    ASSERT_TRUE(waitFor([&] { return journal->ended(); }));
    EXPECT_EQ(journal->events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(journal->status, 500);  // an error status is still a loaded response
    EXPECT_EQ(journal->data, big);
    EXPECT_TRUE(journal->allOnMain);
}

TEST_F(UrlConnectionTest, FailedExchangeReportsTheError) {
    server.answer("/slow", 200, "text/plain", "late", {}, 5.0);
    HttpRequest req(server.url("slow"));
    // Far below the 5 s the server holds its reply, so the timeout ends the exchange first.
    req.timeoutSeconds = 0.5;
    auto c = UrlConnection::connection(req, delegate);
    ASSERT_TRUE(waitFor([&] { return journal->ended(); }));
    EXPECT_EQ(journal->events, (std::vector<std::string>{"fail"}));
    EXPECT_EQ(journal->error.code, HttpErrorCode::TimedOut);
}

TEST_F(UrlConnectionTest, GoneDelegateAndCancelledConnectionHearNothing) {
    server.answer("/a", 200, "text/plain", "hello");
    auto gone = UrlConnection::connection(HttpRequest(server.url("a")), delegate);
    delegate.reset();  // its owner let it go while the exchange runs

    auto journal2 = std::make_shared<Journal>();
    auto delegate2 = std::make_shared<RecordingDelegate>(journal2);
    server.answer("/b", 200, "text/plain", "world", {}, 0.3);
    auto cancelled = UrlConnection::connection(HttpRequest(server.url("b")), delegate2);
    // Cancelling before the request is out would test less; here both exchanges are under way, and
    // the reply to /b is held for 0.3 s.
    ASSERT_TRUE(server.waitForRequests(2));
    cancelled->cancel();

    // The condition is never true, so this runs the full second and its result is of no interest.
    waitFor([] { return false; }, 1.0);  // both replies would have come by now
    EXPECT_TRUE(journal->events.empty());
    EXPECT_TRUE(journal2->events.empty());
}
