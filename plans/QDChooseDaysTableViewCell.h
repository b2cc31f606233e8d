#pragma once
// A weekday row of the repeat-day chooser: the day's name at the left and, when the day is
// marked, the check mark "selete_image_correct" at the right.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace pf {
class ImageView;
class Label;
}  // namespace pf

class QDChooseDaysTableViewCell : public pf::TableViewCell {
public:
    QDChooseDaysTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDChooseDaysTableViewCell"; }

    void loadDataToViewWithTitle(const std::string& title, bool select);

    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ImageView>& selectImageView() const { return selectImageView_; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::ImageView> selectImageView_;
};
