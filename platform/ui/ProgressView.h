#pragma once
// A thin bar that fills from the left with a fraction (a page's load progress).
#include <optional>

#include "platform/ui/View.h"

namespace pf {

class ProgressView : public View {
public:
    static constexpr double kBarHeight = 2;

    ProgressView();
    explicit ProgressView(Rect frame);
    std::string className() const override { return "ProgressView"; }

    // 0 to 1 (values outside are cut to it).
    double progress() const { return progress_; }
    // Animated: the bar reaches the value at once; the move is not played out.
    void setProgress(double progress, bool animated = false);
    // The filled part (the tint colour unless set) and the rest (light grey unless set).
    std::optional<Color> progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> c) { progressTint_ = c; setNeedsDisplay(); }
    std::optional<Color> trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> c) { trackTint_ = c; setNeedsDisplay(); }

    Size sizeThatFits(Size size) const override;

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    double progress_ = 0;
    std::optional<Color> progressTint_, trackTint_;
};

}  // namespace pf
