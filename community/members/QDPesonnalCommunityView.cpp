#include "community/members/QDPesonnalCommunityView.h"

#include "community/circles/CommunityImages.h"
#include "platform/ui/GestureRecognizer.h"

namespace {
constexpr double kIcon = 50, kIconLeft = 10, kTextLeft = 75;
constexpr double kButtonHeight = 35, kSeparatorTop = 8, kSeparatorHeight = 19;
const pf::Color kLevel = pf::Color::rgb(57, 57, 57);

std::shared_ptr<pf::Label> label(pf::Rect frame, double size) {
    auto l = std::make_shared<pf::Label>(frame);
    l->setFont(pf::Font::systemFont(size));
    return l;
}
}  // namespace

QDPesonnalCommunityView::QDPesonnalCommunityView(pf::Rect frame) : pf::View(frame) {
    const double w = frame.width(), third = w / 3;
    setBackgroundColor(pf::Color::whiteColor());
    backImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w, third));
    backImageView_->setImage(CommunityImages::named("community_back_image"));
    addSubview(backImageView_);
    iconImageView_ = std::make_shared<pf::ImageView>(pf::Rect(kIconLeft, third - 20, kIcon, kIcon));
    iconImageView_->setImage(CommunityImages::named("memListDefault"));
    iconImageView_->layer().setCornerRadius(kIcon / 2);
    iconImageView_->layer().setMasksToBounds(true);
    iconImageView_->setUserInteractionEnabled(true);
    iconImageView_->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        if (auto* d = delegate_.get()) d->QDPesonnalCommunityViewImgView(*this, *iconImageView_);
    }));
    addSubview(iconImageView_);
    nickNameLabel_ = label(pf::Rect(kTextLeft, third - 20, 150, 15), 15);
    nickNameLabel_->setTextColor(pf::Color::whiteColor());
    addSubview(nickNameLabel_);
    levelLabel_ = label(pf::Rect(kTextLeft, third + 5, 100, 15), 13);
    levelLabel_->setTextColor(kLevel);
    addSubview(levelLabel_);
    scoreLabel_ = label(pf::Rect(kTextLeft, third + 22, 150, 10), 11);
    addSubview(scoreLabel_);
    lineView_ = std::make_shared<pf::View>(pf::Rect(0, third + 34, w, 1));
    lineView_->setBackgroundColor(pf::Color::white(0.5, 0.4));
    addSubview(lineView_);
    const double top = lineView_->frame().maxY();
    const char* titles[] = {"关注", "粉丝", "我的积分", "签到"};
    for (int i = 0; i < 4; ++i) {
        auto b = std::make_shared<pf::Button>(pf::Rect(i * w / 4, top, w / 4, kButtonHeight));
        b->setTitle(titles[i], pf::ControlState::Normal);
        b->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
        b->titleLabel()->setFont(pf::Font::systemFont(14));
        b->setTag(kFocusTag + i);
        b->addTarget(
            this,
            [this](pf::Control& c) {
                if (auto* d = delegate_.get()) d->QDPesonnalCommunityViewButton(*this, static_cast<pf::Button&>(c));
            },
            pf::ControlEvents::TouchUpInside);
        addSubview(b);
        buttons_.push_back(b);
        if (i == 0) continue;
        auto separator = std::make_shared<pf::View>(pf::Rect(i * w / 4, top + kSeparatorTop, 1, kSeparatorHeight));
        separator->setBackgroundColor(pf::Color::white(0.5, 0.5));
        addSubview(separator);
    }
    totoalHeaderHeight_ = top + kButtonHeight;
}

std::shared_ptr<pf::Button> QDPesonnalCommunityView::button(int tag) const {
    const int i = tag - kFocusTag;
    return i >= 0 && i < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(i)] : nullptr;
}
