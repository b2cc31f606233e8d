#pragma once
// The white head block of a medicine page, 100.5 points high: the product picture (80 by
// 80, "ypbk_placeholder" until the address in TPLJ has been fetched, and for good without
// one), and right of it "名称:" with the name, "规格:" with the pack size and "类别:" with
// the kind badges: 处 (OTC), 基 (SFJY), 西 (XY), 保 (YB), 18-point circles in their own
// colours, each shown when its flag reads as a non-zero number. A hidden badge takes no
// width, so the ones after it close up (the 2-point gaps on both its sides remain).
#include <array>
#include <memory>
#include <string>

#include "encyclopedia/data/BaiKeDetails.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class YYBKDetailHeadView : public pf::View {
public:
    static constexpr double kHeight = 100.5;
    static constexpr int kBadges = 4;

    explicit YYBKDetailHeadView(const MedicineDetail& model);
    std::string className() const override { return "YYBKDetailHeadView"; }

    pf::ImageView* pictureView() const { return picture_.get(); }
    pf::Label* badge(int i) const { return badges_[std::size_t(i)].get(); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> picture_;
    std::array<std::shared_ptr<pf::Label>, 3> captions_, values_;
    std::array<std::shared_ptr<pf::Label>, kBadges> badges_;
    std::array<bool, kBadges> shown_{};
};
