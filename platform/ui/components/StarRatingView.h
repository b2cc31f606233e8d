#pragma once
// A row of stars showing a score as the filled share of the row's width. A finger
// sets it: a touch or a drag makes the score the fraction of the width left of the
// finger, in hundredths (0 to 1), and each change is reported to the delegate and as
// ValueChanged. The score starts full.
#include <memory>
#include <optional>

#include "platform/core/DelegateRef.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Control.h"

namespace pf {

class StarRatingView;

class StarRatingViewDelegate {
public:
    virtual ~StarRatingViewDelegate() = default;
    virtual void didChangeScorePercent(StarRatingView&, double scorePercent) { (void)scorePercent; }
};

class StarRatingView : public Control {
public:
    explicit StarRatingView(Rect frame = Rect(), int numberOfStars = 5);
    std::string className() const override { return "StarRatingView"; }

    int numberOfStars() const { return stars_; }
    // 0 to 1, held there and rounded to hundredths; from code the delegate is not told.
    double scorePercent() const { return score_; }
    void setScorePercent(double p);
    // The score as stars (scorePercent x numberOfStars).
    double starValue() const { return score_ * stars_; }
    // Off: a touch fills whole stars only (up to the star under the finger).
    bool allowsIncompleteStar() const { return incomplete_; }
    void setAllowsIncompleteStar(bool a) { incomplete_ = a; }

    StarRatingViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(StarRatingViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<StarRatingViewDelegate> d) { delegate_.set(std::move(d)); }

    // Drawn stars (unless images are given) in these colours.
    Color fullStarColor() const { return full_; }
    void setFullStarColor(Color c) { full_ = c; setNeedsDisplay(); }
    Color emptyStarColor() const { return empty_; }
    void setEmptyStarColor(Color c) { empty_ = c; setNeedsDisplay(); }
    void setStarImages(std::shared_ptr<Image> full, std::shared_ptr<Image> empty);

    // Where star i sits (a square, centred in its share of the width).
    Rect rectForStar(int index) const;

protected:
    void touchesBegan(const Touches& touches) override;
    void trackingMoved(Point location) override;
    void drawContent(GraphicsContext& ctx) override;

private:
    void follow(Point location);
    int stars_;
    double score_ = 1;
    bool incomplete_ = true;
    DelegateRef<StarRatingViewDelegate> delegate_;
    Color full_ = Color::rgb(255, 190, 0);
    Color empty_ = Color::rgb(221, 221, 221);
    std::shared_ptr<Image> fullImage_, emptyImage_;
};

}  // namespace pf
