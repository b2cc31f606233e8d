/*
 * Loads one table row with report items and works it as a finger would, collecting what it tells
 * its two delegates. An item goes from item() through KeyValueFiller into an EntryItem and then
 * into the row, which marks the result against the bounds, takes a typed number or offers two
 * choices. The row is made once per test and loaded again, so state left over from an earlier item
 * would show.
 */
#include "screens/SingleExcelView.h"

#include "foundation/KeyValueFiller.h"
#include "screens/ExpandCategoryView.h"
#include "screens/SingleCaseJudgeKeyOpen.h"
#include "tests/reports/entry/EntryTestSupport.h"

using namespace pf::test;

namespace {

// Keeps the reports in the order they came; nullopt in values stands for a cleared entry.
struct Reports : recordInputDataDelegate, clickItemToBaikeDelegate {
    std::vector<std::optional<std::string>> values;
    std::vector<std::string> taps;
    void recordDataWithIdentify(const EntryItem&, const std::optional<std::string>& value) override {
        values.push_back(value);
    }
    void clickItemGetItemText(const std::string& name) override { taps.push_back(name); }
};

// A missing bound or result leaves its key out of the dictionary, while an empty text is stored as
// one: the range test needs both kinds.
pf::Value item(const char* kind, std::optional<std::string> low, std::optional<std::string> high,
               std::optional<std::string> result = std::nullopt, const char* choices = "") {
    pf::Dict d{{"XMBH", "7"}, {"XMMC", "空腹血糖"}, {"SJLX", kind}, {"JLDW", "mmol/L"}, {"SJSZX", choices}};
    if (low) d.set("CKXX", pf::Value(*low));
    if (high) d.set("CKSX", pf::Value(*high));
    if (result) d.set("JGZ", pf::Value(*result));
    return pf::Value(std::move(d));
}

class SingleExcelViewTest : public UiTest {
protected:
    SingleExcelView& row() {
        if (!row_) {
            row_ = std::make_shared<SingleExcelView>(pf::TableViewCellStyle::Default, SingleExcelView::kReuseIdentifier);
            row_->setFrame(pf::Rect(0, 100, 320, SingleExcelView::kRowHeight));
            row_->setBackgroundColor(pf::Color::whiteColor());
            row_->setDelegate(&reports);
            row_->setClickItemDelegate(&reports);
            window().addSubview(row_);
        }
        return *row_;
    }
    void load(const pf::Value& v, bool read, std::optional<std::string> old = std::nullopt) {
        const auto entry = KeyValueFiller::fill<EntryItem>(v);
        row().setDataSource(entry);
        row().loadDataToViewForEditWithDict(entry, read, old);
        window().layoutIfNeeded();
    }
    void enter(const std::string& text) {
        auto& f = *row().inputTextField();
        ASSERT_TRUE(tap(f));
        // The old text is cleared in code, not with the keyboard, so that the field holds just the
        // new text; with an empty one, return is pressed on an empty field.
        f.setText("");
        if (!text.empty()) {
            ASSERT_TRUE(type(f, text));
        }
        pressReturn(f);
    }
    Reports reports;
    std::shared_ptr<SingleExcelView> row_;
};

TEST_F(SingleExcelViewTest, ReadRowsMarkResultsOutsideTheRange) {
    using T = std::optional<std::string>;
    // The bounds themselves are within the range: 6.1 against 3.9~6.1 has no arrow and 6.2 has
    // one. With 10~5 a 7 is both above the high and below the low bound. 12.5abc is judged by its
    // leading 12.5.
    struct Case {
        T low, high, result;
        const char* arrow;
    } cases[] = {
        {"3.9", "6.1", "6.1", ""},        {"3.9", "6.1", "6.2", "ic_up"},  {"3.9", "6.1", "3.8", "ic_down"},
        {"3.9", "6.1", "阴性", ""},         // a result that is not a number is never judged
        {std::nullopt, "5", "7", "ic_up"}, {std::nullopt, "5", "-1", ""},  // one bound: one side only
        {"10", "5", "7", "ic_down"},       // inverted bounds: the down arrow wins
        {"3.9", "6.1", "12.5abc", "ic_up"}, {"", "", "170", ""},           // empty bounds are none
    };
    for (const auto& c : cases) {
        load(item("N", c.low, c.high, c.result), true);
        EXPECT_EQ(row().arrowName(), c.arrow) << c.low.value_or("-") << "~" << c.high.value_or("-") << " " << *c.result;
    }
    load(item("N", std::nullopt, "5", "7"), true);
    EXPECT_EQ(row().referenceLabel()->text(), "参考范围:~5");
    EXPECT_EQ(row().unitLabel()->text(), "单位:mmol/L");
    EXPECT_EQ(row().titleLabel()->frame().height(), 23);
    // Edit mode never shows the reference: the name fills the row.
    load(item("N", "3.9", "6.1"), false);
    EXPECT_EQ(row().referenceLabel()->text(), "");
    EXPECT_EQ(row().titleLabel()->frame().height(), 45);
}

TEST_F(SingleExcelViewTest, ANumberRowReportsEachEditAndFlagsTheKeyboard) {
    std::vector<bool> flags;
    SingleCaseJudgeKeyOpen::shareInstance().addObserver([&](bool open) { flags.push_back(open); });
    load(item("N", std::nullopt, "5"), false);
    enter("7");
    EXPECT_EQ(row().arrowName(), "ic_up");
    enter("5");
    EXPECT_EQ(row().arrowName(), "");
    enter("");
    EXPECT_EQ(row().arrowName(), "");
    // One report for each return: 7, 5 and, for the emptied field, nullopt.
    EXPECT_EQ(reports.values, (std::vector<std::optional<std::string>>{"7", "5", std::nullopt}));
    // Each enter() opens the keyboard and closes it with return, so three edits give three pairs
    // of true and false.
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false, true, false}));
    tapAt(window(), centreOf(*row().titleLabel()));
    EXPECT_EQ(reports.taps, (std::vector<std::string>{"空腹血糖"}));
}

TEST_F(SingleExcelViewTest, TwoChoicesTakeTheOldValueAndAReusedRowForgetsIt) {
    load(item("S", std::nullopt, std::nullopt, std::nullopt, "阴性|阳性"), false, "阳性");
    EXPECT_TRUE(row().positiveButton()->isSelected());
    // The old value is the second choice, so its button is selected and the value is reported
    // during the load, before a tap.
    EXPECT_EQ(reports.values, (std::vector<std::optional<std::string>>{"阳性"}));
    ASSERT_TRUE(tap(*row().positiveButton()));
    ASSERT_TRUE(tap(*row().negativeButton()));
    // Tapping the selected button takes the choice back and reports nullopt; the other button then
    // reports its own text.
    EXPECT_EQ(reports.values, (std::vector<std::optional<std::string>>{"阳性", std::nullopt, "阴性"}));
    EXPECT_TRUE(row().negativeButton()->isSelected());
    EXPECT_FALSE(row().positiveButton()->isSelected());

    reports.values.clear();
    load(item("S", std::nullopt, std::nullopt, std::nullopt, "有|无"), false);
    // Loaded without an old value, the same row must not keep the choice tapped above.
    EXPECT_FALSE(row().negativeButton()->isSelected());
    ASSERT_TRUE(tap(*row().negativeButton()));
    // The text before the bar belongs to the negative button, even when that text is 有.
    EXPECT_EQ(reports.values, (std::vector<std::optional<std::string>>{"有"}));
    // One choice text: the second button has the empty title.
    load(item("S", std::nullopt, std::nullopt, std::nullopt, "阴性"), false);
    EXPECT_EQ(row().positiveButton()->titleForState(pf::ControlState::Normal), "");
}

TEST_F(SingleExcelViewTest, HeadersShowTheColumnTitlesOnlyForEditing) {
    ExpandCategoryView header;
    header.loadDataToView("血常规", true);
    EXPECT_TRUE(header.inputLabel()->isHidden() && header.unitLabel()->isHidden());
    header.loadDataToView("血常规", false);
    EXPECT_FALSE(header.inputLabel()->isHidden() || header.unitLabel()->isHidden());
    EXPECT_EQ(header.nameLabel()->text(), "血常规");
}

}  // namespace
