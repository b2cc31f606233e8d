#pragma once
// The header of the blood-sugar page: the member's avatar and name, the measuring time of
// the newest reading, a semicircular colour gauge, the value on a level image in the
// level's colour, "单位:mmol/L", a switch between 空腹 and 餐后2小时 and a question button.
//
// The gauge is a colour band under a white overlay; an arc stroked from the band's left
// end to the reading's angle cancels the overlay (XOR), so the band shows up to the value.
// Geometry follows the main screen's width W (the owner gives the view W x (W/2 + 60)).
//
// loadDataWithModel shows a reading (one with a row id) or the no-reading state: "未测量",
// "--" and the whole band. Turning the switch while a reading is shown tells the delegate
// kind 0 or 2 with that reading; the view itself changes nothing. The question button
// calls onQuestion with the item to explain ("空腹血糖" or "餐后血糖").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "monitoring/ReadingHeaderParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "services/records/BloodSugarModel.h"

class BloodSugarChooseMeasureTimeDelagate {
public:
    virtual ~BloodSugarChooseMeasureTimeDelagate() = default;
    virtual void bloodSugarChangeMeasureTime(std::int64_t measureTime, const std::shared_ptr<BloodSugarModel>& model) {
        (void)measureTime;
        (void)model;
    }
};

class BloodSugarRoundView : public pf::View {
public:
    BloodSugarRoundView();
    std::string className() const override { return "BloodSugarRoundView"; }

    void loadDataWithModel(std::shared_ptr<BloodSugarModel> model, const ReadingMember& info);
    void drawRect(pf::Rect rect) override;
    void segmentSelect();
    void question();
    // "RRGGBB" as an opaque colour; black for anything else.
    static pf::Color getColor(const std::string& hex);

    std::function<void(const std::string& item)> onQuestion;

    BloodSugarChooseMeasureTimeDelagate* delegate() const { return delegate_; }
    void setDelegate(BloodSugarChooseMeasureTimeDelagate* d) { delegate_ = d; }
    double startAngle() const { return startAngle_; }
    double endAngle() const { return endAngle_; }
    double lineWidth() const { return lineWidth_; }
    double radioWidth() const { return radioWidth_; }
    std::int64_t fontSize() const { return fontSize_; }
    double waterWidth() const { return waterWidth_; }
    const std::shared_ptr<BloodSugarModel>& lastModel() const { return lastModel_; }
    pf::ImageView& personImageView() { return *personImageView_; }
    pf::Label& personLabel() { return *personLabel_; }
    pf::Label& timeLabel() { return *timeLabel_; }
    pf::ImageView& stateImageView() { return *stateImageView_; }
    pf::Label& stateLabel() { return *stateLabel_; }
    pf::Label& numLabel() { return *numLabel_; }
    pf::Button& questionButton() { return *questionButton_; }
    pf::SegmentedControl& segControl() { return *segControl_; }

private:
    void buildViews();

    BloodSugarChooseMeasureTimeDelagate* delegate_ = nullptr;
    double endAngle_ = 180, startAngle_ = 180;
    double radioWidth_ = 5, lineWidth_ = 15, waterWidth_ = 15;
    std::int64_t fontSize_ = 20;
    std::shared_ptr<BloodSugarModel> lastModel_;
    std::shared_ptr<pf::ImageView> personImageView_, stateImageView_;
    std::shared_ptr<pf::Label> personLabel_, timeLabel_, stateLabel_, numLabel_, unitLabel_;
    std::shared_ptr<pf::Button> questionButton_;
    std::shared_ptr<pf::SegmentedControl> segControl_;
};
