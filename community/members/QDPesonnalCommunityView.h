#pragma once
// The head of one's own community centre: the shared member head (MemberHeadView) with the
// four buttons 关注, 粉丝, 我的积分, 签到 (tags 5550 to 5553); a tap on the avatar or a button
// goes to the delegate.
#include <memory>

#include "community/members/MemberHeadView.h"
#include "platform/core/DelegateRef.h"

class QDPesonnalCommunityView;

class QDPesonnalCommunityViewDelegate {
public:
    virtual ~QDPesonnalCommunityViewDelegate() = default;
    virtual void QDPesonnalCommunityViewButton(QDPesonnalCommunityView& view, pf::Button& button) = 0;
    virtual void QDPesonnalCommunityViewImgView(QDPesonnalCommunityView& view, pf::ImageView& image) = 0;
};

class QDPesonnalCommunityView : public MemberHeadView {
public:
    static constexpr int kFocusTag = 5550, kFansTag = 5551, kPointsTag = 5552, kSignTag = 5553;
    explicit QDPesonnalCommunityView(pf::Rect frame);
    std::string className() const override { return "QDPesonnalCommunityView"; }

    std::shared_ptr<pf::Button> button(int tag) const { return entryButton(tag); }
    void setDelegate(QDPesonnalCommunityViewDelegate* d) { delegate_.set(d); }

private:
    pf::DelegateRef<QDPesonnalCommunityViewDelegate> delegate_;
};
