#include "platform/net/Reachability.h"

namespace pf {

Reachability& Reachability::shared() {
    static Reachability instance;
    return instance;
}

std::optional<std::uint32_t> Reachability::flags() const {
    std::lock_guard lock(mutex_);
    return flags_;
}

// A route that must first be set up counts as reachable only when it sets itself up
// (on traffic or on demand) without the user stepping in; a mobile-data route is WWAN.
NetworkStatus Reachability::currentReachabilityStatus() const {
    using namespace ReachabilityFlags;
    auto f = flags();
    if (!f || !(*f & Reachable)) return NetworkStatus::NotReachable;
    if (*f & IsWWAN) return NetworkStatus::ReachableViaWWAN;
    if (*f & ConnectionRequired) {
        bool automatic = (*f & (ConnectionOnTraffic | ConnectionOnDemand)) && !(*f & InterventionRequired);
        return automatic ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable;
    }
    return NetworkStatus::ReachableViaWiFi;
}

void Reachability::setStatus(NetworkStatus status) {
    using namespace ReachabilityFlags;
    switch (status) {
    case NetworkStatus::NotReachable: setFlags(0u); break;
    case NetworkStatus::ReachableViaWiFi: setFlags(Reachable | IsDirect); break;
    case NetworkStatus::ReachableViaWWAN: setFlags(Reachable | TransientConnection | IsWWAN); break;
    }
}

void Reachability::setFlags(std::optional<std::uint32_t> flags) {
    std::lock_guard lock(mutex_);
    flags_ = flags;
}

void Reachability::reset() { setStatus(NetworkStatus::ReachableViaWiFi); }

}  // namespace pf
