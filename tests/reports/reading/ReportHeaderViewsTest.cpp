/*
 * Draws the header of a report sheet and the category chips in a test window, then checks the
 * texts, icon names, frames and colours that come out. Data reaches a header through
 * reportLoadDataWithHead and a chip through showName, and the tests look for the result in the
 * view tree or in a rendered picture. The helpers sexImageName and ageCaption are also asked
 * directly, without a view.
 */
#include "platform/ui/Window.h"
#include "screens/CategoryNameView.h"
#include "screens/ExpandReadTopView.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/PictureCompare.h"
#include "tests/support/UiDriver.h"

using namespace pf::test;

namespace {

class ReportHeaderViewsTest : public UiTest {};

TEST_F(ReportHeaderViewsTest, TheLabSheetHeaderShowsTheDoctorAndTheDayOfTheSheet) {
    const struct { const char* sex; const char* day; const char* icon; const char* date; } cases[] = {
        {"男", "2015-03-02", "report_sex_man", "日期:2015-03-02"},
        {"女", "2015-03-02", "report_sex_woman", "日期:2015-03-02"},
        {"", "", "morentouxiang", ""},  // no sex named: the plain portrait
    };
    for (const auto& c : cases) {
        auto header = std::make_shared<ExpandReadTopView>();
        header->setFrame(pf::Rect(5, 64, 310, 90));
        window().addSubview(header);
        // The age goes in as the bare "62" and has to come out as the caption 年龄:62岁, so the
        // header adds both the label and the unit.
        header->reportLoadDataWithHead(ExpandReadTopView::Head{c.sex, "王秀兰", "体检医生:陈检验师", "62", c.day});
        EXPECT_EQ(ExpandReadTopView::sexImageName(c.sex), c.icon);
        EXPECT_NE(findByText(*header, "体检医生:陈检验师"), nullptr);
        EXPECT_NE(findByText(*header, "年龄:62岁"), nullptr);
        // An empty date in the table skips this search, so the third row checks only the icon, the
        // doctor and the age.
        if (*c.date) {
            EXPECT_NE(findByText(*header, c.date), nullptr) << c.day;
        }
        // The window outlives each pass of the loop, so without this the headers would pile up in
        // the same frame.
        header->removeFromSuperview();
    }
    // A bare number takes the unit 岁, an age with its own unit such as 3个月 keeps it, and an empty
    // age gives no caption at all.
    EXPECT_EQ(ExpandReadTopView::ageCaption("46"), "年龄:46岁");
    EXPECT_EQ(ExpandReadTopView::ageCaption("3个月"), "年龄:3个月");
    EXPECT_EQ(ExpandReadTopView::ageCaption(""), "");
}

TEST_F(ReportHeaderViewsTest, HeaderAndChipsAsTheyAreDrawn) {
    window().setBackgroundColor(pf::Color::rgb(238, 239, 243));
    auto header = std::make_shared<ExpandReadTopView>();
    header->setFrame(pf::Rect(5, 64, 310, 90));
    header->reportLoadDataWithHead(ExpandReadTopView::Head{"男", "张伟", "体检医生:陈检验师", "35", "2016-03-18"});
    window().addSubview(header);
    std::vector<std::shared_ptr<CategoryNameView>> chips;
    const char* names[] = {"血常规", "肝功能", "尿常规"};
    for (int i = 0; i < 3; ++i) {
        auto chip = std::make_shared<CategoryNameView>();
        // The chips start at x 20, 120 and 220 and are 82 wide, which leaves gaps of 18 and ends
        // the last one at 302.
        chip->setFrame(pf::Rect(20 + 100 * i, 180, 82, 28));
        chip->showName(names[i]);
        window().addSubview(chip);
        chips.push_back(chip);
    }
    chips[1]->label()->setTextColor(pf::Color::red());  // a chosen category
    int taps = 0;
    // The tap is counted only when the chip handed to the handler is the one named 尿常规, so a wrong
    // sender would leave the count at 0.
    chips[2]->onTap = [&](CategoryNameView& c) { taps += c.label()->text() == "尿常规"; };
    window().layoutIfNeeded();
    // The label is inset by 5 on each side of the 82 by 28 chip: 82 - 10 = 72 and 28 - 10 = 18.
    EXPECT_EQ(chips[0]->label()->frame(), pf::Rect(5, 5, 72, 18));
    EXPECT_EQ(chips[0]->label()->font().pointSize(), 13);
    EXPECT_TRUE(colorsNear(chips[0]->label()->textColor(), pf::Color::rgb(101, 101, 101), 0.01));
    ASSERT_TRUE(tap(*chips[2]));
    EXPECT_EQ(taps, 1);

    auto image = window().snapshotImage(2);
    ASSERT_TRUE(image);
    writeGalleryImage(*image, "report-header-and-chips");
    EXPECT_TRUE(regionShows(*image, around(40, 110, 2), pf::Color::rgb(74, 159, 224), {0.15}));  // the man's blue icon
    EXPECT_TRUE(regionShows(*image, around(300, 70), pf::Color::whiteColor()));                 // the card
}

// An empty name has to clear the label, or a chip used again would still show the category it had
// before.
TEST_F(ReportHeaderViewsTest, AChipGivenNoNameKeepsNoEarlierOne) {
    CategoryNameView chip;
    chip.showName("血常规");
    EXPECT_EQ(chip.label()->text(), "血常规");
    chip.showName("");
    EXPECT_EQ(chip.label()->text(), "");
}

}  // namespace
