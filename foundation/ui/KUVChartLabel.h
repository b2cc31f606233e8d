#pragma once
// The label style of the chart's axis texts: bold 9-point grey, centred, one line (the X
// labels, a day over its time, take two).
#include "platform/ui/Label.h"

class KUVChartLabel : public pf::Label {
public:
    KUVChartLabel() : KUVChartLabel(pf::Rect()) {}
    explicit KUVChartLabel(pf::Rect frame);
    // The style's font: bold 9 points.
    static pf::Font axisFont() { return pf::Font::boldSystemFont(9); }
    std::string className() const override { return "KUVChartLabel"; }
};
