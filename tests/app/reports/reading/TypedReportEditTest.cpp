// 编辑 on a typed-in report's page opens the report entry's real editor with the saved items.
#include "reports/entry/ExpandTxtReportViewController.h"
#include "reports/reading/ExpandReadViewController.h"
#include "tests/reports/reading/ReadingScreensFixture.h"

using namespace pf::test;
using namespace readingtest;

namespace {

// Checks the handover from the reading page to the editor: the page must have loaded its seven
// items before the edit button is tapped, because the editor receives those items and the report
// they belong to.
class TypedReportEditTest : public TypedReportTest {};

TEST_F(TypedReportEditTest, EditHandsOverTheSavedItems) {
    answerDetail();
    auto& screen = push(reading());
    ASSERT_TRUE(waitForText("共7项，超出参考范围2项"));
    ASSERT_TRUE(tap(*screen.rightBarButton()));
    drain();
    auto* editor = dynamic_cast<ExpandTxtReportViewController*>(visibleController(window()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->oldReportInfo(), report);
    ASSERT_TRUE(editor->oldDataSource().has_value());
    EXPECT_EQ(editor->oldDataSource()->size(), 7u);
    // Items are looked up by their number as text; value and group name must both survive the
    // handover.
    EXPECT_EQ(editor->oldDataSource()->find("21")->JGZ, "6.8");
    EXPECT_EQ(editor->oldDataSource()->find("21")->FLMC, "血生化");
}

}  // namespace
