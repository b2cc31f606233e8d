/*
 * Builds a title label over a bordered, read-only text view, both laid out once in the constructor
 * from the view's bounds. Both parts stay reachable through the accessors, so a page can restyle
 * them afterwards.
 */
#include "screens/OBAboutUsView.h"

#include "platform/core/DataDetector.h"

namespace {
constexpr double kTitleHeight = 30;
constexpr double kTextTop = 40;
constexpr double kRadius = 5;
constexpr double kScrolledDown = 3;
const pf::Color kBorder = pf::Color::rgb(216, 216, 216);
}  // namespace

pf::Color OBAboutUsView::titleColor() { return pf::Color::rgb(0, 184, 255); }

OBAboutUsView::OBAboutUsView(pf::Rect frame, const std::string& title, const std::string& content) : OBView(frame) {
    const pf::Rect b = bounds();
    title_ = std::make_shared<pf::Label>(pf::Rect(0, 0, b.width(), kTitleHeight));
    title_->setBackgroundColor(pf::Color::clear());
    title_->setFont(pf::Font::boldSystemFont(20));
    title_->setTextColor(titleColor());
    title_->setText(title);
    addSubview(title_);

    // The text takes what is left under the title: in a view 300 high it starts at 40 and is 260
    // high, 10 points clear of the 30-high title.
    content_ = std::make_shared<pf::TextView>(pf::Rect(0, kTextTop, b.width(), b.height() - kTextTop));
    content_->setEditable(false);
    // The block is as tall as its text: the page scrolls, not the block.
    content_->setScrollEnabled(false);
    content_->layer().setCornerRadius(kRadius);
    content_->layer().setBorderWidth(1);
    content_->layer().setBorderColor(kBorder);
    content_->setTextColor(pf::Color::darkGray());
    content_->setFont(pf::Font::systemFont(15));
    content_->setBackgroundColor(pf::Color::whiteColor());
    content_->setText(content);
    // With scrolling off a finger cannot undo this offset, which draws the text 3 points higher in
    // its border.
    content_->setContentOffset(pf::Point{0, kScrolledDown});
    content_->setDataDetectorTypes(pf::DataDetectorTypes::PhoneNumber | pf::DataDetectorTypes::Link |
                                   pf::DataDetectorTypes::CalendarEvent);
    addSubview(content_);
}
