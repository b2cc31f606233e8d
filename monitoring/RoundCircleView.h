#pragma once
// The header of the blood-pressure page: the member's avatar and name, the measuring time
// of the newest reading, a semicircular dial with an arrow at the reading's grade, the
// grade's name, the pressures in the grade's colour (their "mmHg" small and grey), the
// heart rate and a question button. Built from pictures and labels; geometry follows the
// main screen's width W (the owner gives the view W x (W/2 + 60)).
//
// The arrow turns about a point on the dial picture's centre line, 5 points above its
// bottom edge; each grade has a fixed angle, clockwise from the dial's left end:
// 1 17°, 2 60°, 3 98°, 4 130°, 5 150°, 6 170°. Every load first returns the arrow to rest,
// so loads never add up. A reading without a row id, or none, shows "未测量" with the
// arrow at rest. The question button calls onQuestion with "血压".
#include <functional>
#include <memory>
#include <string>

#include "monitoring/ReadingHeaderParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "services/records/BloodpressureModel.h"

class RoundCircleView : public pf::View {
public:
    RoundCircleView();
    std::string className() const override { return "RoundCircleView"; }

    void loadDataWithModel(const std::shared_ptr<BloodpressureModel>& model, const ReadingMember& info);
    void question();

    std::function<void(const std::string& item)> onQuestion;

    pf::View& arrowView() { return *arrowView_; }
    pf::ImageView& personImageView() { return *personImageView_; }
    pf::Label& personLabel() { return *personLabel_; }
    pf::Label& timeLabel() { return *timeLabel_; }
    pf::ImageView& circleImageView() { return *circleImageView_; }
    pf::Label& stateLabel() { return *stateLabel_; }
    pf::Label& numLabel() { return *numLabel_; }
    pf::Label& heartRateLabel() { return *heartRateLabel_; }
    pf::Button& questionButton() { return *questionButton_; }
    // The arrow's rotation in radians (0 at rest).
    double oldTransform() const { return oldTransform_; }

private:
    void buildViews();
    void rotateArrow(double radians);
    void showPressures(const std::string& text);

    std::shared_ptr<pf::View> arrowView_;
    std::shared_ptr<pf::ImageView> personImageView_, circleImageView_, arrowImageView_;
    std::shared_ptr<pf::Label> personLabel_, timeLabel_, stateLabel_, numLabel_, heartRateLabel_;
    std::shared_ptr<pf::Button> questionButton_;
    double oldTransform_ = 0;
};
