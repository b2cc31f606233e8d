/*
 * Checks a header row of titles with a moving underline, and buttons used as category tabs, tab
 * bar items and search rows. Taps on the header go through the window, and a delegate records the
 * indexes it is told of, so selection by touch and selection from code can be told apart. For the
 * category buttons a change takes two steps: setSelected() stores the state, then changeColor() or
 * changeImage() brings the look in line with it. Frames are checked in the control's own
 * coordinates, pixels in those of the window.
 */
#include <memory>

#include "foundation/ui/NewsCategoryButton.h"
#include "foundation/ui/QRBSliderView.h"
#include "tests/foundation/ui/GallerySupport.h"
#include "tests/support/UiDriver.h"

namespace {

using pf::test::findByText;
using pf::test::tap;

// Keeps the indexes in order and with repeats, so a second tap on the same title shows as {2, 2}.
struct SliderTaps : QRBSliderViewDelegate {
    std::vector<long> indexes;
    void seletIndex(long index) override { indexes.push_back(index); }
};

class SliderHeaderTest : public pf::test::UiTest {
protected:
    std::shared_ptr<QRBSliderView> header(const std::vector<std::string>& titles) {
        auto view = std::make_shared<QRBSliderView>(pf::Rect(0, 64, 320, 40));
        window().addSubview(view);
        view->sliderTextArr(titles, line);
        // The delegate is set after the titles, so the record holds what happens from here on, not
        // anything sent while the row is built.
        view->setDelegate(&taps);
        window().layoutIfNeeded();
        return view;
    }
    // One flag per title, so a comparison also catches two titles selected at once.
    std::vector<bool> selected(QRBSliderView& v) {
        std::vector<bool> out;
        for (auto& b : v.buttons()) out.push_back(b->isSelected());
        return out;
    }
    const pf::Color line = pf::Color::rgb(36, 157, 216);
    SliderTaps taps;
};

TEST_F(SliderHeaderTest, TapsMoveTheUnderlineAndAreReported) {
    auto view = header({"免费咨询", "图文咨询", "电话咨询"});
    // 320 / 3 is cut to 106 whole points, so the third segment runs from 212 to 318. The underline
    // takes the lowest 2 points of the 40-point header, hence its top at 38.
    EXPECT_EQ(view->segmentWidth(), 106);
    EXPECT_EQ(view->buttons()[2]->frame(), pf::Rect(212, 0, 106, 40));
    EXPECT_EQ(view->lineView()->frame(), pf::Rect(0, 38, 106, 2));
    EXPECT_EQ(selected(*view), (std::vector<bool>{true, false, false}));

    ASSERT_TRUE(tap(*findByText(window(), "电话咨询")));
    EXPECT_EQ(view->lineView()->frame(), pf::Rect(212, 38, 106, 2));
    EXPECT_EQ(selected(*view), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(view->buttons()[2]->currentTitleColor(), line);
    EXPECT_EQ(view->buttons()[0]->currentTitleColor(), pf::Color::rgb(85, 85, 85));
    // The underline's frame has its new value right after the tap; time has to pass before the
    // picture shows it there.
    advance(0.25);
    auto image = gallery::save(window(), "sliderheader-after-tap");
    // The strip from 255 to 275 lies inside the third segment, and 64 + 39 is the header's top
    // plus the middle of the underline. The next check reads the same height under the first
    // title, where the underline has gone.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::Rect(255, 64 + 39, 20, 0.5), line)) << "underline under the third title";
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(50, 64 + 39), pf::Color::whiteColor()));

    ASSERT_TRUE(tap(*findByText(window(), "电话咨询")));
    EXPECT_EQ(taps.indexes, (std::vector<long>{2, 2})) << "a tap on the selected title is reported again";
    EXPECT_EQ(selected(*view), (std::vector<bool>{false, false, true}));
}

TEST_F(SliderHeaderTest, SelectionFromCodeIsNotReported) {
    auto view = header({"圈子", "话题"});
    view->selectBtn(1);
    EXPECT_EQ(selected(*view), (std::vector<bool>{false, true}));
    EXPECT_EQ(view->lineView()->frame().x(), 160);
    // An index past the two titles clears the selection but does not move the underline from 320 /
    // 2 = 160. A tap afterwards must still select normally.
    view->selectBtn(7);
    EXPECT_EQ(selected(*view), (std::vector<bool>{false, false}));
    EXPECT_EQ(view->lineView()->frame().x(), 160) << "the underline stays where it was";
    EXPECT_TRUE(taps.indexes.empty());
    ASSERT_TRUE(tap(*findByText(window(), "圈子")));
    EXPECT_EQ(selected(*view), (std::vector<bool>{true, false}));
}

// An empty list must not lead to a division of the width by zero. The underline view exists all
// the same, with no width, and selectBtn(0) must return although there is no button to select.
TEST_F(SliderHeaderTest, NoTitlesGiveNoSegmentsAndAnEmptyUnderline) {
    auto view = header({});
    EXPECT_TRUE(view->buttons().empty());
    ASSERT_TRUE(view->lineView());
    EXPECT_EQ(view->lineView()->frame().width(), 0);
    view->selectBtn(0);
}

class CategoryButtonTest : public pf::test::UiTest {
protected:
    std::shared_ptr<NewsCategoryButton> button(pf::Rect frame) {
        auto b = std::make_shared<NewsCategoryButton>(frame);
        window().addSubview(b);
        return b;
    }
};

TEST_F(CategoryButtonTest, CategoryTabsShowTheirUnderlineWhenSelected) {
    auto news = button(pf::Rect(0, 100, 80, 40));
    news->createButtonWithTitle("健康");
    auto baike = button(pf::Rect(100, 100, 120, 44));
    baike->createBaikeButtonWithTitle("疾病");
    window().layoutIfNeeded();
    EXPECT_TRUE(baike->view()->isHidden());
    EXPECT_EQ(baike->label()->textColor(), pf::Color::black());

    baike->setSelected(true);
    baike->changeColor();
    news->setSelected(true);
    news->changeColor();
    window().layoutIfNeeded();
    EXPECT_FALSE(baike->view()->isHidden());
    EXPECT_EQ(baike->label()->frame().width(), 90);
    // The underline is as wide as the label, not the button, and sits on the bottom edge: 44 - 3 =
    // 41.
    EXPECT_EQ(baike->view()->frame(), pf::Rect(0, 41, 90, 3));
    EXPECT_EQ(baike->label()->textColor(), pf::Color::rgb(36, 157, 216));
    auto image = gallery::save(window(), "categorybutton-selected");
    // The button is at (100, 100), so its underline covers 100 to 190 across and 141 to 144 down;
    // the strip lies in the middle of that. The other tab is 40 high and is read 38 points down,
    // where its underline has a lighter blue.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::Rect(150, 142.5, 20, 0.5), pf::Color::rgb(36, 157, 216)));
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(40, 138), pf::Color::rgb(108, 199, 232)));

    baike->setSelected(false);
    baike->changeColor();
    EXPECT_TRUE(baike->view()->isHidden());
    EXPECT_EQ(baike->label()->textColor(), pf::Color::black());
}

TEST_F(CategoryButtonTest, TabBarItemsWithAndWithoutTheRedDot) {
    window().setBackgroundColor(pf::Color::rgb(250, 250, 250));
    const char* titles[] = {"首页", "资讯", "商城", "社区", "我的"};
    std::vector<std::shared_ptr<NewsCategoryButton>> items;
    for (int i = 0; i < 5; ++i) {
        // Five items of 64 points fill the width of 320, and 519 + 49 = 568 puts them on the
        // bottom edge.
        auto item = button(pf::Rect(64 * i, 519, 64, 49));
        item->createTabbarButtonWithTitle(titles[i], "140X1401.png");
        items.push_back(item);
    }
    EXPECT_TRUE(items[4]->pointView()->isHidden());
    items[0]->setSelected(true);
    items[0]->changeImage("140X1401.png");
    // Passing false shows the dot and passing true hides it, as the end of the test confirms.
    items[4]->showCirclePointWithNotiCount(false);
    window().layoutIfNeeded();
    EXPECT_EQ(items[0]->label()->textColor(), pf::Color::rgb(108, 199, 232));
    EXPECT_EQ(items[1]->label()->textColor(), pf::Color::rgb(101, 101, 101));
    // The picture is centred: (64 - 25) / 2 = 19.5, so its right edge is at 44.5. The 8-point dot
    // is centred on that edge, which gives 44.5 - 4 = 40.5.
    EXPECT_EQ(items[4]->imgView()->frame(), pf::Rect(19.5, 5, 25, 25));
    EXPECT_EQ(items[4]->pointView()->frame(), pf::Rect(40.5, 5, 8, 8));
    auto image = gallery::save(window(), "tabbaritem-with-red-dot");
    // The fifth item starts at 4 * 64 = 256 and the dot's centre is 5 + 4 = 9 points down. The
    // same spot in the fourth item, from 192, serves as the counter-check.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(256 + 44.5, 519 + 9), pf::Color::red()));
    EXPECT_FALSE(pf::test::regionShows(*image, pf::test::around(192 + 44.5, 519 + 9), pf::Color::red()));
    items[4]->showCirclePointWithNotiCount(true);
    EXPECT_TRUE(items[4]->pointView()->isHidden());
}

TEST_F(CategoryButtonTest, SearchHistoryRowsAndTheClearRow) {
    auto row = button(pf::Rect(0, 100, 320, 40));
    row->createFoodSearchButtonWithTitle("苹果");
    auto clear = button(pf::Rect(0, 140, 320, 40));
    // The same call makes both kinds of row, and the title decides: with this text the row gets no
    // picture at its right end.
    clear->createFoodSearchButtonWithTitle("清空搜索历史");
    window().layoutIfNeeded();
    EXPECT_TRUE(row->imgView()->image());
    EXPECT_FALSE(row->imgView()->image()->isPlaceholder());
    // The picture keeps 10 points from the right edge, 320 - 10 - 9 = 301, and is centred in
    // height, (40 - 9) / 2 = 15.5.
    EXPECT_EQ(row->imgView()->frame(), pf::Rect(301, 15.5, 9, 9));
    EXPECT_FALSE(clear->imgView()->image());
    gallery::save(window(), "searchhistory-rows");
}

}  // namespace
