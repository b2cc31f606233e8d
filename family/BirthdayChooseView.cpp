/*
 * Offers a date picker in a panel at the bottom of the screen, with a dimmed area above it. The
 * constructor puts both halves into the key window and not into this view, so they appear as soon
 * as the object is made and stay until dismiss takes them out. The chosen date reaches the bound
 * text field and the delegate only through the done button; the cancel button and a tap on the
 * dimmed area just close the panel.
 */
#include "family/BirthdayChooseView.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

namespace {
constexpr double kPanelHeight = 260;
constexpr double kBarHeight = 44;
constexpr int kCancelTag = 1;
constexpr int kDoneTag = 2;
const pf::Color kBarTitle{0, 0.408, 1, 1};
}  // namespace

BirthdayChooseView::BirthdayChooseView(pf::Rect frame) : pf::View(frame) { addChildView(); }

// The window shares ownership of the two halves, and their handlers capture this, so they have to
// leave the window before the object is gone.
BirthdayChooseView::~BirthdayChooseView() { dismiss(); }

void BirthdayChooseView::addChildView() {
    const pf::Rect screen = pf::Window::screenBounds();
    const double W = screen.width(), H = screen.height();
    // The halves divide the screen without overlap: with H = 800 the dimmed one covers 0 to 540
    // and the panel 540 to 800.
    halfView_ = std::make_shared<pf::View>(pf::Rect(0, 0, W, H - kPanelHeight));
    halfView_->setBackgroundColor(pf::Color::darkGray());
    halfView_->setAlpha(0.5);
    halfView_->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { closeTheKeyBoard(); }));

    alphaView_ = std::make_shared<pf::View>(pf::Rect(0, H - kPanelHeight, W, kPanelHeight));
    alphaView_->setBackgroundColor(pf::Color::whiteColor());

    toolBar_ = std::make_shared<pf::Toolbar>(pf::Rect(0, 0, W, kBarHeight));
    toolBar_->setBarTintColor(pf::Color::gray());
    auto barButton = [&](pf::Rect frame, const char* title, int tag) {
        auto button = std::make_shared<pf::Button>(frame);
        button->setTitle(title, pf::ControlState::Normal);
        button->setTitleColor(kBarTitle, pf::ControlState::Normal);
        button->setBackgroundColor(pf::Color::clear());
        button->setTag(tag);
        // Both buttons share this handler, which tells them apart by their tag.
        button->addTarget(this, [this](pf::Control& c) { buttonClik(static_cast<pf::Button&>(c)); },
                          pf::ControlEvents::TouchUpInside);
        toolBar_->addSubview(button);
    };
    barButton(pf::Rect(10, 0, 50, kBarHeight), "取消", kCancelTag);
    barButton(pf::Rect(W - 60, 0, 50, kBarHeight), "完成", kDoneTag);
    alphaView_->addSubview(toolBar_);

    // The picker takes what the toolbar leaves of the panel, 260 - 44 = 216.
    pickerView_ = std::make_shared<pf::DatePicker>(pf::Rect(0, kBarHeight, W, kPanelHeight - kBarHeight));
    pickerView_->setDatePickerMode(pf::DatePickerMode::Date);
    pickerView_->setMinimumDate(createDateFormatter()->dateFromString("1900-01-01"));
    // The limit is the moment of construction and does not move on while the view lives.
    pickerView_->setMaximumDate(pf::Date::now());
    alphaView_->addSubview(pickerView_);

    // Without a key window nothing appears, but the parts exist all the same, so the other methods
    // can still use them.
    if (pf::Window* key = pf::Application::shared().keyWindow()) {
        key->addSubview(halfView_);
        key->addSubview(alphaView_);
    }
}

std::shared_ptr<pf::DateFormatter> BirthdayChooseView::createDateFormatter() {
    auto formatter = std::make_shared<pf::DateFormatter>("yyyy-MM-dd");
    return formatter;
}

void BirthdayChooseView::showDate(const pf::Date& date) { pickerView_->setDate(date, false); }

void BirthdayChooseView::showInTextView(const std::shared_ptr<pf::TextField>& textField, bool animated) {
    textField_ = textField;
    // The field is already remembered here, so the done button writes into it even when animated
    // is false. Passing null drops the field bound before.
    if (!animated || !textField_) return;
    pf::View::animate(1.0, [&] {
        textField_->setInputView(pickerView_);
        textField_->setInputAccessoryView(halfView_);
    });
}

void BirthdayChooseView::dismiss() {
    halfView_->removeFromSuperview();
    alphaView_->removeFromSuperview();
}

void BirthdayChooseView::buttonClik(pf::Button& button) {
    if (button.tag() == kCancelTag) {
        if (textField_) textField_->endEditing(true);
        dismiss();
    } else if (button.tag() == kDoneTag) {
        // Read only at this point, so turning the picker without pressing done leaves selectDate_
        // as it was.
        selectDate_ = pickerView_->date();
        if (textField_) {
            textField_->setText(VKNCommonUtil::stringYYMMDDWithDate(selectDate_));
            textField_->endEditing(true);
        }
        dismiss();
        // Told last, when the field has its text and the panel is closed. selectDate_ was set
        // above, so it holds a value here.
        if (delegate_) delegate_->dateUitl(*this, *selectDate_);
    }
}

// Leaves selectDate_ and the field's text unchanged and does not call the delegate, just as the
// cancel button does.
void BirthdayChooseView::closeTheKeyBoard() {
    dismiss();
    if (textField_) textField_->endEditing(true);
}
