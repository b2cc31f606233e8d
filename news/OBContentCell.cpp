/*
 * Builds the article row's views once, in the constructor, with every frame worked out from the
 * main screen's width.
 */
#include "news/OBContentCell.h"

#include "platform/gfx/Screen.h"

OBContentCell::OBContentCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : OBTableViewCell(style, std::move(reuseIdentifier)) {
    const double w = pf::Screen::main().size().width;
    setFrame(pf::Rect(0, 0, w, kHeight));
    setBackgroundColor(kGround);
    contentView()->setBackgroundColor(pf::Color::clear());
    addArticleViews(*this, w, 15);
    addMark(*this, pf::Rect(w - 55, 79, 20, 20), "markIconsImage.png", pf::Rect(w - 25, 79, 30, 16));
    touchControl_ = std::make_shared<pf::Control>(pf::Rect(0, 0, w, kHeight));
    touchControl_->setBackgroundColor(pf::Color::clear());
    touchControl_->addTarget(this, [this](pf::Control& c) { controlEvent(c); }, pf::ControlEvents::TouchUpInside);
    // Added last so that it lies over the picture and labels and a touch on any of them reaches
    // it.
    addSubview(touchControl_);
}
