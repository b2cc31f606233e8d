#pragma once
// The row of one reply floor on the topic page: the replier's round avatar, nickname and
// how long ago he wrote, the floor number at the top right ("沙发", "板凳", "第N楼"), the
// reply text with its faces, the reply's picture when it has one, the quoted earlier floor
// when it answers one, and a "回复" button. The owner computes the heights beforehand and
// hands the row its height and the reply text's height; the picture takes what is left
// (row − 100 − text − quoted floor). Taps on the avatar and on "回复" go to the delegate
// with the row's own floor record.
#include <memory>
#include <string>

#include "screens/CollectButton.h"
#include "community/circles/CommunityPostModel.h"
#include "community/circles/CommunitySecondView.h"
#include "platform/core/DelegateRef.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QDPersonalCenterDelegate {
public:
    virtual ~QDPersonalCenterDelegate() = default;
    // The avatar was tapped.
    virtual void personCenter(const std::shared_ptr<CommunityPostModel>& model) { (void)model; }
    // The row's "回复" was tapped.
    virtual void replyThisPost(const std::shared_ptr<CommunityPostModel>& model) { (void)model; }
};

class CommunityPostTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "post_cell_id";
    static constexpr double kQuotedBottom = 40;
    static constexpr double kReplyTextTop = 53;

    CommunityPostTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier, double height,
                               double contentHeight);
    std::string className() const override { return "CommunityPostTableViewCell"; }

    void loadDataWithModel(const std::shared_ptr<CommunityPostModel>& model, const pf::IndexPath& path, double height,
                           double contentHeight);
    // The text-height rule of the floors (CommunityFloor::textHeight).
    static double countLabelHeightWithCommentStr(const std::string& text, double width);

    QDPersonalCenterDelegate* personalDelegate() const { return personalDelegate_.get(); }
    void setPersonalDelegate(std::weak_ptr<QDPersonalCenterDelegate> d) { personalDelegate_.set(std::move(d)); }
    void setPersonalDelegate(QDPersonalCenterDelegate* d) { personalDelegate_.set(d); }

    const std::shared_ptr<pf::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<pf::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<pf::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<pf::Label>& followCountLabel() const { return followCountLabel_; }
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<pf::ImageView>& contentImageView() const { return contentImageView_; }
    const std::shared_ptr<CollectButton>& replyButton() const { return replyButton_; }
    const std::shared_ptr<CommunitySecondView>& secondView() const { return secondView_; }
    const std::shared_ptr<CommunityPostModel>& model() const { return model_; }

    void layoutSubviews() override;

private:
    void goToPersonalCenter();
    void replyPost();

    pf::DelegateRef<QDPersonalCenterDelegate> personalDelegate_;
    std::shared_ptr<pf::ImageView> headImageView_, contentImageView_;
    std::shared_ptr<pf::Label> nameLabel_, timeLabel_, followCountLabel_, contentLabel_;
    std::shared_ptr<CollectButton> replyButton_;
    std::shared_ptr<CommunitySecondView> secondView_;
    std::shared_ptr<CommunityPostModel> model_;
    // Read once a cell: a row is filled again at every reload.
    std::shared_ptr<pf::Image> avatarPlaceholder_, picturePlaceholder_;
    double contentHeight_ = 0, pictureHeight_ = 0.5, quotedHeight_ = 0.5;
};
