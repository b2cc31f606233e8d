#pragma once
// A service row of the doctor page: the service's icon (greyed while the doctor does not
// offer it), its name, a line describing it, the fee in red and an arrow. Row 0 is the
// picture-text consultation, row 1 the phone consultation; another row index takes the
// texts and keeps its icon. The owner gives it 73 points.
#include <cstdint>
#include <memory>

#include "records/QRBDoctorQuestionModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ExpertTeleTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "teleCell";
    ExpertTeleTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ExpertTeleTableViewCell"; }
    void layoutSubviews() override;

    void loadDataToViewWithTopStr(const std::string& topStr, const std::string& detailStr,
                                  const std::string& priceStr, const QRBDoctorQuestionModel& model,
                                  std::int64_t indexPathRow);

    pf::ImageView* headImageView() const { return headImageView_.get(); }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::Label* countLabel() const { return countLabel_.get(); }
    pf::Label* priceLabel() const { return priceLabel_.get(); }

private:
    std::shared_ptr<pf::ImageView> headImageView_, arrowImageView_;
    std::shared_ptr<pf::Label> titleLabel_, countLabel_, priceLabel_;
    std::shared_ptr<pf::View> line_;
};
