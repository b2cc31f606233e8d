/*
 * Turns touches on a star row into a dictionary of scores and passes it on. countOfstars must run
 * first, because it sets the row height and the key that later steps use.
 */
#include "consultation/LSView.h"

#include <cstdio>

#include "platform/gfx/Font.h"
#include "platform/ui/Label.h"

namespace {
constexpr double kInset = 5, kLabelWidth = 100, kStarTop = 6;
constexpr int kShownStars = 5;
}  // namespace

LSView::LSView(pf::Rect frame) : pf::View(frame) {}

void LSView::countOfstars(int count, const std::string& string) {
    count_ = count;
    aString_ = string;
    // Read before star(), which sizes the stars from it once and does not resize them later.
    rowHeight_ = frame().size.height;
    if (!label_) {
        label_ = std::make_shared<pf::Label>(pf::Rect(kInset, kInset, kLabelWidth, rowHeight_));
        label_->setFont(pf::Font::systemFont(19));
        label_->setTextColor(pf::Color::darkGray());
        label_->setBackgroundColor(pf::Color::clear());
        addSubview(label_);
    }
    label_->setText(string);
    star();
}

const std::shared_ptr<pf::StarRatingView>& LSView::star() {
    if (!star_) {
        const double side = rowHeight_ - kInset;
        star_ = std::make_shared<pf::StarRatingView>(
            pf::Rect(kInset + kLabelWidth, kStarTop, side * kShownStars, side), kShownStars);
        star_->setDelegate(this);
        addSubview(star_);
    }
    return star_;
}

void LSView::didChangeScorePercent(pf::StarRatingView&, double scorePercent) {
    char text[64];
    // The score arrives as a fraction of the row: 0.6 * 5 gives "3.000000". A later score under
    // the same label text replaces the earlier one.
    std::snprintf(text, sizeof text, "%f", scorePercent * kShownStars);
    savaData_.set(aString_, pf::Value(std::string(text)));
    if (auto* d = delegate()) d->saveStarValue(savaData_);
}
