/*
 * Applies the whole style at construction, so a caller wanting something else, such as two lines,
 * sets it afterwards.
 */
#include "foundation/ui/KUVChartLabel.h"

KUVChartLabel::KUVChartLabel(pf::Rect frame) : pf::Label(frame) {
    setLineBreakMode(pf::LineBreakMode::WordWrap);
    setNumberOfLines(1);
    setFont(axisFont());
    setTextColor(pf::Color::rgb(99, 99, 99));
    setBackgroundColor(pf::Color::clear());
    setTextAlignment(pf::TextAlignment::Center);
    setUserInteractionEnabled(true);
}
