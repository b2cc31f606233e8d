#pragma once
// A circle awaiting votes, 80 high: its picture, its name over its description (two lines
// at most), and at the right a 投票 button over the count "N人". The button is blue and
// active until the member's vote is known (isAdd 1): then grey and deaf to touches.
#include <memory>
#include <string>

#include "community/circles/CircleEntryCell.h"

class QDVoteBuildCircleDelegate {
public:
    virtual ~QDVoteBuildCircleDelegate() = default;
    virtual void voteBuildCircle(const std::shared_ptr<CommunityCirclModel>& circle) { (void)circle; }
};

class QDVoteTableViewCell : public CircleEntryCell {
public:
    static constexpr const char* kReuseIdentifier = "vote_cellID";

    QDVoteTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDVoteTableViewCell"; }

    void loadDataToView(std::shared_ptr<CommunityCirclModel> circle);
    void setVoteDelegate(QDVoteBuildCircleDelegate* d) { voteDelegate_ = d; }
    const std::shared_ptr<pf::Label>& voteLabel() const { return voteLabel_; }
    void layoutSubviews() override;

private:
    void buttonTapped() override;

    std::shared_ptr<pf::Label> voteLabel_;
    std::shared_ptr<CommunityCirclModel> model_;
    QDVoteBuildCircleDelegate* voteDelegate_ = nullptr;
};
