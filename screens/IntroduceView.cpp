/*
 * Builds a guide layer from fixed pieces and keeps its hand moving until it is taken away. A
 * builder places pictures and lines, stores the hand in a member of its own and ends with finish,
 * which receives two methods: one the timer calls for the pulse, one the tap recogniser calls. The
 * pulse methods pass their places to pulseHand, and the tap methods go through tell to the
 * delegate. A shared pointer must own the view before a builder runs, because the timer and the
 * animation hold it weakly.
 */
#include "screens/IntroduceView.h"

#include "screens/ShellTabBars.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Label.h"

namespace {
// The pressed size is 0.7 of the resting one: 42 x 0.7 = 29.4 and 60 x 0.7 = 42.
constexpr double kHandWidth = 42, kHandHeight = 60, kPressedWidth = 29.4, kPressedHeight = 42;
constexpr double kLineHeight = 40;
constexpr const char* kHand = "top_1";
constexpr const char* kRing = "quan_3";
constexpr const char* kKnow = "know";

// Builders and pulses measure from the screen, not from the frame given to the layer, so a smaller
// frame does not move the pieces.
pf::Size screen() { return pf::Screen::main().size(); }
// Shared by the builder and the pulse so that the swipe picture moves only sideways. The last news
// line starts at 160 and is 40 high, so it ends exactly here.
constexpr double kNewsSwipeTop = 200;
pf::Rect hand(double x, double y) { return pf::Rect(x, y, kHandWidth, kHandHeight); }
pf::Rect pressed(double x, double y) { return pf::Rect(x, y, kPressedWidth, kPressedHeight); }
}  // namespace

IntroduceView::IntroduceView(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(pf::Color::rgb(30, 30, 30, 0.5));
}

IntroduceView::~IntroduceView() {
    // The timer repeats, so it is stopped here at once instead of at its next tick, when the weak
    // pointer would turn out empty.
    if (timer_) timer_->invalidate();
}

// The layer is built before it is added, so the timer already runs when didMoveToSuperview is
// called; that method leaves it alone because a superview is then present. A null result means the
// key was already true, and callers must allow for it.
std::shared_ptr<IntroduceView> IntroduceView::showOnce(pf::View& host, pf::Rect frame, Overlay overlay,
                                                       const std::string& key, tapIntroduceViewProtocol* owner) {
    auto& defaults = pf::UserDefaults::standard();
    if (defaults.boolForKey(key)) return nullptr;
    auto view = std::make_shared<IntroduceView>(frame);
    view->build(overlay);
    view->setDelegate(owner);
    host.addSubview(view);
    defaults.setBool(true, key);
    return view;
}

void IntroduceView::build(Overlay overlay) {
    // There is no default case, so a compiler that checks enum switches can point out an overlay
    // without a builder.
    switch (overlay) {
        case Overlay::ReportRight: return creatReportViewRightIntroduce();
        case Overlay::ReportDetail: return createReportDetailViewIntroduceView();
        case Overlay::FamilyEdit: return createFamilyEditViewIntroduceFirstView();
        case Overlay::NewsList: return createNewsListIntroduceView();
        case Overlay::ReportLeft: return createReportLeftIntroduceView();
        case Overlay::RelateReport: return createRelateReportViewIntroduceView();
    }
}

void IntroduceView::didMoveToSuperview() {
    pf::View::didMoveToSuperview();
    // Taken away by its owner: the pulse has nothing left to move.
    if (!superview() && timer_) timer_->invalidate();
}

// ---- pieces ----

std::shared_ptr<pf::ImageView> IntroduceView::addPicture(const std::string& name, pf::Rect frame, bool ring) {
    auto picture = std::make_shared<pf::ImageView>(frame);
    picture->setImage(pf::Image::imageNamed(name));
    if (ring) {
        // Half the width gives a circle only when the frame is square: a 50 x 50 ring gets a
        // radius of 25. Clipping is what cuts the picture to that shape.
        picture->layer().setCornerRadius(frame.width() / 2);
        picture->setClipsToBounds(true);
    }
    addSubview(picture);
    return picture;
}

void IntroduceView::addLine(const std::string& text, pf::Rect frame, double fontSize, pf::TextAlignment alignment) {
    auto line = std::make_shared<pf::Label>(frame);
    line->setText(text);
    line->setTextColor(pf::Color::whiteColor());
    line->setFont(pf::Font::systemFont(fontSize));
    line->setTextAlignment(alignment);
    line->setNumberOfLines(1);
    addSubview(line);
}

void IntroduceView::finish(void (IntroduceView::*pulse)(), void (IntroduceView::*tap)()) {
    // A second builder on the same layer would otherwise leave two timers pulsing.
    if (timer_) timer_->invalidate();
    auto weak = pf::weakAs<IntroduceView>(this);
    // The interval of 1.7 seconds must stay longer than press and release together, 2 x 0.8 = 1.6,
    // or a new press would start before the hand is back.
    timer_ = pf::Timer::scheduledTimer(kPulseInterval, true, [weak, pulse](pf::Timer& t) {
        auto self = weak.lock();
        if (!self) return t.invalidate();
        ((*self).*pulse)();
    });
    setUserInteractionEnabled(true);
    addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this, tap](pf::GestureRecognizer&) {
        (this->*tap)();
    }));
}

// Runs two animations in a row: the release starts from the completion of the press. The optional
// callbacks run inside the animation blocks, so what they change moves along with the hand.
void IntroduceView::pulseHand(const std::shared_ptr<pf::ImageView>& handView, const Pulse& pulse,
                              std::function<void()> onPress, std::function<void()> onRelease) {
    if (!handView) return;
    std::weak_ptr<pf::View> weak = weak_from_this();
    pf::View::animate(
        kPulseStep,
        [&] {
            handView->setFrame(pulse.press);
            handView->setAlpha(pulse.pressAlpha);
            if (onPress) onPress();
        },
        [weak, handView, pulse, onRelease](bool) {
            // When the layer has gone during the press, the release is dropped.
            if (!weak.lock()) return;
            pf::View::animate(kPulseStep, [&] {
                handView->setFrame(pulse.release);
                handView->setAlpha(pulse.releaseAlpha);
                if (onRelease) onRelease();
            });
        });
}

void IntroduceView::tell(void (tapIntroduceViewProtocol::*message)(IntroduceView&)) {
    // Without a delegate the tap does nothing. The layer is not removed here, so it goes on
    // pulsing until the owner acts.
    if (auto* owner = delegate()) (owner->*message)(*this);
}

// ---- report home: add button ----

void IntroduceView::creatReportViewRightIntroduce() {
    const double w = screen().width;
    tapRightReportImageView_ = addPicture(kHand, hand(w / 2, 230));
    addLine("点击添加按钮", pf::Rect(0, 300, w - 40, kLineHeight), 18, pf::TextAlignment::Right);
    addLine("选择添加报告类型和添加方式", pf::Rect(0, 350, w - 40, kLineHeight), 18, pf::TextAlignment::Right);
    finish(&IntroduceView::reportViewRightTapImageChange, &IntroduceView::circleTap);
}

void IntroduceView::reportViewRightTapImageChange() {
    const double w = screen().width;
    // On a width of 320 the hand goes from x 160 to 166 while its middle barely moves, from 181 to
    // 180.7. Its top drops from 230 to 250 and its bottom only from 290 to 292, so it seems to
    // shrink towards its lower edge.
    pulseHand(tapRightReportImageView_, {pressed(w / 2 + 6, 250), 0.5, hand(w / 2, 230), 1});
}

void IntroduceView::circleTap() { tell(&tapIntroduceViewProtocol::tapintroduceView); }

// ---- report detail: department button ----

void IntroduceView::createReportDetailViewIntroduceView() {
    const double w = screen().width;
    addPicture(kRing, pf::Rect(0, 20, 50, 50), true);
    tapReportDetailImageView_ = addPicture(kHand, hand(60, 20));
    addLine("点击科室按钮", pf::Rect(0, 80, w - 120, kLineHeight), 14, pf::TextAlignment::Right);
    addLine("展开体检科室列表", pf::Rect(0, 120, w - 120, kLineHeight), 14, pf::TextAlignment::Right);
    addLine("快速选择你想查看的科目", pf::Rect(0, 160, w - 120, kLineHeight), 14, pf::TextAlignment::Right);
    addPicture(kKnow, pf::Rect((w - 90) / 2, 220, 95, 45));
    finish(&IntroduceView::reportDetailTapViewChange, &IntroduceView::tapRepotDetailIntroduceView);
}

void IntroduceView::reportDetailTapViewChange() {
    const double s = StatusBarOffset;
    // The release place follows the status bar offset, so the place given by the builder holds
    // only until the first pulse.
    pulseHand(tapReportDetailImageView_, {pressed(66, s + 10), 0.5, hand(60, s), 1});
}

void IntroduceView::tapRepotDetailIntroduceView() {
    tell(&tapIntroduceViewProtocol::tapReportDetailViewIntroduceView);
}

// ---- family member list: add member ----

void IntroduceView::createFamilyEditViewIntroduceFirstView() {
    const double w = screen().width;
    addPicture(kRing, pf::Rect(90, 160, 50, 50), true);
    // Added after the ring, which it overlaps, so that the hand is drawn on top.
    tapFamilyEditImageView_ = addPicture(kHand, hand(100, 170));
    addLine("点击添加成员", pf::Rect(100, 160, w - 120, kLineHeight), 14, pf::TextAlignment::Center);
    addPicture(kKnow, pf::Rect((w - 90) / 2, 270, 95, 45));
    finish(&IntroduceView::familyEditTapViewChange, &IntroduceView::tapFamilyIntroduceView);
}

void IntroduceView::familyEditTapViewChange() {
    // The pressed hand covers x 90 to 119.4, starting at the left edge of the ring; after the
    // first pulse it rests at 96, 180 instead of the 100, 170 of the builder.
    pulseHand(tapFamilyEditImageView_, {pressed(90, 170), 0.5, hand(96, 180), 1});
}

void IntroduceView::tapFamilyIntroduceView() { tell(&tapIntroduceViewProtocol::tapFamilyViewLeftIntroduceView); }

// ---- news tab: subscribe and swipe ----

void IntroduceView::createNewsListIntroduceView() {
    const double w = screen().width, s = StatusBarOffset;
    addPicture(kRing, pf::Rect(w - 50, s + 44, 50, 50), true);
    tapNewsListImageView_ = addPicture(kHand, hand(w - 80, 74));
    // The stroke is shown over the list it moves, below its line, clear of the categories.
    swipeNewsListImageView_ = addPicture("swipe_right", hand(w / 2, kNewsSwipeTop));
    addLine("点击加号,可以订阅自己想看的信息", pf::Rect(0, 120, w - 20, kLineHeight), 14, pf::TextAlignment::Right);
    addLine("左右滑动,会有更多的讯息", pf::Rect(0, 160, w - 20, kLineHeight), 14, pf::TextAlignment::Right);
    finish(&IntroduceView::newsListTapViewChange, &IntroduceView::tapNewsListIntroduceView);
}

void IntroduceView::newsListTapViewChange() {
    const double w = screen().width;
    // The callbacks hold the picture themselves, as the release runs after this method has
    // returned. One builder sets both pictures, so the null test on the hand in pulseHand covers
    // this one too.
    auto swipe = swipeNewsListImageView_;
    pulseHand(
        tapNewsListImageView_, {pressed(w - 74, 94), 0.5, hand(w - 80, 84), 0.5},
        [swipe, w] {
            swipe->setImage(pf::Image::imageNamed("swipe_right"));
            // On a width of 320 the picture slides from x 160 to 60 during the press and back to
            // 160 during the release.
            swipe->setFrame(hand(w / 2 - 100, kNewsSwipeTop));
        },
        [swipe, w] {
            swipe->setImage(pf::Image::imageNamed("swipe_left"));
            swipe->setFrame(hand(w / 2, kNewsSwipeTop));
        });
}

void IntroduceView::tapNewsListIntroduceView() { tell(&tapIntroduceViewProtocol::tapNewsListViewIntroduceView); }

// ---- report home: member side ----

void IntroduceView::createReportLeftIntroduceView() {
    const double w = screen().width, h = screen().height, s = StatusBarOffset;
    addPicture(kRing, pf::Rect(1.5, s + 7, 30, 30), true);
    // The two lower rings are placed from the bottom edge and touch: on a height of 568 they cover
    // 399 to 459 and 459 to 519. Their lines use the same tops, so a change to one needs the
    // other.
    addPicture(kRing, pf::Rect(0, h - 169, 60, 60), true);
    addPicture(kRing, pf::Rect(0, h - 109, 60, 60), true);
    tapLeftReportImageView_ = addPicture(kHand, hand(30, s));
    addLine("点击按钮", pf::Rect(60, 110, w - 60, kLineHeight), 14, pf::TextAlignment::Left);
    addLine("查看该账号下所有成员的健康档案", pf::Rect(60, 150, w - 60, kLineHeight), 14, pf::TextAlignment::Left);
    addLine("点击添加,修改按钮", pf::Rect(60, h - 169, w - 60, kLineHeight), 14, pf::TextAlignment::Left);
    addLine("对该账号的成员进行管理", pf::Rect(60, h - 109, w - 60, kLineHeight), 14, pf::TextAlignment::Left);
    finish(&IntroduceView::reportLeftTapViewChanged, &IntroduceView::tapLEFTreportIntroduceView);
}

void IntroduceView::reportLeftTapViewChanged() {
    const double s = StatusBarOffset;
    pulseHand(tapLeftReportImageView_, {pressed(36, s + 10), 0.5, hand(30, s), 1});
}

void IntroduceView::tapLEFTreportIntroduceView() { tell(&tapIntroduceViewProtocol::tapReportViewLeftIntroduceView); }

// ---- report hub: add a report ----

void IntroduceView::createRelateReportViewIntroduceView() {
    const double w = screen().width, s = StatusBarOffset;
    addPicture(kRing, pf::Rect(18, s + 50, 50, 50), true);
    tapRelateReportImageView_ = addPicture(kHand, hand(70, s + 70));
    addLine("点击添加医院或体检中心的报告", pf::Rect(10, 160, w - 20, kLineHeight), 14, pf::TextAlignment::Center);
    addPicture(kKnow, pf::Rect((w - 90) / 2, 220, 95, 45));
    finish(&IntroduceView::relateReportTapViewChange, &IntroduceView::tapRelateReportIntroduceView);
}

void IntroduceView::relateReportTapViewChange() {
    const double s = StatusBarOffset;
    // With an offset of 20 the hand is built at y 90, pressed at 110 and then rests at 100.
    pulseHand(tapRelateReportImageView_, {pressed(76, s + 90), 0.5, hand(70, s + 80), 1});
}

void IntroduceView::tapRelateReportIntroduceView() {
    tell(&tapIntroduceViewProtocol::tapRelateReportViewIntroduceView);
}
