#pragma once
// One circle of a member's circles, 60 high: the circle's picture (50 square, rounded,
// "def_02" until it is loaded), its name and, at the foot, its title; at the right edge the
// post icon with the number of posts, and left of it the member icon with the number of
// members. Every fill sets every view.
#include <memory>
#include <string>

#include "records/CommunityCirclModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QDHisCircleTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "hiscirclecell";
    static constexpr double kRowHeight = 60;

    QDHisCircleTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDHisCircleTableViewCell"; }
    void loadDataToView(const CommunityCirclModel& circle);

    const std::shared_ptr<pf::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& circleLabel() const { return circleLabel_; }
    const std::shared_ptr<pf::ImageView>& followImageView() const { return followImageView_; }
    const std::shared_ptr<pf::Label>& followLabel() const { return followLabel_; }
    const std::shared_ptr<pf::ImageView>& timeImageView() const { return timeImageView_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> headImageView_, followImageView_, timeImageView_;
    std::shared_ptr<pf::Label> titleLabel_, circleLabel_, followLabel_, timeLabel_;
};
