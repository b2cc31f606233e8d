#pragma once
// The statistics row at the top of the doctor page: a card with the band picture and, in
// its lower part, three equal columns parted by thin white lines, each a value over its
// caption: picture-text consultations (图文咨询), phone consultations (电话咨询) and the
// members' score (用户评分). The owner gives it 300 points.
#include <memory>

#include "records/QRBDoctorQuestionModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ExpertNameTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "nameCell";
    ExpertNameTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ExpertNameTableViewCell"; }
    void layoutSubviews() override;

    // The three values, each the "%@" text of its field.
    void loadDataWithModel(const QRBDoctorQuestionModel& model);

    pf::ImageView* backgroundImageView() const { return backgroundImageView_.get(); }
    pf::Label* tuwenLabel() const { return tuwenLabel_.get(); }
    pf::Label* dianhuaLabel() const { return dianhuaLabel_.get(); }
    pf::Label* pointLabel() const { return pointLabel_.get(); }

private:
    std::shared_ptr<pf::ImageView> backgroundImageView_;
    std::shared_ptr<pf::Label> tuwenLabel_, dianhuaLabel_, pointLabel_;
    std::shared_ptr<pf::Label> tuwenCountLabel_, dianhuaCountLabel_, pointCountLabel_;
    std::shared_ptr<pf::View> divider1_, divider2_;
};
