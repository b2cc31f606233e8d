/*
 * Runs a chat input bar whose single right-hand button either sends the typed text or toggles a
 * picture panel. Each edit of the text goes through changeSendBtnWithPhoto, which sets the
 * button's look and ableToSend_ together, and a tap then branches on that flag. Text, pictures and
 * the panel's frame change leave through the delegate, while the picker is presented on the
 * controller given at construction. The bar moves its own frame, so the owner has to follow it
 * through ChangeFrame.
 */
#include "consultation/QRBInputFunctionView.h"

#include "consultation/PictureButtons.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/NotificationCenter.h"
#include "platform/gfx/Font.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {
constexpr double kButtonSide = 35, kSendWidth = 43, kPanelAnimation = 0.25;
}  // namespace

// The controller is kept as a plain pointer and used whenever a picker opens or closes, so it must
// outlive the bar.
QRBInputFunctionView::QRBInputFunctionView(pf::ViewController& superVC) : superVC_(&superVC) {
    const pf::Rect screen = pf::Window::screenBounds();
    const double W = screen.width();
    setFrame(pf::Rect(0, screen.height() - kHeight, W, kHeight));
    setBackgroundColor(pf::Color::whiteColor());
    layer().setBorderWidth(1);
    layer().setBorderColor(pf::Color::lightGray().withAlpha(0.3));

    // On a 320-point screen the field spans 8 to 265 and the button starts at 272, which leaves
    // room for its wider send form up to 315.
    textView_ = std::make_shared<pf::TextView>(pf::Rect(8, 5, W - 63, kButtonSide));
    textView_->layer().setCornerRadius(4);
    textView_->setClipsToBounds(true);
    textView_->layer().setBorderWidth(1);
    textView_->layer().setBorderColor(pf::Color::lightGray().withAlpha(0.4));
    textView_->setFont(pf::Font::systemFont(15));
    textView_->setTextLimit(typed_limits::kMessage);
    textView_->setDelegate(static_cast<pf::TextViewDelegate*>(this));
    addSubview(textView_);
    // The placeholder is an ordinary label inside the text view, so code that changes the text
    // must call showPlaceholder to keep it in step.
    placeholder_ = std::make_shared<pf::Label>(pf::Rect(5, 0, 200, kButtonSide));
    placeholder_->setText(kPlaceholder);
    placeholder_->setTextColor(pf::Color::lightGray().withAlpha(0.8));
    placeholder_->setFont(pf::Font::systemFont(15));
    textView_->addSubview(placeholder_);

    sendButton_ = std::make_shared<pf::Button>(pf::Rect(W - 48, 5, kButtonSide, kButtonSide), pf::ButtonType::Custom);
    sendButton_->titleLabel()->setFont(pf::Font::systemFont(12));
    sendButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    sendButton_->addTarget(this, handles_.bind([this](pf::Control&) { sendMessageTapped(); }),
                           pf::ControlEvents::TouchUpInside);
    addSubview(sendButton_);
    changeSendBtnWithPhoto(true);

    pf::NotificationCenter::defaultCenter().addObserver(
        this, "UIKeyboardWillHideNotification", handles_.bind([this](const pf::Notification&) {
            showPlaceholder();
            backToFoot();
        }));
}

QRBInputFunctionView::~QRBInputFunctionView() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

// Scans once from the left, so four spaces leave one, five leave two and six leave none. At the
// end of the text compare sees fewer than three characters and does not match, so a trailing pair
// stays. Working on bytes is fine for UTF-8, where a space byte never occurs inside a longer
// character. A text of just three spaces comes out empty.
std::string QRBInputFunctionView::withoutTripleSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "   ") == 0) {
            i += 3;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// The flag changes with the look because sendMessageTapped reads only the flag. The left edge
// stays put and the button grows to the right.
void QRBInputFunctionView::changeSendBtnWithPhoto(bool photo) {
    ableToSend_ = !photo;
    sendButton_->setTitle(photo ? "" : "发送", pf::ControlState::Normal);
    pf::Rect f = sendButton_->frame();
    sendButton_->setFrame(pf::Rect(f.x(), f.y(), photo ? kButtonSide : kSendWidth, f.height()));
    sendButton_->setBackgroundImage(pf::Image::imageNamed(photo ? "question14_defu" : "chat_send_message"),
                                    pf::ControlState::Normal);
}

void QRBInputFunctionView::showPlaceholder() { placeholder_->setHidden(!textView_->text().empty()); }

// Updates the button and placeholder itself, so the result does not depend on whether setting text
// in code reports a change.
void QRBInputFunctionView::clearText() {
    textView_->setText("");
    changeSendBtnWithPhoto(true);
    showPlaceholder();
}

void QRBInputFunctionView::restoreText(const std::string& text) {
    // An empty text is refused too, since going on would put the send look over an empty field.
    if (text.empty() || !textView_->text().empty()) return;
    textView_->setText(text);
    changeSendBtnWithPhoto(false);
    showPlaceholder();
}

void QRBInputFunctionView::backToFoot() {
    const pf::Rect screen = pf::Window::screenBounds();
    setFrame(pf::Rect(0, screen.height() - kHeight, screen.width(), kHeight));
}

void QRBInputFunctionView::textViewDidBeginEditing(pf::TextView&) { showPlaceholder(); }

void QRBInputFunctionView::textViewDidChange(pf::TextView& textView) {
    changeSendBtnWithPhoto(textView.text().empty());
    showPlaceholder();
}

void QRBInputFunctionView::textViewDidEndEditing(pf::TextView&) {
    showPlaceholder();
    backToFoot();
}

// The text stays in the field here, so the owner must call clearText afterwards. Without a
// delegate the tap sends nothing. In this class keyboardIsShowing_ is set by openPanel and cleared
// by closePanel, so here true means the panel was opened; the owner can also change it through its
// setter.
void QRBInputFunctionView::sendMessageTapped() {
    if (ableToSend_) {
        if (auto* d = delegate_.get()) d->sendMessage(*this, withoutTripleSpaces(textView_->text()));
        return;
    }
    if (!keyboardIsShowing_) openPanel();
    else closePanel();
}

void QRBInputFunctionView::openPanel() {
    const pf::Rect screen = pf::Window::screenBounds();
    pf::View::animate(kPanelAnimation, [&] {
        setFrame(pf::Rect(0, screen.height() - kPanelHeight, screen.width(), kPanelHeight));
    });
    // Told after the new frame is set, so the owner can read the bar's final position and animate
    // its own views over the same time.
    if (auto* d = delegate_.get()) d->ChangeFrame(*this, kPanelAnimation);
    // Clears what an earlier opening left, so repeated openings do not stack buttons. The
    // separator is removed only here, as closePanel leaves it.
    for (int tag : {kAlbumTag, kCameraTag, kSeparatorTag})
        if (pf::View* old = viewWithTag(tag)) old->removeFromSuperview();
    auto line = std::make_shared<pf::ImageView>(pf::Image::imageNamed("XMJDCellLine.png"));
    line->setFrame(pf::Rect(0, kHeight, screen.width(), 3));
    line->setTag(kSeparatorTag);
    addSubview(line);
    // At 320 points wide s is 64: the buttons sit at x 5 and 74, each with a 32-point picture
    // starting 16 points in.
    const double s = screen.width() / 5;
    const std::pair<const char*, const char*> kinds[] = {{"图片", "img_select"}, {"拍照", "camera_img"}};
    for (int i = 0; i < 2; ++i) {
        const int tag = i == 0 ? kAlbumTag : kCameraTag;
        auto button = picture_buttons::make(pf::Rect(5 + i * (5 + s), 50, s, s), kinds[i].first, kinds[i].second,
                                            pf::Rect(s / 4, 5, s / 2, s / 2), s / 2 - 5);
        button->setTag(tag);
        button->addTarget(this, handles_.bind([this, tag](pf::Control&) { buttonClick(tag); }),
                          pf::ControlEvents::TouchUpInside);
        addSubview(button);
    }
    keyboardIsShowing_ = true;
    textView_->resignFirstResponder();
}

// Shrinks the bar from below and keeps its top edge, then gives the field the focus again.
// Clearing the flag makes the next picture tap open the panel.
void QRBInputFunctionView::closePanel() {
    for (int tag : {kAlbumTag, kCameraTag})
        if (pf::View* old = viewWithTag(tag)) old->removeFromSuperview();
    const pf::Rect f = frame();
    setFrame(pf::Rect(f.x(), f.y(), f.width(), kHeight));
    textView_->becomeFirstResponder();
    keyboardIsShowing_ = false;
}

void QRBInputFunctionView::buttonClick(int tag) {
    const auto source = tag == kAlbumTag ? pf::ImagePickerSourceType::PhotoLibrary : pf::ImagePickerSourceType::Camera;
    if (!pf::ImagePickerController::isSourceTypeAvailable(source)) {
        if (tag == kCameraTag)
            pf::AlertView::create("Tip", "Your device don't have camera", nullptr, "Sure")->show();
        return;
    }
    auto picker = std::make_shared<pf::ImagePickerController>();
    picker->setSourceType(source);
    // Editing is what can supply the editedImage that imagePickerDidFinishPicking prefers over the
    // original.
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    superVC_->presentViewController(picker, true);
}

void QRBInputFunctionView::imagePickerDidFinishPicking(pf::ImagePickerController&, const pf::PickedMedia& media) {
    auto picture = media.editedImage ? media.editedImage : media.originalImage;
    // The picture is handed over once the picker has been dismissed, and is captured by value
    // because media belongs to this call. If there is no picture or no delegate, the picker still
    // closes and nothing is sent.
    superVC_->dismissViewControllerAnimated(true, handles_.bind([this, picture] {
        if (auto* d = delegate_.get(); d && picture) d->sendPicture(*this, picture);
    }));
}

void QRBInputFunctionView::imagePickerDidCancel(pf::ImagePickerController&) {
    superVC_->dismissViewControllerAnimated(true);
}
