#pragma once
// Member credentials (the member signature, the login key) go only to the operator's
// own hosts. An address that came from data (a push, a message) is accepted only when
// it is http or https on a host listed in the configuration's operator hosts.
#include <string>

class OperatorHosts {
public:
    // True for "http://host[:port]/..." or "https://..." whose host (compared without
    // letter case) is a configured operator host. A configured entry with a port matches
    // only that port; one without matches any port. Addresses with user information,
    // back-slashes or no host are refused.
    static bool isOperatorAddress(const std::string& address);
    // The same test against another list of hosts in the configuration (the shop's).
    static bool isAddressOnHosts(const std::string& address, const std::string& hostsKey);
};
