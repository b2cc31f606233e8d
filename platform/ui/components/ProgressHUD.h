#pragma once
// A progress indicator laid over a view: a rounded bezel in the middle holding a spinner,
// a custom view or nothing, with a label and a details label under it. It covers its
// parent view (taking its touches unless user interaction is switched off), fades in
// and out over kAnimationDuration on the run-loop clock, can hide itself after a delay,
// and can remove itself from its parent when hidden.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/ui/View.h"

namespace pf {

class Label;
class ActivityIndicatorView;
class RoundProgressView;

// Determinate: a pie filling with progress(); AnnularDeterminate: a ring doing the same.
enum class ProgressHUDMode { Indeterminate, Determinate, AnnularDeterminate, Text, CustomView };

// One showing or hiding of a HUD, as tests read them back in order.
struct HUDRecord {
    enum class Event { Shown, Hidden } event;
    ProgressHUDMode mode;
    std::string labelText;
    std::string detailsLabelText;
    double time;  // run-loop clock
};

class ProgressHUD : public View {
public:
    static constexpr double kAnimationDuration = 0.3;

    explicit ProgressHUD(Rect frame = Rect());
    // Sized to the view.
    explicit ProgressHUD(View& view);
    ~ProgressHUD() override;
    std::string className() const override { return "ProgressHUD"; }

    // Makes a HUD, adds it on top of the view and shows it.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(View& view, bool animated);
    // The top-most HUD on the view (direct subviews), hidden and removed; false if none.
    static bool hideHUDForView(View& view, bool animated);
    // Every HUD on the view, hidden and removed; how many there were.
    static int hideAllHUDsForView(View& view, bool animated);
    static std::shared_ptr<ProgressHUD> HUDForView(View& view);
    static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(View& view);

    void show(bool animated);
    void hide(bool animated);
    // Hides after the delay; a later show or another delayed hide cancels it.
    void hide(bool animated, double afterDelay);
    // Shows, runs the work on the background queue, then hides on the main queue and
    // calls the completion.
    void showWhileExecuting(std::function<void()> work, std::function<void()> completion, bool animated);
    // Shown and not hidden since.
    bool isShowing() const { return showing_; }

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode m);
    const std::string& labelText() const { return labelText_; }
    void setLabelText(std::string t);
    const std::string& detailsLabelText() const { return detailsLabelText_; }
    void setDetailsLabelText(std::string t);
    const Font& labelFont() const { return labelFont_; }
    void setLabelFont(const Font& f);
    const Font& detailsLabelFont() const { return detailsLabelFont_; }
    void setDetailsLabelFont(const Font& f);
    // 0 to 1, shown in the determinate modes.
    double progress() const { return progress_; }
    void setProgress(double p);
    RoundProgressView* progressView() const { return progressView_.get(); }
    std::shared_ptr<View> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> v);
    // The bezel colour; unset: black at opacity().
    std::optional<Color> color() const { return color_; }
    void setColor(std::optional<Color> c) { color_ = c; setNeedsDisplay(); }
    double opacity() const { return opacity_; }
    void setOpacity(double o) { opacity_ = o; setNeedsDisplay(); }
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool d) { dimBackground_ = d; setNeedsDisplay(); }
    double margin() const { return margin_; }
    void setMargin(double m) { margin_ = m; setNeedsLayout(); }
    double xOffset() const { return xOffset_; }
    void setXOffset(double x) { xOffset_ = x; setNeedsLayout(); }
    double yOffset() const { return yOffset_; }
    void setYOffset(double y) { yOffset_ = y; setNeedsLayout(); }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; }
    Size minSize() const { return minSize_; }
    void setMinSize(Size s) { minSize_ = s; setNeedsLayout(); }
    bool isSquare() const { return square_; }
    void setSquare(bool s) { square_ = s; setNeedsLayout(); }
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool r) { removeOnHide_ = r; }
    // Called once the HUD is fully hidden.
    void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }

    // The bezel's rectangle in the HUD's coordinates (after layout).
    Rect bezelRect() const { return bezel_; }
    Label* label() const { return label_.get(); }
    Label* detailsLabel() const { return detailsLabel_.get(); }
    ActivityIndicatorView* indicator() const { return indicator_.get(); }

    void layoutSubviews() override;
    void drawRect(Rect rect) override;

    // Every showing and hiding of any HUD, in order (for tests).
    static const std::vector<HUDRecord>& history();
    static void clearHistory();

private:
    void record(HUDRecord::Event e);
    void finishHide();
    void cancelDelayedHide();

    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    std::string labelText_, detailsLabelText_;
    Font labelFont_ = Font::boldSystemFont(16);
    Font detailsLabelFont_ = Font::boldSystemFont(12);
    std::shared_ptr<View> customView_;
    std::shared_ptr<Label> label_, detailsLabel_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::shared_ptr<RoundProgressView> progressView_;
    double progress_ = 0;
    std::optional<Color> color_;
    double opacity_ = 0.8;
    bool dimBackground_ = false;
    double margin_ = 20, xOffset_ = 0, yOffset_ = 0, cornerRadius_ = 10;
    Size minSize_;
    bool square_ = false;
    bool removeOnHide_ = false;
    bool showing_ = false;
    std::function<void()> completion_;
    std::uint64_t delayedHide_ = 0;
    std::uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Rect bezel_;
};

}  // namespace pf
