#pragma once
// The operator stub of the report archive's screen tests: the configuration points at it, a
// fresh login key is stored, and SOAP calls are answered by web method, JSON calls by path
// (a name starting with "/"), from what the test sets.
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "services/GetGUID.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/OperatorStub.h"
#include "tests/support/SoapReplies.h"

namespace archive_test {

inline constexpr const char* kNamespace = pf::test::kOperatorNamespace;

using pf::test::soapReply;
inline std::string soap(const std::string& method, const std::string& inner) { return soapReply(method, inner); }
inline std::string ok(const std::string& message = "成功") { return pf::test::statusBlock(0, message); }
inline std::string refused(const std::string& message) { return pf::test::statusBlock(-1, message); }

class OperatorService : public pf::test::OperatorStub {
public:
    // Answers a request: the body, a delay and a status; nothing: HTTP 500.
    using Soap = Reply;
    using SoapHandler = Handler;

    // Points the configuration at the server and stores a fresh login key; call it after the
    // test's application state was reset (in SetUp).
    void start() {
        pf::test::pointServicesAt(server, kNamespace);
        GetGUID::RefreshGUIDWithString("GUID-TEST");
    }

    // A web method's answers (SOAP), or a path's (JSON, e.g. "/InterFace/WebService/WebApi.aspx").
    void on(const std::string& methodOrPath, SoapHandler handler) {
        if (!methodOrPath.empty() && methodOrPath.front() == '/') onJson(methodOrPath, std::move(handler));
        else onSoap(methodOrPath, std::move(handler));
    }
    void always(const std::string& methodOrPath, const std::string& body) {
        on(methodOrPath, [body](const pf::test::RecordedRequest&) { return Soap{body}; });
    }
    std::vector<pf::test::RecordedRequest> callsOf(const std::string& method) const { return requestsFor(method); }

    pf::test::LoopbackServer& server = OperatorStub::server();
};

}  // namespace archive_test
