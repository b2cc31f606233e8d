/*
 * Tests the views that make up the diet detail screens, on their own and without any request to a
 * server. Each test builds a view, places it at a fixed frame on one plain screen, loads it with a
 * text or a record parsed from XML, lays the window out and then reads frames, texts, colours and
 * images. The first two tests need no view: they check the height rules and the splitting of steps
 * from which the views get their sizes. Frames are read after layOut, since placing a view does
 * not lay out its subviews.
 */
#include "tests/diet/DetailTestSupport.h"

#include "diet/DietWidgets.h"
#include "diet/FoodDetailViews.h"
#include "diet/FoodSections.h"
#include "diet/RecipeSections.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/core/Device.h"
#include "platform/core/XmlDictionary.h"

namespace {

using namespace diettest;
using diet::DietMeasure;

class DietDetailViewsTest : public DetailTest {
protected:
    // A plain screen holding the view at the frame, laid out.
    template <class V>
    std::shared_ptr<V> place(std::shared_ptr<V> view, pf::Rect frame) {
        // The root screen is made at the first call and kept, so a second view placed in the same
        // test joins the first instead of replacing it.
        if (!root_) {
            root_ = std::make_shared<pf::ViewController>();
            showAsRoot(root_, true);
            root_->view()->setBackgroundColor(pf::Color::whiteColor());
        }
        view->setFrame(frame);
        root_->view()->addSubview(view);
        return view;
    }
    void layOut() { window().layoutIfNeeded(); }
    std::shared_ptr<pf::ViewController> root_;
};

// Stands in for the screen that owns the sections and keeps the tags in the order of the taps, so
// a test can tell no tap from a wrong one.
struct Taps : TelescopicFoodEffectViewProtocol {
    std::vector<int> tags;
    void telescopicContentViewWithTag(int tag) override { tags.push_back(tag); }
};

// stepBlock gives 40 up to a measure of 40 and above that adds 20 and drops the fraction: 41 gives
// 61, 100.6 gives 120. atLeast40 only raises small measures and keeps the fraction, so 100.6 stays
// 100.6.
TEST_F(DietDetailViewsTest, HeightsFollowTheMeasure) {
    const struct {
        double measure, step, least40;
    } cases[] = {{12, 40, 40}, {30, 40, 40}, {40, 40, 40}, {41, 61, 41}, {100.6, 120, 100.6}};
    for (const auto& c : cases) {
        EXPECT_EQ(DietMeasure::stepBlock(c.measure), c.step) << c.measure;
        EXPECT_EQ(DietMeasure::atLeast40(c.measure), c.least40) << c.measure;
    }
    // A group of a short text: 40 + 50.
    EXPECT_EQ(SuitableAndTabooView::countTextHeight("肠炎"), 90 - 50);
    // Below system 7 nothing is measured: every text counts 200.
    pf::Device::current().setSystemVersion("6.1");
    // These checks come last because the version is set on the shared current device: set earlier,
    // it would make the short text above count 200 instead of 40. The group is then 200 + 50, and
    // a method of one step 200 + 20.
    EXPECT_EQ(DietMeasure::measure("一行"), 200);
    EXPECT_EQ(SuitableAndTabooView::countTextHeight("一行") + SuitableAndTabooView::kGroupExtra, 250);
    EXPECT_EQ(RecipesDetailViewController::countMethodViewHeightWithText(std::string("a")), 220);
}

// A separator at the end leaves an empty last piece, which counts as a step. Text without the
// separator stays one step however long it is, and an absent text has no steps at all.
TEST_F(DietDetailViewsTest, StepsAreThePiecesBetweenSeparators) {
    const struct {
        std::optional<std::string> CYZF;
        std::vector<std::string> steps;
    } cases[] = {
        {std::nullopt, {}},
        {"一步", {"一步"}},
        {"a12463457sdfgerwyb12463457sdfgerwy", {"a", "b", ""}},
        {"atyweryoertuouypoetiuqgierhotweoihotb", {"atyweryoertuouypoetiuqgierhotweoihotb"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DietMeasure::steps(c.CYZF), c.steps) << c.CYZF.value_or("(none)");
    EXPECT_EQ(RecipesDetailViewController::countMethodViewHeightWithText(std::nullopt), 0);
    // Three pieces, "a", "b" and the empty one, each take the least height of 40, which makes 120.
    EXPECT_EQ(RecipesDetailViewController::countMethodViewHeightWithText(std::string("a12463457sdfgerwyb12463457sdfgerwy")),
              120);
}

// The marker is 20 by 20 and set against the right and bottom edges: 80 - 20 = 60 and 30 - 20 =
// 10.
TEST_F(DietDetailViewsTest, AnEfficacyButtonsMarkerStartsHiddenInItsBottomRightCorner) {
    auto button = place(std::make_shared<EfficacyButton>(), pf::Rect(10, 100, 80, 30));
    layOut();
    EXPECT_TRUE(button->identfierImageView()->isHidden());
    EXPECT_EQ(button->backGroundImageView()->frame(), pf::Rect(0, 0, 80, 30));
    button->identfierImageView()->setHidden(false);
    layOut();
    EXPECT_EQ(button->identfierImageView()->frame(), pf::Rect(60, 10, 20, 20));
    EXPECT_TRUE(shows(button->identfierImageView()->image(), "gx"));
}

// The constructor's flag decides whether the divider exists at all, so lineView is null without it
// and the label is the only subview. The divider lies inside the cell's right edge: 80 - 0.5 =
// 79.5.
TEST_F(DietDetailViewsTest, AKeywordCellHasItsDividerOnlyWhenAskedFor) {
    auto plain = place(std::make_shared<GjzView>(false), pf::Rect(0, 100, 80, 40));
    auto divided = place(std::make_shared<GjzView>(true), pf::Rect(80, 100, 80, 40));
    plain->setText("降血压");
    divided->setText("补钙");
    layOut();
    EXPECT_EQ(plain->subviews().size(), 1u);
    EXPECT_EQ(plain->lineView(), nullptr);
    EXPECT_EQ(plain->label()->text(), "降血压");
    EXPECT_EQ(plain->label()->frame(), pf::Rect(0, 0, 80, 40));
    ASSERT_NE(divided->lineView(), nullptr);
    EXPECT_EQ(divided->lineView()->frame(), pf::Rect(79.5, 5, 0.5, 32));
    EXPECT_EQ(divided->text(), "补钙");
}

// The height of 90 is a title row of 40 and a content area of 50, which stays even with an empty
// text. Both hairlines lie just inside the edge they mark, at 40 - 0.5 and 90 - 0.5.
TEST_F(DietDetailViewsTest, AGroupWithoutTextKeepsItsIconTitleAndHairlines) {
    auto group = place(std::make_shared<SuitableDetailView>(), pf::Rect(0, 100, 320, 90));
    group->createViewWithString("", diet::kDietBlue, "food_suitable", "适宜人群");
    layOut();
    EXPECT_EQ(group->imgView()->frame(), pf::Rect(20, 8, 24, 24));
    EXPECT_TRUE(shows(group->imgView()->image(), "food_suitable"));
    EXPECT_EQ(group->titleLabel()->frame(), pf::Rect(54, 0, 100, 40));
    EXPECT_EQ(group->topLine()->frame(), pf::Rect(0, 39.5, 320, 0.5));
    EXPECT_EQ(group->bottomLine()->frame(), pf::Rect(0, 89.5, 320, 0.5));
    EXPECT_EQ(group->contentLabel()->frame(), pf::Rect(20, 40, 280, 50));
    shoot("SuitableDetailView-empty");
}

// The number selects the icon and gives the tag, 400 + number, so 3 reports 403. A number without
// an icon (9) leaves the image empty, yet the section still opens. An absent content leaves the
// tag and arrow in place but greys the title, makes no content label and reports no tap.
TEST_F(DietDetailViewsTest, ASectionOpensOnlyWithTextAndReportsItsRowsTag) {
    Taps taps;
    const struct {
        std::optional<std::string> content;
        int number;
        const char* icon;
    } cases[] = {{"营养丰富", 3, "food_effect"}, {std::nullopt, 5, "food_ restriction"}, {"文字", 9, nullptr}};
    // Sections 40 high are placed 45 apart, so none covers another's control.
    double y = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto section = place(std::make_shared<FoodEffectView>(), pf::Rect(0, y, 320, 40));
        y += 45;
        section->setDelegate(&taps);
        section->loadDataToViewWithContent(c.content, "食用指导", c.number);
        layOut();
        if (c.icon)
            EXPECT_TRUE(shows(section->explainImageView()->image(), c.icon));
        else
            EXPECT_EQ(section->explainImageView()->image(), nullptr);
        EXPECT_TRUE(shows(section->arrowImageView()->image(), "black_arrow_down"));
        EXPECT_EQ(section->topControl()->tag(), 400 + c.number);
        EXPECT_EQ(section->explainImageView()->frame(), pf::Rect(5, 7.5, 25, 25));
        EXPECT_EQ(section->contentLabel() != nullptr, c.content.has_value());
        EXPECT_EQ(section->explainLabel()->textColor(),
                  c.content ? pf::Color::rgb(101, 101, 101) : pf::Color::lightGray());
        // The recorder serves all the cases, so an earlier section's tap has to be dropped first.
        taps.tags.clear();
        tap(*section->topControl());
        EXPECT_EQ(taps.tags, c.content ? std::vector<int>{400 + c.number} : std::vector<int>{});
    }
}

// The escaped marks become "<br>" when the XML is read, and each turns into one blank, also where
// a blank already follows it. A record without GX shows an empty text. The name starts 10 right of
// the 58 wide picture and takes the rest of the row: 280 - 68 = 212.
TEST_F(DietDetailViewsTest, AFoodMaterialRowShowsItsNameAndEfficacyOnOneParagraph) {
    const struct {
        std::string record;
        const char* effect;
    } cases[] = {
        {"<YYCF_SWXX><MC>西红柿</MC><GX>生津&lt;br&gt;止渴&lt;br&gt; 健胃</GX></YYCF_SWXX>", "生津 止渴 健胃"},
        {"<YYCF_SWXX><MC>西红柿</MC></YYCF_SWXX>", ""},
    };
    for (const auto& c : cases) {
        auto record = pf::XmlDictionary::dictionaryFromXml(c.record);
        ASSERT_TRUE(record);
        auto row = place(std::make_shared<MaterialInfomationView>(), pf::Rect(20, 100, 280, 58));
        row->loadDataToViewWithDictionary(KeyValueFiller::fill<diet::Food>(*record->get("YYCF_SWXX")));
        layOut();
        EXPECT_EQ(row->nameLabel()->text(), "西红柿");
        EXPECT_EQ(row->effectLabel()->text(), c.effect);
        EXPECT_TRUE(shows(row->materialImageView()->image(), "1"));
        EXPECT_EQ(row->materialImageView()->frame(), pf::Rect(0, 0, 58, 58));
        EXPECT_EQ(row->nameLabel()->frame(), pf::Rect(68, 0, 212, 20));
    }
}

// The effect text fills the bottom of the header, 190 + 60 = 250, and the favourite icon is
// centred on its upper edge, 177.5 + 12.5 = 190. The collection button ends 20 from the right: 241
// + 59 = 300.
TEST_F(DietDetailViewsTest, AHeaderWithoutPictureStillShowsItsNameAndCategory) {
    auto record = pf::XmlDictionary::dictionaryFromXml(
        "<SPXXModel><MC>番茄炒蛋</MC><LB>家常菜</LB><GX>开胃</GX></SPXXModel>");
    ASSERT_TRUE(record);
    auto header = place(std::make_shared<RecipesDetailTopView>(), pf::Rect(0, 64, 320, 250));
    header->loadDataToView(KeyValueFiller::fill<diet::Recipe>(*record->get("SPXXModel")));
    layOut();
    EXPECT_EQ(header->topImageView()->image(), nullptr);
    EXPECT_EQ(header->nameLabel()->text(), "番茄炒蛋");
    EXPECT_EQ(header->categoryLabel()->text(), "家常菜");
    EXPECT_EQ(header->effectLabel()->frame(), pf::Rect(20, 190, 280, 60));
    EXPECT_EQ(header->favoriteImageView()->frame(), pf::Rect(30, 177.5, 25, 25));
    EXPECT_EQ(header->collectionBtn()->frame(), pf::Rect(241, 60, 59, 21));
    auto steps = place(std::make_shared<RecipesMethodView>(), pf::Rect(0, 320, 320, 60));
    steps->loadDataToViewWithArray({});
    // Loading sets the view's own height: without steps the 60 it was placed with becomes 40.
    EXPECT_EQ(steps->height(), 40);
    EXPECT_TRUE(steps->stepLabels().empty());
}

}  // namespace
