#pragma once
// The outside server of the fuzz targets whose readers take their input over HTTP: one
// server on 127.0.0.1 for the process, serving one connection at a time on one thread (the
// clients the targets drive wait for each answer), answering every request with the input
// being fuzzed. It keeps nothing of what it served but a count, so a long run stays as fast
// as its first input: the loopback server of the tests keeps every request and a thread per
// connection, which a fuzzing run of a million requests cannot afford.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "foundation/Configuration.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OperatorConfiguration.h"

namespace fuzz {

// Points the operator's services at a port where nothing listens: a request a reader's
// caller sends besides the one fuzzed (a sign-in key, a notice of a lost sign-in) fails at
// once, where the configured hosts would be looked up by name outside the machine.
inline void servicesAnswerFromNowhere() {
    static const pf::test::RefusingPort nobody;
    // Once for the run (and again after a test has put the settings back).
    if (Configuration::shared().string(ConfigKey::kServiceHost) == nobody.baseUrl()) return;
    pf::test::pointServicesAt(nobody.port(), Configuration::shared().string(ConfigKey::kServiceNamespace));
}

class FuzzServer {
public:
    static FuzzServer& shared() {
        static FuzzServer* server = new FuzzServer();  // serves until the process ends
        return *server;
    }

    // Every request is answered with these bytes as they are: status line, head and body.
    void answerRaw(std::string_view bytes) {
        std::lock_guard lock(mutex_);
        answer_ = std::string(bytes);
    }
    // Every request is answered 200 with this body.
    void answer(std::string_view body, std::string_view contentType) {
        answerRaw("HTTP/1.1 200 OK\r\nContent-Type: " + std::string(contentType) +
                  "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
                  std::string(body));
    }

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // How many requests have been answered so far.
    std::size_t served() const { return served_.load(); }

private:
    FuzzServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listen_, 64) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        std::thread([this] { serve(); }).detach();
    }

    void serve() {
        for (;;) {
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            if (readRequest(fd)) {
                std::string answer;
                {
                    std::lock_guard lock(mutex_);
                    answer = answer_;
                }
                ++served_;
                for (std::size_t sent = 0; sent < answer.size();) {
                    const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += std::size_t(n);
                }
                ::shutdown(fd, SHUT_WR);
            }
            ::close(fd);
        }
    }

    // Reads the request's head and as much of its body as its Content-Length announces;
    // false when the client went away first or took too long.
    static bool readRequest(int fd) {
        std::string request;
        char buffer[16384];
        for (;;) {
            const auto head = request.find("\r\n\r\n");
            if (head != std::string::npos && request.size() >= head + 4 + bodyLength(request.substr(0, head)))
                return true;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) return false;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            request.append(buffer, std::size_t(n));
        }
    }

    static std::size_t bodyLength(const std::string& head) {
        for (std::size_t at = 0; (at = head.find("\r\n", at)) != std::string::npos;) {
            at += 2;
            static constexpr std::string_view kName = "content-length:";
            if (head.size() - at < kName.size()) break;
            bool same = true;
            for (std::size_t i = 0; i < kName.size() && same; ++i)
                same = char(std::tolower(static_cast<unsigned char>(head[at + i]))) == kName[i];
            if (same) return std::strtoull(head.c_str() + at + kName.size(), nullptr, 10);
        }
        return 0;
    }

    int listen_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::string answer_;
    std::atomic<std::size_t> served_{0};
};

}  // namespace fuzz
