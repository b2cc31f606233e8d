#pragma once
// The hereditary-contribution grade of a disease as five stars and a text: five grey stars,
// covered from the left by yellow ones up to ratingScore / 10 of their 130-point width (10
// gives five yellow stars, 5 two and a half), with the owner's text in 20-point type at x
// 140. The view sizes itself to its text: width = text width + 130, height 24.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class RatingView : public pf::View {
public:
    static constexpr double kStarWidth = 26, kStarHeight = 24, kStarsWidth = 130, kLabelX = 140;
    RatingView() : RatingView(pf::Rect()) {}
    explicit RatingView(pf::Rect frame);
    std::string className() const override { return "RatingView"; }

    double ratingScore() const { return ratingScore_; }
    void setRatingScore(double score) { ratingScore_ = score; setNeedsLayout(); }
    pf::Label& ratingLabel() const { return *ratingLabel_; }
    // The clipping view of the yellow stars.
    pf::View& baseView() const { return *baseView_; }

    void layoutSubviews() override;

private:
    void initGrayStarView();
    void initYellowStarView();
    void initRatingLabel();

    std::shared_ptr<pf::View> baseView_;
    std::shared_ptr<pf::Label> ratingLabel_;
    std::vector<std::shared_ptr<pf::ImageView>> grayStarsArray_, yellowStarsArray_;
    double ratingScore_ = 0;
};
