// The switch with words on its track, per-segment enabling and title looks of a
// segmented control, and picker rows shown as the delegate's own views.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextSwitch.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/UiDriver.h"
#include "tests/support/PictureCompare.h"

using namespace pf;
using namespace pf::test;

namespace {
class ControlDetailsTest : public UiTest {};


// How many pixels of a rectangle of the snapshot are close to the colour.
int count(const Image& img, Rect r, Color c) {
    int n = 0;
    for (int y = int(r.minY()); y < int(r.maxY()); ++y)
        for (int x = int(r.minX()); x < int(r.maxX()); ++x)
            if (colorsNear(img.pixelAt(x, y), c, 0.12)) ++n;
    return n;
}
}  // namespace

TEST_F(ControlDetailsTest, TextSwitchFlipsOnATapAndShowsTheWordOfItsState) {
    // The sex switch of a profile form: 男 when on, 女 when off.
    auto sw = std::make_shared<TextSwitch>(Rect(100, 100, 70, 25));
    sw->setOnText("男");
    sw->setOffText("女");
    sw->setOn(true);
    window().addSubview(sw);
    std::vector<bool> changes;
    sw->addTarget(this, [&](Control& c) { changes.push_back(static_cast<TextSwitch&>(c).isOn()); },
                  ControlEvents::ValueChanged);
    EXPECT_EQ(sw->frame().size, (Size{70, 25})) << "keeps the size it is given";
    EXPECT_NE(findByText(window(), "男"), nullptr);

    auto on = sw->snapshotImage(2);
    // Green track on the left with the knob at the right end.
    EXPECT_TRUE(pf::test::regionShows(*on, pf::test::around(8, 12), sw->onTintColor()));
    EXPECT_TRUE(pf::test::regionShows(*on, pf::test::around(58, 12), Color::whiteColor()));
    EXPECT_GT(count(*on, Rect(2 * 8, 2 * 4, 2 * 36, 2 * 17), sw->onTextColor()), 10) << "the word is drawn";

    ASSERT_TRUE(tap(*sw));
    ASSERT_TRUE(tap(*sw));
    ASSERT_TRUE(tap(*sw));
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(findByText(window(), "男"), nullptr);
    EXPECT_NE(findByText(window(), "女"), nullptr);
    auto off = sw->snapshotImage(2);
    writeGalleryImage(*on, "text-switch-on");
    writeGalleryImage(*off, "text-switch-off");
    EXPECT_TRUE(pf::test::regionShows(*off, pf::test::around(12, 12), Color::whiteColor())) << "knob at the left";
    EXPECT_TRUE(pf::test::regionShows(*off, pf::test::around(64, 12), sw->offTintColor()));
    sw->removeTarget(this);
}

TEST_F(ControlDetailsTest, SegmentsCanBeSwitchedOffAndStyledPerState) {
    auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"原图", "识别解读"});
    Color blue = Color::rgb(54, 184, 238);
    SegmentTitleAttributes normal{Color::black(), Font::boldSystemFont(10), Color::black().withAlpha(0.8), Size{0, 0}};
    SegmentTitleAttributes selected{blue, std::nullopt, std::nullopt, Size{}};
    seg->setTitleTextAttributes(normal, ControlState::Normal);
    seg->setTitleTextAttributes(selected, ControlState::Selected);
    seg->setTintColor(Color::rgb(222, 235, 237));
    seg->sizeToFit();
    seg->setFrame(Rect(20, 100, seg->frame().width(), seg->frame().height()));
    seg->setSelectedSegmentIndex(0);
    seg->setEnabled(false, 1);
    seg->setEnabled(true, 7);  // out of range: ignored
    window().addSubview(seg);
    int changes = 0;
    seg->addTarget(this, [&](Control&) { ++changes; }, ControlEvents::ValueChanged);

    EXPECT_FALSE(seg->isEnabledForSegmentAtIndex(1));
    EXPECT_FALSE(seg->isEnabledForSegmentAtIndex(7));
    ASSERT_TRUE(seg->titleTextAttributesForState(ControlState::Selected));
    EXPECT_EQ(seg->titleTextAttributesForState(ControlState::Selected)->textColor, blue);
    EXPECT_FALSE(seg->titleTextAttributesForState(ControlState::Highlighted));

    Rect b = seg->frame();
    tapAt(window(), Point{b.minX() + b.width() * 0.75, b.midY()});
    EXPECT_EQ(seg->selectedSegmentIndex(), 0) << "a switched-off segment takes no tap";
    EXPECT_EQ(changes, 0);

    // The selected title is drawn in its own colour, the other in the normal one.
    auto img = seg->snapshotImage(2);
    writeGalleryImage(*img, "segmented-control-second-off");
    double w = b.width();
    EXPECT_GT(count(*img, Rect(0, 0, w, 2 * b.height()), blue), 5);
    EXPECT_EQ(count(*img, Rect(w, 0, w, 2 * b.height()), blue), 0);

    seg->setEnabled(true, 1);
    tapAt(window(), Point{b.minX() + b.width() * 0.75, b.midY()});
    EXPECT_EQ(seg->selectedSegmentIndex(), 1);
    EXPECT_EQ(changes, 1);
    // Enabling flags travel with their segments.
    seg->setEnabled(false, 0);
    seg->insertSegmentWithTitle("新", 0);
    EXPECT_TRUE(seg->isEnabledForSegmentAtIndex(0));
    EXPECT_FALSE(seg->isEnabledForSegmentAtIndex(1));
    seg->removeSegmentAtIndex(0);
    EXPECT_FALSE(seg->isEnabledForSegmentAtIndex(0));
    seg->removeTarget(this);
}

namespace {
// Value wheels whose rows are the delegate's own 50 x 50 views holding a label.
struct Wheels : PickerViewDataSource, PickerViewDelegate {
    std::vector<int> rows{29, 10};
    std::vector<std::pair<int, int>> selections;
    int made = 0, reused = 0;
    int numberOfComponents(PickerView&) override { return int(rows.size()); }
    int numberOfRowsInComponent(PickerView&, int c) override { return rows[std::size_t(c)]; }
    double widthForComponent(PickerView&, int) override { return 50; }
    double rowHeightForComponent(PickerView&, int) override { return 50; }
    std::shared_ptr<View> viewForRow(PickerView&, int row, int component, std::shared_ptr<View> reusing) override {
        std::shared_ptr<View> v = reusing;
        if (v) ++reused;
        else {
            ++made;
            v = std::make_shared<View>(Rect(0, 0, 50, 50));
            v->addSubview(std::make_shared<Label>(Rect(component == 0 ? -2 : 2, 5, 60, 40)));
        }
        auto* label = static_cast<Label*>(v->subviews().front().get());
        label->setText(std::to_string(component == 0 ? row + 1 : row));
        return v;
    }
    void didSelectRow(PickerView&, int row, int component) override { selections.push_back({row, component}); }
};
}  // namespace

TEST_F(ControlDetailsTest, PickerRowsAreTheDelegatesViewsPlacedByItsSizes) {
    Wheels wheels;
    auto picker = std::make_shared<PickerView>(Rect(0, 300, 320, 216));
    picker->setDataSource(&wheels);
    picker->setDelegate(&wheels);
    window().addSubview(picker);
    picker->selectRow(4, 0);
    picker->layoutIfNeeded();

    // Two 50-point components centred 5 apart; the selected row on the middle line.
    EXPECT_EQ(picker->rectForComponent(0), Rect(107.5, 0, 50, 216));
    auto selected = picker->viewForRow(4, 0);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->frame(), Rect(107.5, 108 - 25, 50, 50));
    EXPECT_EQ(picker->viewForRow(0, 1)->frame(), Rect(162.5, 83, 50, 50));
    EXPECT_EQ(picker->viewForRow(5, 0)->frame().y(), 133);
    EXPECT_FALSE(picker->viewForRow(7, 0)) << "only rows within two of the selected one are in sight";
    EXPECT_NE(findByText(*picker, "5"), nullptr);

    // Turning a wheel reports the row and reuses the views that went out of sight.
    int madeBefore = wheels.made;
    picker->spinToRow(10, 0);
    EXPECT_EQ(wheels.selections, (std::vector<std::pair<int, int>>{{10, 0}}));
    EXPECT_EQ(wheels.made, madeBefore) << "the five views of the component are reused";
    EXPECT_NE(findByText(*picker, "11"), nullptr);
    EXPECT_EQ(findByText(*picker, "5", false), nullptr);

    auto shot = picker->snapshotImage(1);
    writeGalleryImage(*shot, "picker-row-views");
    int dark = count(*shot, Rect(107, 83, 50, 50), Color::black());
    EXPECT_GT(dark, 10) << "the row view's label is drawn";

    // Fewer rows after a reload: the selection moves to the last row and its view follows.
    wheels.rows[0] = 3;
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    ASSERT_TRUE(picker->viewForRow(2, 0));
    EXPECT_FALSE(picker->viewForRow(10, 0));
    EXPECT_NE(findByText(*picker, "3"), nullptr);
}
