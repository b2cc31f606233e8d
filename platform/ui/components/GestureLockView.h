#pragma once
// The nine-dot gesture pad and its small preview.
//
// GestureLockView shows nine dots in three rows; a finger drawn across them joins the dots
// it passes, in order, each at most once. The pattern is the text of the dots' numbers,
// 1 to 9 row by row from the top left ("123" for the top row). When the finger lifts the
// view reports the pattern (only when it holds at least one dot) to its delegate and to
// onFinish, then clears itself, unless the report asked it to show the pattern as an
// error (showErrorPattern): then the dots and lines stay red until the next touch or
// until clear().
//
// GestureLockIndicator draws a given pattern small: the dots of the pattern filled, the
// others as rings.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Control.h"

namespace pf {

class GestureLockView;

class GestureLockViewDelegate {
public:
    virtual ~GestureLockViewDelegate() = default;
    virtual void gestureLockViewDidFinish(GestureLockView& view, const std::string& pattern) {
        (void)view, (void)pattern;
    }
};

class GestureLockView : public Control {
public:
    explicit GestureLockView(Rect frame = Rect());
    std::string className() const override { return "GestureLockView"; }

    GestureLockViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(GestureLockViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<GestureLockViewDelegate> d) { delegate_.set(std::move(d)); }
    std::function<void(const std::string& pattern)> onFinish;

    // The dots joined so far (while the finger is down, or the error pattern shown).
    const std::string& pattern() const { return pattern_; }
    bool isShowingError() const { return error_; }
    // Shows a pattern in the error colouring.
    void showErrorPattern(const std::string& pattern);
    void clear();

    // Where dot n (1 to 9) sits, in the view's coordinates.
    Rect rectForDot(int number) const;
    Point centerOfDot(int number) const {
        Rect r = rectForDot(number);
        return Point{r.midX(), r.midY()};
    }

    Color tintColor() const { return tint_; }
    void setTintColor(Color c) { tint_ = c; setNeedsDisplay(); }

protected:
    void touchesBegan(const Touches& touches) override;
    void trackingMoved(Point location) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    void drawContent(GraphicsContext& ctx) override;

private:
    void follow(Point location);
    int dotAt(Point location) const;

    DelegateRef<GestureLockViewDelegate> delegate_;
    std::string pattern_;
    bool error_ = false;
    bool fingerDown_ = false;
    Point finger_;
    Color tint_ = Color::rgb(36, 157, 216);
};

class GestureLockIndicator : public View {
public:
    explicit GestureLockIndicator(Rect frame = Rect());
    std::string className() const override { return "GestureLockIndicator"; }
    const std::string& pattern() const { return pattern_; }
    void setPattern(const std::string& pattern) { pattern_ = pattern; setNeedsDisplay(); }

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    std::string pattern_;
};

}  // namespace pf
