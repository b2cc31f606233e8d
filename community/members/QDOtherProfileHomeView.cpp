#include "community/members/QDOtherProfileHomeView.h"

#include "community/circles/CommunityImages.h"

namespace {
constexpr double kIcon = 50, kIconLeft = 10, kTextLeft = 75;
constexpr double kEntryHeight = 35, kSeparatorHeight = 15;
const pf::Color kLevel = pf::Color::rgb(57, 57, 57);
const pf::Color kFollow = pf::Color::rgb(0, 184, 255);

std::shared_ptr<pf::Label> label(pf::Rect frame, double size) {
    auto l = std::make_shared<pf::Label>(frame);
    l->setFont(pf::Font::systemFont(size));
    return l;
}
}  // namespace

QDOtherProfileHomeView::QDOtherProfileHomeView(pf::Rect frame) : pf::View(frame) {
    const double w = frame.width(), b = w / 3;
    setBackgroundColor(pf::Color::whiteColor());
    backImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w, b));
    backImageView_->setImage(CommunityImages::named("community_back_image"));
    addSubview(backImageView_);
    iconImageView_ = std::make_shared<pf::ImageView>(pf::Rect(kIconLeft, b - 20, kIcon, kIcon));
    iconImageView_->setImage(CommunityImages::named("memListDefault"));
    iconImageView_->layer().setCornerRadius(kIcon / 2);
    iconImageView_->layer().setMasksToBounds(true);
    iconImageView_->setUserInteractionEnabled(true);
    addSubview(iconImageView_);
    nickNameLabel_ = label(pf::Rect(kTextLeft, b - 20, 150, 15), 15);
    nickNameLabel_->setTextColor(pf::Color::whiteColor());
    addSubview(nickNameLabel_);
    levelLabel_ = label(pf::Rect(kTextLeft, b + 5, 100, 15), 13);
    levelLabel_->setTextColor(kLevel);
    addSubview(levelLabel_);
    scoreLabel_ = label(pf::Rect(kTextLeft, b + 22, 150, 10), 11);
    addSubview(scoreLabel_);
    followButton_ = std::make_shared<pf::Button>(pf::Rect(w - 100, b + 7, 80, 20));
    followButton_->setBackgroundColor(kFollow);
    followButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    followButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    followButton_->setTag(kFollowTag);
    followButton_->addTarget(this, [this](pf::Control& c) { tell(c); }, pf::ControlEvents::TouchUpInside);
    addSubview(followButton_);
    lineView_ = std::make_shared<pf::View>(pf::Rect(0, b + 34, w, 1));
    lineView_->setBackgroundColor(pf::Color::white(0.5, 0.4));
    addSubview(lineView_);
    const double top = lineView_->frame().maxY();
    const char* titles[] = {"关注", "粉丝", "他加入的圈子"};
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_shared<pf::Button>(pf::Rect(i * w / 3, top, w / 3, kEntryHeight));
        e->setTitle(titles[i], pf::ControlState::Normal);
        e->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
        e->titleLabel()->setFont(pf::Font::systemFont(14));
        e->setTag(kFocusTag + i);
        e->addTarget(this, [this](pf::Control& c) { tell(c); }, pf::ControlEvents::TouchUpInside);
        addSubview(e);
        entries_.push_back(e);
        if (i == 0) continue;
        auto separator = std::make_shared<pf::View>(pf::Rect(i * w / 3, b + 45, 1, kSeparatorHeight));
        separator->setBackgroundColor(pf::Color::white(0.5, 0.5));
        addSubview(separator);
    }
    totoalHeaderHeight_ = top + kEntryHeight;
}

std::shared_ptr<pf::Button> QDOtherProfileHomeView::entry(int tag) const {
    const int i = tag - kFocusTag;
    return i >= 0 && i < static_cast<int>(entries_.size()) ? entries_[static_cast<std::size_t>(i)] : nullptr;
}

void QDOtherProfileHomeView::tell(pf::Control& button) {
    if (auto* d = delegate_.get()) d->QDOtherProfileHomeViewButton(*this, static_cast<pf::Button&>(button));
}
