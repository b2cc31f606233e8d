#pragma once
// A moment in time, as seconds since 1970-01-01 00:00:00 UTC. "Now" comes from the main
// run loop's clock, so a test that advances the virtual clock moves every "now" with it.
#include <compare>

#include "platform/core/RunLoop.h"

namespace pf {

class Date {
public:
    Date() = default;
    explicit Date(TimeInterval since1970) : t_(since1970) {}
    static Date now() { return Date(RunLoop::main().now()); }
    static Date dateWithTimeIntervalSince1970(TimeInterval t) { return Date(t); }

    TimeInterval timeIntervalSince1970() const { return t_; }
    TimeInterval timeIntervalSinceDate(const Date& other) const { return t_ - other.t_; }
    TimeInterval timeIntervalSinceNow() const { return t_ - RunLoop::main().now(); }
    Date dateByAddingTimeInterval(TimeInterval seconds) const { return Date(t_ + seconds); }

    auto operator<=>(const Date&) const = default;

private:
    TimeInterval t_ = 0;
};

}  // namespace pf
