/*
 * Creates the band, date label and rule once; the band and rule have no frames until
 * layoutSubviews places them from the screen's width and the header's current height. Setting a
 * date changes only the label's text.
 */
#include "monitoring/SectionTimeHeader.h"

#include "platform/core/Text.h"
#include "platform/gfx/Screen.h"

SectionTimeHeader::SectionTimeHeader(pf::Rect frame) : pf::View(frame) {
    setBackgroundColor(pf::Color::clear());
    band_ = std::make_shared<pf::View>();
    band_->setBackgroundColor(pf::Color::whiteColor());
    addSubview(band_);
    // Counted from the band, which itself stands 10 points in, so the text starts 20 points from
    // the screen's edge.
    dateLabel_ = std::make_shared<pf::Label>(pf::Rect(10, 0, frame.width() - 10, frame.height()));
    dateLabel_->setFont(pf::Font::systemFont(14));
    dateLabel_->setTextColor(pf::Color::rgb(102, 102, 102));
    dateLabel_->setTextAlignment(pf::TextAlignment::Left);
    band_->addSubview(dateLabel_);
    rule_ = std::make_shared<pf::View>();
    rule_->setBackgroundColor(pf::Color::rgb(0, 0, 0, 0.5));
    band_->addSubview(rule_);
    setNeedsLayout();
}

void SectionTimeHeader::setTimeDateWithYear(std::int64_t year, std::int64_t month, std::int64_t day) {
    (void)year;
    dateLabel_->setText(pf::format("%d-%d", month, day));
}

void SectionTimeHeader::layoutSubviews() {
    pf::View::layoutSubviews();
    const double W = pf::Screen::main().size().width, h = bounds().height();
    band_->setFrame(pf::Rect(kInset, 0, W - 2 * kInset, h));
    // In the band's coordinates, hence x 0: on a 320-point screen both are 300 wide.
    rule_->setFrame(pf::Rect(0, h - 0.3, W - 2 * kInset, 0.3));
}
