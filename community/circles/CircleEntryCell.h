#pragma once
// What the rows of circles to join and to vote for share, 80 high: the circle's picture
// (40 square, 5 from the left, centred), its name over its description from 10 right of the
// picture to 80 from the right edge, and a 60 × 30 button 10 from the right edge with
// rounded corners. The subclass says where the name ends and fills the row.
#include <memory>
#include <string>

#include "records/CommunityCirclModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CircleEntryCell : public pf::TableViewCell {
public:
    static constexpr double kButtonWidth = 60, kButtonHeight = 30, kButtonRight = 10;

    const std::shared_ptr<pf::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& detailLabel() const { return detailLabel_; }
    void layoutSubviews() override;

protected:
    // nameHeight: the name's share of the row's height (the description takes the rest).
    CircleEntryCell(pf::TableViewCellStyle style, std::string reuseIdentifier, double nameHeight);
    // Shows the circle's picture, name and description.
    void showCircle(const CommunityCirclModel& circle);
    // The button was tapped.
    virtual void buttonTapped() {}

private:
    double nameHeight_;
    std::shared_ptr<pf::ImageView> imgView_;
    std::shared_ptr<pf::Label> titleLabel_, detailLabel_;
    std::shared_ptr<pf::Button> addButton_;
};
