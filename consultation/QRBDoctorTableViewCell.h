#pragma once
// A row of the consultation menu: on a white card (5 points in from the row's sides, on the
// #EEEFF3 row) a circular 50-point picture, a title line, a grey subtitle line, a red round
// badge with the number of unread messages and the disclosure arrow "right_jb". The row
// keeps no data: img(...) fills it each time it is shown. A count of 0 hides the badge and
// empties it; a picture name that names no picture leaves the picture empty.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QRBDoctorTableViewCell : public pf::TableViewCell {
public:
    QRBDoctorTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QRBDoctorTableViewCell"; }

    void img(const std::string& imageName, const std::string& topstr, const std::string& downstr, int MessageCount);

    pf::View* backView() const { return backView_.get(); }
    pf::ImageView* imgView() const { return imgView_.get(); }
    pf::Label* topLbl() const { return topLbl_.get(); }
    pf::Label* downLbl() const { return downLbl_.get(); }
    pf::Label* messageLabel() const { return messageLabel_.get(); }
    pf::ImageView* rightView() const { return rightView_.get(); }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::View> backView_;
    std::shared_ptr<pf::ImageView> imgView_;
    std::shared_ptr<pf::Label> topLbl_, downLbl_, messageLabel_;
    std::shared_ptr<pf::ImageView> rightView_;
};
