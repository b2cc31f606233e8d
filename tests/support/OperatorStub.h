#pragma once
// The operator's services as a test (or the runner's demo) stands them up: a loopback
// server that answers web methods by name (the last part of the SOAPAction) and JSON
// resources by path, each with a body, a status and a delay, or from a handler that reads
// the request; anything else goes to a fallback, else 404. Every request is recorded.
//
//     pf::test::OperatorStub op;
//     op.onSoap("GetMemberList", soapReply("GetMemberList", statusBlock(0, "成功") + members));
//     op.onJson("MobilePush/List", R"({"List":[]})", 200, 1.5);   // answered after 1.5 s
//     ...
//     EXPECT_EQ(op.sent("GetMemberList", "HYBH"), "HY1");
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace pf::test {

class OperatorStub {
public:
    // One answer: nothing from a handler is a server fault (HTTP 500).
    struct Reply {
        std::string body;
        double delay = 0;
        int status = 200;
    };
    using Handler = std::function<std::optional<Reply>(const RecordedRequest&)>;

    OperatorStub();
    ~OperatorStub();
    OperatorStub(const OperatorStub&) = delete;
    OperatorStub& operator=(const OperatorStub&) = delete;

    // A web method's answers (text/xml), on any service file. A later answer replaces one.
    void onSoap(const std::string& method, Handler handler);
    void onSoap(const std::string& method, const std::string& body, int status = 200, double delay = 0);
    // A JSON resource's answers (application/json): a request whose path, without the slashes
    // at its ends, is this path or ends with "/" and this path.
    void onJson(const std::string& path, Handler handler);
    void onJson(const std::string& path, const std::string& body, int status = 200, double delay = 0);
    // Asked for every request no answer above matches; nothing from it means 404.
    void setFallback(LoopbackServer::Handler handler);
    // From now on a web method or JSON resource with no answer of the test's own is
    // answered from the reply catalogue (tests/support/ReplyCatalogue.h) when it holds one,
    // before the fallback: a fixture sets only what its test changes.
    void answerFromCatalogue();

    // The web method of a request (the SOAPAction's last part, quotes dropped), else "".
    static std::string methodOf(const RecordedRequest& request);
    // The path of a request without the slashes at its ends.
    static std::string trimmedPath(const std::string& path);

    std::vector<RecordedRequest> requests() const { return server_.requests(); }
    // The requests of a web method (or of a JSON resource by path), oldest first.
    std::vector<RecordedRequest> requestsFor(const std::string& methodOrPath) const;
    // The text of an element in the last request of a web method ("<none>" without a
    // request, "<absent>" without the element).
    std::string sent(const std::string& method, const std::string& element) const;

    LoopbackServer& server() { return server_; }
    const LoopbackServer& server() const { return server_; }

private:
    struct Answers;
    static std::optional<LoopbackAnswer> answerFrom(Answers& answers, const RecordedRequest& request);

    std::shared_ptr<Answers> answers_;
    // Last, so that it stops (and joins the threads answering from the tables) first.
    LoopbackServer server_;
};

// Replies held back until the test releases them, so that it sees the screen while its call
// is out whatever the machine's load (a delay in seconds races a slow machine):
//
//     ReplyGate gate;
//     op.onSoap("HY_BindSn", gate.hold({soapReply("HY_BindSn", ok)}));
//     tap(...); EXPECT_FALSE(button->isEnabled());
//     gate.release();
//
// The gate lets everything through when it goes, so no answering thread is left waiting.
class ReplyGate {
public:
    ReplyGate() : released_(open_.get_future().share()) {}
    ~ReplyGate() { release(); }
    ReplyGate(const ReplyGate&) = delete;
    ReplyGate& operator=(const ReplyGate&) = delete;

    OperatorStub::Handler hold(OperatorStub::Reply reply) const {
        return [released = released_, reply](const RecordedRequest&) {
            released.wait_for(std::chrono::seconds(60));
            return std::optional<OperatorStub::Reply>(reply);
        };
    }
    void release() {
        if (std::exchange(opened_, true)) return;
        open_.set_value();
    }

private:
    std::promise<void> open_;
    std::shared_future<void> released_;
    bool opened_ = false;
};

}  // namespace pf::test
