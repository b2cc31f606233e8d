/*
 * Draws a modal dialog as a dimmed view holding one white box, with the caller's content on top
 * and equal-width buttons below. show() takes the key window's bounds, builds the box from the
 * current content and titles, then registers the dialog; close() takes it down and unregisters it.
 * A touch on a button goes through tapDialogButton(), the same entry the ModalDialog interface
 * offers, and it acts only while the dialog is visible.
 */
#include "platform/ui/DialogView.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace pf {

namespace {
const Color kLine = Color::rgb(219, 219, 219);

// Goes depth first, so a view's own texts come before those of its subviews.
void collectTexts(const View& v, std::vector<std::string>& out) {
    for (auto& t : v.displayedTexts())
        if (!t.empty()) out.push_back(t);
    for (auto& s : v.subviews()) collectTexts(*s, out);
}
}  // namespace

DialogView::DialogView() : View(Window::screenBounds()) {
    setBackgroundColor(Color::black().withAlpha(0.4));
    setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
}

std::optional<std::string> DialogView::dialogMessage() const {
    if (!container_) return std::nullopt;
    std::vector<std::string> texts;
    collectTexts(*container_, texts);
    if (texts.empty()) return std::nullopt;
    std::string joined;
    for (auto& t : texts) joined += (joined.empty() ? "" : "\n") + t;
    return joined;
}

// Runs on each showing, so content or titles changed while the dialog is up reach the box only at
// the next show().
void DialogView::build() {
    if (box_) box_->removeFromSuperview();
    Size content = container_ ? container_->frame().size : Size{300, 150};
    auto box = std::make_shared<View>();
    box->setBackgroundColor(Color::whiteColor());
    box->layer().setCornerRadius(7);
    box->setClipsToBounds(true);
    if (container_) {
        container_->removeFromSuperview();
        container_->setFrame(Rect(0, 0, content.width, content.height));
        box->addSubview(container_);
    }
    double y = content.height;
    if (!buttons_.empty()) {
        auto line = std::make_shared<View>(Rect(0, y, content.width, 0.5));
        line->setBackgroundColor(kLine);
        box->addSubview(line);
        // Two buttons in a 300 wide box get 150 each, at x 0 and 150; with no buttons the row and
        // this division are skipped.
        double w = content.width / double(buttons_.size());
        // The dialog holds the box and so the buttons; a strong reference in their actions would
        // close an ownership cycle.
        std::weak_ptr<View> weak = weak_from_this();
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            auto b = std::make_shared<Button>(Rect(w * double(i), y, w, kButtonHeight), ButtonType::Custom);
            b->setTitle(buttons_[i], ControlState::Normal);
            b->setTitleColor(Color::rgb(0, 122, 255), ControlState::Normal);
            b->setTitleColor(Color::rgb(0, 122, 255).withAlpha(0.4), ControlState::Highlighted);
            int index = int(i);
            b->addTarget(b.get(), [weak, index](Control&) {
                if (auto self = weak.lock()) static_cast<DialogView&>(*self).tapDialogButton(index);
            }, ControlEvents::TouchUpInside);
            box->addSubview(b);
            if (i > 0) {
                auto sep = std::make_shared<View>(Rect(w * double(i), y, 0.5, kButtonHeight));
                sep->setBackgroundColor(kLine);
                box->addSubview(sep);
            }
        }
        y += kButtonHeight;
    }
    Rect b = bounds();
    // Content of 300 by 150 with a button row makes y 200; in bounds of 320 by 480 the box lands
    // at (10, 140).
    box->setFrame(Rect((b.width() - content.width) / 2, (b.height() - y) / 2, content.width, y));
    box_ = box;
    addSubview(box);
}

void DialogView::show() {
    if (visible_) return;
    visible_ = true;
    auto self = std::static_pointer_cast<DialogView>(shared_from_this());
    if (Window* w = Application::shared().keyWindow()) {
        // The frame must be set before build(), which centres the box in bounds().
        setFrame(w->bounds());
        w->addOverlay(self, Window::OverlayLevel::dialog);
    }
    build();
    ModalRegistry::add(self);
}

void DialogView::close() {
    if (!visible_) return;
    // Leaving the superview may drop the last other reference, and the registry call below still
    // needs this object.
    auto keep = shared_from_this();
    visible_ = false;
    removeFromSuperview();
    ModalRegistry::remove(this);
}

bool DialogView::tapDialogButton(int index) {
    if (!visible_ || index < 0 || index >= int(buttons_.size())) return false;
    // The handlers may close or release the dialog; this keeps it alive until the return.
    auto keep = std::static_pointer_cast<DialogView>(shared_from_this());
    if (auto* d = delegate()) d->dialogButtonTouchUpInside(*this, index);
    if (onButton_) onButton_(*this, index);
    // Does nothing if a handler has already closed the dialog.
    if (closesOnTap_) close();
    return true;
}

}  // namespace pf
