/*
 * Sets up the three entries and the follow button of another member's head, and sends a tap on
 * either kind through one function, tell, to the delegate, or nowhere when none is set.
 */
#include "community/members/QDOtherProfileHomeView.h"

namespace {
const pf::Color kFollow = pf::Color::rgb(0, 184, 255);
}  // namespace

QDOtherProfileHomeView::QDOtherProfileHomeView(pf::Rect frame)
    : MemberHeadView(frame, {"关注", "粉丝", "他加入的圈子"}, kFocusTag, Separators{10, 15},
                     [this](pf::Button& b) { tell(b); }) {
    const double w = frame.width(), b = w / 3;
    // At a width of 320, b is about 106.7, so the button runs from x 220 to 300 and starts at y
    // 113.7.
    followButton_ = std::make_shared<pf::Button>(pf::Rect(w - 100, b + 7, 80, 20));
    followButton_->setBackgroundColor(kFollow);
    followButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    followButton_->titleLabel()->setFont(pf::Font::systemFont(14));
    followButton_->setTag(kFollowTag);
    followButton_->addTarget(
        this, [this](pf::Control& c) { tell(static_cast<pf::Button&>(c)); }, pf::ControlEvents::TouchUpInside);
    addSubview(followButton_);
}

void QDOtherProfileHomeView::tell(pf::Button& button) {
    if (auto* d = delegate_.get()) d->QDOtherProfileHomeViewButton(*this, button);
}
