// The typed-entry screens as a person fills them in: the rows open the picker's pages, the
// wheels fill the rows, save checks and stores the reading, back asks before leaving.
#include <gtest/gtest.h>

#include <filesystem>

#include "monitoring/BloodPressureHandwritingViewController.h"
#include "monitoring/BloodSugarHandWritingViewController.h"
#include "monitoring/MonitoringArtwork.h"
#include "platform/core/AppHome.h"
#include "foundation/ui/QRBTools.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/gfx/Screen.h"
#include "tests/support/StoreInTheWay.h"
#include "tests/monitoring/ReadingScreenSupport.h"

using namespace readingtest;
using namespace pf::test;

namespace {

// Stands in for the page that opened the entry and counts how often it is told of a successful
// save; a refused save must leave the counts alone.
struct Opener : AddBloodSugarSuccessDelegate, AddBloodPressureDelegate {
    int sugarSaves = 0, pressureSaves = 0;
    void addBloodSugarDataSuccess() override { ++sugarSaves; }
    void addBloodPressureDataSuccess() override { ++pressureSaves; }
};

// Fixture for the two entry screens, with helpers that open one, tap its rows by their text and
// save. The clock stands at 2016-06-15 10:00:00 when a test begins and moves on through advance().
class ReadingEntryTest : public ReadingScreenTest {
protected:
    // The entry pushed over a first screen, as the page pushes it.
    template <class Entry>
    std::shared_ptr<Entry> openEntry() {
        // The plain screen underneath makes the stack depth tell the outcome: 2 while the entry is
        // open, 1 once it has closed.
        show(std::make_shared<pf::ViewController>());
        auto entry = std::make_shared<Entry>();
        entry->setAddDelegate(&opener);
        entry->setCYBH(std::string("CY1"));
        entry->setGXBH(std::string("2"));
        nav->pushViewController(entry, true);
        drain();
        return entry;
    }
    // Finds a row by the text it shows now, so a row that has been filled in must be looked up by
    // its value and no longer by its prompt. A failed ASSERT in here ends this helper, not the
    // test that called it.
    void tapText(const std::string& text) {
        auto* v = findByText(window(), text);
        ASSERT_NE(v, nullptr) << text;
        // The text usually belongs to a label inside a row, so the search climbs to the enclosing
        // picker button and taps that; a text outside such a button is tapped itself.
        View* target = v;
        while (target && !dynamic_cast<QDPickerButton*>(target)) target = target->superview();
        ASSERT_TRUE(tap(target ? *target : *v)) << text;
        drain();
    }
    // Calls the save action directly, without looking for the button; saveButton() is there for
    // tests that tap it.
    void save(pf::ViewController& entry) {
        auto& screen = static_cast<ReadingEntryScreen&>(entry);
        screen.rightButtonClick();
        drain();
    }
    // The save button at the right end of the screen's bar, as a finger finds it: the
    // front-most button there.
    static pf::View& saveButton(ReadingEntryScreen& entry) {
        auto found = findViews(*entry.navigationView(), [](const pf::View& v) {
            return dynamic_cast<const pf::Button*>(&v) && v.frame().minX() > pf::Screen::main().size().width / 2;
        }, true);
        EXPECT_FALSE(found.empty());
        return *found.back();
    }
    std::size_t stackSize() const { return nav->viewControllers().size(); }
    using View = pf::View;

    Opener opener;
};

// Follows one reading from the empty form to the stored record, including the refusal when no
// value has been picked.
TEST_F(ReadingEntryTest, ASugarReadingIsSavedWithItsKindLevelAndTheShownMinute) {
    auto entry = openEntry<BloodSugarHandWritingViewController>();
    EXPECT_EQ(navigationStackTitles(window()).back(), "");
    EXPECT_NE(findByText(window(), "手动输入"), nullptr);
    EXPECT_EQ(entry->timeButton().inputLabel().text(), "2016-06-15 10:00");

    save(*entry);  // nothing picked yet
    EXPECT_EQ(visibleToastTexts(), (std::vector<std::string>{"请输入血糖值"}));
    EXPECT_TRUE(sugarStore().selectAllDataWithCYBH(std::string("CY1")).empty());

    tapText("请输入血糖值");
    EXPECT_FALSE(entry->picker().isHidden());
    EXPECT_EQ(entry->measureButton().inputLabel().text(), "5.0");  // no stored reading: 5 . 0
    // Row 5 of the whole wheel is 6, as that wheel starts at 1, and row 3 of the tenths wheel is
    // 3: together 6.3.
    entry->picker().bloodSugarPicker()->spinToRow(5, 0);
    entry->picker().bloodSugarPicker()->spinToRow(3, 1);
    EXPECT_EQ(entry->measureButton().inputLabel().text(), "6.3");
    tapText("餐后2小时");
    EXPECT_EQ(entry->measureTime(), 2);
    EXPECT_TRUE(near(entry->dinnerButton().nameLabel().textColor(), theme::hex(0x26ADDF), 0.02));
    tapText("测量时间");
    entry->picker().datePicker().spinToDate(*QRBTools::setNomalDate()->dateFromString("2016-03-05 08:30"));
    EXPECT_EQ(entry->timeButton().inputLabel().text(), "2016-03-05 08:30");
    auto image = render("entry-bloodsugar");
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(20, 30), pf::Color::rgb(36, 157, 216)));  // the bar

    // The picker sets no seconds, so the stored check time takes them from the clock at saving:
    // 08:30 picked and 27 seconds passed give 08:30:27, while the creation time is the clock
    // itself, 10:00:27.
    advance(27);
    save(*entry);
    auto stored = sugarStore().selectAllDataWithCYBH(std::string("CY1"));
    ASSERT_EQ(stored.size(), 1u);
    const auto& r = stored[0];
    // Key "0" marks a reading that the service has not yet given a key of its own.
    EXPECT_EQ(r.keyID(), "0");
    EXPECT_EQ(r.userID(), "HY1");
    EXPECT_EQ(r.personID(), "CY1");
    EXPECT_EQ(r.checkTime(), "2016-03-05T08:30:27");
    EXPECT_EQ(r.createTime(), "2016-06-15T10:00:27");
    // The value is stored with two decimals, though the wheels offer one.
    EXPECT_EQ(r.measure(), "6.30");
    EXPECT_EQ(r.measureTime(), "2");
    // The level follows the chosen kind: 6.3 lies within 5.6 to 7.8 for two hours after a meal,
    // but would be high for a fasting reading, whose normal range ends at 6.1.
    EXPECT_EQ(r.state(), "正常");
    EXPECT_EQ(r.source(), "L");
    EXPECT_EQ(r.equipmentID(), "0");
    EXPECT_EQ(r.iseffective(), "Y");
    EXPECT_EQ(opener.sugarSaves, 1);
    EXPECT_EQ(stackSize(), 1u);
}

// Opening the value row without turning a wheel already picks a value, so each case saves exactly
// what the wheels started at.
TEST_F(ReadingEntryTest, TheSugarWheelsStartAtTheNewestStoredValueCutToOneDecimal) {
    const struct {
        const char* stored;
        const char* shown;
        const char* saved;
        // 6.35 is cut to 6.3, not rounded to 6.4. The whole wheel has no 0, so 0.8 falls back to 5
        // for the whole part and keeps its tenth, giving 5.8. The levels are judged on the saved
        // value, so 5.8 is normal although 0.8 was low.
        const char* level;  // fasting
    } cases[] = {{"6.35", "6.3", "6.30", "偏高"}, {"0.8", "5.8", "5.80", "正常"}, {"33.5", "33.5", "33.50", "偏高"},
                 {"1.0", "1.0", "1.00", "偏低"}};
    for (const auto& c : cases) {
        // Each case starts from an empty store, otherwise the reading saved by the case before,
        // dated a day later, would be the newest.
        sugarStore().deleteAllData();
        sugarStore().addItemWithModel(sugar("2016-06-14T07:00:00", c.stored));
        auto entry = openEntry<BloodSugarHandWritingViewController>();
        tapText("请输入血糖值");
        EXPECT_EQ(entry->measureButton().inputLabel().text(), c.shown) << c.stored;
        save(*entry);
        const auto newest = sugarStore().selectAllDataWithCYBH(std::string("CY1"));
        // The planted reading and the saved one; the list is newest first, so the saved one is at
        // index 0.
        ASSERT_EQ(newest.size(), 2u) << c.stored;
        EXPECT_EQ(newest[0].measure(), c.saved) << c.stored;
        // The kind was never touched, so it is still the fasting one, "0".
        EXPECT_EQ(newest[0].measureTime(), "0") << c.stored;
        EXPECT_EQ(newest[0].state(), c.level) << c.stored;
    }
}

// A value picked exactly on a bound is inside the normal range for both kinds, as the
// level rule reads the value's text; a tenth beyond it is not.
TEST_F(ReadingEntryTest, PickedValuesAtTheBoundsOfEachKindGetTheirLevels) {
    const struct {
        const char* kind;
        int whole, tenth;
        const char* level;
    } cases[] = {
        {"空腹", 3, 8, "偏低"},     {"空腹", 3, 9, "正常"},     {"空腹", 6, 1, "正常"},
        {"空腹", 6, 2, "偏高"},     {"餐后2小时", 5, 5, "偏低"}, {"餐后2小时", 5, 6, "正常"},
        {"餐后2小时", 7, 8, "正常"}, {"餐后2小时", 7, 9, "偏高"},
    };
    for (const auto& c : cases) {
        const std::string picked = pf::format("%d.%d", c.whole, c.tenth);
        // Emptied for each case, so that the single record found below is the one just saved.
        sugarStore().deleteAllData();
        auto entry = openEntry<BloodSugarHandWritingViewController>();
        tapText("请输入血糖值");
        auto& wheels = *entry->picker().bloodSugarPicker();
        wheels.spinToRow(c.whole - 1, 0);  // the whole wheel starts at 1
        wheels.spinToRow(c.tenth, 1);
        ASSERT_EQ(entry->measureButton().inputLabel().text(), picked);
        // The kind is chosen after the value, so the level has to be judged from what is selected
        // at saving: 5.5 is normal under the initial fasting kind but low once this row is tapped.
        tapText(c.kind);
        ASSERT_TRUE(tap(saveButton(*entry)));
        drain();
        const auto stored = sugarStore().selectAllDataWithCYBH(std::string("CY1"));
        ASSERT_EQ(stored.size(), 1u) << c.kind << " " << picked;
        // The second decimal is an added zero, so a picked 3.9 is stored as 3.90.
        EXPECT_EQ(stored[0].measure(), picked + "0") << c.kind;
        EXPECT_EQ(stored[0].state(), c.level) << c.kind << " " << picked;
    }
}

// Covers the three ways out by the back button: nothing picked, leaving without saving, and saving
// from the dialog.
TEST_F(ReadingEntryTest, BackAsksBeforeLeavingAPickedValue) {
    auto entry = openEntry<BloodSugarHandWritingViewController>();
    ASSERT_TRUE(tap(*entry->leftBarButton()));  // nothing picked: leaves at once
    drain();
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_FALSE(visibleDialog());

    for (const char* answer : {"返回", "保存"}) {
        entry = openEntry<BloodSugarHandWritingViewController>();
        // Opening the value row fills it in, and that alone makes the back button ask.
        tapText("请输入血糖值");
        ASSERT_TRUE(tap(*entry->leftBarButton()));
        drain();
        EXPECT_EQ(dialogMessage(), "是否需要保存数据");
        EXPECT_EQ(dialogButtonTitles(), (std::vector<std::string>{"返回", "保存"}));
        ASSERT_TRUE(tapDialogButton(answer));
        // Both answers close the screen; they differ in what is stored, which is checked after the
        // loop.
        EXPECT_EQ(stackSize(), 1u) << answer;
    }
    EXPECT_EQ(sugarStore().selectAllDataWithCYBH(std::string("CY1")).size(), 1u);  // only 保存 stored
    EXPECT_EQ(opener.sugarSaves, 1);
}

// The stored text is eight hours ahead of UTC whatever the device's zone: 08:30 in Bangkok is
// 01:30 UTC, which is stored as 09:30, with the 27 seconds taken from the clock.
TEST_F(ReadingEntryTest, TheCheckTimeIsTheShownMinuteReadInTheDevicesZone) {
    // Set before the entry opens, so that the screen and the formatter used below both work in
    // this zone.
    pf::TimeZone::setDefault("Asia/Bangkok");  // seven hours ahead of UTC
    auto entry = openEntry<BloodSugarHandWritingViewController>();
    tapText("测量时间");
    entry->picker().datePicker().spinToDate(*QRBTools::setNomalDate()->dateFromString("2016-03-05 08:30"));
    tapText("请输入血糖值");
    advance(27);
    save(*entry);
    auto stored = sugarStore().selectAllDataWithCYBH(std::string("CY1"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].checkTime(), "2016-03-05T09:30:27");
}

// A failed write must not look like a save: the entry stays on the stack, the toast reports the
// failure and the opener's count stays at 0.
TEST_F(ReadingEntryTest, AReadingTheStoreRefusesKeepsTheScreenOpenAndTellsNoOne) {
    // A folder where the store's file should be: the store cannot open it.
    pf::test::putFolderInStoresWay(pf::AppHome::documents() / "bloodSugar.db");
    pf::test::putFolderInStoresWay(pf::AppHome::documents() / "bloodPressure.db");
    auto sugarEntry = openEntry<BloodSugarHandWritingViewController>();
    // A value has to be picked first, or the save would stop at the missing value and never reach
    // the store.
    tapText("请输入血糖值");
    save(*sugarEntry);
    EXPECT_EQ(toastTexts().back(), "操作不成功，请稍后再试");
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_EQ(opener.sugarSaves, 0);

    // openEntry() shows a fresh first screen, so the depth expected below is 2 again, although the
    // sugar entry was never closed.
    auto pressureEntry = openEntry<BloodPressureHandwritingViewController>();
    tapText("请输入血压值");
    tapText("请输入心率");
    save(*pressureEntry);
    EXPECT_EQ(toastTexts().back(), "操作不成功，请稍后再试");
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_EQ(opener.pressureSaves, 0);
}

// The save checks the pressure row before the heart rate row, so the two prompts appear one after
// the other as the rows are filled.
TEST_F(ReadingEntryTest, APressureReadingNeedsBothRowsAndStoresItsGrade) {
    auto entry = openEntry<BloodPressureHandwritingViewController>();
    EXPECT_NE(findByText(window(), "手动录入"), nullptr);
    EXPECT_NE(findByText(window(), "舒张压/收缩压"), nullptr);
    save(*entry);
    EXPECT_EQ(toastTexts().back(), "请填入血压值");
    tapText("请输入血压值");
    // With no stored reading the wheels start at 120 over 80, and the heart rate below at 75.
    EXPECT_EQ(entry->bloodButton().inputLabel().text(), "120 / 80");
    save(*entry);
    EXPECT_EQ(toastTexts().back(), "请填入心率值");
    tapText("请输入心率");
    EXPECT_EQ(entry->heartrateButton().inputLabel().text(), "75");
    // The heart rate page is in front now; tapping the row by its new text brings the pressure
    // wheels back.
    tapText("120 / 80");
    // The diastolic wheel starts at 30, so row 60 is 90; the systolic value must stay at 120.
    entry->picker().bloodPressurePicker()->spinToRow(60, 1);  // only the diastolic wheel: 90
    EXPECT_EQ(entry->bloodButton().inputLabel().text(), "120 / 90");
    render("entry-bloodpressure");
    save(*entry);
    auto stored = pressureStore().selectAllDataWithCYBH(std::string("CY1"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].systolic(), "120");
    EXPECT_EQ(stored[0].diastolic(), "90");
    EXPECT_EQ(stored[0].heartrate(), "75");
    // The worse side decides: 120 systolic alone would be grade 3, but 90 diastolic reaches grade
    // 4.
    EXPECT_EQ(stored[0].state(), "4");
    EXPECT_EQ(stored[0].keyID(), "0");
    EXPECT_EQ(stored[0].source(), "L");
    EXPECT_EQ(stored[0].equipmentID(), "0");
    EXPECT_EQ(stored[0].iseffective(), "Y");
    EXPECT_EQ(stored[0].checkTime(), "2016-06-15T10:00:00");
    EXPECT_EQ(opener.pressureSaves, 1);
    EXPECT_EQ(stackSize(), 1u);
}

// Opening only the heart rate row leaves the pressure row unfilled, even though the store has a
// pressure to offer.
TEST_F(ReadingEntryTest, AStoredPressureCountsForBackButNotForSave) {
    pressureStore().addValueWithModel(pressure("2016-06-14T07:00:00", "230", "95", "66"));
    auto entry = openEntry<BloodPressureHandwritingViewController>();
    tapText("请输入心率");
    EXPECT_EQ(entry->heartrateButton().inputLabel().text(), "66");
    ASSERT_TRUE(tap(*entry->leftBarButton()));
    drain();
    // Saving from the dialog goes through the same checks as the save button, so the missing
    // pressure keeps the screen open.
    ASSERT_TRUE(tapDialogButton("保存"));
    EXPECT_EQ(toastTexts().back(), "请填入血压值");
    EXPECT_EQ(stackSize(), 2u);

    // Opening the pressure page stores the newest reading's values again, beyond the wheel too.
    tapText("请输入血压值");
    EXPECT_EQ(entry->bloodButton().inputLabel().text(), "230 / 95");
    save(*entry);
    auto stored = pressureStore().selectAllDataWithCYBH(std::string("CY1"));
    // The planted reading and the new one, newest first.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].systolic(), "230");
    EXPECT_EQ(stored[0].heartrate(), "66");
    // 230 systolic is past the bound of 180 for grade 6 and outranks the 95 diastolic, which alone
    // would be grade 4.
    EXPECT_EQ(stored[0].state(), "6");
}

}  // namespace
