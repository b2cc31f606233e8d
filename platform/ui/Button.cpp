#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"

namespace pf {

namespace {

// The top of a piece of height h placed in c by the vertical alignment; Fill stretches h
// to the whole height.
double verticalOrigin(ContentVerticalAlignment alignment, const Rect& c, double& h) {
    switch (alignment) {
        case ContentVerticalAlignment::Top: return c.minY();
        case ContentVerticalAlignment::Bottom: return c.maxY() - h;
        case ContentVerticalAlignment::Fill: h = c.height(); return c.minY();
        default: return c.midY() - h / 2;
    }
}

// The title's size where it is laid out `width` wide: a one-line title keeps its natural
// width (the layout clips or truncates it), a title that may take more lines wraps within
// the width as the label draws it.
Size wrappedTitleSize(const Label& title, double width, Size natural) {
    if (title.numberOfLines() == 1 || natural.width <= width || width <= 0) return natural;
    return title.sizeThatFits(Size{width, 0});
}

// Whether a content rect leaves the title no room either way: then where the picture and
// the title go does not depend on the title's size (both are cut to nothing), and a button
// laid out before it has a frame spares measuring a title it may still change.
bool leavesNoRoom(const Rect& c) { return c.width() <= 0 && c.height() <= 0; }

}  // namespace

Button::Button(ButtonType type) : type_(type) {
    setOpaque(false);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setContentMode(ContentMode::Center);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    addSubview(imageView_);
    addSubview(titleLabel_);
    refresh();
}

Button::Button(Rect frame, ButtonType type) : Button(type) { setFrame(frame); }

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) { return std::make_shared<Button>(type); }

std::vector<std::string> Button::displayedTexts() const {
    if (auto t = currentTitle()) return {*t};
    if (auto a = currentAttributedTitle()) return {a->string()};
    return {};
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    if (title) titles_[unsigned(state)] = *title;
    else titles_.erase(unsigned(state));
    refresh();
}

std::optional<std::string> Button::titleForState(ControlState state) const { return lookup(titles_, state); }

void Button::setAttributedTitle(std::optional<AttributedString> title, ControlState state) {
    if (title) attributedTitles_[unsigned(state)] = *title;
    else attributedTitles_.erase(unsigned(state));
    refresh();
}

std::optional<AttributedString> Button::attributedTitleForState(ControlState state) const {
    return lookup(attributedTitles_, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    if (color) titleColors_[unsigned(state)] = *color;
    else titleColors_.erase(unsigned(state));
    refresh();
}

Color Button::titleColorForState(ControlState state) const {
    if (auto c = lookup(titleColors_, state)) {
        // A system button dims its title while pressed.
        if (type_ != ButtonType::Custom && (unsigned(state) & unsigned(ControlState::Highlighted)) &&
            !titleColors_.count(unsigned(state)))
            return c->withAlpha(c->a * 0.2);
        return *c;
    }
    if (type_ == ButtonType::Custom) return Color::whiteColor();
    if (unsigned(state) & unsigned(ControlState::Disabled)) return Color::white(0.56);
    Color tint = tintColor();
    if (unsigned(state) & unsigned(ControlState::Highlighted)) return tint.withAlpha(0.2);
    return tint;
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    if (image) images_[unsigned(state)] = std::move(image);
    else images_.erase(unsigned(state));
    refresh();
}

std::shared_ptr<Image> Button::imageForState(ControlState state) const { return lookup(images_, state).value_or(nullptr); }

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    if (image) backgrounds_[unsigned(state)] = std::move(image);
    else backgrounds_.erase(unsigned(state));
    refresh();
}

std::shared_ptr<Image> Button::backgroundImageForState(ControlState state) const {
    return lookup(backgrounds_, state).value_or(nullptr);
}

void Button::stateDidChange() {
    Control::stateDidChange();
    refresh();
}

void Button::refresh() {
    if (auto a = currentAttributedTitle()) titleLabel_->setAttributedText(*a);
    else titleLabel_->setText(currentTitle().value_or(""));
    titleLabel_->setTextColor(currentTitleColor());
    imageView_->setImage(currentImage());
    // A custom button's image darkens while pressed; we show it at reduced alpha.
    imageView_->setAlpha(isHighlighted() && adjustsImageWhenHighlighted_ && type_ == ButtonType::Custom &&
                                 !images_.count(unsigned(state()))
                             ? 0.7
                             : 1.0);
    setNeedsLayout();
    setNeedsDisplay();
    layoutSubviews();
}

Size Button::titleSize() const {
    if (titleLabel_->text().empty()) return {};
    return titleLabel_->sizeThatFits(Size{0, 0});
}

Size Button::imageSize() const {
    auto img = currentImage();
    return img ? img->size() : Size{};
}

Rect Button::imageRectForContentRect(Rect c) const {
    Size is = imageSize();
    double w = std::min(is.width, c.width()), h = std::min(is.height, c.height());
    const Size ts = leavesNoRoom(c) ? Size{} : wrappedTitleSize(*titleLabel_, c.width() - w, titleSize());
    // A title wider than the room beside the picture is cut to that room (as the title's
    // own frame is), so the picture stays inside the button.
    double total = w + std::min(ts.width, std::max(0.0, c.width() - w));
    double x;
    switch (contentHorizontalAlignment()) {
        case ContentHorizontalAlignment::Left: x = c.minX(); break;
        case ContentHorizontalAlignment::Right: x = c.maxX() - total; break;
        default: x = c.midX() - total / 2; break;
    }
    const double y = verticalOrigin(contentVerticalAlignment(), c, h);
    return imageInsets_.apply(Rect(x, y, w, h));
}

Rect Button::titleRectForContentRect(Rect c) const {
    Size is = imageSize();
    double iw = std::min(is.width, c.width());
    const Size ts = leavesNoRoom(c) ? Size{} : wrappedTitleSize(*titleLabel_, c.width() - iw, titleSize());
    double w = std::min(ts.width, std::max(0.0, c.width() - iw)), h = std::min(ts.height, c.height());
    double total = iw + w;
    double x;
    switch (contentHorizontalAlignment()) {
        case ContentHorizontalAlignment::Left: x = c.minX() + iw; break;
        case ContentHorizontalAlignment::Right: x = c.maxX() - w; break;
        case ContentHorizontalAlignment::Fill: x = c.minX() + iw, w = c.width() - iw; break;
        default: x = c.midX() - total / 2 + iw; break;
    }
    const double y = verticalOrigin(contentVerticalAlignment(), c, h);
    return titleInsets_.apply(Rect(x, y, w, h));
}

void Button::layoutSubviews() {
    Control::layoutSubviews();
    Rect c = contentRectForBounds(bounds());
    imageView_->setFrame(imageRectForContentRect(c));
    imageView_->setHidden(!currentImage());
    titleLabel_->setFrame(titleRectForContentRect(c));
    titleLabel_->setHidden(titleLabel_->text().empty());
    bringSubviewToFront(titleLabel_.get());
}

Size Button::sizeThatFits(Size) const {
    Size is = imageSize(), ts = titleSize();
    double w = is.width + ts.width + contentInsets_.left + contentInsets_.right;
    double h = std::max(is.height, ts.height) + contentInsets_.top + contentInsets_.bottom;
    // A system button keeps the platform's touch-friendly minimum height.
    if (type_ != ButtonType::Custom && ts.height > 0) h = std::max(h, 30.0);
    if (auto bg = currentBackgroundImage()) {
        w = std::max(w, bg->size().width);
        h = std::max(h, bg->size().height);
    }
    return Size{std::ceil(w), std::ceil(h)};
}

void Button::drawContent(GraphicsContext& ctx) {
    if (auto bg = currentBackgroundImage()) ctx.drawImage(*bg, bounds());
    Control::drawContent(ctx);
}

}  // namespace pf
