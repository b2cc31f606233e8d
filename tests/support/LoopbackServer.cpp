#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace pf::test {

namespace {

// Bounds each single wait for bytes, not a whole request: a client that keeps sending may take
// longer in total.
constexpr double kReadTimeoutSeconds = 5.0;
// Checked before each read, so a head can pass it by up to one chunk before the connection is
// closed unanswered.
constexpr std::size_t kMaxHeadBytes = 256 * 1024;

std::string trimOws(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// Splits before decoding, so an escaped "&" or "=" stays part of its name or value. "a=1&b&c=x=y"
// gives (a, 1), (b, empty) and (c, x=y), since only the first "=" of an item divides it.
std::vector<std::pair<std::string, std::string>> parseItems(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    // With "<=" a trailing "&" still yields a last, empty item; after that start is size + 1 and
    // the loop ends.
    while (start <= text.size()) {
        auto end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(start, end - start);
        auto eq = item.find('=');
        if (eq == std::string_view::npos)
            items.emplace_back(Http::percentUnescape(item), "");
        else
            items.emplace_back(Http::percentUnescape(item.substr(0, eq)), Http::percentUnescape(item.substr(eq + 1)));
        start = end + 1;
    }
    return items;
}

// A status not listed still gets a complete status line: 418 goes out as "418 Status".
const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Reads more bytes into buf; false on end of stream, error or time-out.
bool readMore(int fd, std::string& buf) {
    pollfd p{fd, POLLIN, 0};
    // Polling first keeps the blocking recv from waiting forever on a silent client. Zero is the
    // time-out and a negative result an error; callers treat both as the end of the stream.
    int rc = ::poll(&p, 1, static_cast<int>(kReadTimeoutSeconds * 1000));
    if (rc <= 0) return false;
    char chunk[16384];
    ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buf.append(chunk, static_cast<std::size_t>(n));
    return true;
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error return; otherwise SIGPIPE could end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away (e.g. after its own time-out)
        sent += static_cast<std::size_t>(n);
    }
}

// Decodes a chunked body starting at buf[pos], reading more as needed.
bool readChunked(int fd, std::string& buf, std::size_t pos, Bytes& body) {
    // Each round takes a hexadecimal size line, that many bytes and a closing CRLF. For
    // "4\r\nWiki\r\n0\r\n\r\n" the size is 4, the data starts at 3 and pos moves to 9; the zero
    // chunk then ends the body at 14. Positions are kept as offsets because readMore may
    // reallocate buf.
    for (;;) {
        std::size_t eol;
        while ((eol = buf.find("\r\n", pos)) == std::string::npos)
            if (!readMore(fd, buf)) return false;
        std::size_t size = std::stoul(buf.substr(pos, eol - pos), nullptr, 16);
        pos = eol + 2;
        while (buf.size() < pos + size + 2)
            if (!readMore(fd, buf)) return false;
        body.insert(body.end(), buf.begin() + static_cast<std::ptrdiff_t>(pos),
                    buf.begin() + static_cast<std::ptrdiff_t>(pos + size));
        pos += size + 2;
        if (size == 0) return true;
    }
}

}  // namespace

// Of repeated fields, the first to arrive is returned.
std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (Http::sameFieldName(n, name)) return v;
    return std::nullopt;
}

// Names must match exactly after decoding, and the first match wins. An item without "=" gives an
// empty string, which differs from the nullopt of an absent item.
std::optional<std::string> RecordedRequest::queryItem(const std::string& name) const {
    for (const auto& [n, v] : queryItems)
        if (n == name) return v;
    return std::nullopt;
}

// The Content-Type is not checked; the body is split whatever it claims to be.
std::vector<std::pair<std::string, std::string>> RecordedRequest::formItems() const {
    return parseItems(bodyText());
}

namespace {
// A TCP socket bound to a free port of 127.0.0.1 (not listening yet); throws what failed.
int boundLoopbackSocket(bool reuseAddress, int* port, const char* who) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error(std::string(who) + ": socket");
    if (reuseAddress) {
        int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    socklen_t len = sizeof addr;
    // Binding to port 0 lets the kernel choose, so getsockname must read the address back to learn
    // the port. *port is written only after both calls succeed.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error(std::string(who) + ": bind");
    }
    *port = ntohs(addr.sin_port);
    return fd;
}

// "http://127.0.0.1:<port>/" followed by the path (a leading "/" is not doubled).
std::string loopbackUrl(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + "/" + (!path.empty() && path[0] == '/' ? path.substr(1) : path);
}
}  // namespace

// The thread starts last because acceptLoop uses the listening socket and the pipe at once. A
// constructor that throws gets no destructor call, so each failing step closes what was opened
// before it.
LoopbackServer::LoopbackServer() {
    // SO_REUSEADDR: a port of a server just stopped may be taken again at once.
    listenFd_ = boundLoopbackSocket(true, &port_, "loopback server");
    if (::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: listen");
    }
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: pipe");
    }
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // Setting the flag under the mutex means a delayed answer either sees it before it sleeps
        // or is asleep and gets the notification; neither can miss it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    // The accept thread sleeps in poll without a time-out, and a byte in the pipe is what wakes
    // it.
    char b = 1;
    [[maybe_unused]] auto w = ::write(wakePipe_[1], &b, 1);
    // Joined before the list is taken: once this thread has ended, no further connection thread
    // can be added.
    acceptThread_.join();
    std::vector<std::thread> conns;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out and joined without the lock, since a connection thread still
        // needs mutex_ to record its request and find its answer.
        conns.swap(connections_);
    }
    for (auto& t : conns) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

std::string LoopbackServer::baseUrl() const { return loopbackUrl(port_, ""); }

std::string LoopbackServer::url(const std::string& path) const { return loopbackUrl(port_, path); }

void LoopbackServer::addRule(Rule rule) {
    // Request paths normally begin with "/", and rules are compared with them as plain strings.
    if (rule.path.empty() || rule.path[0] != '/') rule.path.insert(0, "/");
    std::lock_guard lock(mutex_);
    for (auto& r : rules_) {
        // Method, path and SOAPAction together are the key, where an unset optional equals only
        // another unset one. Keys therefore stay unique, which answerFor relies on to have no
        // ties.
        if (r.method == rule.method && r.path == rule.path && r.soapAction == rule.soapAction) {
            r.answer = std::move(rule.answer);
            return;
        }
    }
    rules_.push_back(std::move(rule));
}

void LoopbackServer::answer(const std::string& path, int status, const std::string& contentType,
                            const std::string& body, HeaderFields extraHeaders, double delaySeconds) {
    addRule({std::nullopt, path, std::nullopt, {status, contentType, body, std::move(extraHeaders), delaySeconds}});
}

void LoopbackServer::answerMethod(const std::string& method, const std::string& path, int status,
                                  const std::string& contentType, const std::string& body,
                                  HeaderFields extraHeaders, double delaySeconds) {
    addRule({method, path, std::nullopt, {status, contentType, body, std::move(extraHeaders), delaySeconds}});
}

// Give the action without surrounding quotes: answerFor strips them from the request's header
// before comparing.
void LoopbackServer::answerSoap(const std::string& path, const std::string& soapAction, const std::string& body,
                                int status) {
    addRule({std::nullopt, path, soapAction, {status, "text/xml; charset=utf-8", body, {}, 0}});
}

void LoopbackServer::setFallback(Handler handler) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(handler);
}

// Returns a copy, so the test can go through it while connection threads add more.
std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::optional<RecordedRequest> LoopbackServer::lastRequest() const {
    std::lock_guard lock(mutex_);
    if (requests_.empty()) return std::nullopt;
    return requests_.back();
}

std::size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// The condition is tested before sleeping, so enough earlier requests return true at once; false
// means the time ran out. A request counts as soon as it is recorded, which is before its answer
// is sent.
bool LoopbackServer::waitForRequests(std::size_t n, double seconds) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return requests_.size() >= n; });
}

// waitForRequests counts from zero again after this.
void LoopbackServer::clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void LoopbackServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The pipe is looked at before the socket, so a stop takes precedence over a connection
        // that is also pending.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // Tested under the same lock that guards connections_, so a connection accepted during the
        // stop is closed and gets no thread.
        if (stopping_) {
            ::close(fd);
            return;
        }
        // A finished thread's handle stays in the list until the destructor joins it.
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

LoopbackAnswer LoopbackServer::answerFor(const RecordedRequest& request) {
    Handler fallback;
    {
        std::lock_guard lock(mutex_);
        auto soap = request.header("SOAPAction");
        if (soap && soap->size() >= 2 && soap->front() == '"' && soap->back() == '"')
            soap = soap->substr(1, soap->size() - 2);
        // An action counts 2 and a method 1, so a rule with both scores 3, action only 2, method
        // only 1 and path only 0. Starting from -1 lets a path-only rule win when nothing more
        // specific fits.
        const Rule* best = nullptr;
        int bestScore = -1;
        for (const auto& r : rules_) {
            if (r.path != request.path) continue;
            if (r.method && *r.method != request.method) continue;
            if (r.soapAction && (!soap || *r.soapAction != *soap)) continue;
            int score = (r.soapAction ? 2 : 0) + (r.method ? 1 : 0);
            if (score > bestScore) {
                best = &r;
                bestScore = score;
            }
        }
        if (best) return best->answer;
        // Copied so that it runs after the lock is released: a handler may then call requests() or
        // add answers without deadlock, and a slow one does not hold up other connections.
        fallback = fallback_;
    }
    if (fallback) {
        if (auto a = fallback(request)) return *a;
    }
    return {404, "text/plain", "not found", {}, 0};
}

void LoopbackServer::serve(int fd) {
    std::string buf;
    std::size_t headEnd;
    // Reads until the blank line that ends the head. The last read may already have brought part
    // of the body, which stays in buf.
    while ((headEnd = buf.find("\r\n\r\n")) == std::string::npos) {
        if (buf.size() > kMaxHeadBytes || !readMore(fd, buf)) {
            ::close(fd);
            return;
        }
    }
    RecordedRequest req;
    // This view points into buf and is valid only until buf grows, so whatever is kept from the
    // head is copied into req before the body is read.
    std::string_view head(buf.data(), headEnd);
    auto lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    // The first and last spaces delimit the target: "GET /a?b=1 HTTP/1.1" gives GET and "/a?b=1".
    // With fewer than two spaces the connection is closed and nothing is recorded.
    auto sp1 = requestLine.find(' ');
    auto sp2 = requestLine.rfind(' ');
    if (sp1 == std::string_view::npos || sp2 <= sp1) {
        ::close(fd);
        return;
    }
    req.method = std::string(requestLine.substr(0, sp1));
    req.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    auto q = req.target.find('?');
    // Without "?" q is npos and substr takes the whole target. The path is kept undecoded, and
    // rules are matched against that form.
    req.path = req.target.substr(0, q);
    if (q != std::string::npos) req.query = req.target.substr(q + 1);
    req.queryItems = parseItems(req.query);
    std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        auto e = head.find("\r\n", pos);
        if (e == std::string_view::npos) e = head.size();
        std::string_view line = head.substr(pos, e - pos);
        auto colon = line.find(':');
        if (colon != std::string_view::npos)
            req.headers.emplace_back(std::string(line.substr(0, colon)), trimOws(line.substr(colon + 1)));
        pos = e + 2;
    }

    std::size_t bodyStart = headEnd + 4;
    auto te = req.header("Transfer-Encoding");
    // Chunked coding takes precedence over Content-Length; with neither header the body stays
    // empty.
    if (te && te->find("chunked") != std::string::npos) {
        if (!readChunked(fd, buf, bodyStart, req.body)) {
            ::close(fd);
            return;
        }
    } else if (auto cl = req.header("Content-Length")) {
        std::size_t length = std::strtoul(cl->c_str(), nullptr, 10);
        while (buf.size() < bodyStart + length) {
            if (!readMore(fd, buf)) {
                ::close(fd);
                return;
            }
        }
        // Takes exactly the announced length; bytes beyond it are ignored, as the connection
        // serves one request.
        req.body.assign(buf.begin() + static_cast<std::ptrdiff_t>(bodyStart),
                        buf.begin() + static_cast<std::ptrdiff_t>(bodyStart + length));
    }

    {
        // Recorded before answering, so a test that has its reply finds the request here. A
        // request whose body broke off never gets this far.
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
    }
    cv_.notify_all();

    LoopbackAnswer a = answerFor(req);
    if (a.delaySeconds > 0) {
        std::unique_lock lock(mutex_);
        // Waiting on cv_ instead of sleeping lets the destructor cut the delay short, and the
        // mutex is free meanwhile. Notifications for new requests wake it too, but the predicate
        // sends it back to wait for the remaining time.
        if (cv_.wait_for(lock, std::chrono::duration<double>(a.delaySeconds), [this] { return stopping_; })) {
            lock.unlock();
            ::close(fd);
            return;
        }
    }

    std::string out = "HTTP/1.1 " + std::to_string(a.status) + " " + reason(a.status) + "\r\n";
    if (!a.contentType.empty()) out += "Content-Type: " + a.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [n, v] : a.extraHeaders) out += n + ": " + v + "\r\n";
    out += "\r\n";
    // A HEAD answer keeps the Content-Length of the body it leaves out.
    if (req.method != "HEAD") out += a.body;
    sendAll(fd, out);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

// No SO_REUSEADDR: a server that sets it cannot share the port with this socket.
RefusingPort::RefusingPort() { fd_ = boundLoopbackSocket(false, &port_, "refusing port"); }

RefusingPort::~RefusingPort() { ::close(fd_); }

std::string RefusingPort::baseUrl() const { return loopbackUrl(port_, ""); }

std::string RefusingPort::url(const std::string& path) const { return loopbackUrl(port_, path); }

}  // namespace pf::test
