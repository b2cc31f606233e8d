#pragma once
// The newest blood-pressure or blood-sugar reading of a member on the report home's
// timeline: the measure icon on the line, and on a white card the title (血压 / 血糖), the
// value with its level in words and colour, the time of the reading and, for blood sugar,
// a badge for fasting or after a meal. A blank reading (empty mainKey) shows the ideal
// value and the current time in China. Every fill sets every part again.
#include <memory>
#include <string>
#include <variant>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "services/records/BloodSugarModel.h"
#include "services/records/BloodpressureModel.h"

class AddReortTableViewCell : public pf::TableViewCell {
public:
    // What a reading row holds; anything else (monostate) only moves the timeline's end.
    using Reading = std::variant<std::monostate, BloodSugarModel, BloodpressureModel>;

    AddReortTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "AddReortTableViewCell"; }

    void loadDataWithModel(const Reading& model, bool isLastItem);

    pf::View* lineView() const { return lineView_.get(); }
    pf::ImageView* measureImageView() const { return measureImageView_.get(); }
    pf::View* rightView() const { return rightView_.get(); }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::ImageView* badgeImageView() const { return badgeImageView_.get(); }
    pf::Label* valueLabel() const { return valueLabel_.get(); }
    pf::Label* timeLabel() const { return timeLabel_.get(); }
    const std::string& badgeImageName() const { return badgeImageName_; }
    const std::string& measureImageName() const { return measureImageName_; }

    void layoutSubviews() override;

private:
    void showSugar(const BloodSugarModel& sugar);
    void showPressure(const BloodpressureModel& pressure);

    bool lastItem_ = false;
    std::string badgeImageName_, measureImageName_;
    std::shared_ptr<pf::View> lineView_, rightView_;
    std::shared_ptr<pf::ImageView> measureImageView_, badgeImageView_;
    std::shared_ptr<pf::Label> titleLabel_, valueLabel_, timeLabel_;
};
