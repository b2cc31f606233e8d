#pragma once
// A round determinate progress mark: a pie that fills clockwise from twelve o'clock
// inside a thin ring, or (annular) a thick arc along the ring over a faint track.
#include "platform/ui/View.h"

namespace pf {

class RoundProgressView : public View {
public:
    explicit RoundProgressView(Rect frame = Rect(0, 0, 37, 37));
    std::string className() const override { return "RoundProgressView"; }

    // 0 to 1; values outside are held to the ends.
    double progress() const { return progress_; }
    void setProgress(double p);
    bool isAnnular() const { return annular_; }
    void setAnnular(bool a) { annular_ = a; setNeedsDisplay(); }
    Color progressTintColor() const { return tint_; }
    void setProgressTintColor(Color c) { tint_ = c; setNeedsDisplay(); }
    Color backgroundTintColor() const { return track_; }
    void setBackgroundTintColor(Color c) { track_ = c; setNeedsDisplay(); }

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    double progress_ = 0;
    bool annular_ = false;
    Color tint_ = Color::whiteColor();
    Color track_ = Color::white(1).withAlpha(0.1);
};

}  // namespace pf
