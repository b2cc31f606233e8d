#include "services/OperatorHosts.h"

#include "foundation/Configuration.h"
#include "platform/core/Text.h"

bool OperatorHosts::isOperatorAddress(const std::string& address) {
    return isAddressOnHosts(address, ConfigKey::kOperatorHosts);
}

bool OperatorHosts::isAddressOnHosts(const std::string& address, const std::string& hostsKey) {
    const std::string lower = pf::Text::lowercase(address);
    std::size_t rest;
    if (pf::Text::hasPrefix(lower, "http://")) {
        rest = 7;
    } else if (pf::Text::hasPrefix(lower, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    const auto end = lower.find_first_of("/?#", rest);
    const std::string authority = lower.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
    if (authority.empty()) return false;
    for (unsigned char c : authority) {
        if (c == '@' || c == '\\' || c <= 0x20 || c >= 0x7F || c == '%') return false;
    }
    std::string host = authority;
    std::string port;
    if (auto colon = authority.rfind(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return false;
    }
    if (host.empty()) return false;
    for (const auto& entry : Configuration::shared().list(hostsKey)) {
        std::string allowedHost = pf::Text::lowercase(entry);
        std::string allowedPort;
        if (auto colon = allowedHost.rfind(':'); colon != std::string::npos) {
            allowedPort = allowedHost.substr(colon + 1);
            allowedHost.resize(colon);
        }
        if (allowedHost == host && (allowedPort.empty() || allowedPort == port)) return true;
    }
    return false;
}
