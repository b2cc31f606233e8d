/*
 * Measures and splits the diet pages' texts and builds two small food-material views. measure
 * gives a raw height, which atLeast40 or stepBlock turns into a layout height; these functions
 * keep no state. FoodEffectView does not fold itself: a tap sends its row's tag to the delegate,
 * which shows the text and sets the height. MaterialInfomationView only displays a record and
 * reports nothing back.
 */
#include "diet/FoodSections.h"

#include <cmath>

#include "diet/DietReply.h"
#include "diet/DietWidgets.h"
#include "platform/core/Device.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Constraints.h"
#include "platform/ui/components/ImageDownloader.h"

namespace diet {

namespace {
constexpr const char* kStepSeparator = "12463457sdfgerwy";
constexpr double kTextFont = 12, kTextSides = 40, kTextMaxHeight = 1000, kOldSystemHeight = 200;
constexpr double kLeast = 40, kStepExtra = 20;

}  // namespace

double DietMeasure::measure(const std::string& text) {
    // Below system 7 the text is not looked at, so short and long texts alike get 200.
    if (pf::Device::current().systemVersionFloat() < 7) return kOldSystemHeight;
    // The 40 points are the two 20-point margins of the section text below, so a 320-point screen
    // wraps at 280. The margins and the 12-point font must stay the same in both places, or
    // sections come out too tall or cut off.
    const double width = pf::Screen::main().size().width - kTextSides;
    return pf::TextMeasure::boundingRect(text, pf::Font::systemFont(kTextFont), pf::Size{width, kTextMaxHeight})
        .height;
}

double DietMeasure::atLeast40(double measure) { return measure > kLeast ? measure : kLeast; }

// The height jumps just past the limit: a measure of 40 gives 40, but 40.5 gives 60.5, cut to 60.
// Cutting loses less than a point, which the added 20 covers.
double DietMeasure::stepBlock(double measure) { return measure > kLeast ? std::trunc(measure + kStepExtra) : kLeast; }

std::vector<std::string> DietMeasure::steps(const std::optional<std::string>& CYZF) {
    std::vector<std::string> out;
    // Absent text gives no steps, whereas present but empty text gives one empty step.
    if (!CYZF) return out;
    const std::string_view sep(kStepSeparator);
    std::size_t at = 0;
    // at marks where the current step starts. For "A", separator, "B" the loop stores "A", jumps
    // past the separator's 16 characters and finds no more.
    for (std::size_t found; (found = CYZF->find(sep, at)) != std::string::npos; at = found + sep.size())
        out.push_back(CYZF->substr(at, found - at));
    // Stores what follows the last separator, so n separators give n + 1 steps. Text with no
    // separator is one step, and a separator at the very end adds an empty one.
    out.push_back(CYZF->substr(at));
    return out;
}

std::optional<std::string> DietMeasure::brToLineBreak(const std::optional<std::string>& text) {
    return DietReply::brToLineBreak(text);
}

}  // namespace diet

namespace {
const pf::Color kTitleColour = pf::Color::rgb(101, 101, 101);
const pf::Color kEffectColour = pf::Color::rgb(111, 151, 176);
constexpr double kIconSize = 25, kFoodSectionsIconLeft = 5, kFoodSectionsTitleGap = 10, kFoodSectionsTitleWidth = 200;
constexpr double kFoodSectionsArrowWidth = 18, kFoodSectionsArrowHeight = 10, kFoodSectionsArrowRight = 20, kFoodSectionsHairline = 0.5;
// The text starts 20 points under the 40-point row and ends 20 above the foot, so an open section
// for a text of 75 needs 60 + 75 + 20 = 155.
constexpr double kContentTop = 60, kContentSide = 20, kContentBottom = 20;
constexpr double kPictureWidth = 58, kFoodSectionsNameHeight = 20, kNameGap = 10, kEffectTop = 20, kEffectGap = 5;

}  // namespace

std::string FoodEffectView::iconName(int number) {
    // The position in the table is the section number, so reordering changes the icons. The blanks
    // inside two of the names are part of the lookup key.
    static const char* const kIcons[] = {"food_introduce",  "food_ nutrition_analysis", "food_thurapy_effect",
                                         "food_effect",     "food_culture",              "food_ restriction",
                                         "food_prompt"};
    // The limit 7 is the table's length and must change with it, or the index could run past the
    // end.
    return number >= 0 && number < 7 ? kIcons[number] : "";
}

void FoodEffectView::loadDataToViewWithContent(const std::optional<std::string>& content, const std::string& explain,
                                               int number) {
    topControl_ = std::make_shared<pf::Control>();
    // The delegate gets the tag and not the bare number: section 3 reports 403.
    topControl_->setTag(kRowTagBase + number);
    // Only a section with text reacts to taps, so the delegate is never asked to unfold one whose
    // contentLabel_ is null.
    if (content)
        topControl_->addTarget(this, [this](pf::Control& row) { telescopicView(row); },
                               pf::ControlEvents::TouchUpInside);
    addSubview(topControl_);
    topControl_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        make.left.right.equalTo(0);
        make.height.equalTo(kRowHeight);
    });
    auto topLine = diet::hairline();
    topControl_->addSubview(topLine);
    topLine->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        make.left.right.equalTo(0);
        make.height.equalTo(kFoodSectionsHairline);
    });
    downLineView_ = diet::hairline();
    // Hidden to match the folded start; downLineView() gives the page access to it.
    downLineView_->setHidden(true);
    topControl_->addSubview(downLineView_);
    downLineView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.bottom.equalTo(0);
        make.left.right.equalTo(0);
        make.height.equalTo(kFoodSectionsHairline);
    });
    const std::string icon = iconName(number);
    // A number without an icon still gets an image view, because the title hangs from its right
    // edge. The title thus starts at 5 + 25 + 10 = 40 in each section.
    explainImageView_ = std::make_shared<pf::ImageView>(icon.empty() ? nullptr : pf::Image::imageNamed(icon));
    topControl_->addSubview(explainImageView_);
    explainImageView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(kFoodSectionsIconLeft);
        make.centerY.equalTo(0);
        make.width.height.equalTo(kIconSize);
    });
    explainLabel_ = std::make_shared<pf::Label>();
    explainLabel_->setText(explain);
    explainLabel_->setFont(pf::Font::systemFont(17));
    explainLabel_->setTextColor(content ? kTitleColour : pf::Color::lightGray());
    topControl_->addSubview(explainLabel_);
    explainLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(pf::ViewAttribute::right(explainImageView_)).offset(kFoodSectionsTitleGap);
        make.top.bottom.equalTo(0);
        make.width.equalTo(kFoodSectionsTitleWidth);
    });
    arrowImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("black_arrow_down"));
    topControl_->addSubview(arrowImageView_);
    arrowImageView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.right.equalTo(-kFoodSectionsArrowRight);
        make.centerY.equalTo(0);
        make.width.equalTo(kFoodSectionsArrowWidth);
        make.height.equalTo(kFoodSectionsArrowHeight);
    });
    // From here on there is text; without it contentLabel_ stays null, which callers must expect.
    if (!content) return;
    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setText(*content);
    contentLabel_->setFont(pf::Font::systemFont(12));
    contentLabel_->setTextColor(pf::Color::gray());
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setHidden(true);
    addSubview(contentLabel_);
    contentLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(kContentTop);
        make.left.equalTo(kContentSide);
        make.right.equalTo(-kContentSide);
        // Held at top and bottom, the label takes its height from the section: a section 155 high
        // leaves it 75.
        make.bottom.equalTo(-kContentBottom);
    });
}

void FoodEffectView::telescopicView(pf::Control& row) {
    // Only passes the tag on; the arrow, the lower line and the text stay as they are until the
    // delegate changes them.
    if (auto* d = delegate()) d->telescopicContentViewWithTag(row.tag());
}

std::optional<std::string> MaterialInfomationView::changeBrStringWithString(const std::optional<std::string>& text) {
    return diet::DietReply::brToBlank(text);
}

void MaterialInfomationView::loadDataToViewWithDictionary(const diet::Food& record) {
    materialImageView_ = std::make_shared<pf::ImageView>();
    materialImageView_->setContentMode(pf::ContentMode::AspectFill);
    materialImageView_->setClipsToBounds(true);
    materialImageView_->setImage(pf::Image::imageNamed("1"));
    // The download starts only for a non-empty address; otherwise the picture set above stays.
    if (!record.TBLJ.empty()) pf::ImageDownloader::setImage(*materialImageView_, record.TBLJ, pf::Image::imageNamed("1"));
    addSubview(materialImageView_);
    materialImageView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.bottom.equalTo(0);
        make.left.equalTo(0);
        make.width.equalTo(kPictureWidth);
    });
    nameLabel_ = std::make_shared<pf::Label>();
    nameLabel_->setText(record.MC);
    nameLabel_->setFont(pf::Font::systemFont(15));
    nameLabel_->setTextColor(pf::Color::black());
    addSubview(nameLabel_);
    nameLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        make.height.equalTo(kFoodSectionsNameHeight);
        // With the picture 58 wide, the name starts at 68 and the efficacy text, with its smaller
        // gap, at 63.
        make.left.equalTo(pf::ViewAttribute::right(materialImageView_)).offset(kNameGap);
        make.right.equalTo(0);
    });
    effectLabel_ = std::make_shared<pf::Label>();
    // Uses the blank form and not the line-break form, so the text flows as one paragraph in this
    // small view. The dereference relies on the result being present.
    effectLabel_->setText(*changeBrStringWithString(record.GX));
    effectLabel_->setFont(pf::Font::systemFont(11));
    effectLabel_->setTextColor(kEffectColour);
    effectLabel_->setNumberOfLines(0);
    addSubview(effectLabel_);
    effectLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        // Starts where the 20-point name ends and is also pinned to the foot, so the view's height
        // sets the room for this text and the text does not stretch the view.
        make.top.equalTo(kEffectTop);
        make.bottom.equalTo(0);
        make.left.equalTo(pf::ViewAttribute::right(materialImageView_)).offset(kEffectGap);
        make.right.equalTo(0);
    });
}
