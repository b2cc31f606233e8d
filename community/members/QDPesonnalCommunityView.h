#pragma once
// The head of one's own community centre (W = screen width): the landscape picture
// (W × W/3), the avatar overlapping its foot (50, round, tappable), nickname, "LV.n" and
// "当前积分:n" beside it, a grey line, then one row of four buttons 关注, 粉丝, 我的积分,
// 签到 (tags 5550 to 5553) with thin separators. totoalHeaderHeight is W/3 + 70.
#include <memory>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QDPesonnalCommunityView;

class QDPesonnalCommunityViewDelegate {
public:
    virtual ~QDPesonnalCommunityViewDelegate() = default;
    virtual void QDPesonnalCommunityViewButton(QDPesonnalCommunityView& view, pf::Button& button) = 0;
    virtual void QDPesonnalCommunityViewImgView(QDPesonnalCommunityView& view, pf::ImageView& image) = 0;
};

class QDPesonnalCommunityView : public pf::View {
public:
    static constexpr int kFocusTag = 5550, kFansTag = 5551, kPointsTag = 5552, kSignTag = 5553;
    explicit QDPesonnalCommunityView(pf::Rect frame);
    std::string className() const override { return "QDPesonnalCommunityView"; }

    const std::shared_ptr<pf::ImageView>& backImageView() const { return backImageView_; }
    const std::shared_ptr<pf::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<pf::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<pf::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<pf::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<pf::View>& lineView() const { return lineView_; }
    std::shared_ptr<pf::Button> button(int tag) const;
    double totoalHeaderHeight() const { return totoalHeaderHeight_; }
    void setDelegate(QDPesonnalCommunityViewDelegate* d) { delegate_.set(d); }

private:
    std::shared_ptr<pf::ImageView> backImageView_, iconImageView_;
    std::shared_ptr<pf::Label> nickNameLabel_, levelLabel_, scoreLabel_;
    std::shared_ptr<pf::View> lineView_;
    std::vector<std::shared_ptr<pf::Button>> buttons_;
    double totoalHeaderHeight_ = 0;
    pf::DelegateRef<QDPesonnalCommunityViewDelegate> delegate_;
};
