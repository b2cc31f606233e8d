#pragma once
// The first-use guide overlays: a half-transparent dark layer over a screen with a pulsing
// hand pointing at the control to use, on most a ring marking it, white explanatory
// lines and on some a "know" picture. One tap anywhere on the layer tells the owner, who
// takes the overlay away.
//
// Each owning screen shows its overlay once per installation: showOnce() makes the
// overlay, builds it, makes the owner its delegate, lays it over the host view and at
// once stores true under the owner's key, so an overlay left without a tap is not shown
// again either. The owner's tap message removes it (removeFromSuperview); the pulse
// timer stops when the overlay leaves its superview.
//
// The pulse: every 1.7 seconds the hand is pressed (it shrinks to 29.4 x 42, moves and
// fades to 0.5 over 0.8 s) and released (back to 42 x 60 at its release place over the
// next 0.8 s); the news overlay also swings its swipe picture.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/core/RunLoop.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class IntroduceView;

// The owner of an overlay: one message per overlay.
class tapIntroduceViewProtocol {
public:
    virtual ~tapIntroduceViewProtocol() = default;
    // Report home, add button.
    virtual void tapintroduceView(IntroduceView& view) { (void)view; }
    // Report detail, department button.
    virtual void tapReportDetailViewIntroduceView(IntroduceView& view) { (void)view; }
    // Family member list, add member.
    virtual void tapFamilyViewLeftIntroduceView(IntroduceView& view) { (void)view; }
    // News tab, subscribe and swipe.
    virtual void tapNewsListViewIntroduceView(IntroduceView& view) { (void)view; }
    // Report home, member side.
    virtual void tapReportViewLeftIntroduceView(IntroduceView& view) { (void)view; }
    // Report hub, add a report.
    virtual void tapRelateReportViewIntroduceView(IntroduceView& view) { (void)view; }
};

class IntroduceView : public pf::View {
public:
    // The owners' keys (booleans; absent: not shown yet).
    static constexpr const char* kReportListKey = "reportListIntroduce";
    static constexpr const char* kReportDetailKey = "reportDetailViewIntroduce";
    static constexpr const char* kFamilyKey = "familyIntroduce";
    static constexpr const char* kNewsListKey = "newsListIntroduce";
    static constexpr double kPulseInterval = 1.7, kPulseStep = 0.8;

    enum class Overlay { ReportRight, ReportDetail, FamilyEdit, NewsList, ReportLeft, RelateReport };

    // The empty layer: RGB 30, 30, 30 at alpha 0.5.
    explicit IntroduceView(pf::Rect frame);
    ~IntroduceView() override;
    std::string className() const override { return "IntroduceView"; }

    // Shows the overlay over `host` at `frame` unless `key` is already true in the user
    // defaults; then stores true under it. Null when it was shown before.
    static std::shared_ptr<IntroduceView> showOnce(pf::View& host, pf::Rect frame, Overlay overlay,
                                                   const std::string& key, tapIntroduceViewProtocol* owner);
    // Calls the builder of an overlay.
    void build(Overlay overlay);

    // ---- builders ----
    void creatReportViewRightIntroduce();
    void createReportDetailViewIntroduceView();
    void createFamilyEditViewIntroduceFirstView();
    void createNewsListIntroduceView();
    void createReportLeftIntroduceView();
    void createRelateReportViewIntroduceView();
    // ---- pulse operations ----
    void reportViewRightTapImageChange();
    void reportDetailTapViewChange();
    void familyEditTapViewChange();
    void newsListTapViewChange();
    void reportLeftTapViewChanged();
    void relateReportTapViewChange();
    // ---- tap operations ----
    void circleTap();
    void tapRepotDetailIntroduceView();
    void tapFamilyIntroduceView();
    void tapNewsListIntroduceView();
    void tapLEFTreportIntroduceView();
    void tapRelateReportIntroduceView();

    tapIntroduceViewProtocol* delegate() const { return delegate_.get(); }
    void setDelegate(tapIntroduceViewProtocol* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<tapIntroduceViewProtocol> d) { delegate_.set(std::move(d)); }
    // The running pulse timer (null before a builder ran; invalid once removed).
    const std::shared_ptr<pf::Timer>& pulseTimer() const { return timer_; }

    const std::shared_ptr<pf::ImageView>& tapRightReportImageView() const { return tapRightReportImageView_; }
    const std::shared_ptr<pf::ImageView>& tapLeftReportImageView() const { return tapLeftReportImageView_; }
    const std::shared_ptr<pf::ImageView>& tapFamilyEditImageView() const { return tapFamilyEditImageView_; }
    const std::shared_ptr<pf::ImageView>& tapNewsListImageView() const { return tapNewsListImageView_; }
    const std::shared_ptr<pf::ImageView>& swipeNewsListImageView() const { return swipeNewsListImageView_; }
    const std::shared_ptr<pf::ImageView>& tapReportDetailImageView() const { return tapReportDetailImageView_; }
    const std::shared_ptr<pf::ImageView>& tapRelateReportImageView() const { return tapRelateReportImageView_; }

    void didMoveToSuperview() override;

private:
    // How a hand moves in one pulse.
    struct Pulse {
        pf::Rect press;
        double pressAlpha;
        pf::Rect release;
        double releaseAlpha;
    };
    std::shared_ptr<pf::ImageView> addPicture(const std::string& name, pf::Rect frame, bool ring = false);
    void addLine(const std::string& text, pf::Rect frame, double fontSize, pf::TextAlignment alignment);
    // Starts the pulse timer and the tap recogniser.
    void finish(void (IntroduceView::*pulse)(), void (IntroduceView::*tap)());
    void pulseHand(const std::shared_ptr<pf::ImageView>& hand, const Pulse& pulse,
                   std::function<void()> onPress = {}, std::function<void()> onRelease = {});
    void tell(void (tapIntroduceViewProtocol::*message)(IntroduceView&));

    pf::DelegateRef<tapIntroduceViewProtocol> delegate_;
    std::shared_ptr<pf::Timer> timer_;
    std::shared_ptr<pf::ImageView> tapRightReportImageView_, tapLeftReportImageView_, tapFamilyEditImageView_,
        tapNewsListImageView_, swipeNewsListImageView_, tapReportDetailImageView_, tapRelateReportImageView_;
};
