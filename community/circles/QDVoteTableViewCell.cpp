/*
 * Fills and lays out one row of the vote list on top of CircleEntryCell. loadDataToView keeps the
 * circle that buttonTapped later hands to the delegate, so a tap concerns the circle loaded last.
 */
#include "community/circles/QDVoteTableViewCell.h"

#include "platform/core/Text.h"
#include "screens/Theme.h"

namespace {
constexpr double kVoteCellNameHeight = 35;
const pf::Color kVoteCellBlue = theme::kAccent;
const pf::Color kVoted = theme::kScreenBackground;
const pf::Color kVotedTitle = theme::kBodyText;
}  // namespace

QDVoteTableViewCell::QDVoteTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : CircleEntryCell(style, std::move(reuseIdentifier), kVoteCellNameHeight) {
    detailLabel()->setNumberOfLines(2);
    addButton()->setTitle("投票", pf::ControlState::Normal);
    voteLabel_ = std::make_shared<pf::Label>();
    voteLabel_->setFont(pf::Font::systemFont(13));
    voteLabel_->setTextColor(pf::Color::darkGray());
    voteLabel_->setTextAlignment(pf::TextAlignment::Center);
    contentView()->addSubview(voteLabel_);
}

void QDVoteTableViewCell::layoutSubviews() {
    CircleEntryCell::layoutSubviews();
    const double w = contentView()->bounds().width(), h = contentView()->bounds().height();
    // Uses the button's right margin and width, so the centred count stands in the button's column
    // at the bottom edge.
    voteLabel_->setFrame(pf::Rect(w - kButtonRight - kButtonWidth, h - kButtonHeight, kButtonWidth, kButtonHeight));
}

void QDVoteTableViewCell::buttonTapped() {
    if (voteDelegate_ && model_) voteDelegate_->voteBuildCircle(model_);
}

void QDVoteTableViewCell::loadDataToView(std::shared_ptr<CommunityCirclModel> circle) {
    model_ = std::move(circle);
    // A null circle leaves the former texts standing, but taps then do nothing, as buttonTapped
    // needs a model.
    if (!model_) return;
    showCircle(*model_);
    voteLabel_->setText(model_->voteCount() + "人");
    const bool voted = pf::Text::intValue(model_->isAdd()) == 1;
    // Colours and touch are set for both states, because a reused cell may still look like a voted
    // circle.
    addButton()->setBackgroundColor(voted ? kVoted : kVoteCellBlue);
    addButton()->setTitleColor(voted ? kVotedTitle : pf::Color::whiteColor(), pf::ControlState::Normal);
    addButton()->setUserInteractionEnabled(!voted);
    setNeedsLayout();
}
