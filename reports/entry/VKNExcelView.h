#pragma once
// The grid of a fixed-item report: a header line "体检项目名称" / "检查结果" / "单位" and one
// 40-point line per item (name, arrow picture, unit), leaving the result column to its
// owner, which places its fields or labels by firstEditRect. The names depend on whether a
// member is signed in when the grid is built (the long blood-pressure names then). Line i
// is tagged 300 + i, its name label 100 + i, its arrow 200 + i. A touch on the grid is a
// control event its owner may observe.
#include <array>
#include <memory>
#include <string>

#include "platform/ui/Control.h"

class VKNExcelView : public pf::Control {
public:
    static constexpr int kLineTag = 300, kNameTag = 100, kArrowTag = 200;
    static constexpr double kLineHeight = 40;

    // The frame argument is not used: the grid takes x 2, y 0, the screen's width less 4 and
    // rows × 40 + 40.
    static std::shared_ptr<VKNExcelView> initWithFrame(pf::Rect frame, long rows);
    std::string className() const override { return "VKNExcelView"; }

    long rows() const { return rows_; }
    pf::Rect firstEditRect() const { return firstEditRect_; }
    // The item names as the grid shows them, and the units.
    static std::array<std::string, 13> names(bool signedIn);
    static std::array<std::string, 13> units();

private:
    long rows_ = 0;
    pf::Rect firstEditRect_;
};
