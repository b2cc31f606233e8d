#pragma once
// The one expiry test of a stored time text.
#include <optional>
#include <string>

class CountTimeInterval {
public:
    // True when more than one day (86,400 seconds) has passed since the time in the text
    // ("yyyy-MM-dd HH:mm:ss", device zone). A missing or unreadable text counts as the
    // start of 1970, so it answers true; a time exactly one day old or in the future
    // answers false.
    static bool countTimeInterValUseLastTime(const std::optional<std::string>& lastTime);
};
