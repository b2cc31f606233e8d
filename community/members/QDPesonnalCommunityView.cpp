/*
 * Passes taps on the four entries and on the avatar to one delegate; the avatar is an image view,
 * not a button, so it needs a tap recognizer of its own.
 */
#include "community/members/QDPesonnalCommunityView.h"

#include "platform/ui/GestureRecognizer.h"

QDPesonnalCommunityView::QDPesonnalCommunityView(pf::Rect frame)
    : MemberHeadView(frame, {"关注", "粉丝", "我的积分", "签到"}, kFocusTag, Separators{8, 19}, [this](pf::Button& b) {
          if (auto* d = delegate_.get()) d->QDPesonnalCommunityViewButton(*this, b);
      }) {
    iconImageView()->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        if (auto* d = delegate_.get()) d->QDPesonnalCommunityViewImgView(*this, *iconImageView());
    }));
}
