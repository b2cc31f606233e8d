#pragma once
// A topic of the community tab's topic list as a white card on the grey list: the title,
// two lines of the text with its bracket-named faces shown as faces, the picture when the
// topic has one, and a footer with the author's round avatar, nickname, how long ago it was
// posted and the reply count beside the reply icon. The list gives each row its height;
// the picture gets what is left of it (height − 118), so that it ends where the avatar
// begins.
#include <memory>
#include <string>

#include "community/circles/CommunityArticleModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

class CommunityTopicTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "community_topic_id";
    // The fixed parts of a row around its picture: gap, title, text, the gap above the
    // picture, the avatar and its margin.
    static constexpr double kFixedHeight = 118;

    CommunityTopicTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "CommunityTopicTableViewCell"; }

    void loadDataWithModel(const CommunityArticleModel& model, const pf::IndexPath& indexPath, double height);

    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<pf::ImageView>& contentImageView() const { return contentImageView_; }
    const std::shared_ptr<pf::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<pf::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<pf::Label>& followLabel() const { return followLabel_; }
    const std::shared_ptr<pf::ImageView>& followImageView() const { return followImageView_; }
    const pf::IndexPath& path() const { return path_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::View> card_;
    std::shared_ptr<pf::Label> titleLabel_, contentLabel_, nameLabel_, timeLabel_, followLabel_;
    std::shared_ptr<pf::ImageView> contentImageView_, headImageView_, followImageView_;
    // Read once a cell: a row is filled again at every reload.
    std::shared_ptr<pf::Image> picturePlaceholder_, avatarPlaceholder_;
    pf::IndexPath path_;
    double pictureHeight_ = 0.5;
};
