/*
 * Lets a member be chosen for each key of a device and binds the choices together. chooseMember()
 * writes the choice into model_, confirmConnect() starts one call per key still open, and the
 * answers update bound_, pending_ and failure_. render() derives the button's state from these
 * fields, so whatever changes them calls it afterwards. The model has to be set before the views
 * are built, because maxConnect decides how many slots exist.
 */
#include "devices/ConfirmConnectViewController.h"

#include "devices/DeviceHeader.h"
#include "devices/DeviceKeyBinding.h"
#include "devices/QDEquipmentViewController.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {
constexpr double kReturnSeconds = 2.0, kSlotHeight = 80;
}  // namespace

void ConfirmConnectViewController::buildViews() {
    const double W = contentView()->bounds().width();
    page_ = makeDevicePage(*contentView(), pf::Rect(10, 10, 110, 80), 135);

    const bool twoKeys = model_.maxConnect == 2;
    // The height ends at the last slot: 30 + 80 = 110 for one key, 120 + 80 = 200 for two.
    middleView_ = std::make_shared<pf::View>(pf::Rect(0, 100, W, twoKeys ? 200 : 110));
    middleView_->setBackgroundColor(theme::kScreenBackground);
    auto line = std::make_shared<LineOfDashesView>(pf::Rect(40, 15, W - 80, 0.5));
    line->setBackgroundColor(theme::kAccent);
    middleView_->addSubview(line);
    auto title = std::make_shared<pf::Label>(pf::Rect(W / 2 - 40, 0, 80, 30));
    title->setText("绑定用户");
    title->setFont(pf::Font::systemFont(15));
    title->setTextColor(theme::kBodyText);
    title->setTextAlignment(pf::TextAlignment::Center);
    // The title has the panel's own colour and is added after the dashed line, so it covers the
    // middle of the line and the dashes appear on both sides of the text.
    title->setBackgroundColor(theme::kScreenBackground);
    middleView_->addSubview(title);
    for (int key = 1; key <= (twoKeys ? 2 : 1); ++key) {
        auto slot = std::make_shared<OnePersonConnectView>();
        slot->setFrame(pf::Rect(0, key == 1 ? 30 : 120, W, kSlotHeight));
        slot->setBackgroundColor(pf::Color::whiteColor());
        // The second slot shows the second key's icon, so that the two slots read as keys 1
        // and 2 and not as key 1 twice.
        if (key == 2) slot->headImageView().setImage(pf::Image::imageNamed("equipment_second_button"));
        slot->relieveButton([this, key](bool) { chooseMember(key); });
        middleView_->addSubview(slot);
        (key == 1 ? slot1_ : slot2_) = slot;
    }
    page_.container->addSubview(middleView_);

    relieveButton_ = std::make_shared<pf::Button>(pf::Rect(20, middleView_->frame().maxY() + 20, W - 40, 40));
    relieveButton_->setTitle("确定", pf::ControlState::Normal);
    relieveButton_->layer().setCornerRadius(10);
    relieveButton_->setClipsToBounds(true);
    relieveButton_->addTarget(this, [this](pf::Control&) { confirmConnect(); }, pf::ControlEvents::TouchUpInside);
    page_.container->addSubview(relieveButton_);

    hint_ = std::make_shared<pf::Label>(pf::Rect(20, relieveButton_->frame().maxY() + 10, W - 40, 100));
    hint_->setFont(pf::Font::systemFont(13));
    hint_->setTextColor(theme::kFaintText);
    hint_->setNumberOfLines(0);
    hint_->setText(kHint);
    page_.container->addSubview(hint_);

    // The hint is the lowest view, so its bottom plus 10 gives the page its end.
    finishDevicePage(page_, hint_->frame().maxY() + 10);
}

void ConfirmConnectViewController::render() {
    showDeviceHeader(page_.header, model_);
    slot1_->loadFirstPersonWithModel(model_);
    // slot2_ exists only when maxConnect was 2 at building time.
    if (slot2_) slot2_->loadSecondPersonWithModel(model_);
    // chosen_ matters when the model arrives with a person already in it: unboundChoice() would be
    // true at once, yet the button waits for a choice made here.
    const bool active = chosen_ && pending_ == 0 && unboundChoice();
    paintDeviceAction(*relieveButton_, active);
    relieveButton_->setUserInteractionEnabled(active);
}

void ConfirmConnectViewController::chooseMember(int key) {
    auto* nav = navigationController();
    // No new choice is opened while calls are out, as their answers mark keys bound by number
    // alone.
    if (!nav || pending_ > 0) return;
    family_doors::installed().chooseMember(*nav, handles_.bind([this, key](std::shared_ptr<PersonInfo> chosen) {
        auto member = device_key_binding::memberForChoice(chosen);
        // Without a usable member the slot and the flags keep their earlier state.
        if (!member) return toast(device_key_binding::kNoHolder);
        device_key_binding::writeMember(model_, key, *member);
        chosen_ = true;
        bound_[key] = false;  // a new choice for the key is still to be bound
        render();
    }));
}

// True when some key has a member not yet bound. With key 1 bound and key 2 filled but unbound it
// is true; empty keys don't count.
bool ConfirmConnectViewController::unboundChoice() const {
    for (int key : {1, 2}) {
        if (key == 2 && model_.maxConnect < 2) break;
        const std::string& member = key == 1 ? model_.firstPerson : model_.secondPerson;
        if (!member.empty() && !bound_[key]) return true;
    }
    return false;
}

void ConfirmConnectViewController::confirmConnect() {
    if (pending_ > 0 || !unboundChoice()) return;
    // A failure left from an earlier attempt would otherwise turn a successful retry into an
    // error.
    failure_.reset();
    for (int key : {1, 2}) {
        if (key == 2 && model_.maxConnect < 2) break;
        // Skips empty keys and those already bound, which is what limits a retry to the keys left.
        if (model_.key(key).person->empty() || bound_[key]) continue;
        ++pending_;
        device_key_binding::bind(model_, key, handles_.bind([this, key](ServiceResult<Accepted> result) {
            --pending_;
            if (result.ok()) bound_[key] = true;
            // Only the first failure is kept. If key 1 fails and key 2 succeeds, pending_ goes 2,
            // 1, 0, the message of key 1 is shown at the end, and the next attempt sends key 1
            // alone.
            if (!result.ok() && !failure_) failure_ = result.failureText();
            render();
            if (pending_ > 0) return;
            // Once every key has its answer: a key that was not bound is told and the member
            // stays to try again; only when every key is bound is the binding a success.
            if (failure_) return toast(*failure_);
            toast("绑定成功");
            pf::dispatchAfter(kReturnSeconds, handles_.bind([this] {
                // The navigation controller is looked up after the wait, since the screen may have
                // left the stack by then.
                if (auto* nav = navigationController()) QDEquipmentViewController::returnToCatalogue(*nav);
            }));
        }));
    }
    // With pending_ now above zero, this disables the button until the answers are in.
    render();
}
