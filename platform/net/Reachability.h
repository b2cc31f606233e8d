#pragma once
// The network-reachability flags of the device. There is no phone radio here: the
// network counts as reachable through WiFi until a test or the runner says otherwise
// (setStatus, setFlags). Safe to read from any thread.
#include <cstdint>
#include <mutex>
#include <optional>

namespace pf {

enum class NetworkStatus { NotReachable, ReachableViaWiFi, ReachableViaWWAN };

// Flag bits as the platform's reachability service numbers them.
namespace ReachabilityFlags {
constexpr std::uint32_t TransientConnection = 1u << 0;
constexpr std::uint32_t Reachable = 1u << 1;
constexpr std::uint32_t ConnectionRequired = 1u << 2;
constexpr std::uint32_t ConnectionOnTraffic = 1u << 3;
constexpr std::uint32_t InterventionRequired = 1u << 4;
constexpr std::uint32_t ConnectionOnDemand = 1u << 5;
constexpr std::uint32_t IsLocalAddress = 1u << 16;
constexpr std::uint32_t IsDirect = 1u << 17;
constexpr std::uint32_t IsWWAN = 1u << 18;
}  // namespace ReachabilityFlags

class Reachability {
public:
    static Reachability& shared();

    // The flags for "any route", or nothing when none can be had.
    std::optional<std::uint32_t> flags() const;
    NetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NetworkStatus::NotReachable; }
    bool isReachableViaWiFi() const { return currentReachabilityStatus() == NetworkStatus::ReachableViaWiFi; }
    bool isReachableViaWWAN() const { return currentReachabilityStatus() == NetworkStatus::ReachableViaWWAN; }

    void setStatus(NetworkStatus status);
    void setFlags(std::optional<std::uint32_t> flags);
    // Back to reachable via WiFi.
    void reset();

private:
    Reachability() = default;
    mutable std::mutex mutex_;
    std::optional<std::uint32_t> flags_ = ReachabilityFlags::Reachable | ReachabilityFlags::IsDirect;
};

}  // namespace pf
