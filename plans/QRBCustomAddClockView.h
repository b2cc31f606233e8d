#pragma once
// One full-width card, 55 points high, of the plan detail's clock list. Two kinds:
// - a clock card (awoketime): the clock icon, the clock's time over its repeat days, and an
//   on/off switch ("关" while on, "开" while off) whose moves go to the delegate with the
//   switch's tag (the owner sets delegate and tags after building, so the first state is
//   never reported);
// - the add card (addClockView): the icon, "闹钟提醒" and the button "添加一个新闹钟", which
//   pushes the clock editor in add mode for the card's plan on the screen showing the card.
// The card keeps no clock data: the owner knows which clock a card is by the tags it set.
#include <memory>
#include <string>

#include "plans/QRBHealthySelfTestModle.h"
#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextSwitch.h"
#include "platform/ui/View.h"

class QRBCustomAddClockViewDelegate {
public:
    virtual ~QRBCustomAddClockViewDelegate() = default;
    // The member moved the switch tagged `tag` to `on`.
    virtual void switchIsOn(bool on, int tag) { (void)on, (void)tag; }
};

class QRBCustomAddClockView : public pf::View {
public:
    static constexpr double kHeight = 55;

    explicit QRBCustomAddClockView(pf::Rect frame);
    std::string className() const override { return "QRBCustomAddClockView"; }

    // Builds a clock card from the stored time, repeat days and switch text ("1" on; any
    // text whose number is 0 off).
    void awoketime(const std::string& time, const std::string& whatTime, const std::string& clockType);
    // Builds the add card.
    void addClockView();

    const std::shared_ptr<QRBHealthySelfTestModle>& model() const { return model_; }
    void setModel(std::shared_ptr<QRBHealthySelfTestModle> m) { model_ = std::move(m); }
    QRBCustomAddClockViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(QRBCustomAddClockViewDelegate* d) { delegate_.set(d); }
    const std::shared_ptr<pf::TextSwitch>& switchView() const { return switchView_; }
    const std::shared_ptr<pf::ImageView>& clockImg() const { return clockImg_; }

    void layoutSubviews() override;

private:
    void addIcon();
    void addLineView();
    void handleSwitchEvent();
    void addclick();

    std::shared_ptr<QRBHealthySelfTestModle> model_;
    pf::DelegateRef<QRBCustomAddClockViewDelegate> delegate_;
    std::shared_ptr<pf::TextSwitch> switchView_;
    std::shared_ptr<pf::ImageView> clockImg_;
    std::shared_ptr<pf::Label> timeLabel_, daysLabel_, remindLabel_;
    std::shared_ptr<pf::Button> addButton_;
    std::shared_ptr<pf::View> divider_;
    std::shared_ptr<pf::ImageView> separator_;
};
