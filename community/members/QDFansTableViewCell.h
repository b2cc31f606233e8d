#pragma once
// One member of a follows or fans list, 80 high: the avatar (60 square, rounded,
// "memListDefault" until it is loaded), the nickname in blue, "人气:n" and the signature
// under it; at the right the level badge with the server's level text beside it, and
// "圈数:n" under them. Every fill sets every view, so a reused row keeps nothing.
#include <memory>
#include <string>

#include "community/circles/CommunityArticleModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QDFansTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "attentonFansCell";
    static constexpr double kRowHeight = 80;

    QDFansTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDFansTableViewCell"; }
    void loadDataToView(const CommunityArticleModel& member);

    const std::shared_ptr<pf::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<pf::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::Label>& popularLabel() const { return popularLabel_; }
    const std::shared_ptr<pf::Label>& signLabel() const { return signLabel_; }
    const std::shared_ptr<pf::ImageView>& levelImageView() const { return levelImageView_; }
    const std::shared_ptr<pf::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<pf::Label>& circleLabel() const { return circleLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> headImageView_, levelImageView_;
    std::shared_ptr<pf::Label> nameLabel_, popularLabel_, signLabel_, levelLabel_, circleLabel_;
};
