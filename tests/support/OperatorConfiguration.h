#pragma once
// Points the application's service addresses at a loopback server, so a test's requests reach
// the operator service the test stands up and nothing else is trusted as the operator.
#include <string>

#include "foundation/Configuration.h"
#include "tests/support/LoopbackServer.h"

namespace pf::test {

// The same for a loopback server on this port, which may be in another process.
inline void pointServicesAt(int port, const std::string& serviceNamespace) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    auto& c = Configuration::shared();
    c.set(ConfigKey::kServiceHost, base);
    c.set(ConfigKey::kApiHost, base);
    c.set(ConfigKey::kCommunityHost, base);
    c.set(ConfigKey::kServiceNamespace, serviceNamespace);
    c.set(ConfigKey::kOperatorHosts, "127.0.0.1:" + std::to_string(port));
    c.set(ConfigKey::kShopSite, base);
    c.set(ConfigKey::kShopHosts, "127.0.0.1:" + std::to_string(port));
}

inline void pointServicesAt(const LoopbackServer& server, const std::string& serviceNamespace) {
    pointServicesAt(server.port(), serviceNamespace);
}

}  // namespace pf::test
