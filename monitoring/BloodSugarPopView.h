#pragma once
// The kind pop-up's picture: three segments side by side, 空腹 (fasting, 0.3 of the
// width), 餐后 (after a meal, 0.4) and 作废 (void, 0.3), on a background picture, with
// rounded corners. The parts are made on first access from the bounds at that moment. A
// tap on a segment removes the view from its superview.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class BloodSugarPopView : public pf::View {
public:
    explicit BloodSugarPopView(pf::Rect frame);
    std::string className() const override { return "BloodSugarPopView"; }

    pf::ImageView& popBackImgView();
    pf::Button& kongfuBtn();
    pf::Button& canhouBtn();
    pf::Button& zuofeiBtn();
    void clickBloodSugar(pf::Button& sender);

private:
    std::shared_ptr<pf::Button> makeSegment(double x, double width, const char* title, const char* image,
                                            const char* selected);

    std::shared_ptr<pf::ImageView> popBackImgView_;
    std::shared_ptr<pf::Button> kongfuBtn_, canhouBtn_, zuofeiBtn_;
};
