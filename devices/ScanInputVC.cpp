/*
 * Takes a serial number typed by hand, has it checked against the product in eModel_ and pushes
 * the confirmation screen when the check succeeds. The confirm button follows the field:
 * btnChangeState runs on each edit, once after the views are built and again when a check returns.
 * In between, sureInput holds the button disabled.
 */
#include "devices/ScanInputVC.h"

#include "devices/ConfirmConnectViewController.h"
#include "devices/SerialNumberCheck.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "screens/Theme.h"

void ScanInputVC::buildViews() {
    const double W = contentView()->bounds().width();
    remindLabel_ = std::make_shared<pf::Label>(pf::Rect(0, 0, W, 70));
    remindLabel_->setText("请输入设备的SN");
    remindLabel_->setFont(pf::Font::systemFont(18));
    remindLabel_->setTextColor(theme::hex(0x4D4D4D));
    remindLabel_->setTextAlignment(pf::TextAlignment::Center);
    remindLabel_->setBackgroundColor(pf::Color::clear());
    contentView()->addSubview(remindLabel_);

    snInputTF_ = std::make_shared<pf::TextField>(pf::Rect(10, 70, W - 20, 35));
    snInputTF_->layer().setCornerRadius(5);
    snInputTF_->layer().setBorderWidth(0.8);
    snInputTF_->layer().setBorderColor(theme::kAccent.withAlpha(0.6));
    snInputTF_->setClearButtonMode(pf::TextFieldViewMode::WhileEditing);
    snInputTF_->setTextLimit(typed_limits::kCode);
    auto sn = std::make_shared<pf::Label>(pf::Rect(0, 0, 50, 40));
    sn->setText("SN:");
    sn->setFont(pf::Font::systemFont(18));
    sn->setTextColor(pf::Color::lightGray());
    sn->setTextAlignment(pf::TextAlignment::Center);
    snInputTF_->setLeftView(sn);
    snInputTF_->setLeftViewMode(pf::TextFieldViewMode::Always);
    snInputTF_->addTarget(this, [this](pf::Control&) { btnChangeState(); }, pf::ControlEvents::EditingChanged);
    contentView()->addSubview(snInputTF_);

    doneButton_ = std::make_shared<pf::Button>(pf::Rect(10, 140, W - 20, 35));
    doneButton_->setTitle("确 定", pf::ControlState::Normal);
    doneButton_->layer().setCornerRadius(5);
    doneButton_->addTarget(this, [this](pf::Control&) { sureInput(); }, pf::ControlEvents::TouchUpInside);
    contentView()->addSubview(doneButton_);
    // Sets the starting state, disabled for an empty field. It reads the field and changes the
    // button, so both must exist by now.
    btnChangeState();

    contentView()->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { view()->endEditing(true); }));
}

void ScanInputVC::viewDidAppear(bool animated) {
    QRBCustomNavigationViewController::viewDidAppear(animated);
    // Asks for focus on every appearance, so the keyboard also comes back when the member returns
    // from the confirmation screen.
    snInputTF_->becomeFirstResponder();
}

void ScanInputVC::btnChangeState() {
    // Only emptiness counts here: a single space already enables the button, and judging the
    // number is left to the check.
    const bool filled = !snInputTF_->text().empty();
    doneButton_->setEnabled(filled);
    doneButton_->setBackgroundColor(filled ? theme::kAccent : pf::Color::lightGray());
    doneButton_->setTitleColor(filled ? pf::Color::whiteColor() : pf::Color::darkGray(), pf::ControlState::Normal);
}

void ScanInputVC::sureInput() {
    const std::string sn = snInputTF_->text();
    view()->endEditing(true);
    // Keeps a second tap from starting another check while this one is pending.
    doneButton_->setEnabled(false);
    showBusy(BusyText::None, contentView().get());
    serial_number_check::check(eModel_, sn, handles_.bind([this](serial_number_check::Outcome outcome) {
        hideBusy(contentView().get());
        // The state is worked out from the field's present text instead of simply enabling the
        // button, so a field cleared during the check leaves it disabled.
        btnChangeState();
        // Without a confirmed record the message is shown and the typed text stays for correction.
        // Past this line outcome.confirmed holds a value and may be dereferenced.
        if (!outcome.confirmed) return toast(outcome.message);
        auto* nav = navigationController();
        if (!nav) return;
        auto confirm = std::make_shared<ConfirmConnectViewController>();
        confirm->setModel(EquipmentModel::creatNewEquipmentModel(*outcome.confirmed));
        nav->pushViewController(confirm, true);
    }));
}

void ScanInputVC::leftBarButtonClick(pf::Button& button) {
    // The opener is told before the base class handles the tap; the test is needed because the
    // block may not have been set.
    if (isPushBlock_) isPushBlock_(true);
    QRBCustomNavigationViewController::leftBarButtonClick(button);
}
