#include "community/circles/CommunitySecondView.h"

#include "community/circles/ExpressChanged.h"
#include "foundation/ui/UILabel_Attribute.h"

namespace {
constexpr double kFont = 13;
constexpr double kSide = 5;
constexpr double kLineHeight = 30;
constexpr double kTimeWidth = 100;
constexpr double kPositionShort = 105;
constexpr double kContentSide = 2;
const pf::Color kGrey = pf::Color::rgb(101, 101, 101);
const pf::Color kLight = pf::Color::rgb(179, 179, 179);
const pf::Color kAuthor = pf::Color::rgb(38, 173, 223);

std::shared_ptr<pf::Label> quotedLabel(pf::Color colour) {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(kFont));
    label->setTextColor(colour);
    return label;
}
}  // namespace

CommunitySecondView::CommunitySecondView() {
    positionLabel_ = quotedLabel(kGrey);
    timeLabel_ = quotedLabel(kLight);
    timeLabel_->setTextAlignment(pf::TextAlignment::Right);
    contentLabel_ = quotedLabel(kGrey);
    contentLabel_->setNumberOfLines(0);
    addSubview(positionLabel_);
    addSubview(timeLabel_);
    addSubview(contentLabel_);
}

void CommunitySecondView::layoutSubviews() {
    View::layoutSubviews();
    const double w = bounds().width(), h = bounds().height();
    positionLabel_->setFrame(pf::Rect(kSide, 0, std::max(0.0, w - kSide - kPositionShort), kLineHeight));
    timeLabel_->setFrame(pf::Rect(w - kSide - kTimeWidth, 0, kTimeWidth, kLineHeight));
    const double top = kLineHeight + kSide;
    contentLabel_->setFrame(pf::Rect(kContentSide, top, std::max(0.0, w - 2 * kContentSide), std::max(0.0, h - top)));
}

void CommunitySecondView::loadData(const CommunityPostModel& model) {
    const std::string line = model.twoSquence() + "楼 " + model.twoUserName() + " 发表的";
    UILabel_Attribute::setAttribute(*positionLabel_, line, model.twoUserName(), kAuthor);
    timeLabel_->setText(communityTimeAgo(model.twoDate()));
    contentLabel_->setText(ExpressChanged::changeFacesStr(model.twoContent()));
    setNeedsLayout();
}
