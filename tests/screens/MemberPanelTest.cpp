// The member panel a screen lays over itself: the members with their report counts, the
// chosen one marked, and every choice handed to its owner.
#include <gtest/gtest.h>

#include "platform/ui/components/ImageDownloader.h"
#include "screens/LeftMemberView.h"
#include "screens/MemberListTableViewCell.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ListDriver.h"
#include "tests/support/ScreenTest.h"

namespace {

using namespace pf::test;

// Drives a member panel inside the test window and checks both what its rows show and what it
// passes on. Taps go through the table, the two buttons and the backdrop, and a recording delegate
// keeps what the panel reports. The test is one running sequence: the row chosen early on is still
// the chosen one when the data is reloaded and the delegate swapped.
class MemberPanelTest : public ScreenTest {};

// Keeps the rows in the order they were reported, repeats included, so a choice reported twice can
// be told from one reported once.
class PanelOwner : public changeMemberDelegate {
public:
    void selectMemberWithRow(std::int64_t row) override { rows.push_back(row); }
    void addPerson() override { ++adds; }
    void editPerson() override { ++edits; }
    void hiddenSelf() override { ++hides; }
    std::vector<std::int64_t> rows;
    int adds = 0, edits = 0, hides = 0;
};

TEST_F(MemberPanelTest, TheSidePanelMarksTheChosenMemberAndReportsEveryChoice) {
    signInAs(pf::Dict{{"HYBH", "HY1"}, {"ZPURL", "http://127.0.0.1:1/me.jpg"}});
    // Three names but only two counts: rows 0 and 1 get "3" and "1", and row 2 is left with an
    // empty label.
    auto panel = LeftMemberView::initWithData(window().bounds(), {"自己", "李华", "王小明"}, {"3", "1"});
    PanelOwner owner;
    panel->setDelegate(&owner);
    window().addSubview(panel);
    window().layoutIfNeeded();
    auto& table = *panel->tableView();
    // Looks the cell up afresh on each call, so a check made after a selection doesn't read a
    // pointer kept from before it. The cast gives null for a missing cell or one of another type.
    auto row = [&](int r) {
        return std::dynamic_pointer_cast<MemberListTableViewCell>(table.cellForRowAtIndexPath(pf::IndexPath::forRow(r, 0)));
    };
    ASSERT_TRUE(row(2));
    EXPECT_EQ(row(2)->countLabel()->text(), "") << "a name without a count";
    // The signed-in user's picture address, ZPURL, shows up on row 0 only; row 1 has none.
    EXPECT_EQ(pf::ImageDownloader::imageURL(*row(0)->headImageView()), "http://127.0.0.1:1/me.jpg");
    EXPECT_EQ(pf::ImageDownloader::imageURL(*row(1)->headImageView()), "");
    EXPECT_TRUE(colorsNear(row(0)->countLabel()->backgroundColor().value(), pf::Color::rgb(226, 93, 51)));
    auto shot = shoot("LeftMemberView-open");
    ASSERT_TRUE(shot);

    ASSERT_TRUE(selectRow(table, pf::IndexPath::forRow(1, 0)));
    // Choosing the row already chosen is still reported, hence {1, 1} below, and the mark stays on
    // row 1 rather than toggling off.
    ASSERT_TRUE(selectRow(table, pf::IndexPath::forRow(1, 0)));
    EXPECT_EQ(owner.rows, (std::vector<std::int64_t>{1, 1}));
    EXPECT_EQ(panel->oldIndexPathRow(), 1);
    EXPECT_TRUE(colorsNear(row(1)->countLabel()->backgroundColor().value(), pf::Color::rgb(226, 93, 51)));
    EXPECT_TRUE(colorsNear(row(0)->countLabel()->backgroundColor().value(), pf::Color::lightGray()));
    EXPECT_TRUE(colorsNear(row(1)->backgroundColor().value(), pf::Color::whiteColor()));

    ASSERT_TRUE(tap(*panel->addButton()));
    ASSERT_TRUE(tap(*panel->modifyButton()));
    tapAt(window(), {300, 300});  // the backdrop, right of the panel
    EXPECT_EQ(owner.adds, 1);
    EXPECT_EQ(owner.edits, 1);
    EXPECT_EQ(owner.hides, 1);

    // Row 1 is still within the two names left, and the choice survives the reload.
    panel->reloadData({"自己", "李华"}, {"4", "2"});
    EXPECT_EQ(panel->oldIndexPathRow(), 1);
    EXPECT_EQ(visibleCellTexts(table), (std::vector<std::string>{"自己", "李华"}));

    // An owner that answers nothing gets nothing; the marks still move.
    changeMemberDelegate silent;
    // The base class can stand as a delegate itself, so overriding its calls is optional.
    panel->setDelegate(&silent);
    ASSERT_TRUE(selectRow(table, pf::IndexPath::forRow(0, 0)));
    EXPECT_EQ(panel->oldIndexPathRow(), 0);
}

}  // namespace
