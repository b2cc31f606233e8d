/*
 * Builds the part every chat row shares and decides when a row is drawn. bubbleViewWithData keeps
 * the message and asks for a layout pass; layoutSubviews then calls the subclass's drawMessage
 * once. A drawing sizes the bubble with placeBubble and ends with updateMessageSendStatus, which
 * sets the final height of photo and bubble and puts the send mark beside the bubble, so the two
 * must run in that order. Taps leave the row through sendEvent.
 */
#include "chat/ChatViewCell.h"

#include "chat/IMGlobalInfo.h"
#include "foundation/ui/UIResponder_Custom.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {

const pf::Color kBackground = pf::Color::rgb(238, 239, 243);
constexpr double kPhoto = 40;

// A bubble picture stretched around its middle (left cap 20, top cap 30) when it is big
// enough to have one; a small picture is stretched whole.
std::shared_ptr<pf::Image> bubblePicture(const char* name) {
    auto image = pf::Image::imageNamed(name);
    if (!image) return image;
    const pf::Size size = image->size();
    // The insets leave a middle of one point to stretch: a picture 60 by 50 gets top 30, left 20,
    // bottom 19 and right 39. At 21 by 31 or less the right or bottom inset would be zero or
    // negative.
    if (size.width > 21 && size.height > 31)
        return image->resizableImage(pf::EdgeInsets{30, 20, size.height - 31, size.width - 21},
                                     pf::Image::ResizingMode::Stretch);
    return image;
}

// The doctor's photo until his own arrives: decoded once, as every doctor's row shows it.
const std::shared_ptr<pf::Image>& doctorPlaceholder() {
    static const std::shared_ptr<pf::Image> picture = pf::Image::imageNamed("women.jpg");
    return picture;
}

}  // namespace

// The side is fixed for the life of the cell. An own row loads the member's icon here, once; a
// doctor's row starts with the placeholder and loads its photo with each message. status_,
// spinner_ and resend_ exist only on an own row and stay null on a doctor's.
ChatViewCell::ChatViewCell(bool isSender, const std::string& reuseIdentifier)
    : pf::TableViewCell(pf::TableViewCellStyle::Default, reuseIdentifier), isSender_(isSender) {
    setBackgroundColor(kBackground);
    contentView()->setBackgroundColor(kBackground);
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    const double W = pf::Screen::main().size().width;

    time_ = std::make_shared<pf::Label>(pf::Rect(0, 0, W, kTimeBandHeight));
    time_->setTextAlignment(pf::TextAlignment::Center);
    time_->setFont(pf::Font::systemFont(11));
    time_->setTextColor(pf::Color::gray());
    time_->setBackgroundColor(kBackground);
    time_->setHidden(true);
    contentView()->addSubview(time_);

    // On a screen 375 wide an own photo spans 325 to 365 and a doctor's 10 to 50, so both keep 10
    // from the edge.
    portrait_ = std::make_shared<pf::ImageView>(pf::Rect(isSender ? W - 50 : 10, 10, kPhoto, kPhoto));
    portrait_->setContentMode(isSender ? pf::ContentMode::AspectFit : pf::ContentMode::AspectFill);
    portrait_->layer().setCornerRadius(kPhoto / 2);
    portrait_->setClipsToBounds(true);
    portrait_->setUserInteractionEnabled(true);
    portrait_->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(
        [this](pf::GestureRecognizer&) { sendEvent(kPortraitEvent, false); }));
    if (isSender) {
        const auto& icon = IMGlobalInfo::sharedLoginInfo().userIcon();
        pf::ImageDownloader::setImage(*portrait_, icon.value_or(""), pf::Image::imageNamed("morentouxiang"));
    } else {
        portrait_->setImage(doctorPlaceholder());
    }
    contentView()->addSubview(portrait_);

    // Empty until the first drawing. The bubble already starts 10 from the photo, the same gap
    // placeBubble keeps.
    bubble_ = std::make_shared<pf::View>(pf::Rect(isSender ? W - 60 : 60, 10, 0, 0));
    bubble_->setUserInteractionEnabled(true);
    bubbleBackground_ = std::make_shared<pf::ImageView>(bubblePicture(isSender ? "chatto_bg_normal" : "chatfrom_bg_normal"));
    bubble_->addSubview(bubbleBackground_);
    contentView()->addSubview(bubble_);

    if (isSender) {
        status_ = std::make_shared<pf::View>(pf::Rect(0, 0, 30, 28));
        spinner_ = std::make_shared<pf::ActivityIndicatorView>(pf::ActivityIndicatorViewStyle::Gray);
        spinner_->setFrame(pf::Rect(0, 0, 30, 28));
        status_->addSubview(spinner_);
        resend_ = std::make_shared<pf::Button>(pf::Rect(0, 0, 30, 30));
        resend_->setImage(pf::Image::imageNamed("messageSendFailed"), pf::ControlState::Normal);
        resend_->addTarget(this, [this](pf::Control&) { sendEvent(kResendEvent, true); },
                           pf::ControlEvents::TouchUpInside);
        status_->addSubview(resend_);
        status_->setHidden(true);
        contentView()->addSubview(status_);
    }
}

void ChatViewCell::bubbleViewWithData(const pf::ImMessagePtr& message, const QRBDoctorQuestionModel& doctor,
                                      bool showTime) {
    message_ = message;
    doctor_ = doctor;
    showTime_ = showTime;
    needsDraw_ = true;
    // The cell may have shown another doctor before, so the photo is asked for again with every
    // message; an own photo does not depend on the dialogue.
    if (!isSender_)
        pf::ImageDownloader::setImage(*portrait_, doctor.dHeadImgStr().value_or(""), doctorPlaceholder());
    setNeedsLayout();
}

void ChatViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    // Drawn once per message handed over; later layout passes keep what is drawn.
    if (message_ && needsDraw_) {
        // Cleared before drawing, so that a message handed over while drawing sets the flag again
        // and is not lost.
        needsDraw_ = false;
        drawMessage();
    }
}

// Works from the photo's present frame, so an own bubble grows to the left. With the photo at 325,
// a bubble 100 wide spans 215 to 315; a doctor's bubble starts at 10 + 40 + 10 = 60. The height
// taken from the photo may still be that of an earlier message; updateMessageSendStatus corrects
// it.
void ChatViewCell::placeBubble(double width, double height) {
    const pf::Rect photo = portrait_->frame();
    const double x = isSender_ ? photo.origin.x - 10 - width : photo.origin.x + kPhoto + 10;
    bubble_->setFrame(pf::Rect(x, photo.origin.y, width, height));
    bubbleBackground_->setFrame(pf::Rect(0, 0, width, height));
}

// State 1 shows the spinner, -1 the resend button, and other values hide the mark. The state comes
// from the argument and not from message_, and the bubble must already have its size.
void ChatViewCell::updateMessageSendStatus(int state) {
    double y = 10;
    if (showTime_ && message_) {
        std::int64_t ms = 0;
        try {
            // A missing, unreadable or overflowing time counts as 0, so that no exception leaves
            // the layout pass.
            ms = std::stoll(message_->timestamp.value_or("0"));
        } catch (...) {
            ms = 0;
        }
        time_->setText(getDateDisplayString(ms));
        time_->setHidden(false);
        // The usual 10 plus the 30 of kTimeBandHeight; a change of the band's height must be made
        // here too.
        y = 40;
    } else {
        time_->setHidden(true);
    }
    // Photo and bubble are moved in both cases, so that a reused row without a band goes back from
    // 40 to 10.
    pf::Rect photo = portrait_->frame();
    photo.origin.y = y;
    portrait_->setFrame(photo);
    pf::Rect bubble = bubble_->frame();
    bubble.origin.y = y;
    bubble_->setFrame(bubble);
    if (!isSender_ || !status_) return;
    if (state == 1 || state == -1) {
        // The mark is centred on the bubble's height: for a bubble at x 215, y 10 and 120 high it
        // stands at x 185, y 56, its middle at 70 like the bubble's.
        status_->setFrame(pf::Rect(bubble.origin.x - 30, bubble.origin.y + bubble.size.height / 2 - 14, 30, 28));
        status_->setHidden(false);
        if (state == 1) {
            spinner_->setHidden(false);
            spinner_->startAnimating();
            resend_->setHidden(true);
        } else {
            spinner_->stopAnimating();
            spinner_->setHidden(true);
            resend_->setHidden(false);
        }
        contentView()->bringSubviewToFront(status_.get());
    } else {
        spinner_->stopAnimating();
        status_->setHidden(true);
    }
}

std::string ChatViewCell::getDateDisplayString(std::int64_t milliseconds) {
    const pf::Date date(double(milliseconds) / 1000.0);
    const auto calendar = pf::Calendar::current();
    const auto then = calendar.components(date);
    const auto now = calendar.components(pf::Date::now());
    std::string pattern = "MM-dd HH:mm:ss";
    // The year is tested first, since month and day alone would also match the same date of
    // another year. Yesterday is found by the day number within one month: on 1 March, 28 February
    // is shown with month and day. The quotes in the patterns mark literal text.
    if (then.year != now.year) pattern = "yyyy-MM-dd HH:mm:ss";
    else if (then.month == now.month && then.day == now.day) pattern = "'今天' HH:mm:ss";
    else if (then.month == now.month && now.day - then.day == 1) pattern = "'昨天' HH:mm:ss";
    return pf::DateFormatter::formatDate(date, pattern);
}

// The event carries either the cell or the message, not both. With the cell, a handler reaches the
// message through displayMessage; the message is null if none was handed over yet.
void ChatViewCell::sendEvent(const std::string& name, bool withCell) {
    CustomEventUserInfo info;
    if (withCell) info[kCellKey] = this;
    else info[kMessageKey] = message_;
    UIResponder_Custom::dispatchCustomEventWithName(*this, name, info);
}
