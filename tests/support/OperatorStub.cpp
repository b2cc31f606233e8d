/*
 * Chooses replies to web methods and JSON resources by hooking one fallback handler into a
 * loopback server. Each request is classed by its SOAPAction and looked up in the test's own
 * answers, then the catalogue, then the test's fallback, with a built-in reply for Login at the
 * end. The tables sit in a shared block with its own mutex, because the test changes them while
 * server threads read them. The inspection methods work on the server's records and class requests
 * by the same rules.
 */
#include "tests/support/OperatorStub.h"

#include "tests/support/ReplyCatalogue.h"
#include "tests/support/SoapReplies.h"

namespace pf::test {

// The mutex guards the other members. The JSON answers are a list because they match by path
// ending and their order matters; web methods match by exact name.
struct OperatorStub::Answers {
    std::mutex mutex;
    std::map<std::string, Handler> soap;
    std::vector<std::pair<std::string, Handler>> json;
    LoopbackServer::Handler fallback;
    const ReplyCatalogue* catalogue = nullptr;
};

namespace {
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The reply is copied into the handler, so it can be used for any number of requests. Reply puts
// the delay before the status, the reverse of the parameters here.
OperatorStub::Handler fixed(const std::string& body, int status, double delay) {
    return [answer = OperatorStub::Reply{body, delay, status}](const RecordedRequest&) { return answer; };
}

bool pathMatches(const std::string& requestPath, const std::string& path) {
    const std::string p = OperatorStub::trimmedPath(requestPath);
    const std::string want = OperatorStub::trimmedPath(path);
    // The added "/" makes the match start at a whole path segment: "MobilePush/List" matches
    // "/api/MobilePush/List/" but not "/api/OldMobilePush/List".
    return p == want || endsWith(p, "/" + want);
}
}  // namespace

// Only the server's fallback is used, so a canned answer set directly through server() comes
// before everything here.
OperatorStub::OperatorStub() : answers_(std::make_shared<Answers>()) {
    // The server's threads may still answer a late request while the stub goes: they hold
    // the tables, not the stub.
    server_.setFallback([answers = answers_](const RecordedRequest& r) { return answerFrom(*answers, r); });
}

OperatorStub::~OperatorStub() = default;

// Handlers run on the connection threads, possibly several at once, so any state they share needs
// its own protection.
void OperatorStub::onSoap(const std::string& method, Handler handler) {
    std::lock_guard lock(answers_->mutex);
    answers_->soap[method] = std::move(handler);
}

void OperatorStub::onSoap(const std::string& method, const std::string& body, int status, double delay) {
    onSoap(method, fixed(body, status, delay));
}

void OperatorStub::onJson(const std::string& path, Handler handler) {
    std::lock_guard lock(answers_->mutex);
    for (auto& [p, h] : answers_->json) {
        // Paths are compared as written, and a replaced handler keeps its place in the list.
        if (p == path) {
            h = std::move(handler);
            return;
        }
    }
    answers_->json.emplace_back(path, std::move(handler));
}

void OperatorStub::onJson(const std::string& path, const std::string& body, int status, double delay) {
    onJson(path, fixed(body, status, delay));
}

void OperatorStub::setFallback(LoopbackServer::Handler handler) {
    std::lock_guard lock(answers_->mutex);
    answers_->fallback = std::move(handler);
}

void OperatorStub::answerFromCatalogue() {
    const ReplyCatalogue& catalogue = ReplyCatalogue::shared();
    std::lock_guard lock(answers_->mutex);
    answers_->catalogue = &catalogue;
}

// A quoted "urn/GetMemberList" loses its closing quote, then everything up to the last slash, the
// opening quote included. That quote is removed separately only for an action without a slash.
std::string OperatorStub::methodOf(const RecordedRequest& r) {
    auto action = r.header("SOAPAction");
    if (!action) return "";
    std::string method = *action;
    if (!method.empty() && method.back() == '"') method.pop_back();
    if (auto slash = method.rfind('/'); slash != std::string::npos) method = method.substr(slash + 1);
    if (!method.empty() && method.front() == '"') method.erase(0, 1);
    return method;
}

std::string OperatorStub::trimmedPath(const std::string& path) {
    std::size_t from = path.find_first_not_of('/');
    std::size_t to = path.find_last_not_of('/');
    // A path of slashes alone gives an empty string; "//a/b/" gives "a/b".
    return from == std::string::npos ? std::string() : path.substr(from, to - from + 1);
}

std::optional<LoopbackAnswer> OperatorStub::answerFrom(Answers& answers, const RecordedRequest& r) {
    const std::string method = methodOf(r);
    Handler handler;
    LoopbackServer::Handler fallback;
    const ReplyCatalogue* catalogue = nullptr;
    bool soap = !method.empty();
    {
        // Handlers are copied under the lock and run after it. One held by a ReplyGate can block
        // for up to a minute, which would otherwise stop other answers and the test's own changes.
        std::lock_guard lock(answers.mutex);
        if (soap) {
            if (auto it = answers.soap.find(method); it != answers.soap.end()) handler = it->second;
        } else {
            // The loop does not stop at a match, so when several paths fit the one added last
            // answers.
            for (auto& [path, h] : answers.json)
                if (pathMatches(r.path, path)) handler = h;
        }
        fallback = answers.fallback;
        catalogue = answers.catalogue;
    }
    if (!handler && catalogue) {
        if (soap) {
            if (const std::string* body = catalogue->soap(method)) handler = fixed(*body, 200, 0);
        } else if (const ReplyCatalogue::Entry* entry = catalogue->jsonFor(r.path)) {
            handler = fixed(entry->body, 200, 0);
        }
    }
    if (!handler) {
        if (auto answered = fallback ? fallback(r) : std::nullopt) return answered;
        // Last of all, the operator hands out a login key as it always does, since no call
        // goes without one; a test of a key that cannot be had answers Login itself.
        if (method != "Login") return std::nullopt;
        handler = fixed(loginKeyReply("GUID-1"), 200, 0);
    }
    auto reply = handler(r);
    // A handler that returns nothing gives a 500, whereas a fallback that returns nothing leads to
    // the server's 404.
    if (!reply) return LoopbackAnswer{500, "text/plain", "fault", {}, 0};
    return LoopbackAnswer{reply->status, soap ? "text/xml; charset=utf-8" : "application/json; charset=utf-8",
                          reply->body, {}, reply->delay};
}

std::vector<RecordedRequest> OperatorStub::requestsFor(const std::string& methodOrPath) const {
    std::vector<RecordedRequest> out;
    for (auto& r : server_.requests()) {
        const std::string method = methodOf(r);
        // A request with a web method is compared by that name alone, never by its path.
        if (method.empty() ? pathMatches(r.path, methodOrPath) : method == methodOrPath) out.push_back(r);
    }
    return out;
}

// Looks for the literal opening tag, so an element with attributes or a self-closing one counts as
// absent, while an empty pair of tags gives an empty string. The first occurrence is used, and its
// text is returned as sent, with entities undecoded.
std::string OperatorStub::sent(const std::string& method, const std::string& element) const {
    auto all = requestsFor(method);
    if (all.empty()) return "<none>";
    const std::string body = all.back().bodyText();
    const auto open = "<" + element + ">";
    auto a = body.find(open);
    if (a == std::string::npos) return "<absent>";
    a += open.size();
    return body.substr(a, body.find("</" + element + ">", a) - a);
}

}  // namespace pf::test
