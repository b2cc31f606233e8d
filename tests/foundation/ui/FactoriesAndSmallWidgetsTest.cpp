/*
 * Checks factory functions that build styled buttons, labels and fields, and a handful of small
 * widgets such as an underlined field, page dots and a label that reports taps. Layout is compared
 * with exact frames, because the inner parts are derived from the outer frame. The page dots are
 * judged by sampling a saved picture of the window, and the tap label by touches sent through the
 * window, so both depend on being added to it first.
 */
#include <memory>

#include "foundation/ui/SmallWidgets.h"
#include "foundation/ui/UIButton_KUIButton_expend.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "foundation/ui/UILabel_KLable_expend.h"
#include "foundation/ui/UITextField_KTextField_expend.h"
#include "tests/foundation/ui/GallerySupport.h"
#include "tests/support/UiDriver.h"

namespace {

using pf::test::tap;

class FactoriesTest : public pf::test::UiTest {};

TEST_F(FactoriesTest, BackButtonAndPictureRow) {
    auto back = UIButton_KUIButton_expend::getCancelButton();
    EXPECT_EQ(back->frame(), pf::Rect(0, 20, 64, 44));
    pf::ImageView* arrow = nullptr;
    // The arrow is searched for by its frame among the button's subviews. The cast gives null for
    // a view that is no image view, and the assertion below then stops the test before the pointer
    // is used.
    for (auto& v : back->subviews())
        if (v->frame() == pf::Rect(10, 12, 10, 18)) arrow = dynamic_cast<pf::ImageView*>(v.get());
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->frame(), pf::Rect(10, 12, 10, 18));
    EXPECT_FALSE(arrow->image()->isPlaceholder());

    auto row = std::make_shared<pf::View>(pf::Rect(0, 100, 320, 80));
    window().addSubview(row);
    int tapped = -1;
    // Three buttons share 320 points with gaps of 10: (320 - 4 x 10) / 3 = 93.33 each, so the
    // second starts at 10 + 93.33 + 10 = 113.33. Tags count up from 10, which gives the third
    // button 12.
    UIButton_KUIButton_expend::creatButtonsUPPictureArray(
        {"140X1401.png", "140X1401.png", "140X1401.png"}, {"血糖", "血压", "报告"}, 12, *row, this, 10,
        [&](pf::Control& c) { tapped = c.tag(); });
    ASSERT_EQ(row->subviews().size(), 3u);
    EXPECT_NEAR(row->subviews()[1]->frame().x(), 113.33, 0.01);
    EXPECT_NEAR(row->subviews()[2]->frame().width(), 93.33, 0.01);
    ASSERT_TRUE(tap(*row->subviews()[2]));
    EXPECT_EQ(tapped, 12);
}

TEST_F(FactoriesTest, LabelsAndFieldsKeepTheHouseStyle) {
    // An absent text has to become an empty one, and the half point in the font size must survive.
    auto bold = UILabel_KLable_expend::getMyBlackLableInitFrame(pf::Rect(0, 0, 100, 20), std::nullopt, 14.5,
                                                                pf::Color::red(), pf::Color::clear());
    EXPECT_EQ(bold->font(), pf::Font::boldSystemFont(14.5));
    EXPECT_EQ(bold->text(), "");
    auto field = UITextField_KTextField_expend::getTextFieldUseFrame(pf::Rect(0, 0, 200, 40), "手机号",
                                                                    pf::KeyboardType::NumberPad, 15,
                                                                    pf::TextBorderStyle::None, pf::Color::red(), true,
                                                                    pf::ReturnKeyType::Done, nullptr);
    // The red passed to the factory does not become the text colour, which stays black.
    EXPECT_EQ(field->textColor(), pf::Color::black());
    EXPECT_TRUE(field->isSecureTextEntry());
}

TEST_F(FactoriesTest, EveryOccurrenceOfAPartIsColoured) {
    struct Case {
        std::string whole, part;
        std::vector<std::string> ranges;
    } cases[] = {
        {"abcab", "ab", {"{0, 2}", "{3, 2}"}},
        {"aaa", "aa", {"{0, 2}"}},
        {"血糖7.8偏高", "偏高", {"{5, 2}"}},
        {"abc", "", {}},
    };
    // Ranges are written as {start, length} and count characters, not UTF-8 bytes: the last two
    // characters of the blood sugar text start at 5, after two Chinese characters and "7.8". The
    // search goes on behind each match, so "aa" is found once in "aaa". An empty part matches
    // nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(UILabel_Attribute::selectRange(c.whole, c.part), c.ranges) << c.whole;
        pf::Label label;
        UILabel_Attribute::setAttribute(label, c.whole, c.part, pf::Color::red());
        // Colouring must leave the text itself unchanged, also when no range was found.
        EXPECT_EQ(label.attributedText()->string(), c.whole);
    }
}

class SmallWidgetsTest : public pf::test::UiTest {};

struct Taps : MyLabelDelegate {
    int count = 0;
    void myLabel_touchesWtihTag(MyLabel&, long) override { ++count; }
};

TEST_F(SmallWidgetsTest, UnderlinedFieldClosesOnReturn) {
    auto field = std::make_shared<OBTextField>(pf::Rect(10, 100, 300, 44), "请输入手机号", pf::KeyboardType::PhonePad,
                                               15, pf::TextBorderStyle::None, pf::Color::red(), false,
                                               pf::ReturnKeyType::Done);
    window().addSubview(field);
    // The inner field is inset by 10 points at each side, 300 - 20 = 280, and is 10 points shorter
    // than its parent, which leaves room for the line below.
    EXPECT_EQ(field->obTextField()->frame(), pf::Rect(10, 0, 280, 34));
    // The line is inset by 2 points at each side and ends on the lower edge: 44 - 0.5 = 43.5.
    EXPECT_EQ(field->subviews()[1]->frame(), pf::Rect(2, 43.5, 296, 0.5));
    ASSERT_TRUE(pf::test::type(*field->obTextField(), "13800138000"));
    pf::test::pressReturn(*field->obTextField());
    EXPECT_FALSE(field->obTextField()->isFirstResponder());
}

TEST_F(SmallWidgetsTest, PageDotsTapLabelsAndDashes) {
    window().setBackgroundColor(pf::Color::whiteColor());
    auto dots = std::make_shared<MyPageControl>(pf::Rect(110, 200, 100, 20));
    dots->setNumberOfPages(3);
    dots->setCurrentPage(1);
    window().addSubview(dots);
    auto label = std::make_shared<MyLabel>(pf::Rect(20, 300, 100, 30));
    label->setText("查看解读");
    Taps taps;
    label->setDelegate(&taps);
    window().addSubview(label);
    auto dashes = std::make_shared<LineOfDashesView>(pf::Rect(160, 400, 10, 30));
    dashes->setBackgroundColor(pf::Color::whiteColor());
    window().addSubview(dashes);
    auto image = gallery::save(window(), "smallwidgets");
    // Three 10-point dots at 22, 42, 62 (+110), the second one selected.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(110 + 47, 210), pf::Color::rgb(36, 163, 216), {0.1}));
    // This samples the middle of the first dot, 22 + 5 = 27: a dot that is not selected shows
    // white there. The sample above does the same for the second dot, 42 + 5 = 47.
    EXPECT_TRUE(pf::test::regionShows(*image, pf::test::around(110 + 27, 210), pf::Color::whiteColor(), {0.1}));

    // The label covers x from 20 to 120, so this touch lies just inside its right edge and still
    // counts.
    window().sendTouch({119.9, 310}, pf::TouchPhase::Began);
    window().sendTouch({119.9, 310}, pf::TouchPhase::Ended);
    EXPECT_EQ(taps.count, 1);
    window().sendTouch({60, 310}, pf::TouchPhase::Began);
    // The label ends at y = 330. Where the finger is lifted decides, not where it came down, so a
    // user can slide off to take back a tap.
    window().sendTouch({60, 360}, pf::TouchPhase::Moved);
    window().sendTouch({60, 360}, pf::TouchPhase::Ended);
    EXPECT_EQ(taps.count, 1) << "a touch that ends outside is not reported";

    BtnImageView item(pf::Rect(0, 0, 80, 100));
    item.addUpOriginImage(pf::Image::imageNamed("140X1401.png"), 4, pf::Font::systemFont(12), pf::Color::black(),
                          "发现");
    // The 100 points of height are shared out as 70 for the picture, a gap of 5, 20 for the text
    // and 5 left below it.
    EXPECT_EQ(item.topImageView()->frame(), pf::Rect(0, 0, 80, 70));
    EXPECT_EQ(item.descripLabel()->frame(), pf::Rect(0, 75, 80, 20));
}

}  // namespace
