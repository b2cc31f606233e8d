#pragma once
// What the two reading pickers build alike: the date page (date and clock time, from 182
// days back up to the moment it is built), the value pages (a blue selection band with
// black captions behind a wheel of 50-point rows) and the rows of the wheels.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

class ReadingWheels {
public:
    static constexpr double kRow = 50;           // component width and row height
    static constexpr double kDaysBack = 182;     // how far back the date page reaches

    // A date-and-time picker filling the bounds: now, at most now, at least 182 days back.
    static std::shared_ptr<pf::DatePicker> makeDatePage(pf::Rect bounds);

    struct Caption {
        std::string text;
        double size;
        double offset;  // of the caption's centre from the page's centre
    };
    // A page filling the bounds: the band with its captions, the wheel above them.
    static std::shared_ptr<pf::View> makeValuePage(pf::Rect bounds, const std::vector<Caption>& captions,
                                                   std::shared_ptr<pf::PickerView> wheel);
    // A 50 x 50 row view with the value in a black 17-point label (60 wide) shifted by the
    // offset; the digits stand centred in the label, or at its left edge.
    static std::shared_ptr<pf::View> makeRow(std::int64_t value, double labelOffset, bool centred);

    // The row a start value selects on a wheel of `count` values from `first` upwards: the
    // value's own row, or the nearest end row for a value outside the wheel.
    static int rowFor(std::int64_t value, std::int64_t first, int count);
    // The values first, first + 1, ..., last.
    static std::vector<std::int64_t> range(std::int64_t first, std::int64_t last);
};
