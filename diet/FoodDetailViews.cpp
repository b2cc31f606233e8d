/*
 * Builds the food-material page's header and its folding panel from record values, and passes taps
 * on to a delegate. The header never changes its own collect state: the page does that with
 * setIsCollectedOrNot and showCollected. The panel turns its arrow and flips its open flag, but
 * leaves hiding the groups and resizing to the delegate. Constraints refer to parents and
 * siblings, so a view is added to its parent before it is constrained. The two build methods each
 * add a full set of subviews, so they are meant for one call per view.
 */
#include "diet/FoodDetailViews.h"

#include "diet/FoodSections.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Constraints.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
constexpr double kNameHeight = 30, kAliasInset = 5, kButtonHeight = 30;
constexpr double kFoodDetailViewsTitleLeft = 20, kFoodDetailViewsTitleWidth = 100, kBarHeight = 2, kLineWidth = 88, kLineHeight = 12;
constexpr double kArrowWidth = 18, kArrowHeight = 10, kArrowRight = 20;
}  // namespace

void FoodDetailTopView::loadDataToViewWithDiction(const diet::Material& record) {
    isCollectedOrNot_ = record.collected();
    topImageView_ = std::make_shared<pf::ImageView>();
    topImageView_->setContentMode(pf::ContentMode::AspectFill);
    // AspectFill can scale a picture past its frame; without clipping it would spill over the
    // column on the right.
    topImageView_->setClipsToBounds(true);
    topImageView_->setImage(pf::Image::imageNamed("1"));
    const std::string address = record.TP.value_or("");
    if (!address.empty()) pf::ImageDownloader::setImage(*topImageView_, address, pf::Image::imageNamed("1"));
    addSubview(topImageView_);
    topImageView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(0);
        make.top.bottom.equalTo(0);
        // The picture takes what the column leaves: 320 - 120 = 200 points on a 320-point view.
        make.right.equalTo(-kColumnWidth);
    });
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setText(record.MC.value_or(""));
    titleLabel_->setTextColor(pf::Color::darkGray());
    titleLabel_->setFont(pf::Font::systemFont(17));
    titleLabel_->setTextAlignment(pf::TextAlignment::Center);
    addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(pf::ViewAttribute::right(topImageView_));
        make.right.equalTo(0);
        make.top.equalTo(0);
        make.height.equalTo(kNameHeight);
    });
    suitableLabel_ = std::make_shared<pf::Label>();
    suitableLabel_->setTextColor(pf::Color::whiteColor());
    suitableLabel_->setFont(pf::Font::systemFont(13));
    // Zero lifts the line limit. The label has no bottom constraint and grows down from the name;
    // of the header's 150 points the name and the button take 30 each, which leaves 90 for the
    // alias.
    suitableLabel_->setNumberOfLines(0);
    // Without an alias the label stays in place but empty, with no prefix.
    if (const auto& alias = record.BM) suitableLabel_->setText("别名:" + *alias);
    addSubview(suitableLabel_);
    suitableLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(pf::ViewAttribute::right(topImageView_)).offset(kAliasInset);
        make.right.equalTo(-kAliasInset);
        make.top.equalTo(pf::ViewAttribute::bottom(titleLabel_));
    });
    collectionBtn_ = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    collectionBtn_->setBackgroundColor(diet::kHeaderGreen);
    collectionBtn_->addTarget(this, [this](pf::Control&) { collectFood(); }, pf::ControlEvents::TouchUpInside);
    addSubview(collectionBtn_);
    collectionBtn_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.equalTo(pf::ViewAttribute::right(topImageView_));
        make.right.equalTo(0);
        make.bottom.equalTo(0);
        make.height.equalTo(kButtonHeight);
    });
    // Must follow the button's creation, because showCollected uses collectionBtn_ without a
    // check.
    showCollected(isCollectedOrNot_);
}

// Changes pictures only. The caller also has to update isCollectedOrNot_, or the next tap reports
// the old state.
void FoodDetailTopView::showCollected(bool collected) {
    if (collected) {
        collectionBtn_->setBackgroundImage(pf::Image::imageNamed("allreadyCollectFood"), pf::ControlState::Normal);
        // Removes the pressed picture set by the other branch; otherwise a collected material
        // would still show the collect picture under a finger.
        collectionBtn_->setBackgroundImage(nullptr, pf::ControlState::Highlighted);
    } else {
        collectionBtn_->setBackgroundImage(pf::Image::imageNamed("collectRecipes"), pf::ControlState::Normal);
        collectionBtn_->setBackgroundImage(pf::Image::imageNamed("collectRecipes_1"), pf::ControlState::Highlighted);
    }
}

void FoodDetailTopView::collectFood() {
    // Passes the state as it is before the tap takes effect: true means the material is collected
    // now, so the tap asks to uncollect it.
    if (auto* d = delegate()) d->saveFoodToMyAccount(isCollectedOrNot_);
}

double SuitableAndTabooView::countTextHeight(const std::string& text) {
    // A measure of 28 becomes 40, while 75 stays 75.
    return diet::DietMeasure::atLeast40(diet::DietMeasure::measure(text));
}

void SuitableAndTabooView::createViewWithSuitableString(const std::optional<std::string>& suitable,
                                                        const std::optional<std::string>& taboo) {
    // Has to agree with the upward arrow chosen below, since changeView works out the next arrow
    // from this flag.
    isOpen_ = true;
    titleRow_ = std::make_shared<pf::Control>();
    titleRow_->setBackgroundColor(pf::Color::clear());
    titleRow_->addTarget(this, [this](pf::Control&) { changeView(); }, pf::ControlEvents::TouchUpInside);
    addSubview(titleRow_);
    titleRow_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        make.left.right.equalTo(0);
        make.height.equalTo(kTitleRowHeight);
    });
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setText("适宜与禁忌");
    titleLabel_->setFont(pf::Font::boldSystemFont(15));
    titleLabel_->setTextColor(diet::kDietBlue);
    titleRow_->addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.top.equalTo(0);
        make.left.equalTo(kFoodDetailViewsTitleLeft);
        make.width.equalTo(kFoodDetailViewsTitleWidth);
        make.height.equalTo(kTitleRowHeight);
    });
    auto bar = std::make_shared<pf::View>();
    bar->setBackgroundColor(diet::kDietBlue);
    titleRow_->addSubview(bar);
    bar->makeConstraints([&](pf::ConstraintMaker& make) {
        make.left.right.equalTo(0);
        make.bottom.equalTo(pf::ViewAttribute::bottom(titleLabel_));
        make.height.equalTo(kBarHeight);
    });
    // Added after the bar so that it is drawn over it; both rest on the title's bottom edge.
    // Centred on the 100-point title that starts at 20, the 88-point line runs from 26 to 114.
    lineImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("blue_line"));
    titleRow_->addSubview(lineImageView_);
    lineImageView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.centerX.equalTo(pf::ViewAttribute::centerX(titleLabel_));
        make.bottom.equalTo(pf::ViewAttribute::bottom(titleLabel_));
        make.width.equalTo(kLineWidth);
        make.height.equalTo(kLineHeight);
    });
    arrowImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("black_arrow_up"));
    titleRow_->addSubview(arrowImageView_);
    arrowImageView_->makeConstraints([&](pf::ConstraintMaker& make) {
        make.right.equalTo(-kArrowRight);
        make.centerY.equalTo(0);
        make.width.equalTo(kArrowWidth);
        make.height.equalTo(kArrowHeight);
    });
    // Group widths come from the screen because countTextHeight also wraps to the screen's width;
    // another width would make the measured heights wrong.
    const double w = pf::Screen::main().size().width;
    if (suitable) {
        suitableView_ = std::make_shared<SuitableDetailView>();
        addSubview(suitableView_);
        // A text measuring 75 gives a group of 75 + 50 = 125, and a one-line text gives the least,
        // 40 + 50 = 90.
        const double h = countTextHeight(*suitable) + kGroupExtra;
        suitableView_->makeConstraints([&](pf::ConstraintMaker& make) {
            make.top.equalTo(kTitleRowHeight);
            make.left.equalTo(0);
            make.width.equalTo(w);
            make.height.equalTo(h);
        });
        suitableView_->createViewWithString(*suitable, diet::kDietBlue, "food_suitable", "适宜人群");
    }
    // An absent text leaves its view null, so users of suitableView() and tabooView() must check.
    if (taboo) {
        tabooView_ = std::make_shared<SuitableDetailView>();
        addSubview(tabooView_);
        const double h = countTextHeight(*taboo) + kGroupExtra;
        tabooView_->makeConstraints([&](pf::ConstraintMaker& make) {
            // Pinned to the panel's foot and not to the other group, so either group can be
            // missing. The panel's height must then fit exactly: groups of 125 and 90 need 40 +
            // 125 + 90 = 255, and anything less makes them overlap.
            make.bottom.equalTo(0);
            make.left.equalTo(0);
            make.width.equalTo(w);
            make.height.equalTo(h);
        });
        tabooView_->createViewWithString(*taboo, pf::Color::red(), "food_taboo", "禁忌人群");
    }
}

void SuitableAndTabooView::changeView() {
    // The flag still holds the state before the tap: an open panel gets the down arrow, the
    // delegate receives true, and only then does the flag turn false. During the callback isOpen()
    // therefore gives the old state. The flip happens even with no delegate.
    arrowImageView_->setImage(pf::Image::imageNamed(isOpen_ ? "black_arrow_down" : "black_arrow_up"));
    if (auto* d = delegate()) d->changeSuitableViewWithIsOpen(isOpen_);
    isOpen_ = !isOpen_;
}
