#pragma once
// The colours and small views every page of the gene report shares.
#include <memory>

#include "platform/gfx/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace gene_theme {

inline const pf::Color kPageBackground = pf::Color::rgb(235, 236, 246);
inline const pf::Color kLine = pf::Color::rgb(210, 210, 210);
inline const pf::Color kText = pf::Color::rgb(102, 102, 102);
inline const pf::Color kTableTitle = pf::Color::rgb(84, 184, 238);
inline const pf::Color kEvenRow = pf::Color::rgb(249, 249, 249);
inline const pf::Color kOddRow = pf::Color::rgb(241, 240, 240);

inline pf::Color rowShade(int row) { return row % 2 == 0 ? kEvenRow : kOddRow; }

// A line of a colour (#D2D2D2 unless said), in a frame (none: laid out later).
inline std::shared_ptr<pf::View> line(pf::Rect frame = pf::Rect(), pf::Color colour = kLine) {
    auto l = std::make_shared<pf::View>(frame);
    l->setBackgroundColor(colour);
    return l;
}

// A table column's label: centred, bold 14-point, as many lines as it needs.
inline std::shared_ptr<pf::Label> columnLabel(int lines = 0) {
    auto l = std::make_shared<pf::Label>();
    l->setTextAlignment(pf::TextAlignment::Center);
    l->setFont(pf::Font::boldSystemFont(14));
    l->setNumberOfLines(lines);
    return l;
}

}  // namespace gene_theme
