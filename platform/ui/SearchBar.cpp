/*
 * Passes on what happens in an inner text field and a cancel button, on a tinted bar. Text,
 * placeholder and keyboard focus live in the field, so those calls go straight through to it.
 * Events go first to delegate_, then to controllerHook_, while the questions whether editing may
 * begin or end are put to delegate_ alone. The cancel button's state in showsCancel_ decides how
 * wide layoutSubviews makes the field.
 */
#include "platform/ui/SearchBar.h"

#include <cmath>

#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace pf {

namespace {
constexpr double kFieldHeight = 28;
constexpr double kMargin = 8;
constexpr double kIconRoom = 26;  // the magnifier's place at the field's left
const Color kIconColor = Color::rgb(142, 142, 147);

// The magnifier drawn at the field's left.
std::shared_ptr<ImageView> magnifier() {
    // The ring has its centre at 5.5, 5.5 and a radius of 4.5, so at 45 degrees its edge is near
    // 8.7, 8.7, where the handle starts. The handle's round cap reaches 0.75 past 12.8, still
    // inside the 14-point image.
    ImageContext ic({14, 14}, false, 2);
    GraphicsContext& c = ic.context();
    c.setStrokeColor(kIconColor);
    c.setLineWidth(1.5);
    c.strokeEllipse(Rect(1, 1, 9, 9));
    c.setLineCap(LineCap::Round);
    c.beginPath();
    c.moveTo(8.7, 8.7);
    c.lineTo(12.8, 12.8);
    c.strokePath();
    auto view = std::make_shared<ImageView>(ic.image());
    view->setFrame(Rect(0, 0, kIconRoom, kFieldHeight));
    view->setContentMode(ContentMode::Center);
    return view;
}
}  // namespace

SearchBar::SearchBar() : SearchBar(Rect()) {}

SearchBar::SearchBar(Rect frame) : View(frame) {
    field_ = std::make_shared<TextField>();
    field_->setBackgroundColor(Color::whiteColor());
    field_->layer().setCornerRadius(5);
    field_->setClipsToBounds(true);
    field_->setFont(Font::systemFont(14));
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field_->setLeftView(magnifier());
    field_->leftView()->setUserInteractionEnabled(false);
    field_->setLeftViewMode(TextFieldViewMode::Always);
    field_->setDelegate(this);
    field_->addTarget(this, [this](Control&) {
        // Holds the bar for the whole call, since a listener may drop the last other reference to
        // it and members are still read after the delegate returns.
        auto self = weak_from_this().lock();
        if (delegate_) delegate_->textDidChange(*this, field_->text());
        if (controllerHook_) controllerHook_->textDidChange(*this, field_->text());
    }, ControlEvents::EditingChanged);
    addSubview(field_);

    cancel_ = Button::buttonWithType(ButtonType::System);
    cancel_->setTitle("取消", ControlState::Normal);
    cancel_->titleLabel()->setFont(Font::systemFont(16));
    cancel_->setHidden(true);
    cancel_->addTarget(this, [this](Control&) {
        auto self = weak_from_this().lock();
        if (delegate_) delegate_->cancelButtonClicked(*this);
        if (controllerHook_) controllerHook_->cancelButtonClicked(*this);
    }, ControlEvents::TouchUpInside);
    addSubview(cancel_);
}

// The field is shared and can outlive the bar, so its pointer back to the bar is cleared.
SearchBar::~SearchBar() { field_->setDelegate(nullptr); }

const std::string& SearchBar::text() const { return field_->text(); }
void SearchBar::setText(std::string text) { field_->setText(std::move(text)); }
const std::string& SearchBar::placeholder() const { return field_->placeholder(); }
void SearchBar::setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
    (void)animated;
    showsCancel_ = shows;
    cancel_->setHidden(!shows);
    // Laying out at once gives the field its new width before this returns.
    setNeedsLayout();
    layoutIfNeeded();
}

bool SearchBar::isFirstResponder() const { return field_->isFirstResponder(); }
bool SearchBar::becomeFirstResponder() { return field_->becomeFirstResponder(); }
bool SearchBar::resignFirstResponder() { return field_->resignFirstResponder(); }

// A width of zero or less falls back to the bar's present width; the height passed in is ignored.
Size SearchBar::sizeThatFits(Size size) const {
    return Size{size.width > 0 ? size.width : bounds().width(), kDefaultHeight};
}

void SearchBar::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    double right = showsCancel_ ? kCancelWidth : kMargin;
    // In a bar of 320 by 44 the field is 28 high at y 8 and 304 wide; with the cancel button it is
    // 256 wide and ends at 264, where the button begins. A bar 30 high shrinks the field to 18.
    double h = std::min(kFieldHeight, std::max(0.0, b.height() - 2 * 6));
    field_->setFrame(Rect(kMargin, std::round((b.height() - h) / 2), std::max(0.0, b.width() - kMargin - right), h));
    cancel_->setFrame(Rect(b.width() - kCancelWidth, 0, kCancelWidth, b.height()));
}

void SearchBar::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    Rect b = bounds();
    ctx.setFillColor(barTint_);
    ctx.fillRect(b);
    ctx.setFillColor(Color::rgb(178, 178, 178));
    // The bottom line comes after the tint, which fills the whole bounds and would cover it.
    ctx.fillRect(Rect(0, b.height() - 0.5, b.width(), 0.5));
}

bool SearchBar::textFieldShouldBeginEditing(TextField&) {
    auto self = weak_from_this().lock();
    return !delegate_ || delegate_->searchBarShouldBeginEditing(*this);
}

void SearchBar::textFieldDidBeginEditing(TextField&) {
    auto self = weak_from_this().lock();
    if (delegate_) delegate_->searchBarTextDidBeginEditing(*this);
    if (controllerHook_) controllerHook_->searchBarTextDidBeginEditing(*this);
}

bool SearchBar::textFieldShouldEndEditing(TextField&) {
    return !delegate_ || delegate_->searchBarShouldEndEditing(*this);
}

void SearchBar::textFieldDidEndEditing(TextField&) {
    auto self = weak_from_this().lock();
    if (delegate_) delegate_->searchBarTextDidEndEditing(*this);
    if (controllerHook_) controllerHook_->searchBarTextDidEndEditing(*this);
}

bool SearchBar::textFieldShouldReturn(TextField&) {
    auto self = weak_from_this().lock();
    if (delegate_) delegate_->searchButtonClicked(*this);
    if (controllerHook_) controllerHook_->searchButtonClicked(*this);
    // The field gets this answer whatever the listeners did.
    return false;
}

}  // namespace pf
