#pragma once
// A small HTTP/1.1 server on 127.0.0.1 inside the test process, standing in for the
// operator's web services. It answers from canned answers (by path, optionally by method
// and by SOAPAction) or from a fallback handler, answers 404 otherwise, and records every
// request exactly as it arrived: method, path, raw query, header fields in arrival order
// with their exact names and values, and the body bytes.
//
// Written on POSIX sockets rather than over a ready-made server library so that the
// header order on the wire is kept. Each connection is served on its own thread and
// closed after one answer (Connection: close); request bodies are read by Content-Length.
// The destructor stops the server, cuts short any delayed answer and joins its threads.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Value.h"
#include "platform/net/Http.h"

namespace pf::test {

struct RecordedRequest {
    std::string method;
    std::string target;  // as on the request line: path and query
    std::string path;
    std::string query;   // raw, without "?"
    std::vector<std::pair<std::string, std::string>> queryItems;  // %XX decoded, '+' kept
    HeaderFields headers;  // in arrival order
    Bytes body;

    std::string bodyText() const { return std::string(body.begin(), body.end()); }
    std::optional<std::string> header(const std::string& name) const;  // any letter case
    std::optional<std::string> queryItem(const std::string& name) const;
    // The body read as application/x-www-form-urlencoded (decoded like the query).
    std::vector<std::pair<std::string, std::string>> formItems() const;
};

struct LoopbackAnswer {
    int status = 200;
    std::string contentType;  // no Content-Type header when empty
    std::string body;
    HeaderFields extraHeaders;
    double delaySeconds = 0;
};

class LoopbackServer {
public:
    using Handler = std::function<std::optional<LoopbackAnswer>(const RecordedRequest&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;
    // baseUrl() followed by the path (a leading "/" is not doubled).
    std::string url(const std::string& path) const;

    // Canned answer for a path (any method; "/" is put before a path without one). A later answer for the same key replaces it.
    void answer(const std::string& path, int status, const std::string& contentType, const std::string& body,
                HeaderFields extraHeaders = {}, double delaySeconds = 0);
    // Canned answer for one method only; it wins over an answer for any method.
    void answerMethod(const std::string& method, const std::string& path, int status,
                      const std::string& contentType, const std::string& body, HeaderFields extraHeaders = {},
                      double delaySeconds = 0);
    // Canned SOAP answer ("text/xml; charset=utf-8") for a path and SOAPAction value; it
    // wins over an answer for the path alone.
    void answerSoap(const std::string& path, const std::string& soapAction, const std::string& body,
                    int status = 200);
    // Asked when no canned answer matches; nothing from it means 404.
    void setFallback(Handler handler);

    std::vector<RecordedRequest> requests() const;
    std::optional<RecordedRequest> lastRequest() const;
    std::size_t requestCount() const;
    // Waits (real time, bounded) until at least n requests have been recorded.
    bool waitForRequests(std::size_t n, double seconds = 5.0);
    // Forgets the recorded requests (the answers stay).
    void clear();

private:
    struct Rule {
        std::optional<std::string> method;
        std::string path;
        std::optional<std::string> soapAction;
        LoopbackAnswer answer;
    };
    void acceptLoop();
    void serve(int fd);
    LoopbackAnswer answerFor(const RecordedRequest& request);
    void addRule(Rule rule);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool stopping_ = false;
    std::vector<Rule> rules_;
    Handler fallback_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> connections_;
};

// A port on 127.0.0.1 where nothing listens, so that a connection to it is refused. The port
// stays bound (without listening) while this lives: no server of another test, nor the local
// end of an outgoing connection, can take it meanwhile, as they could the port of a server
// that has just been stopped.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;
    // baseUrl() followed by the path (a leading "/" is not doubled).
    std::string url(const std::string& path) const;

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace pf::test
