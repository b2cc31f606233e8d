#pragma once
// A row of segments with titles; a tap on another segment selects it and sends
// ValueChanged. The selected index is -1 when none is selected. A segment can be
// switched off on its own (greyed, taps on it do nothing); the titles' colour, font and
// shadow can be set for the normal and the selected look.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/ui/Control.h"

namespace pf {

// What titles look like in one state; unset parts keep the control's own look.
struct SegmentTitleAttributes {
    std::optional<Color> textColor;
    std::optional<Font> font;
    std::optional<Color> shadowColor;
    Size shadowOffset{0, 0};
};

class SegmentedControl : public Control {
public:
    SegmentedControl() = default;
    explicit SegmentedControl(std::vector<std::string> items);
    std::string className() const override { return "SegmentedControl"; }
    std::vector<std::string> displayedTexts() const override { return items_; }

    std::size_t numberOfSegments() const { return items_.size(); }
    void insertSegmentWithTitle(std::string title, std::size_t index);
    void removeSegmentAtIndex(std::size_t index);
    void removeAllSegments();
    void setTitle(std::string title, std::size_t segment);
    std::string titleForSegmentAtIndex(std::size_t segment) const;
    int selectedSegmentIndex() const { return selected_; }
    // Out-of-range values select nothing (-1).
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool m) { momentary_ = m; }
    Font font() const { return font_; }
    void setFont(const Font& f) { font_ = f; setNeedsDisplay(); }
    // The segment at a point in own coordinates (-1 outside).
    int segmentAtPoint(Point p) const;

    // Out-of-range segments are ignored (and read as not enabled). Switching off the
    // selected segment keeps it selected, as the platform does.
    using Control::setEnabled;
    void setEnabled(bool enabled, std::size_t segment);
    bool isEnabledForSegmentAtIndex(std::size_t segment) const;
    // For ControlState::Normal or ControlState::Selected (selected titles fall back to
    // the normal attributes, then to the control's look).
    void setTitleTextAttributes(const SegmentTitleAttributes& attributes, ControlState state);
    std::optional<SegmentTitleAttributes> titleTextAttributesForState(ControlState state) const;

    Size sizeThatFits(Size size) const override;

protected:
    void didTapInside(Point location) override;
    void drawContent(GraphicsContext& ctx) override;

private:
    // The title look of a segment in the given selection state.
    SegmentTitleAttributes lookFor(bool selected) const;
    std::vector<std::string> items_;
    std::vector<bool> enabled_;
    std::map<ControlState, SegmentTitleAttributes> titleAttributes_;
    int selected_ = -1;
    bool momentary_ = false;
    Font font_ = Font::systemFont(13);
};

}  // namespace pf
