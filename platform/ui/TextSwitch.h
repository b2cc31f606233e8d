#pragma once
// A rounded on/off switch of any size with a word on its track: the on text beside the
// knob while on (the knob at the right), the off text while off (the knob at the left).
// A tap flips it and sends ValueChanged.
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/ui/Control.h"

namespace pf {

class TextSwitch : public Control {
public:
    TextSwitch();
    explicit TextSwitch(Rect frame);
    std::string className() const override { return "TextSwitch"; }
    // The word showing now.
    std::vector<std::string> displayedTexts() const override { return {on_ ? onText_ : offText_}; }

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    const std::string& onText() const { return onText_; }
    void setOnText(std::string t) { onText_ = std::move(t); setNeedsDisplay(); }
    const std::string& offText() const { return offText_; }
    void setOffText(std::string t) { offText_ = std::move(t); setNeedsDisplay(); }
    Color onTintColor() const { return onTint_; }
    void setOnTintColor(Color c) { onTint_ = c; setNeedsDisplay(); }
    Color offTintColor() const { return offTint_; }
    void setOffTintColor(Color c) { offTint_ = c; setNeedsDisplay(); }
    Color thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(Color c) { thumbTint_ = c; setNeedsDisplay(); }
    Color onTextColor() const { return onTextColor_; }
    void setOnTextColor(Color c) { onTextColor_ = c; setNeedsDisplay(); }
    Color offTextColor() const { return offTextColor_; }
    void setOffTextColor(Color c) { offTextColor_ = c; setNeedsDisplay(); }
    // Unset: the system font at half the switch's height.
    std::optional<Font> textFont() const { return font_; }
    void setTextFont(std::optional<Font> f) { font_ = std::move(f); setNeedsDisplay(); }

    Size sizeThatFits(Size) const override { return Size{70, 25}; }

protected:
    void didTapInside(Point location) override;
    void drawContent(GraphicsContext& ctx) override;

private:
    bool on_ = false;
    std::string onText_, offText_;
    Color onTint_ = Color::rgb(76, 217, 100);
    Color offTint_ = Color::rgb(229, 229, 234);
    Color thumbTint_ = Color::whiteColor();
    Color onTextColor_ = Color::whiteColor();
    Color offTextColor_ = Color::rgb(120, 120, 120);
    std::optional<Font> font_;
};

}  // namespace pf
