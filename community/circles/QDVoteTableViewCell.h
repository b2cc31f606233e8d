#pragma once
// A circle awaiting votes, 80 high: its picture, its name over its description (two lines
// at most), and at the right a 投票 button over the count "N人". The button is blue and
// active until the member's vote is known (isAdd 1): then grey and deaf to touches.
#include <memory>
#include <string>

#include "community/circles/CommunityCirclModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QDVoteBuildCircleDelegate {
public:
    virtual ~QDVoteBuildCircleDelegate() = default;
    virtual void voteBuildCircle(const std::shared_ptr<CommunityCirclModel>& circle) { (void)circle; }
};

class QDVoteTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "vote_cellID";

    QDVoteTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDVoteTableViewCell"; }

    void loadDataToView(std::shared_ptr<CommunityCirclModel> circle);
    void setVoteDelegate(QDVoteBuildCircleDelegate* d) { voteDelegate_ = d; }
    const std::shared_ptr<pf::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<pf::Label>& voteLabel() const { return voteLabel_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> imgView_;
    std::shared_ptr<pf::Label> titleLabel_, detailLabel_, voteLabel_;
    std::shared_ptr<pf::Button> addButton_;
    std::shared_ptr<CommunityCirclModel> model_;
    QDVoteBuildCircleDelegate* voteDelegate_ = nullptr;
};
