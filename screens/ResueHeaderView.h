#pragma once
// The header of a discover page: a strip inviting the member to shake for a prize, a large
// picture that opens the health self-test, a grid of six entries and the red caption
// "你可能需要" above what follows. It only draws and reports taps; what a tap opens is the
// delegate's affair.
//
// The container is 445 points high although the parts add up to 485: the caption strip
// is drawn below the container's bottom edge.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"

class ResueHeaderView;

class ResueHeaderViewDelegate {
public:
    virtual ~ResueHeaderViewDelegate() = default;
    // The shake strip was tapped.
    virtual void ResueHeaderViewShake(ResueHeaderView& header) { (void)header; }
    // The self-test picture was tapped.
    virtual void ResueHeaderViewTestClicked(ResueHeaderView& header) { (void)header; }
    // A grid entry was tapped: its tag (14543 + its position).
    virtual void ResueHeaderViewChoooseClicked_viewTag(ResueHeaderView& header, int viewTag) {
        (void)header, (void)viewTag;
    }
};

class ResueHeaderView : public pf::CollectionReusableView {
public:
    static constexpr double kContainerHeight = 445, kShakeHeight = 40, kTestHeight = 160, kGridHeight = 245,
                            kCaptionHeight = 40;
    static constexpr int kFirstEntryTag = 14543;
    explicit ResueHeaderView(pf::Rect frame);
    std::string className() const override { return "ResueHeaderView"; }

    // Builds, in order: the container, the shake strip, the self-test picture, the grid
    // and the caption strip.
    void creatHeaderAdView();
    void shakeToGetGift();
    void clickToHealthTest();
    // A grid tile's tap: reports the tag of the recogniser's view.
    void chooseViewClicked(pf::GestureRecognizer& tap);

    ResueHeaderViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ResueHeaderViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<ResueHeaderViewDelegate> d) { delegate_.set(std::move(d)); }
    // Made on first use.
    const std::shared_ptr<pf::View>& containerView();
    const std::vector<std::string>& chooseImages();
    const std::vector<std::string>& chooseTexts();
    const std::shared_ptr<pf::ImageView>& remindView();
    const std::shared_ptr<pf::Button>& shakeBtn() const { return shakeBtn_; }
    const std::shared_ptr<pf::ImageView>& topImageView() const { return topImageView_; }
    const std::shared_ptr<pf::View>& chooseView() const { return chooseView_; }

private:
    void shakeView();
    void topTestView();
    void middleChooseView();
    void remindViewConfig();

    pf::DelegateRef<ResueHeaderViewDelegate> delegate_;
    std::shared_ptr<pf::View> containerView_;
    std::shared_ptr<pf::Button> shakeBtn_;
    std::shared_ptr<pf::ImageView> topImageView_;
    std::shared_ptr<pf::View> chooseView_;
    std::shared_ptr<pf::ImageView> remindView_;
    std::vector<std::string> chooseImages_, chooseTexts_;
};
