#pragma once
// What the demo operator service answers for the measuring devices ("WLWInterface.asmx"),
// keeping the run's bindings in memory: the binding list (the holder's glucose meter
// "G427G16030518" bound to 张伟, last used yesterday morning, and whatever the run binds;
// once the run binds "A22316050099", another account's key 1 of it too), the check of a
// serial number ("A22316050012" with no key taken, "A22316050099" with key 1 taken, any
// other refused), binding (a taken key refused; the words are the part "device-bindings")
// and unbinding. Nothing for any other request.
#include <optional>
#include <string>

namespace device_demo {

inline constexpr const char* kFreeMonitor = "A22316050012";
inline constexpr const char* kSharedMonitor = "A22316050099";
inline constexpr const char* kHolderMeter = "G427G16030518";

std::optional<std::string> answer(const std::string& method, const std::string& body);
// Forgets what the run bound.
void reset();

}  // namespace device_demo
