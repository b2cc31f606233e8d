#pragma once
// Points the application's service addresses at a loopback server, so a test's requests reach
// the operator service the test stands up and nothing else is trusted as the operator.
#include <string>

#include "foundation/Configuration.h"
#include "tests/support/LoopbackServer.h"

namespace pf::test {

inline void pointServicesAt(const LoopbackServer& server, const std::string& serviceNamespace) {
    auto& c = Configuration::shared();
    c.set(ConfigKey::kServiceHost, server.baseUrl());
    c.set(ConfigKey::kApiHost, server.baseUrl());
    c.set(ConfigKey::kCommunityHost, server.baseUrl());
    c.set(ConfigKey::kServiceNamespace, serviceNamespace);
    c.set(ConfigKey::kOperatorHosts, "127.0.0.1:" + std::to_string(server.port()));
    c.set(ConfigKey::kShopSite, server.baseUrl());
    c.set(ConfigKey::kShopHosts, "127.0.0.1:" + std::to_string(server.port()));
}

}  // namespace pf::test
