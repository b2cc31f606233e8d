#pragma once
// The head of another member's home page: the shared member head (MemberHeadView) with the
// entries 关注, 粉丝 and 他加入的圈子 (tags 5650 to 5652) and the blue follow button at the
// right beside his level (tag 56000). Every button goes to the delegate.
#include <memory>

#include "community/members/MemberHeadView.h"
#include "platform/core/DelegateRef.h"

class QDOtherProfileHomeView;

class QDOtherProfileHomeViewDelegate {
public:
    virtual ~QDOtherProfileHomeViewDelegate() = default;
    virtual void QDOtherProfileHomeViewButton(QDOtherProfileHomeView& view, pf::Button& button) {
        (void)view;
        (void)button;
    }
};

class QDOtherProfileHomeView : public MemberHeadView {
public:
    static constexpr int kFollowTag = 56000;
    static constexpr int kFocusTag = 5650, kFansTag = 5651, kCirclesTag = 5652;
    explicit QDOtherProfileHomeView(pf::Rect frame);
    std::string className() const override { return "QDOtherProfileHomeView"; }

    const std::shared_ptr<pf::Button>& followButton() const { return followButton_; }
    // The entry with that tag (5650 to 5652); null for another tag.
    std::shared_ptr<pf::Button> entry(int tag) const { return entryButton(tag); }
    void setDelegate(QDOtherProfileHomeViewDelegate* d) { delegate_.set(d); }

private:
    void tell(pf::Button& button);

    std::shared_ptr<pf::Button> followButton_;
    pf::DelegateRef<QDOtherProfileHomeViewDelegate> delegate_;
};
