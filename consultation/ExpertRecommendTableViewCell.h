#pragma once
// The practice-location row of the doctor page (执业点): a white card naming the doctor's
// hospital (wrapping onto several lines when long) and, right-aligned beside it, the
// department.
#include <memory>

#include "records/QRBDoctorQuestionModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ExpertRecommendTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "recommentCell";
    ExpertRecommendTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ExpertRecommendTableViewCell"; }
    void layoutSubviews() override;

    void loadDataToViewWithModel(const QRBDoctorQuestionModel& model);

    pf::Label* topLabel() const { return topLabel_.get(); }
    pf::Label* hospitalLabel() const { return hospitalLabel_.get(); }
    pf::Label* positionLabel() const { return positionLabel_.get(); }

private:
    std::shared_ptr<pf::View> card_;
    std::shared_ptr<pf::ImageView> leftImageView_;
    std::shared_ptr<pf::Label> topLabel_, hospitalLabel_, positionLabel_;
};
