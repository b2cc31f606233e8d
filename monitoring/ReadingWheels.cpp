/*
 * Static builders for the parts of a picker, with no state of their own: each call makes fresh
 * views and hands them to the caller. The value page takes a wheel the caller already holds and
 * lays it over a band and captions, while the row and number helpers supply what that wheel shows
 * and where it starts.
 */
#include "monitoring/ReadingWheels.h"

#include <algorithm>

#include "foundation/NSDate_Utils.h"
#include "screens/Theme.h"
#include "platform/ui/Label.h"

std::shared_ptr<pf::DatePicker> ReadingWheels::makeDatePage(pf::Rect bounds) {
    auto picker = std::make_shared<pf::DatePicker>(bounds);
    picker->setDatePickerMode(pf::DatePickerMode::DateAndTime);
    // One reading of the clock serves maximum, minimum and start, so the start cannot fall past
    // the maximum. The minimum lies 182 * 86400 = 15,724,800 seconds earlier.
    const pf::Date now = pf::Date::now();
    picker->setMaximumDate(now);
    picker->setMinimumDate(pf::Date(now.timeIntervalSince1970() - kDaysBack * 86400));
    picker->setDate(now);
    return picker;
}

std::shared_ptr<pf::View> ReadingWheels::makeValuePage(pf::Rect bounds, const std::vector<Caption>& captions,
                                                       std::shared_ptr<pf::PickerView> wheel) {
    auto page = std::make_shared<pf::View>(bounds);
    page->setBackgroundColor(pf::Color::whiteColor());
    const double cx = bounds.width() / 2, cy = bounds.height() / 2;
    auto band = std::make_shared<pf::View>(pf::Rect(cx - 125, cy - 20, 250, 40));
    band->setBackgroundColor(theme::kAccent);
    // Half the band's height of 40, which makes its ends round.
    band->layer().setCornerRadius(20);
    page->addSubview(band);
    for (const auto& c : captions) {
        // Half the label's width comes off so that its centre lands on the offset: on a page 320
        // wide an offset of 50 gives x 180 and centre 210.
        auto label = std::make_shared<pf::Label>(pf::Rect(cx + c.offset - 30, cy - 20, 60, 40));
        label->setText(c.text);
        label->setFont(pf::Font::systemFont(c.size));
        label->setTextColor(pf::Color::black());
        label->setTextAlignment(pf::TextAlignment::Center);
        page->addSubview(label);
    }
    wheel->setFrame(pf::Rect(0, 0, bounds.width(), bounds.height()));
    wheel->setShowsSelectionIndicator(true);
    wheel->setBackgroundColor(pf::Color::clear());  // the band shows through the selected row
    page->addSubview(std::move(wheel));
    return page;
}

std::shared_ptr<pf::View> ReadingWheels::makeRow(std::int64_t value, double labelOffset, bool centred) {
    auto row = std::make_shared<pf::View>(pf::Rect(0, 0, kRow, kRow));
    auto label = std::make_shared<pf::Label>(pf::Rect(labelOffset, 5, 60, 40));
    label->setText(std::to_string(value));
    label->setFont(pf::Font::systemFont(17));
    label->setTextColor(pf::Color::black());
    label->setTextAlignment(centred ? pf::TextAlignment::Center : pf::TextAlignment::Left);
    row->addSubview(label);
    return row;
}

int ReadingWheels::rowFor(std::int64_t value, std::int64_t first, int count) {
    // With first 30 and count 100, 80 gives row 50, 25 gives row 0 and 200 gives row 99. The count
    // must be at least 1, since std::clamp needs its upper bound not below the lower.
    return int(std::clamp<std::int64_t>(value - first, 0, count - 1));
}

std::vector<std::int64_t> ReadingWheels::range(std::int64_t first, std::int64_t last) {
    std::vector<std::int64_t> v;
    // Both ends are included, so 3 to 5 gives three values; a last below first gives an empty
    // list.
    for (std::int64_t i = first; i <= last; ++i) v.push_back(i);
    return v;
}
