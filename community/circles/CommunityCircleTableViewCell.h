#pragma once
// A topic row of a circle's lists, 78 high on the list's grey: a white panel 8 below the
// row's top holding up to three flags (顶 blue, 新 and 热 red, 15 square; a hidden flag
// keeps 0.5 of width, so the flags close up), the title after them in one line, and along
// the bottom the avatar, the name, the time as "N分钟前"-style text and the reply count
// behind its icon. Every fill sets every text and flag: a reused row keeps nothing.
#include <memory>
#include <string>

#include "community/circles/CommunityArticleModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CommunityCircleTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "community_circle_cellID";
    static constexpr double kFlagSide = 15;
    static constexpr double kHiddenFlagWidth = 0.5;

    CommunityCircleTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "CommunityCircleTableViewCell"; }

    void loadDataWithModel(const CommunityArticleModel& model);

    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<pf::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<pf::Label>& followLabel() const { return followLabel_; }
    const std::shared_ptr<pf::ImageView>& followImageView() const { return followImageView_; }
    const std::shared_ptr<pf::Label>& freshLabel() const { return freshLabel_; }
    const std::shared_ptr<pf::Label>& topLabel() const { return topLabel_; }
    const std::shared_ptr<pf::Label>& hotLabel() const { return hotLabel_; }
    const std::shared_ptr<pf::View>& panel() const { return panel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::View> panel_;
    std::shared_ptr<pf::Label> titleLabel_, nameLabel_, timeLabel_, followLabel_, freshLabel_, topLabel_, hotLabel_;
    std::shared_ptr<pf::ImageView> headImageView_, followImageView_;
};
