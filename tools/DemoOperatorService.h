#pragma once
// The operator's services for a demonstration, in this process on a loopback port: the
// login key, sign-in by mobile and password (13800138000 / zw123456) and the social
// sign-in, the registration check, verification codes, the family's member list, the
// holder's report list, the report home's latest messages and the version file, answered
// with the replies of tools/OperatorReplies.h. Starting it points the configuration's hosts at it.
#include <memory>
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

class DemoOperatorService {
public:
    DemoOperatorService();
    ~DemoOperatorService();
    DemoOperatorService(const DemoOperatorService&) = delete;
    DemoOperatorService& operator=(const DemoOperatorService&) = delete;

    // Points the service, API and update hosts (and the operator host list) at this server.
    void configure() const;
    std::string baseUrl() const { return server_.baseUrl(); }
    std::size_t requestCount() const { return server_.requestCount(); }
    const pf::test::LoopbackServer& server() const { return server_; }

    // The answer the server gives to one request (also used by the tests).
    static std::optional<pf::test::LoopbackAnswer> answer(const pf::test::RecordedRequest& request);

private:
    pf::test::LoopbackServer server_;
};
