/*
 * Builds a row of three tabs with a scrolling grid under it, and turns taps into reports to the
 * delegate. createCategoryButton makes the tabs, strip picture and empty grid, and must run before
 * a tab change can be handled. A tab tap goes to changeCategory, which either folds the view or
 * has unfold drop the old labels, estimate a height and fill the grid from the stored records. A
 * category tap goes to changeConcrete, which reports it with the kind kept in categoryNumber_ and
 * then folds. labelArr_ holds whatever is unfolded, for the next fold to remove.
 */
#include "diet/SearchResultTopView.h"

#include "diet/DietCells.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/GestureRecognizer.h"
#include "screens/Theme.h"


namespace {

constexpr double kTabFont = 17, kArrow = 10, kArrowRight = 20, kStrip = 6;
constexpr double kSeparatorTop = 5, kSeparatorBottom = 3, kSeparatorWidth = 0.5;
constexpr double kNameLeft = 10, kNameTop = 40, kNameWidth = 35, kNameHeight = 25, kNameFont = 15;
constexpr double kCellHeight = 20, kCellFont = 13, kContentFoot = 30;
constexpr double kMeasureFont = 15, kMeasureHeight = 25, kNarrowName = 50, kNarrowStep = 60, kWideExtra = 30;
constexpr double kBreakRestart = 95, kEstimateStart = 60, kTallest = 130, kFoldedExtra = 30;

double screenWidth() { return pf::Screen::main().size().width; }

struct TabLook {
    int tag;
    const char* title;
    const char* strip;
};
// The order matters: createCategoryButton assigns the three label members by index, and
// changeCategory takes the strip pictures from entries 0, 1 and 2.
constexpr TabLook kTabs[] = {{SearchResultTopView::kAllTag, "全部", "search_select_line_all"},
                             {SearchResultTopView::kRecipesTag, "食谱", "search_select_line_recipes"},
                             {SearchResultTopView::kFoodTag, "食材", "search_select_line_food"}};

}  // namespace

const pf::Color SearchResultTopView::kSelected = pf::Color::rgb(105, 195, 225);
const pf::Color SearchResultTopView::kTabText = theme::kBodyText;
const pf::Color SearchResultTopView::kInert = theme::kFaintText;

pf::Label* SearchResultTopView::tab(int tag) const {
    if (tag == kAllTag) return allLabel_.get();
    if (tag == kRecipesTag) return recipesLabel_.get();
    if (tag == kFoodTag) return foodLabel_.get();
    return nullptr;
}

void SearchResultTopView::createCategoryButton() {
    const double w = screenWidth();
    labelArr_.clear();
    stripImageName_ = kTabs[0].strip;
    for (int i = 0; i < 3; ++i) {
        auto label = std::make_shared<pf::Label>(pf::Rect(i * w / 3, 0, w / 3, kFolded));
        label->setText(kTabs[i].title);
        label->setTextAlignment(pf::TextAlignment::Center);
        label->setFont(pf::Font::systemFont(kTabFont));
        label->setTextColor(kTabText);
        label->setTag(kTabs[i].tag);
        label->setUserInteractionEnabled(true);
        // One handler serves all three tabs, since the tag of the tapped view tells changeCategory
        // which it was.
        label->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
            [this](pf::GestureRecognizer& g) { changeCategory(g.view()->tag()); }));
        addSubview(label);
        (i == 0 ? allLabel_ : i == 1 ? recipesLabel_ : foodLabel_) = label;
        if (i > 0) {
            auto arrow = std::make_shared<pf::ImageView>(pf::Image::imageNamed("bottom_jb"));
            arrow->setFrame(pf::Rect(w / 3 - kArrowRight - kArrow, (kFolded - kArrow) / 2, kArrow, kArrow));
            label->addSubview(arrow);
            (i == 1 ? recipesArrowImageView_ : foodArrowImageView_) = arrow;
        }
        if (i < 2) {
            auto dashes = std::make_shared<LineOfDashesView>(pf::Rect(
                w / 3 - kSeparatorWidth, kSeparatorTop, kSeparatorWidth, kFolded - kSeparatorTop - kSeparatorBottom));
            dashes->setBackgroundColor(pf::Color::whiteColor());
            label->addSubview(dashes);
        }
    }
    showArrowImageView_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed(stripImageName_));
    showArrowImageView_->setFrame(pf::Rect(0, kFolded - kStrip, w, kStrip));
    addSubview(showArrowImageView_);
    allLabel_->setTextColor(kSelected);
    categoryNumber_ = 0;

    categoryScrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(kGridLeft, kGridTop, w - kGridLeft, kGridHeight));
    categoryScrollView_->setShowsHorizontalScrollIndicator(false);
    containerView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w - kGridLeft, kGridHeight));
    categoryScrollView_->addSubview(containerView_);
    categoryScrollView_->setContentSize(pf::Size{w - kGridLeft, kGridHeight});
    addSubview(categoryScrollView_);
}

// Walks the names as if they flowed in lines of the screen's width, adding kRowGap per line break.
// Only the strip's height comes from this; loadDataToViewWithArray places the labels in fixed
// columns. At a width of 360 with names measuring 40, five names reach 60 + 5 * 60 = 360 and still
// give 60; a sixth breaks the line and gives 95. An empty list gives 60.
double SearchResultTopView::countCategoryHeight(const Categories& records) {
    const double w = screenWidth();
    layoutWidth_ = kEstimateStart;
    layoutHeight_ = kEstimateStart;
    for (const diet::FoodCategory& record : records) {
        const double measure = pf::TextMeasure::boundingRect(record.FLMC,
                                                             pf::Font::systemFont(kMeasureFont),
                                                             pf::Size{w, kMeasureHeight})
                                   .width;
        layoutWidth_ += measure < kNarrowName ? kNarrowStep : measure + kWideExtra;
        if (layoutWidth_ > w) {
            // The name that overflowed opens the new line, so its own width counts there.
            layoutWidth_ = measure + kBreakRestart;
            layoutHeight_ += kRowGap;
        }
    }
    return layoutHeight_;
}

// Appends to labelArr_ and the container without removing anything, so clearUnfolded has to come
// first, as in unfold.
void SearchResultTopView::loadDataToViewWithArray(const Categories& records, const std::string& text) {
    const double w = screenWidth();
    concreteCategoryLabel_ = std::make_shared<pf::Label>(pf::Rect(kNameLeft, kNameTop, kNameWidth, kNameHeight));
    concreteCategoryLabel_->setText(text);
    concreteCategoryLabel_->setFont(pf::Font::systemFont(kNameFont));
    concreteCategoryLabel_->setTextColor(kSelected);
    concreteCategoryLabel_->setUserInteractionEnabled(true);
    addSubview(concreteCategoryLabel_);
    labelArr_.push_back(concreteCategoryLabel_);

    const double cell = (w - kGridLeft) / 3;
    layoutWidth_ = kGridLeft;
    layoutHeight_ = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Positions are relative to the container, so the first column starts at 0. On a screen
        // 360 wide a cell is 100 wide, and index 4 lands at x 100, y 35.
        layoutWidth_ = static_cast<double>(i % 3) * cell;
        layoutHeight_ = static_cast<double>(i / 3) * kRowGap;
        auto label = ConcreteLabel::forClass(records[i]);
        label->setTag(kFirstCategoryTag + static_cast<int>(i));
        label->setTextAlignment(pf::TextAlignment::Center);
        label->setFont(pf::Font::systemFont(kCellFont));
        const bool open = label->count() != 0;
        label->setTextColor(open ? pf::Color::black() : kInert);
        label->setUserInteractionEnabled(open);
        // This recognizer is attached to ConcreteLabels only, which the cast of its view relies
        // on.
        if (open)
            label->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
                [this](pf::GestureRecognizer& g) { changeConcrete(static_cast<ConcreteLabel&>(*g.view())); }));
        label->setFrame(pf::Rect(layoutWidth_, layoutHeight_, cell, kCellHeight));
        containerView_->addSubview(label);
        labelArr_.push_back(label);
    }
    // layoutHeight_ is still the top of the last row: seven records give 70 + 30 = 100, just the
    // height of the grid, and ten give 135, which scrolls. No records give 30.
    const double content = layoutHeight_ + kContentFoot;
    containerView_->setFrame(pf::Rect(0, 0, w - kGridLeft, content));
    categoryScrollView_->setContentSize(pf::Size{w - kGridLeft, content});
}

// Call it once per tap: a second call would replace retired_ and let go of the label whose tap is
// still running.
void SearchResultTopView::clearUnfolded() {
    for (const auto& v : labelArr_) v->removeFromSuperview();
    // A tapped label goes while its own tap is being handled: it lives on until the next fold.
    retired_ = std::move(labelArr_);
    labelArr_.clear();
    concreteCategoryLabel_.reset();
}

// The listener is called after the frame is set, so that it reads the new height, and also when
// the height stays the same.
void SearchResultTopView::setHeight(double h) {
    pf::Rect f = frame();
    setFrame(pf::Rect(f.x(), f.y(), screenWidth(), h));
    if (heightChanged_) heightChanged_();
}

void SearchResultTopView::report(const std::string& FLBH, int FLDH, std::int64_t count, const std::string& name) {
    if (auto* d = delegate()) d->searchRecipesWithText(FLBH, FLDH, count, name);
}

// Tapping the kind already unfolded rebuilds its grid rather than folding it. The delegate hears
// of the choice once the strip has its new height. An unknown tag only scrolls the grid back.
void SearchResultTopView::changeCategory(int tag) {
    categoryScrollView_->setContentOffset(pf::Point{0, 0});
    if (tag == kAllTag) {
        for (const TabLook& t : kTabs) tab(t.tag)->setTextColor(t.tag == kAllTag ? kSelected : kTabText);
        stripImageName_ = kTabs[0].strip;
        showArrowImageView_->setImage(pf::Image::imageNamed(stripImageName_));
        categoryNumber_ = 0;
        clearUnfolded();
        setHeight(kFolded);
        report("", 0, recipesNumber_ + foodNumber_, "全部");
    } else if (tag == kRecipesTag) {
        unfold(tag, recipesArr_, "食谱", kTabs[1].strip);
        report("", 1, recipesNumber_, "食谱");
    } else if (tag == kFoodTag) {
        unfold(tag, foodArr_, "食材", kTabs[2].strip);
        report("", 2, foodNumber_, "食材");
    }
}

void SearchResultTopView::unfold(int tag, const Categories& records, const char* name, const char* strip) {
    for (const TabLook& t : kTabs) tab(t.tag)->setTextColor(t.tag == tag ? kSelected : kTabText);
    stripImageName_ = strip;
    showArrowImageView_->setImage(pf::Image::imageNamed(stripImageName_));
    categoryNumber_ = tag == kRecipesTag ? 1 : 2;
    clearUnfolded();
    const double estimate = countCategoryHeight(records);
    // The estimate grows 60, 95, 130 and so on, so the strip becomes 90, then 125, then stays at
    // 130 for longer lists.
    setHeight(estimate > kGridHeight ? kTallest : estimate + kFoldedExtra);
    loadDataToViewWithArray(records, name);
}

void SearchResultTopView::changeConcrete(ConcreteLabel& label) {
    // The label goes away with the grid: keep what is reported.
    const std::string FLBH = label.FLBH(), name = label.text();
    const std::int64_t count = label.count();
    // The report goes out before the fold, so the delegate still finds the strip unfolded here,
    // unlike in changeCategory. The chosen tab and categoryNumber_ stay as they are afterwards.
    report(FLBH, categoryNumber_, count, name);
    clearUnfolded();
    setHeight(kFolded);
}
