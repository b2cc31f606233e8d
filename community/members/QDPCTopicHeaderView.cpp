/*
 * Places the header's picture, count label and button from fixed offsets and the given width, and
 * hands a tap to the delegate together with the header it came from.
 */
#include "community/members/QDPCTopicHeaderView.h"

namespace {
constexpr double kBackHeight = 35;
constexpr double kTop = 5, kLineHeight = 25;
constexpr double kCountLeft = 10, kPCTopicHeaderCountWidth = 100;
constexpr double kButtonFromRight = 115, kButtonWidth = 90;
}  // namespace

QDPCTopicHeaderView::QDPCTopicHeaderView(double width) : pf::View(pf::Rect(0, 0, width, kHeight)) {
    backImgView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, width, kBackHeight));
    addSubview(backImgView_);
    topicNumLabel_ = std::make_shared<pf::Label>(pf::Rect(kCountLeft, kTop, kPCTopicHeaderCountWidth, kLineHeight));
    topicNumLabel_->setBackgroundColor(pf::Color::clear());
    addSubview(topicNumLabel_);
    // Measured from the right edge: at a width of 320 the button runs from x 205 to 295, leaving
    // 25 free beside it.
    allButton_ = std::make_shared<pf::Button>(pf::Rect(width - kButtonFromRight, kTop, kButtonWidth, kLineHeight));
    allButton_->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
    allButton_->addTarget(
        this,
        [this](pf::Control& c) {
            // The delegate is looked up at the moment of the tap, so one set after construction
            // still gets it.
            if (auto* d = delegate_.get()) d->QDPCTopicHeaderViewButton(*this, static_cast<pf::Button&>(c));
        },
        pf::ControlEvents::TouchUpInside);
    addSubview(allButton_);
}
