/*
 * Fetches one food material by its identifier and lays the record out as a scrolling page. The
 * reply's callback starts the build: the header and the panel add their heights to totalHeight_,
 * from which the start of the sections, section0Top_, is derived, so the three must be made in
 * that order. Later taps come back through the delegate methods, which resize the tapped part and
 * restack the sections from section0Top_. The per-section vectors share one index, the section's
 * place in kSections.
 */
#include "diet/MaterialDetailViewController.h"

#include <algorithm>

#include "diet/DietCalls.h"
#include "platform/core/Json.h"
#include "platform/gfx/Image.h"

using diet::DietMeasure;

namespace {
// Pairs a field of the record, held as a pointer to member, with its title, so that one loop can
// build all the sections.
struct Section {
    std::optional<std::string> diet::Material::*text;
    const char* title;
};
// The order here is the order on the page and the index into sections_, telescopicArr_ and
// isOpenArr_. The building loop runs to kSectionCount, so a row added or removed here needs that
// constant changed too.
constexpr Section kSections[] = {{&diet::Material::YLJS, "食材介绍"}, {&diet::Material::YYFX, "营养分析"},
                                 {&diet::Material::SLZY, "食疗作用"}, {&diet::Material::SYZD, "食用指导"},
                                 {&diet::Material::SCWH, "食材文化"}, {&diet::Material::SWXK, "食材相克"},
                                 {&diet::Material::WXTS, "温馨提示"}};
constexpr double kGap = 10, kReopenedGap = 20, kContentEnd = 20, kOpenExtra = 90;
}  // namespace

// A missing text is measured as an empty one, so a section without text still gets a height entry.
double MaterialDetailViewController::countTextHeight(const std::optional<std::string>& text) {
    return DietMeasure::atLeast40(DietMeasure::measure(text.value_or("")));
}

std::optional<std::string> MaterialDetailViewController::changeBrStringWithString(
    const std::optional<std::string>& text) {
    return DietMeasure::brToLineBreak(text);
}

// Null until the reply has built the header; after that, whatever picture the header holds at the
// moment.
std::shared_ptr<pf::Image> MaterialDetailViewController::sharePicture() const {
    return foodTopView_ ? foodTopView_->topImageView()->image() : nullptr;
}

void MaterialDetailViewController::getDictionary() {
    backgroundScrollView_->setDelegate(this);
    const std::string params = pf::Json::write(pf::Value(
        pf::Dict{{"SCBH", pf::Value(identifier())}, {"HYBH", pf::Value(memberNumberText())}}));
    // The transport failure is tested before the missing record, since each has its own message.
    // Either way nothing is built and the page stays empty.
    diet::calls::material(params, handles_.bind([this](ServiceResult<diet::Material> result) {
        if (result.transportError()) return toast(kNetworkFailure);
        if (!result) return toast(kDataError);
        build(std::move(*result.value()));
    }));
}

void MaterialDetailViewController::build(diet::Material record) {
    // The record is stored first, because the steps below read it from the member. They also
    // append to the vectors and add to totalHeight_, so this is meant to run once per page.
    dataDict_ = std::move(record);
    createFoodTopView(dataDict_);
    createSuitableAndTabooView(dataDict_);
    createContentView(dataDict_);
    createRecordDietView();
}

void MaterialDetailViewController::createFoodTopView(const diet::Material& record) {
    const double w = view()->bounds().width();
    foodTopView_ = std::make_shared<FoodDetailTopView>();
    foodTopView_->setDelegate(this);
    foodTopView_->setBackgroundColor(diet::kHeaderGreen);
    foodTopView_->setFrame(pf::Rect(0, kHeaderTop, w, FoodDetailTopView::kHeight));
    backgroundScrollView_->addSubview(foodTopView_);
    foodTopView_->loadDataToViewWithDiction(record);
    totalHeight_ += FoodDetailTopView::kHeight + kHeaderTop;
}

void MaterialDetailViewController::createSuitableAndTabooView(const diet::Material& record) {
    // The groups' texts carry the same "<br>" markers as the sections: they show as line breaks.
    const auto suitable = changeBrStringWithString(record.SYRQ2);
    const auto taboo = changeBrStringWithString(record.JJRQ);
    // Set before the early return: with neither group there is no panel, and the sections start 10
    // below the header.
    section0Top_ = totalHeight_ + kGap;
    if (!suitable && !taboo) return;
    const double extra = SuitableAndTabooView::kGroupExtra;
    const double s = suitable ? countTextHeight(suitable) + extra : 0;
    const double t = taboo ? countTextHeight(taboo) + extra : 0;
    suitAndTabooView_ = std::make_shared<SuitableAndTabooView>();
    suitAndTabooView_->setBackgroundColor(pf::Color::whiteColor());
    suitAndTabooView_->setDelegate(this);
    suitAndTabooView_->setFrame(
        pf::Rect(0, totalHeight_ + kGap, view()->bounds().width(), s + SuitableAndTabooView::kTitleRowHeight + t));
    backgroundScrollView_->addSubview(suitAndTabooView_);
    suitAndTabooView_->createViewWithSuitableString(suitable, taboo);
    // Kept as the panel's open height, which a later reopening restores.
    suitableViewHeight_ = s + t + extra;
    totalHeight_ += suitableViewHeight_;
    section0Top_ = totalHeight_ + kGap;
}

void MaterialDetailViewController::createContentView(const diet::Material& record) {
    const double w = view()->bounds().width();
    for (int n = 0; n < kSectionCount; ++n) {
        // The member pointer picks the field for row n. A section is made even when its text is
        // missing.
        const auto text = changeBrStringWithString(record.*kSections[n].text);
        auto section = std::make_shared<FoodEffectView>();
        section->setBackgroundColor(pf::Color::whiteColor());
        section->setDelegate(this);
        // Only the width and height matter here; stackSections() gives each section its top.
        section->setFrame(pf::Rect(0, 0, w, FoodEffectView::kRowHeight));
        section->setTag(kSectionTagBase + n);
        backgroundScrollView_->addSubview(section);
        section->loadDataToViewWithContent(text, kSections[n].title, n);
        sections_.push_back(section);
        // The text is measured once, now; opening the section later reuses this height.
        telescopicArr_.push_back(static_cast<float>(countTextHeight(text)));
        // 1 stands for folded and 0 for open, so every section starts folded.
        isOpenArr_.push_back(1);
    }
    stackSections();
}

void MaterialDetailViewController::stackSections() {
    // Only the tops change, so a section must have its new height before this runs. Seven folded
    // rows of 40 put the content's end at section0Top_ + 280 + 20.
    double y = section0Top_;
    for (const auto& section : sections_) {
        pf::Rect f = section->frame();
        section->setFrame(pf::Rect(f.x(), y, f.width(), f.height()));
        y += f.height();
    }
    backgroundScrollView_->setContentSize(pf::Size{view()->bounds().width(), y + kContentEnd});
}

void MaterialDetailViewController::telescopicContentViewWithTag(int tag) {
    // The tag counts from the section view's own kRowTagBase, not from kSectionTagBase, which tags
    // the section as a whole. A tag outside the built sections is ignored.
    const int n = tag - FoodEffectView::kRowTagBase;
    if (n < 0 || n >= static_cast<int>(sections_.size())) return;
    FoodEffectView& section = *sections_[static_cast<std::size_t>(n)];
    int& state = isOpenArr_[static_cast<std::size_t>(n)];
    // True when this tap opens the section, that is, when it was folded until now.
    const bool open = state == 1;
    state = open ? 0 : 1;
    if (section.contentLabel()) section.contentLabel()->setHidden(!open);
    section.downLineView()->setHidden(!open);
    section.arrowImageView()->setImage(pf::Image::imageNamed(open ? "black_arrow_up" : "black_arrow_down"));
    const pf::Rect f = section.frame();
    // A text measured at 100 opens to 100 + 90 = 190; folding goes back to the plain row height.
    const double h = open ? telescopicArr_[static_cast<std::size_t>(n)] + kOpenExtra : FoodEffectView::kRowHeight;
    section.setFrame(pf::Rect(f.x(), f.y(), view()->bounds().width(), h));
    stackSections();
}

void MaterialDetailViewController::changeSuitableViewWithIsOpen(bool isOpen) {
    if (!suitAndTabooView_) return;
    // The height of the groups alone, without the share that stays when the panel is folded.
    // Folding takes it off totalHeight_ and reopening adds the same amount, so repeated taps do
    // not drift.
    const double d = suitableViewHeight_ - SuitableAndTabooView::kGroupExtra;
    auto& panel = *suitAndTabooView_;
    const pf::Rect f = panel.frame();
    // isOpen is the state before the tap: true means the panel is open and folds now. Either
    // group's view may be absent, hence the null checks.
    if (isOpen) {
        totalHeight_ -= d;
        if (panel.suitableView()) panel.suitableView()->setHidden(true);
        if (panel.tabooView()) panel.tabooView()->setHidden(true);
        panel.setFrame(pf::Rect(f.x(), f.y(), f.width(), SuitableAndTabooView::kTitleRowHeight));
        section0Top_ = totalHeight_ + kGap;
    } else {
        totalHeight_ += d;
        if (panel.suitableView()) panel.suitableView()->setHidden(false);
        if (panel.tabooView()) panel.tabooView()->setHidden(false);
        panel.setFrame(pf::Rect(f.x(), f.y(), f.width(), suitableViewHeight_));
        section0Top_ = totalHeight_ + kReopenedGap;
    }
    stackSections();
}

void MaterialDetailViewController::scrollViewDidScroll(pf::ScrollView& scrollView) {
    // The scroll view's delegate is set before the request goes out, so scrolling can arrive while
    // there is no header yet.
    if (!foodTopView_) return;
    // A pull stretches the header; once the body is back (a bounce may jump straight to 0)
    // the header rests again in its own place.
    const double y = std::min(0.0, scrollView.contentOffset().y);
    const pf::Rect f = foodTopView_->frame();
    // The top moves up by as much as the height grows, so the lower edge stays put: at an offset
    // of -30 the header starts at 14 and is 30 taller. Scrolling the other way counts as 0 and
    // leaves it at rest.
    const pf::Rect want(f.x(), y + kHeaderTop, f.width(), FoodDetailTopView::kHeight - y);
    if (f != want) foodTopView_->setFrame(want);
}

void MaterialDetailViewController::saveFoodToMyAccount(bool collected) {
    // collected is the state before the change, so the button turns to its opposite, and the flag
    // flips with it inside the callback, not at the tap.
    sendCollect(collected, [this, collected] {
        if (!foodTopView_) return;
        foodTopView_->showCollected(!collected);
        foodTopView_->setIsCollectedOrNot(!foodTopView_->isCollectedOrNot());
    });
}
