#pragma once
// A row of segments with titles; a tap on another segment selects it and sends
// ValueChanged. The selected index is -1 when none is selected.
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/ui/Control.h"

namespace pf {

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

    Size sizeThatFits(Size size) const override;

protected:
    void didTapInside(Point location) override;
    void drawContent(GraphicsContext& ctx) override;

private:
    std::vector<std::string> items_;
    int selected_ = -1;
    bool momentary_ = false;
    Font font_ = Font::systemFont(13);
};

}  // namespace pf
