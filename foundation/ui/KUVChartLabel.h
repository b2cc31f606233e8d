#pragma once
// The label style of the chart's axis texts: bold 9-point grey, centred, one line.
#include "platform/ui/Label.h"

class KUVChartLabel : public pf::Label {
public:
    KUVChartLabel() : KUVChartLabel(pf::Rect()) {}
    explicit KUVChartLabel(pf::Rect frame);
    std::string className() const override { return "KUVChartLabel"; }
};
