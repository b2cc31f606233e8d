#include "encyclopedia/detail/ZZBKDetailCell.h"

#include "platform/gfx/Image.h"
#include "screens/Theme.h"

namespace {
constexpr double kInset = 10, kTitleFont = 16, kArrowSide = 9, kLine = 0.5;
}  // namespace

ZZBKDetailCell::ZZBKDetailCell(const std::string& title, int tag) : pf::View(pf::Rect(0, 0, 320, kHeight)) {
    setTag(tag);
    setBackgroundColor(pf::Color::whiteColor());
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setText(title);
    titleLabel_->setFont(pf::Font::systemFont(kTitleFont));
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
        if (onTap) onTap();
    }, pf::ControlEvents::TouchUpInside);
    addSubview(control_);
    setOpen(false);
}

void ZZBKDetailCell::setOpen(bool open) {
    open_ = open;
    iconImageView_->setImage(pf::Image::imageNamed(open ? "black_arrow_Open.png" : "black_arrow_Close.png"));
}

void ZZBKDetailCell::layoutSubviews() {
    pf::View::layoutSubviews();
    const double w = bounds().width(), h = bounds().height();
    titleLabel_->setFrame(pf::Rect(kInset, 0, w - 3 * kInset - kArrowSide, h));
    iconImageView_->setFrame(pf::Rect(w - kInset - kArrowSide, (h - kArrowSide) / 2, kArrowSide, kArrowSide));
    topLine_->setFrame(pf::Rect(0, 0, w, kLine));
    bottomLine_->setFrame(pf::Rect(0, h - kLine, w, kLine));
    control_->setFrame(bounds());
}
