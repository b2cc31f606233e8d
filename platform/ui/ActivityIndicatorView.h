/*
 * Holds the style, optional colour and two flags that decide how a wait indicator looks and
 * whether it shows.
 */
#pragma once
// The spinning wait indicator; hidden while stopped when hidesWhenStopped (the default).
#include "platform/ui/View.h"

namespace pf {

// WhiteLarge measures 37 by 37, the others 20 by 20; Gray falls back to gray and the other two to
// white.
enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    std::string className() const override { return "ActivityIndicatorView"; }
    ActivityIndicatorViewStyle style() const { return style_; }
    void setStyle(ActivityIndicatorViewStyle s);
    std::optional<Color> color() const { return color_; }
    void setColor(std::optional<Color> c) { color_ = c; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    // Ignores the offered size; the style alone decides.
    Size sizeThatFits(Size) const override;

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    ActivityIndicatorViewStyle style_;
    // Empty means the colour follows the style.
    std::optional<Color> color_;
    bool animating_ = false, hidesWhenStopped_ = true;
};

}  // namespace pf
