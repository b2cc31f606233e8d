/*
 * Builds and lays out a tappable section header whose measures come from a Look. The row only
 * keeps and shows its open state: a tap calls onTap, and the owner decides whether to call setOpen
 * and what happens to the section's text.
 */
#include "encyclopedia/detail/ZZBKDetailCell.h"

#include "platform/gfx/Image.h"
#include "screens/Theme.h"

namespace {
constexpr double kZZBKDetailCellInset = 10;
}  // namespace

ZZBKDetailCell::ZZBKDetailCell(const std::string& title, int tag, Look look)
    : pf::View(pf::Rect(0, 0, 320, kHeight)), look_(look) {
    setTag(tag);
    setBackgroundColor(pf::Color::whiteColor());
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setText(title);
    titleLabel_->setFont(pf::Font::systemFont(look_.titleFont));
    titleLabel_->setTextColor(theme::kBodyText);
    titleLabel_->setNumberOfLines(2);
    addSubview(titleLabel_);
    iconImageView_ = std::make_shared<pf::ImageView>();
    addSubview(iconImageView_);
    for (auto* line : {&topLine_, &bottomLine_}) {
        *line = std::make_shared<pf::ImageView>();
        (*line)->setImage(pf::Image::imageNamed("XMJDSementLine.png"));
        addSubview(*line);
    }
    control_ = std::make_shared<pf::Control>();
    control_->addTarget(this, [this](pf::Control&) {
        // Calling an empty std::function throws, so a row without a handler ignores the tap.
        if (onTap) onTap();
    }, pf::ControlEvents::TouchUpInside);
    addSubview(control_);
    // Gives the arrow its first image, so it has to follow the creation of iconImageView_.
    setOpen(false);
}

void ZZBKDetailCell::setOpen(bool open) {
    open_ = open;
    iconImageView_->setImage(pf::Image::imageNamed(open ? "black_arrow_Open.png" : "black_arrow_Close.png"));
}

void ZZBKDetailCell::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width(), h = bounds().height();
    const double aw = look_.arrowWidth, ah = look_.arrowHeight;
    // The three insets lie left of the title, between title and arrow, and right of the arrow. At
    // 320 wide with a 9-point arrow the title spans 10 to 291 and the arrow 301 to 310.
    titleLabel_->setFrame(pf::Rect(kZZBKDetailCellInset, 0, w - 3 * kZZBKDetailCellInset - aw, h));
    iconImageView_->setFrame(pf::Rect(w - kZZBKDetailCellInset - aw, (h - ah) / 2, aw, ah));
    topLine_->setFrame(pf::Rect(0, 0, w, look_.topLine));
    topLine_->setHidden(look_.topLine <= 0);
    bottomLine_->setFrame(pf::Rect(0, h - look_.bottomLine, w, look_.bottomLine));
    bottomLine_->setHidden(look_.bottomLine <= 0);
    control_->setFrame(bounds());
}
