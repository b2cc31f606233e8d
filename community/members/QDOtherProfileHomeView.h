#pragma once
// The head of another member's home page (W = screen width): the landscape picture
// (W × W/3), his round avatar overlapping its foot, nickname, "LV.n" and "当前积分:n" beside
// it, the blue follow button at the right (tag 56000), a grey line, then the entries 关注,
// 粉丝 and 他加入的圈子 (tags 5650 to 5652) with thin separators. Every button goes to the
// delegate. totoalHeaderHeight is W/3 + 70.
#include <memory>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QDOtherProfileHomeView;

class QDOtherProfileHomeViewDelegate {
public:
    virtual ~QDOtherProfileHomeViewDelegate() = default;
    virtual void QDOtherProfileHomeViewButton(QDOtherProfileHomeView& view, pf::Button& button) {
        (void)view;
        (void)button;
    }
};

class QDOtherProfileHomeView : public pf::View {
public:
    static constexpr int kFollowTag = 56000;
    static constexpr int kFocusTag = 5650, kFansTag = 5651, kCirclesTag = 5652;
    explicit QDOtherProfileHomeView(pf::Rect frame);
    std::string className() const override { return "QDOtherProfileHomeView"; }

    const std::shared_ptr<pf::ImageView>& backImageView() const { return backImageView_; }
    const std::shared_ptr<pf::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<pf::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<pf::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<pf::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<pf::View>& lineView() const { return lineView_; }
    const std::shared_ptr<pf::Button>& followButton() const { return followButton_; }
    // The entry with that tag (5650 to 5652); null for another tag.
    std::shared_ptr<pf::Button> entry(int tag) const;
    double totoalHeaderHeight() const { return totoalHeaderHeight_; }
    void setDelegate(QDOtherProfileHomeViewDelegate* d) { delegate_.set(d); }

private:
    void tell(pf::Control& button);

    std::shared_ptr<pf::ImageView> backImageView_, iconImageView_;
    std::shared_ptr<pf::Label> nickNameLabel_, levelLabel_, scoreLabel_;
    std::shared_ptr<pf::View> lineView_;
    std::shared_ptr<pf::Button> followButton_;
    std::vector<std::shared_ptr<pf::Button>> entries_;
    double totoalHeaderHeight_ = 0;
    pf::DelegateRef<QDOtherProfileHomeViewDelegate> delegate_;
};
