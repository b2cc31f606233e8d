#pragma once
// Shared set-up of the web-service tests: a loopback server standing in for the
// operator's hosts and the configuration pointed at it; the replies come from the kit's
// builders (tests/support/SoapReplies.h).
#include <string>

#include "foundation/Configuration.h"
#include "platform/core/SecureStore.h"
#include "platform/core/UserDefaults.h"
#include "services/GetGUID.h"
#include "tests/support/AppTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/SoapReplies.h"

namespace servicetest {

inline constexpr const char* kNamespace = pf::test::kOperatorNamespace;
inline constexpr const char* kSoapPath = "/InterFace/WebService/";

using pf::test::soapReply;

inline std::string loginReply(const std::string& key) { return pf::test::loginKeyReply(key, "ok"); }

class ServiceTest : public pf::test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        pf::test::pointServicesAt(server, kNamespace);
        Configuration::shared().set(ConfigKey::kEmrPartnerBase, server.url("API/"));
    }

    // A valid login key stored just now, so requests need no key request first.
    void storeFreshKey(const std::string& key = "GUID-1") { GetGUID::RefreshGUIDWithString(key); }

    std::string soapUrlPath(const std::string& file) const { return std::string(kSoapPath) + file; }
    void answerSoap(const std::string& file, const std::string& method, const std::string& body, int status = 200) {
        server.answerSoap(soapUrlPath(file), std::string(kNamespace) + method, body, status);
    }

    std::vector<pf::test::RecordedRequest> requestsTo(const std::string& pathSuffix) const {
        std::vector<pf::test::RecordedRequest> out;
        for (auto& r : server.requests()) {
            if (r.path.size() >= pathSuffix.size() &&
                r.path.compare(r.path.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0) {
                out.push_back(r);
            }
        }
        return out;
    }

    // Header names as they arrived, without the Host line the HTTP client adds.
    static std::vector<std::string> headerNames(const pf::test::RecordedRequest& r) {
        std::vector<std::string> names;
        for (auto& [n, v] : r.headers) {
            if (n != "Host") names.push_back(n);
        }
        return names;
    }

    pf::test::LoopbackServer server;
};

}  // namespace servicetest
