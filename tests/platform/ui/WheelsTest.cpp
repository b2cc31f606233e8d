#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateFormatter.h"
#include "platform/gfx/Image.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/UiDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

struct Numbers : PickerViewDataSource, PickerViewDelegate {
    int count = 100;
    std::vector<int> told;
    int numberOfRowsInComponent(PickerView&, int) override { return count; }
    std::optional<std::string> titleForRow(PickerView&, int row, int) override { return std::to_string(row); }
    void didSelectRow(PickerView&, int row, int) override { told.push_back(row); }
};

// Whether any pixel of a band of window rows is darker than the white background.
bool inkInRows(const Image& image, double fromY, double toY, double x0, double x1) {
    const double s = image.scale();
    for (int y = int(fromY * s); y < int(toY * s); ++y)
        for (int x = int(x0 * s); x < int(x1 * s); ++x)
            if (image.pixelAt(x, y).r < 0.75) return true;
    return false;
}

class WheelsTest : public UiTest {
protected:
    std::shared_ptr<PickerView> makePicker() {
        auto picker = std::make_shared<PickerView>(Rect(0, 300, 320, 216));
        picker->setDataSource(&numbers);
        picker->setDelegate(&numbers);
        window().addSubview(picker);
        picker->selectRow(10, 0);
        return picker;
    }
    Numbers numbers;
};

TEST_F(WheelsTest, AFingerTurnsAWheelRowByRowAndItSnapsToTheNearestRow) {
    auto picker = makePicker();
    // Row height 32, middle at window y 408. A finger up by 3.4 rows, held still before
    // lifting: the wheel follows it and rests three rows on.
    drag(window(), {160, 460}, {160, 460 - 3.4 * 32}, 8, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 13);
    EXPECT_EQ(picker->wheelPosition(0), 13);
    // Down by 1.6 rows: two rows back.
    drag(window(), {160, 380}, {160, 380 + 1.6 * 32}, 8, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 11);
    // A short slow nudge that ends where it began selects nothing new.
    drag(window(), {160, 400}, {160, 412}, 4, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 11);
    EXPECT_EQ(numbers.told, (std::vector<int>{13, 11}));
    // A wheel stops at its ends, however far the finger goes.
    drag(window(), {160, 310}, {160, 1500}, 8, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
}

TEST_F(WheelsTest, AFlungWheelRunsOnPastTheFingerAndRestsOnARow) {
    auto picker = makePicker();
    // Two rows in 1/15 s: a fast flick, no rest before lifting.
    drag(window(), {160, 440}, {160, 440 - 64}, 4, false);
    const int at = picker->selectedRowInComponent(0);
    EXPECT_GT(at, 12 + 3);
    EXPECT_EQ(picker->wheelPosition(0), at);
    EXPECT_EQ(numbers.told, (std::vector<int>{at}));
}

TEST_F(WheelsTest, TheDriverTurnsAWheelToARowOrToTheRowShowingAText) {
    auto picker = makePicker();
    ASSERT_TRUE(turnWheel(*picker, 0, 57));
    EXPECT_EQ(picker->selectedRowInComponent(0), 57);
    ASSERT_TRUE(turnWheelTo(*picker, 0, "3"));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_EQ(numbers.told.back(), 3);
    EXPECT_FALSE(turnWheelTo(*picker, 0, "100"));
    EXPECT_FALSE(turnWheel(*picker, 0, -1));
}

TEST_F(WheelsTest, WheelsDrawTheRowsAroundTheSelectedOne) {
    auto dates = std::make_shared<DatePicker>(Rect(0, 300, 320, 216));
    dates->setDatePickerMode(DatePickerMode::Date);
    dates->setDate(*DateFormatter::parseDate("1990-05-20", "yyyy-MM-dd"));
    window().addSubview(dates);
    auto picker = makePicker();
    picker->setFrame(Rect(0, 40, 320, 216));
    auto image = window().renderImage();
    writeGalleryImage(*image, "wheels-neighbouring-rows");
    for (double middle : {148.0, 408.0}) {
        SCOPED_TRACE(middle);
        EXPECT_TRUE(inkInRows(*image, middle - 10, middle + 10, 0, 320)) << "the selected row";
        EXPECT_TRUE(inkInRows(*image, middle - 80, middle - 50, 0, 320)) << "two rows above";
        EXPECT_TRUE(inkInRows(*image, middle + 50, middle + 80, 0, 320)) << "two rows below";
    }
    EXPECT_EQ(dates->wheels().textForRow(dates->wheels().selectedRowInComponent(0) - 2, 0), "1988年");
}

TEST_F(WheelsTest, DateWheelsTurnByFingerAndKeepTheDateValidAndInRange) {
    auto dates = std::make_shared<DatePicker>(Rect(0, 352, 320, 216));
    dates->setDatePickerMode(DatePickerMode::Date);
    dates->setMinimumDate(*DateFormatter::parseDate("1900-01-01", "yyyy-MM-dd"));
    dates->setMaximumDate(Date::now());
    dates->setDate(*DateFormatter::parseDate("2016-01-31", "yyyy-MM-dd"));
    window().addSubview(dates);
    std::string heard;  // what the last ValueChanged found
    dates->addTarget(this, [&](Control&) { heard = dates->displayedText(); }, ControlEvents::ValueChanged);
    PickerView& wheels = dates->wheels();

    struct Step {
        int wheel;
        const char* row;
        const char* shows;
    } steps[] = {
        {1, "2月", "2016年2月29日"},  // the 31st does not exist in February: the last day
        {0, "1987年", "1987年2月28日"},
        {2, "3日", "1987年2月3日"},
        {1, "12月", "1987年12月3日"},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.shows);
        ASSERT_TRUE(turnWheelTo(wheels, s.wheel, s.row));
        EXPECT_EQ(dates->displayedText(), s.shows);
        EXPECT_EQ(heard, s.shows);
    }
    // Past the maximum (today, 2016-06-15 on the test clock) the wheels turn back to it.
    ASSERT_TRUE(turnWheelTo(wheels, 0, "2016年"));
    EXPECT_EQ(dates->displayedText(), "2016年6月15日");
    EXPECT_EQ(wheels.textForRow(wheels.selectedRowInComponent(1), 1), "6月");
    EXPECT_EQ(wheels.textForRow(wheels.selectedRowInComponent(2), 2), "15日");

    // Time wheels: hour and minute.
    dates->setDatePickerMode(DatePickerMode::Time);
    ASSERT_TRUE(turnWheelTo(wheels, 0, "07"));
    ASSERT_TRUE(turnWheelTo(wheels, 1, "45"));
    EXPECT_EQ(dates->displayedText(), "07:45");
}

}  // namespace
