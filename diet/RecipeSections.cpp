/*
 * Builds the section views of the recipe page from a recipe record, its food materials and its
 * step texts. Each loader creates its subviews and adds them without removing earlier ones, so it
 * is meant to run once per view. Some parts have fixed frames taken from the screen's width, while
 * others are pinned by constraints to the edges of a view whose size is set from outside. Taps on
 * the collect button and on the material rows go to the delegates and change nothing here. In the
 * method view the steps must be loaded before the tip, which starts where they end.
 */
#include "diet/RecipeSections.h"

#include "diet/DietReply.h"
#include "diet/DietWidgets.h"
#include "diet/FoodDetailViews.h"
#include "diet/FoodSections.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Constraints.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
const pf::Color kVeil = pf::Color::rgb(129, 129, 129, 0.2);
const pf::Color kRowGrey = pf::Color::rgb(239, 239, 239);
// Distances in points. kSide is the margin on both sides, which is why full-width parts are w - 2
// * kSide wide: 280 on a screen 320 wide.
constexpr double kSide = 20, kNameTop = 50, kNameWidth = 200, kRecipeSectionsNameHeight = 30;
constexpr double kCategoryTop = 80, kCategoryHeight = 100, kEffectHeight = 60;
constexpr double kMarkSize = 25, kMarkLeft = 30, kButtonWidth = 59, kRecipeSectionsButtonHeight = 21, kButtonTop = 60;
constexpr double kButtonRadius = 10, kPictureAlpha = 0.9;
constexpr double kMaterialTitleHeight = 30, kIngredientTop = 30, kIngredientHeight = 40, kRowTop = 75, kRowHeight = 58;
constexpr double kSectionTitleWidth = 100, kSectionTitleHeight = 40, kTipWidth = 60, kTipGap = 5, kRecipeSectionsHairline = 0.5;
constexpr double kTasteBottom = 10;

// Makes a label with neither frame nor parent; the caller must supply both. Texts of open length
// pass 0 for lines, the ingredient lists pass 2.
std::shared_ptr<pf::Label> label(const std::string& text, const pf::Font& font, const pf::Color& colour, int lines = 1) {
    auto l = std::make_shared<pf::Label>();
    l->setText(text);
    l->setFont(font);
    l->setTextColor(colour);
    l->setNumberOfLines(lines);
    return l;
}

std::shared_ptr<pf::Label> sectionTitle(pf::View& in, const std::string& text) {
    auto title = label(text, pf::Font::boldSystemFont(15), diet::kDietBlue);
    // The label joins its parent before its constraints are made, as everywhere in these sections,
    // because the distances are relative to that parent.
    in.addSubview(title);
    title->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        make.left.equalTo(kSide);
        make.width.equalTo(kSectionTitleWidth);
        make.height.equalTo(kSectionTitleHeight);
    });
    return title;
}

// A hairline along the top of a label, inside it.
void topHairline(pf::Label& in) {
    auto line = diet::hairline();
    // As a subview of the label, the line moves with it and needs no place of its own in the
    // section's layout.
    in.addSubview(line);
    line->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        make.left.right.equalTo(0);
        make.height.equalTo(kRecipeSectionsHairline);
    });
}
}  // namespace

// ---- header ----

void RecipesDetailTopView::loadDataToView(const diet::Recipe& record) {
    isCollectedOrNot_ = record.collected();
    const double w = pf::Screen::main().size().width;
    const pf::Rect picture(0, 0, w, kPictureHeight);
    topImageView_ = std::make_shared<pf::ImageView>(picture);
    topImageView_->setAlpha(kPictureAlpha);
    topImageView_->setContentMode(pf::ContentMode::AspectFill);
    // An aspect-filled picture can be larger than its view; without clipping it would spill over
    // the efficacy text below.
    topImageView_->setClipsToBounds(true);
    const std::string address = record.TX.value_or("");
    // With no address nothing is requested, and the image view stays without a picture.
    if (!address.empty()) pf::ImageDownloader::setImage(*topImageView_, address);
    addSubview(topImageView_);
    // The veil has the picture's frame and starts at the header's origin, so positions inside it
    // equal positions in the header. It is added after the picture in order to lie over it.
    auto veil = std::make_shared<pf::View>(picture);
    veil->setBackgroundColor(kVeil);
    addSubview(veil);
    nameLabel_ = label(record.MC.value_or(""), pf::Font::boldSystemFont(16), pf::Color::whiteColor());
    nameLabel_->setFrame(pf::Rect(kSide, kNameTop, kNameWidth, kRecipeSectionsNameHeight));
    veil->addSubview(nameLabel_);
    categoryLabel_ = label(record.LB.value_or(""), pf::Font::boldSystemFont(12), pf::Color::whiteColor(), 0);
    categoryLabel_->setFrame(pf::Rect(kSide, kCategoryTop, w - 2 * kSide, kCategoryHeight));
    veil->addSubview(categoryLabel_);
    effectLabel_ = label(record.GX.value_or(""), pf::Font::systemFont(12), pf::Color::gray(), 0);
    // Starts at 250 - 60 = 190, exactly where the picture ends, and runs to the header's bottom.
    effectLabel_->setFrame(pf::Rect(kSide, kHeight - kEffectHeight, w - 2 * kSide, kEffectHeight));
    addSubview(effectLabel_);
    // Centred on the picture's lower edge: the top is 190 - 12.5 = 177.5 and the bottom 202.5. It
    // is added after the veil and the efficacy text, which it overlaps, so that it stays on top.
    favoriteImageView_ = std::make_shared<pf::ImageView>(
        pf::Rect(kMarkLeft, kPictureHeight - kMarkSize / 2, kMarkSize, kMarkSize));
    favoriteImageView_->setImage(pf::Image::imageNamed("recipes_Favorite"));
    addSubview(favoriteImageView_);
    collectionBtn_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    collectionBtn_->setFrame(pf::Rect(w - kSide - kButtonWidth, kButtonTop, kButtonWidth, kRecipeSectionsButtonHeight));
    collectionBtn_->setClipsToBounds(true);
    collectionBtn_->layer().setCornerRadius(kButtonRadius);
    collectionBtn_->addTarget(this, [this](pf::Control&) { btnClick(); }, pf::ControlEvents::TouchUpInside);
    addSubview(collectionBtn_);
    // Comes last because it sets the pictures of collectionBtn_, which must exist by then.
    showCollected(isCollectedOrNot_);
}

void RecipesDetailTopView::showCollected(bool collected) {
    // Changes the pictures only, not isCollectedOrNot_; a caller that changes the state has to set
    // the flag as well. It needs the button, so loadDataToView() must have run.
    if (collected) {
        collectionBtn_->setBackgroundImage(pf::Image::imageNamed("allreadyCollectRecipes"), pf::ControlState::Normal);
        // Clears the pressed picture of the uncollected state, which would otherwise still show
        // while a collected recipe's button is held down.
        collectionBtn_->setBackgroundImage(nullptr, pf::ControlState::Highlighted);
    } else {
        collectionBtn_->setBackgroundImage(pf::Image::imageNamed("recipes_collect"), pf::ControlState::Normal);
        collectionBtn_->setBackgroundImage(pf::Image::imageNamed("recipes_collect_1"), pf::ControlState::Highlighted);
    }
}

// The flag changes only when the page has the server's word that the collect went through.
void RecipesDetailTopView::btnClick() {
    if (auto* d = delegate()) d->collectRecipes(isCollectedOrNot_);
}

// ---- ingredients ----

void RecipesMaterialView::loadDataToViewWithDictionary(const diet::Recipe& recipe,
                                                       const std::vector<diet::Food>& materials) {
    // The title takes 0 to 30, the main ingredients 30 to 70, and the rows start at 75. The rows
    // keep that start even when an ingredient text is missing; its label is then not made and its
    // getter returns null.
    const double w = pf::Screen::main().size().width;
    titleLabel_ = label("材料准备", pf::Font::boldSystemFont(15), diet::kDietBlue);
    titleLabel_->setFrame(pf::Rect(kSide, 0, kSectionTitleWidth, kMaterialTitleHeight));
    addSubview(titleLabel_);
    if (const auto& YL = recipe.YL) {
        mainMaterialLabel_ = label("主料:" + *YL, pf::Font::boldSystemFont(13), pf::Color::gray(), 2);
        mainMaterialLabel_->setFrame(pf::Rect(kSide, kIngredientTop, w - 2 * kSide, kIngredientHeight));
        addSubview(mainMaterialLabel_);
    }
    if (const auto& FL = recipe.FL) {
        mixMaterialLabel_ = label("配料:" + *FL, pf::Font::boldSystemFont(13), pf::Color::gray(), 2);
        addSubview(mixMaterialLabel_);
        mixMaterialLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
            // Pinned to the bottom edge instead of a fixed top, so it follows the height given to
            // the view, which has to leave 40 points for it below the rows.
            make.bottom.equalTo(0);
            make.left.equalTo(kSide);
            make.right.equalTo(-kSide);
            make.height.equalTo(kIngredientHeight);
        });
    }
    for (std::size_t i = 0; i < materials.size(); ++i) {
        auto row = std::make_shared<MaterialInfomationView>();
        row->setBackgroundColor(kRowGrey);
        // Row i starts at 75 + 60 * i, so the third is at 195 and ends at 253. Rows are 58 high on
        // a pitch of 60, which leaves a gap of 2.
        row->setFrame(pf::Rect(kSide, kRowTop + kRowPitch * static_cast<double>(i), w - 2 * kSide, kRowHeight));
        // The tag carries the row's index to the tap handler, so it must follow the order of
        // materials.
        row->setTag(kRowTagBase + static_cast<int>(i));
        row->loadDataToViewWithDictionary(materials[i]);
        row->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            [this](pf::GestureRecognizer& g) { tapMaterialView(*g.view()); }));
        addSubview(row);
    }
}

void RecipesMaterialView::tapMaterialView(pf::View& row) {
    // Turns the tag back into an index into the materials: 302 gives 2. Without a delegate the tap
    // does nothing.
    if (auto* d = delegate()) d->tapMaterialViewWithNum(row.tag() - kRowTagBase);
}

// ---- steps and tip ----

void RecipesMethodView::loadDataToViewWithArray(const std::vector<std::string>& steps) {
    // height_ is the running bottom of the content and the top of the next block. With steps of 50
    // and 60 the title takes 40, the steps start at 40 and 90, and height_ ends at 150.
    height_ = 0;
    titleLabel_ = sectionTitle(*this, "制作方法");
    height_ += static_cast<long>(kSectionTitleHeight);
    for (const std::string& step : steps) {
        const double block = diet::DietMeasure::stepBlock(diet::DietMeasure::measure(step));
        auto stepLabel = label(step, pf::Font::systemFont(12), pf::Color::gray(), 0);
        addSubview(stepLabel);
        // Taken before height_ grows by this block, so the step starts where the one before it
        // ended.
        const double top = static_cast<double>(height_);
        stepLabel->makeConstraints([&](pf::ConstraintMaker& make) {
            make.top.equalTo(top);
            make.left.equalTo(kSide);
            make.right.equalTo(-kSide);
            make.height.equalTo(block);
        });
        topHairline(*stepLabel);
        stepLabels_.push_back(stepLabel);
        // height_ is a whole number, so a fraction in the block's height would be dropped from the
        // next step's top.
        height_ += static_cast<long>(block);
    }
}

void RecipesMethodView::createPropmtViewWithText(const std::string& tip) {
    // The tip fills the space from the last step to the view's bottom edge. The view must
    // therefore be taller than height(), and the difference is the room the tip gets.
    const double top = static_cast<double>(height_);
    auto prompt = label("制作提示:", pf::Font::boldSystemFont(12), diet::kDietBlue);
    addSubview(prompt);
    prompt->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(top);
        make.bottom.equalTo(0);
        make.left.equalTo(kSide);
        make.width.equalTo(kTipWidth);
    });
    auto text = label(tip, pf::Font::systemFont(12), pf::Color::gray(), 0);
    text->setTextAlignment(pf::TextAlignment::Left);
    addSubview(text);
    text->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(top);
        make.bottom.equalTo(0);
        // Placed from the prompt's right edge, so the prompt must already be in the view. The text
        // starts at 20 + 60 + 5 = 85 and wraps within its own column, not under the prompt.
        make.left.equalTo(pf::ViewAttribute::right(prompt)).offset(kTipGap);
        make.right.equalTo(-kSide);
    });
}

// ---- taste and nutrition ----

void RecipesTasteView::loadDataToViewWithString(const std::string& text, const std::string& title) {
    titleLabel_ = sectionTitle(*this, title);
    contentLabel_ = label(text, pf::Font::systemFont(12), pf::Color::gray(), 0);
    addSubview(contentLabel_);
    contentLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        // The text gets what the view's height leaves between the 40-point title and the bottom
        // margin of 10: a view 120 high gives it 70.
        make.top.equalTo(pf::ViewAttribute::bottom(titleLabel_));
        make.bottom.equalTo(-kTasteBottom);
        make.left.equalTo(kSide);
        make.right.equalTo(-kSide);
    });
    // The line lies at the top of the text and so parts it from the title.
    topHairline(*contentLabel_);
}
