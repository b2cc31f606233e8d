/*
 * Keeps a mutex-guarded list of the dialogs now shown and, apart from that list, builds the views
 * that alerts and sheets appear as. Dialogs join at the back, so the last entry is the top one,
 * and the list shares ownership of them until they are removed. Both builders stack their parts
 * downwards with a running y, whose final value is the height used to place the box on a dimmed
 * overlay. A button reports the index from its spec, not its place on screen, so the builders may
 * reorder buttons freely.
 */
#include "platform/ui/ModalRegistry.h"

#include <algorithm>
#include <mutex>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace pf {

namespace {
// Guards dialogs(). It is not recursive, so nothing that may call back into the registry, such as
// a dialog's destructor, should run while it is held.
std::mutex gMutex;
std::vector<std::shared_ptr<ModalDialog>>& dialogs() {
    static std::vector<std::shared_ptr<ModalDialog>> d;
    return d;
}
}  // namespace

// Null is ignored, and a dialog already listed keeps its place: adding A, B and A again leaves B
// on top.
void ModalRegistry::add(std::shared_ptr<ModalDialog> dialog) {
    if (!dialog) return;
    std::lock_guard lock(gMutex);
    auto& d = dialogs();
    if (std::find(d.begin(), d.end(), dialog) == d.end()) d.push_back(std::move(dialog));
}

void ModalRegistry::remove(const ModalDialog* dialog) {
    // Locals are destroyed in reverse order, so this must stand before the lock for the mutex to
    // be released first.
    std::shared_ptr<ModalDialog> keep;  // released outside the lock
    std::lock_guard lock(gMutex);
    auto& d = dialogs();
    auto it = std::find_if(d.begin(), d.end(), [dialog](auto& x) { return x.get() == dialog; });
    if (it == d.end()) return;
    keep = *it;
    d.erase(it);
}

// Returns a copy that also keeps the dialogs alive, so a caller can walk it while dialogs are
// being dismissed.
std::vector<std::shared_ptr<ModalDialog>> ModalRegistry::showing() {
    std::lock_guard lock(gMutex);
    return dialogs();
}

std::shared_ptr<ModalDialog> ModalRegistry::top() {
    std::lock_guard lock(gMutex);
    return dialogs().empty() ? nullptr : dialogs().back();
}

void ModalRegistry::resetForTesting() {
    std::vector<std::shared_ptr<ModalDialog>> old;
    {
        std::lock_guard lock(gMutex);
        // Only the swap happens under the lock; the old dialogs are released when the function
        // returns, after the inner block has unlocked.
        old.swap(dialogs());
    }
}

}  // namespace pf

// ---- the look of dialogs ----

namespace pf {

namespace {

constexpr double kAlertWidth = 270;
constexpr double kButtonHeight = 44;
const Color kButtonBlue = Color::rgb(0, 122, 255);
const Color kDestructiveRed = Color::rgb(255, 59, 48);
const Color kSeparator = Color::rgb(200, 199, 204);

// With no line limit the text wraps at the width, and the measured height becomes the frame's. The
// frame keeps the full width rather than the measured one, so that the centred text sits in the
// middle of the box.
std::shared_ptr<Label> dialogLabel(const std::string& text, const Font& font, Color color, double width) {
    auto l = std::make_shared<Label>();
    l->setText(text);
    l->setFont(font);
    l->setTextColor(color);
    l->setTextAlignment(TextAlignment::Center);
    l->setNumberOfLines(0);
    l->setUserInteractionEnabled(false);
    Size s = l->sizeThatFits(Size{width, 10000});
    l->setFrame(Rect(0, 0, width, s.height));
    return l;
}

std::shared_ptr<Label> dialogLabel(const AttributedString& text, const Font& font, Color color, double width) {
    // The empty plain text gives a label of height 0 with the shared settings, so it has to be
    // measured again once the styled text is in.
    auto l = dialogLabel(std::string(), font, color, width);
    l->setAttributedText(text);
    Size s = l->sizeThatFits(Size{width, 10000});
    l->setFrame(Rect(0, 0, width, s.height));
    return l;
}

std::shared_ptr<Button> dialogButton(const DialogButtonSpec& item, Rect frame, const std::function<void(int)>& onTap,
                                     std::optional<Color> tint = std::nullopt) {
    auto b = std::make_shared<Button>(frame, ButtonType::System);
    b->setTitle(item.title, ControlState::Normal);
    // A destructive button stays red even when a tint is given; the blue is used only when there
    // is neither.
    Color c = item.destructive ? kDestructiveRed : tint.value_or(kButtonBlue);
    b->setTitleColor(c, ControlState::Normal);
    b->setTitleColor(c.withAlpha(0.4), ControlState::Highlighted);
    b->setTitleColor(Color::gray(), ControlState::Disabled);
    b->titleLabel()->setFont(item.bold ? Font::boldSystemFont(17) : Font::systemFont(17));
    b->setEnabled(item.enabled);
    // The index and the callback are copied because the handler runs long after the references
    // passed in may have ended.
    int index = item.index;
    auto tap = onTap;
    b->addTarget(b.get(), [tap, index](Control&) { tap(index); }, ControlEvents::TouchUpInside);
    return b;
}

std::shared_ptr<View> separator(Rect frame) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(kSeparator);
    // Leaves taps to the buttons: the upright line of a two-button alert lies on top of the right
    // button's edge.
    v->setUserInteractionEnabled(false);
    return v;
}

std::shared_ptr<View> dimmedOverlay(Size bounds) {
    auto overlay = std::make_shared<View>(Rect(0, 0, bounds.width, bounds.height));
    overlay->setBackgroundColor(Color::black().withAlpha(0.4));
    overlay->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    return overlay;
}

}  // namespace

std::shared_ptr<View> buildAlertBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::vector<std::shared_ptr<TextField>>& fields,
                                    const std::vector<DialogButtonSpec>& others,
                                    const std::optional<DialogButtonSpec>& cancel, Size bounds,
                                    const std::function<void(int)>& onTap, const DialogExtras& extras) {
    std::vector<DialogButtonSpec> buttons = others;
    // One other button gives Cancel, OK from left to right; two give A, B, Cancel from top to
    // bottom. With no others the cancel button stands alone.
    if (cancel) buttons.insert(others.size() == 1 ? buttons.begin() : buttons.end(), *cancel);
    auto overlay = dimmedOverlay(bounds);
    auto box = std::make_shared<View>();
    box->setBackgroundColor(Color::rgb(248, 248, 248));
    box->layer().setCornerRadius(7);
    box->setClipsToBounds(true);
    double inner = kAlertWidth - 32, y = 20;
    // Puts a view at the current y with 16-point side margins, then moves y past it and the gap.
    // Calls must therefore come in top-to-bottom order.
    auto place = [&](const std::shared_ptr<View>& v, double height, double gap) {
        v->setFrame(Rect(16, y, inner, height));
        box->addSubview(v);
        y += height + gap;
    };
    // A styled title replaces the plain one only when it has characters; an empty one falls back
    // to the plain title. The message follows the same rule.
    if (extras.attributedTitle && extras.attributedTitle->length() > 0) {
        auto l = dialogLabel(*extras.attributedTitle, Font::boldSystemFont(17), Color::black(), inner);
        place(l, l->frame().height(), 4);
    } else if (title && !title->empty()) {
        auto l = dialogLabel(*title, Font::boldSystemFont(17), Color::black(), inner);
        place(l, l->frame().height(), 4);
    }
    if (extras.attributedMessage && extras.attributedMessage->length() > 0) {
        auto l = dialogLabel(*extras.attributedMessage, Font::systemFont(13), Color::black(), inner);
        place(l, l->frame().height(), 4);
    } else if (message && !message->empty()) {
        auto l = dialogLabel(*message, Font::systemFont(13), Color::black(), inner);
        place(l, l->frame().height(), 4);
    }
    if (extras.contentView) {
        // The caller's view keeps its height and is centred in the box's width.
        Rect f = extras.contentView->frame();
        // A view with no width gets the inner 238 points, and a wider one is held to 270. One 200
        // wide lands at x 35.
        double w = std::min(f.width() > 0 ? f.width() : inner, double(kAlertWidth));
        extras.contentView->setFrame(Rect((kAlertWidth - w) / 2, y, w, f.height()));
        box->addSubview(extras.contentView);
        y += f.height() + 4;
    }
    for (auto& f : fields) {
        f->setBorderStyle(TextBorderStyle::Line);
        f->setFont(Font::systemFont(13));
        place(f, 25, 6);
    }
    y += 12;
    // Counts the cancel button too, so the halves of 135 points each are used for one other button
    // plus cancel as well as for two others without it.
    if (buttons.size() == 2) {
        box->addSubview(separator(Rect(0, y, kAlertWidth, 0.5)));
        double w = kAlertWidth / 2;
        box->addSubview(dialogButton(buttons[0], Rect(0, y, w, kButtonHeight), onTap, extras.tint));
        box->addSubview(dialogButton(buttons[1], Rect(w, y, w, kButtonHeight), onTap, extras.tint));
        box->addSubview(separator(Rect(w, y, 0.5, kButtonHeight)));
        y += kButtonHeight;
    } else {
        for (auto& item : buttons) {
            box->addSubview(separator(Rect(0, y, kAlertWidth, 0.5)));
            box->addSubview(dialogButton(item, Rect(0, y, kAlertWidth, kButtonHeight), onTap, extras.tint));
            y += kButtonHeight;
        }
    }
    // By now y is the full height. A title 21 high and two buttons give 20 + 21 + 4 + 12 + 44 =
    // 101, so in bounds 568 high the box starts at 233.5.
    box->setFrame(Rect((bounds.width - kAlertWidth) / 2, (bounds.height - y) / 2, kAlertWidth, y));
    overlay->addSubview(box);
    return overlay;
}

std::shared_ptr<View> buildSheetBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::vector<DialogButtonSpec>& buttons,
                                    const std::optional<DialogButtonSpec>& cancel, Size bounds,
                                    const std::function<void(int)>& onTap, const DialogExtras& extras) {
    auto overlay = dimmedOverlay(bounds);
    // Leaves 8 points on each side of the sheet.
    double width = bounds.width - 16, y = 0;
    auto group = std::make_shared<View>();
    group->setBackgroundColor(Color::rgb(248, 248, 248));
    group->layer().setCornerRadius(4);
    group->setClipsToBounds(true);
    auto hasText = [](const std::optional<std::string>& t, const std::optional<AttributedString>& a) {
        return (a && a->length() > 0) || (t && !t->empty());
    };
    // Decides both the padding around the header and whether a line is drawn above the first
    // button.
    bool hasHeader = hasText(title, extras.attributedTitle) || hasText(message, extras.attributedMessage) ||
                     extras.contentView;
    if (hasHeader) {
        y = 12;
        auto add = [&](const std::optional<std::string>& text, const std::optional<AttributedString>& styled) {
            std::shared_ptr<Label> l;
            if (styled && styled->length() > 0)
                l = dialogLabel(*styled, Font::systemFont(13), Color::rgb(143, 142, 148), width - 32);
            else if (text && !text->empty())
                l = dialogLabel(*text, Font::systemFont(13), Color::rgb(143, 142, 148), width - 32);
            // With neither a styled nor a plain text nothing is added and y stays put, so an
            // absent title leaves no gap above the message.
            if (!l) return;
            l->setFrame(Rect(16, y, width - 32, l->frame().height()));
            group->addSubview(l);
            y += l->frame().height() + 4;
        };
        add(title, extras.attributedTitle);
        add(message, extras.attributedMessage);
        if (extras.contentView) {
            Rect f = extras.contentView->frame();
            // A content view without a width takes the whole sheet width, and a wider one is cut
            // to it.
            double w = std::min(f.width() > 0 ? f.width() : width, width);
            extras.contentView->setFrame(Rect((width - w) / 2, y, w, f.height()));
            group->addSubview(extras.contentView);
            y += f.height() + 4;
        }
        y += 8;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Lines go between rows; the first button gets one only when a header is above it.
        if (i > 0 || hasHeader) group->addSubview(separator(Rect(0, y, width, 0.5)));
        group->addSubview(dialogButton(buttons[i], Rect(0, y, width, kButtonHeight + 13), onTap, extras.tint));
        y += kButtonHeight + 13;
    }
    // Works up from the bottom edge. Two buttons without a header make y 114, and cancel adds 57 +
    // 8, so with the 8-point bottom margin the total is 187. In bounds 568 high the group starts
    // at 381 and the cancel button runs from 503 to 560.
    double total = y + (cancel ? kButtonHeight + 13 + 8 : 0) + 8;
    double top = bounds.height - total;
    group->setFrame(Rect(8, top, width, y));
    overlay->addSubview(group);
    if (cancel) {
        // Added to the overlay and not to the group, which clips to its own bounds and ends above
        // this button. Its font is set to bold here whatever the spec's bold flag says.
        auto c = dialogButton(*cancel, Rect(8, top + y + 8, width, kButtonHeight + 13), onTap, extras.tint);
        c->titleLabel()->setFont(Font::boldSystemFont(17));
        c->setBackgroundColor(Color::whiteColor());
        c->layer().setCornerRadius(4);
        overlay->addSubview(c);
    }
    return overlay;
}

}  // namespace pf
