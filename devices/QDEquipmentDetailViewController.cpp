/*
 * Shows one device with its key slots and lets the user bind a member to a free key or unbind a
 * selected one. A slot's tap handler either selects the key, which records its number and member
 * and arms the button, or starts the choice of a member, which is written into model_ and bound.
 * Both calls to the service set busy_ first and clear it in the reply, and taps and further calls
 * are dropped in between. The page is drawn from model_, so a change to a key appears only after
 * render().
 */
#include "devices/QDEquipmentDetailViewController.h"

#include "devices/DeviceHeader.h"
#include "devices/DeviceKeyBinding.h"
#include "devices/QDEquipmentViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

namespace {
constexpr double kEquipmentDetailReturnSeconds = 2.0, kGap = 10;

bool freeMember(const std::string& member) { return member.empty() || member == "(null)" || member == "<null>"; }
}  // namespace

// Each block is placed from the bottom edge of the one above it, so the order of construction
// matters. The record has to be set before this runs, because maxConnect and measureItem decide
// which views are built and how tall they are.
void QDEquipmentDetailViewController::buildViews() {
    const double W = contentView()->bounds().width();
    page_ = makeDevicePage(*contentView(), pf::Rect(10, 5, 90, 90), 115);

    middleView_ = std::make_shared<pf::View>(pf::Rect(0, page_.header.view->frame().maxY() + kGap, W, 80));
    middleView_->setBackgroundColor(pf::Color::whiteColor());
    // Just one of the two slot views is created and the other pointer stays null, which is why
    // render() and hideRings() test both.
    if (model_.maxConnect == 1) {
        onePersonView_ = std::make_shared<OnePersonConnectView>();
        onePersonView_->setFrame(middleView_->bounds());
        onePersonView_->relieveButton([this](bool flag) { oneKeyTapped(flag); });
        middleView_->addSubview(onePersonView_);
    } else {
        twoPersonView_ = std::make_shared<TwoPersonConnectView>();
        twoPersonView_->setFrame(middleView_->bounds());
        twoPersonView_->relievePersonConnect(
            [this](bool flag, const std::string& member, int key) { twoKeyTapped(flag, member, key); });
        middleView_->addSubview(twoPersonView_);
    }
    page_.container->addSubview(middleView_);

    bottomView_ = std::make_shared<EquipmentDetailView>(model_.measureItem);
    bottomView_->setFrame(
        pf::Rect(0, middleView_->frame().maxY() + kGap, W, model_.measureItem == "血糖" ? 200 : 150));
    bottomView_->setBackgroundColor(pf::Color::whiteColor());
    page_.container->addSubview(bottomView_);

    relieveButton_ = std::make_shared<pf::Button>(pf::Rect(20, bottomView_->frame().maxY() + 20, W - 40, 40));
    relieveButton_->setTitle("解除绑定", pf::ControlState::Normal);
    relieveButton_->layer().setCornerRadius(10);
    relieveButton_->setClipsToBounds(true);
    relieveButton_->addTarget(this, [this](pf::Control&) { relievePersonConnect(); }, pf::ControlEvents::TouchUpInside);
    page_.container->addSubview(relieveButton_);

    finishDevicePage(page_, relieveButton_->frame().maxY() + 10);
}

void QDEquipmentDetailViewController::render() {
    showDeviceHeader(page_.header, model_);
    if (onePersonView_) onePersonView_->loadDataWithModel(model_);
    if (twoPersonView_) twoPersonView_->loadDataWithModel(model_);
    bottomView_->loadDataWithModel(model_);
    const bool active = armed_ && !busy_;
    paintDeviceAction(*relieveButton_, active);
}

// The wish to arm is kept apart from busy_: the button is active only when armed and idle, so a
// call can disable it without losing the selection.
void QDEquipmentDetailViewController::setArmed(bool armed) {
    armed_ = armed;
    const bool active = armed_ && !busy_;
    paintDeviceAction(*relieveButton_, active);
}

void QDEquipmentDetailViewController::hideRings() {
    if (onePersonView_) onePersonView_->redCircleView().setHidden(true);
    if (twoPersonView_) {
        twoPersonView_->redCircleView(1).setHidden(true);
        twoPersonView_->redCircleView(2).setHidden(true);
    }
}

void QDEquipmentDetailViewController::setBusy(bool busy) {
    busy_ = busy;
    if (busy) showBusy(BusyText::LoadingPleaseWait, page_.scroll.get());
    else hideBusy(page_.scroll.get());
    // Passes the unchanged value to repaint the button with the new busy_. An armed button goes
    // inactive during a call and comes back after it.
    setArmed(armed_);
}

void QDEquipmentDetailViewController::oneKeyTapped(bool flagBefore) {
    if (busy_) return;
    relieveNum_ = 1;
    // An occupied key toggles between selected and deselected by the flag from before the tap; an
    // empty one drops the selection and goes on to the member list.
    if (!model_.firstPerson.empty()) {
        if (!flagBefore) {
            relievePersonID_ = model_.firstPerson;
            onePersonView_->redCircleView().setHidden(false);
            setArmed(true);
        } else {
            onePersonView_->redCircleView().setHidden(true);
            setArmed(false);
        }
        return;
    }
    setArmed(false);
    hideRings();
    chooseMember(1);
}

void QDEquipmentDetailViewController::twoKeyTapped(bool flagBefore, const std::string& member, int key) {
    if (busy_) return;
    relieveNum_ = key;
    // Tested before the flag, so a free key opens the member list on every tap, whether its flag
    // was false or true.
    if (freeMember(member)) {
        setArmed(false);
        hideRings();
        return chooseMember(key);
    }
    if (flagBefore) {
        setArmed(false);
        hideRings();
        return;
    }
    relievePersonID_ = member;
    twoPersonView_->redCircleView(key).setHidden(false);
    // Only one key can be unbound at a time, so selecting key 2 hides the ring of key 1 and the
    // reverse.
    twoPersonView_->redCircleView(key == 1 ? 2 : 1).setHidden(true);
    setArmed(true);
}

void QDEquipmentDetailViewController::chooseMember(int key) {
    auto* nav = navigationController();
    if (!nav) return;
    family_doors::installed().chooseMember(*nav, handles_.bind([this, key](std::shared_ptr<PersonInfo> chosen) {
        auto member = device_key_binding::memberForChoice(chosen);
        if (!member) return toast(device_key_binding::kNoHolder);
        // The member must be in the record before confirmConnect(), because bind() is given model_
        // and the key, not the member. The slot is not redrawn yet and keeps showing the key as
        // free.
        device_key_binding::writeMember(model_, key, *member);
        confirmConnect(key);
    }));
}

void QDEquipmentDetailViewController::confirmConnect(int key) {
    if ((key != 1 && key != 2) || busy_) return;
    setBusy(true);
    device_key_binding::bind(model_, key, handles_.bind([this, key](ServiceResult<Accepted> result) {
        setBusy(false);
        if (result.ok()) {
            toast("绑定成功");
            render();
            pf::dispatchAfter(kEquipmentDetailReturnSeconds, handles_.bind([this] {
                if (auto* nav = navigationController()) QDEquipmentViewController::returnToCatalogue(*nav);
            }));
            return;
        }
        // Takes back the member written before the call. No render() is needed, since the slot was
        // never drawn with that member.
        model_.clearKey(key);
        toast(result.failureText());
    }));
}

void QDEquipmentDetailViewController::relievePersonConnect() {
    // The button is armed only after a tap has stored relieveNum_ and relievePersonID_, so this
    // test also guarantees that both are set.
    if (!armed_ || busy_) return;
    setBusy(true);
    // Copied so that the reply clears the key that was sent, whatever relieveNum_ holds by then.
    const int key = relieveNum_;
    device_key_binding::unbind(model_, key, relievePersonID_, handles_.bind([this, key](ServiceResult<Accepted> result) {
        setBusy(false);
        // armed_ is still true here, so after a failure the ring and the active button remain and
        // the user can try again.
        if (!result.ok()) return toast(result.failureText());
        toast("解绑成功");
        // The key is cleared before render(), which reads model_ to show the slot as free. The
        // owner's block runs last, when the page is already up to date.
        model_.clearKey(key == 1 ? 1 : 2);
        setArmed(false);
        render();
        hideRings();
        if (relieveBlock_) relieveBlock_();
    }));
}
