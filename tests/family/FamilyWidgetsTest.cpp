/*
 * Builds the small widgets of the family screens straight from a frame and a few values, and
 * checks what they show and report. Where touch or colour matters, the widget goes into the test
 * window and is driven by typing, taps, row selection or a screenshot. Two local delegates, one
 * for the phone search panel and one for the tiles, keep what the widgets hand out so that the
 * test can read it afterwards.
 */
#include <gtest/gtest.h>

#include "family/AddMemberTF.h"
#include "family/HospitalView.h"
#include "family/PhoneSearchResultView.h"
#include "tests/family/FamilyFixture.h"
#include "tests/support/ListDriver.h"

namespace {

using namespace pf::test;

class FamilyWidgetsTest : public familytest::FamilyScreenTest {};

TEST_F(FamilyWidgetsTest, TheInputRowKeepsItsLabelLineAndOptionalParts) {
    // The bottom line sits one point above the lower edge whatever the height: at y 43 in a row of
    // 44, at 69 in a row of 70. These rows are in no window, so layout is asked for by hand.
    for (double h : {44.0, 50.0, 70.0}) {
        AddMemberTF row(pf::Rect(0, 0, 300, h), nullptr, "", std::nullopt, std::nullopt, pf::Font::systemFont(9));
        row.layoutIfNeeded();
        EXPECT_FALSE(row.attributedPlaceholder()) << "a placeholder font alone shows no placeholder";
        EXPECT_EQ(row.rightView(), nullptr);
        ASSERT_NE(row.leftView(), nullptr);
        EXPECT_FALSE(row.leftView()->isHidden());
        EXPECT_EQ(row.leftView()->frame().width(), 60);
        EXPECT_EQ(row.bottomLine()->path()->bounds().y(), h - 1) << h;
    }
    auto right = std::make_shared<pf::View>(pf::Rect(0, 0, 30, 15));
    auto row = std::make_shared<AddMemberTF>(pf::Rect(10, 100, 300, 50), right, "姓名", std::string("点击输入"),
                                             std::nullopt, std::nullopt);
    EXPECT_EQ(row->rightCustomView(), right);
    EXPECT_EQ(row->attributedPlaceholder()->string(), "点击输入");
    row->setBackgroundColor(pf::Color::whiteColor());
    window().addSubview(row);
    auto shot = shoot("AddMemberTF-row");
    ASSERT_TRUE(shot);
    // The row starts at y 100 and is 50 high, so its line at h - 1 = 49 lies at 149 in window
    // coordinates.
    EXPECT_TRUE(regionShows(*shot, pf::Rect(190, 149, 20, 0.5), pf::Color::rgb(238, 239, 243), {0.05})) << "the bottom line";
    EXPECT_TRUE(regionShows(*shot, around(200, 110), pf::Color::whiteColor())) << "the row";
}

class Picker : public PhoneSearchResultViewDelegate {
public:
    // Keeps the last person handed over; chosen stays null until a row is picked.
    void itemSelected(PhoneSearchResultView&, const std::shared_ptr<PersonInfo>& p) override { chosen = p; }
    std::shared_ptr<PersonInfo> chosen;
};

TEST_F(FamilyWidgetsTest, ThePhoneSearchPanelFollowsTheTypedLength) {
    auto panel = std::make_shared<PhoneSearchResultView>(pf::Rect(0, 64, 320, 300), "138");
    window().addSubview(panel);
    ASSERT_TRUE(type(*panel->searchBarTF(), "13"));
    EXPECT_EQ(panel->resultTableView()->numberOfRowsInSection(0), 0) << "no list of the owner's";

    auto results = std::make_shared<PhoneSearchResultView::Results>();
    for (const char* name : {"甲", "乙", "丙"}) {
        auto p = std::make_shared<PersonInfo>();
        p->setName(std::string(name)), p->setPersonPhone(std::string("13800000000"));
        results->push_back(p);
    }
    // The panel works on this shared vector itself, not on a copy. Three entries lose 甲 when the
    // text grows, the deletion appends one, and results therefore holds three again below.
    panel->setSearchReslutDatasource(results);
    Picker picker;
    panel->setDelegate(&picker);
    ASSERT_TRUE(type(*panel->searchBarTF(), "8"));  // longer: the first result goes
    EXPECT_EQ(visibleCellTexts(*panel->resultTableView()), (std::vector<std::string>{"乙", "丙"}));
    EXPECT_EQ(panel->textLength(), 3);
    ASSERT_TRUE(panel->searchBarTF()->deleteBackward());  // shorter: a placeholder person joins
    EXPECT_EQ(results->size(), 3u);
    EXPECT_EQ(results->back()->personPhone(), "1111111111");
    // The deletion does not lower textLength(): it read 3 before and must still read 3.
    EXPECT_EQ(panel->textLength(), 3);
    // The rows are now 乙, 丙 and the placeholder, so row 1 is 丙. Picking it also has to end editing
    // in the search field.
    ASSERT_TRUE(selectRow(*panel->resultTableView(), pf::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(picker.chosen);
    EXPECT_EQ(picker.chosen->name(), "丙");
    EXPECT_FALSE(panel->searchBarTF()->isFirstResponder());
}

class TileOwner : public OBViewDelegate {
public:
    // Taps are kept in order, so one owner can serve several tiles and its count runs on from one
    // to the next.
    void OBView_index_model(OBView&, int index, const std::any&) override { taps.push_back(index); }
    std::vector<int> taps;
};

TEST_F(FamilyWidgetsTest, TilesAndGridsPlaceWhatTheyAreGiven) {
    auto city = CityView::creatWithFrame(pf::Rect(0, 100, 150, 25), "杭州");
    TileOwner owner;
    city->setDelegate(&owner);
    window().addSubview(city);
    // The tile covers x 0 to 150 with its middle at 75. A tap at 110 must report nothing, and one
    // at 20 reports index 0.
    tapAt(window(), {110, 112});  // right half
    EXPECT_TRUE(owner.taps.empty());
    tapAt(window(), {20, 112});   // left half
    EXPECT_EQ(owner.taps, (std::vector<int>{0}));

    auto hospital = HospitalView::creatWithFrame(pf::Rect(0, 200, 160, 30), "协和医院", std::string("H1"));
    hospital->setDelegate(&owner);
    window().addSubview(hospital);
    ASSERT_TRUE(tap(*hospital));
    // The owner already holds the tap on the city tile, so the hospital's tap makes two.
    EXPECT_EQ(owner.taps.size(), 2u);
    EXPECT_EQ(hospital->YYBH(), "H1");
    EXPECT_EQ(hospital->OBTitleLable()->numberOfLines(), 2);

    // The grid enters no window and gets no layout call: its content height and tiles have to be
    // ready when the constructor returns. After five names hosView() is the tile of the last one,
    // 戊.
    CityScrollView grid(pf::Rect(0, 0, 320, 200), {"甲", "乙", "丙", "丁", "戊"});
    EXPECT_EQ(grid.contentSize().height, 72);
    EXPECT_EQ(grid.hosView()->OBTitleLable()->text(), "戊");
    // Gathers the top edges of the direct subviews that are image views, in subview order.
    auto strips = [](HospitalScrollView& v) {
        std::vector<double> ys;
        for (auto& s : v.subviews())
            if (s->className() == "ImageView") ys.push_back(s->frame().y());
        return ys;
    };
    // One or two hospitals give no strip, and the third brings a single one at y 2. The entries
    // are empty dictionaries, so the view must also cope with hospitals that have no fields.
    for (std::size_t n : {1u, 2u, 3u}) {
        HospitalScrollView view(pf::Rect(0, 0, 320, 200), pf::Array(n, pf::Value(pf::Dict{})));
        EXPECT_EQ(strips(view), n == 3 ? std::vector<double>{2} : std::vector<double>{}) << n;
    }
}

}  // namespace
