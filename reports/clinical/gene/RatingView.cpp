/*
 * Draws a score as two identical rows of five stars, yellow over grey, with a text to their right.
 * The yellow row sits in a clipping view whose width is derived from the score, so a star can be
 * partly filled. The constructor only creates the views, back to front; their frames are set in
 * layoutSubviews, which a new score requests again.
 */
#include "reports/clinical/gene/RatingView.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"

RatingView::RatingView(pf::Rect frame) : pf::View(frame) {
    initGrayStarView();
    initYellowStarView();
    initRatingLabel();
}

void RatingView::initGrayStarView() {
    for (int i = 0; i < 5; ++i) {
        auto star = std::make_shared<pf::ImageView>();
        star->setImage(pf::Image::imageNamed("star2.png"));
        addSubview(star);
        grayStarsArray_.push_back(star);
    }
}

void RatingView::initYellowStarView() {
    baseView_ = std::make_shared<pf::View>();
    baseView_->setBackgroundColor(pf::Color::clear());
    // Without clipping, all five yellow stars would show whatever the width of baseView_.
    baseView_->setClipsToBounds(true);
    addSubview(baseView_);
    for (int i = 0; i < 5; ++i) {
        auto star = std::make_shared<pf::ImageView>();
        star->setImage(pf::Image::imageNamed("star.png"));
        baseView_->addSubview(star);
        yellowStarsArray_.push_back(star);
    }
}

void RatingView::initRatingLabel() {
    ratingLabel_ = std::make_shared<pf::Label>();
    ratingLabel_->setBackgroundColor(pf::Color::clear());
    ratingLabel_->setTextColor(pf::Color::rgb(102, 102, 102));
    ratingLabel_->setFont(pf::Font::boldSystemFont(20));
    addSubview(ratingLabel_);
}

void RatingView::layoutSubviews() {
    pf::View::layoutSubviews();
    for (std::size_t i = 0; i < 5; ++i) {
        const pf::Rect star(kStarWidth * double(i), 0, kStarWidth, kStarHeight);
        grayStarsArray_[i]->setFrame(star);
        yellowStarsArray_[i]->setFrame(star);
    }
    // A score of 7 gives 0.7 * 130 = 91 points, three and a half yellow stars.
    const float covered = float(ratingScore_) / 10.0f * float(kStarsWidth);
    baseView_->setFrame(pf::Rect(0, 0, double(covered), 26));
    // The label must be measured first, since its own frame and this view's width both use the
    // result.
    ratingLabel_->sizeToFit();
    ratingLabel_->setFrame(pf::Rect(kLabelX, 0, ratingLabel_->frame().width(), ratingLabel_->frame().height()));
    const pf::Rect f = frame();
    setFrame(pf::Rect(f.x(), f.y(), ratingLabel_->frame().width() + kStarsWidth, kStarHeight));
}
