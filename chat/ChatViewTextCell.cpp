/*
 * Draws a text row and opens the links in it. drawMessage turns the text into its displayed form,
 * finds the links there and keeps their ranges in urlMatches_; a tap is turned into a character
 * index of that same displayed text and compared with them. Text and ranges must therefore be
 * renewed together. The row height and the bubble both come from measured, so a change of font or
 * width reaches both.
 */
#include "chat/ChatViewTextCell.h"

#include "records/IMEmojiConvertor.h"
#include "foundation/SignedInAccount.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

namespace {

const pf::Color kOwnText = pf::Color::rgb(231, 243, 249);
const pf::Color kLink = pf::Color::rgb(0, 0, 255);
// A height no message reaches, so that only the width limits the measuring.
constexpr double kUnlimited = 1e7;

pf::Size measured(const std::string& text) {
    return pf::TextMeasure::boundingRect(text, pf::Font::systemFont(ChatViewTextCell::kFontSize),
                                         pf::Size{ChatViewTextCell::textWidth(), kUnlimited});
}

}  // namespace

// On a screen 375 wide a line wraps at 235.
double ChatViewTextCell::textWidth() { return pf::Screen::main().size().width - 140; }

ChatViewTextCell::ChatViewTextCell(bool isSender, const std::string& reuseIdentifier)
    : ChatViewCell(isSender, reuseIdentifier) {
    label_ = std::make_shared<pf::Label>(pf::Rect());
    label_->setNumberOfLines(0);
    label_->setFont(pf::Font::systemFont(kFontSize));
    label_->setBackgroundColor(pf::Color::clear());
    label_->setUserInteractionEnabled(false);
    bubbleView()->addSubview(label_);
    auto tap = std::make_shared<pf::TapGestureRecognizer>();
    // The label takes no touches itself; the bubble's recogniser gets them and gives the point in
    // the label's coordinates, as the character lookup needs it.
    tap->addTarget(this, [this](pf::GestureRecognizer& g) { bubbleTapped(g.locationInView(label_.get())); });
    bubbleView()->addGestureRecognizer(tap);
}

double ChatViewTextCell::getHightOfCellViewWith(const std::string& text) {
    const double h = measured(text).height;
    // The two cases meet at 45, which gives 85 either way. A text 60 high gives a row of 100: its
    // bubble is 76 high and runs from 10 to 86.
    return h > 45 ? h + 40 : 85;
}

bool ChatViewTextCell::isIndex(std::size_t index, pf::TextRange range) {
    // For a range at 4 of length 3, the indexes 5 and 6 match while 4 and 7 do not; a range of one
    // character matches nothing.
    return index > range.location && index < range.location + range.length;
}

void ChatViewTextCell::drawMessage() {
    auto& body = message_->body;
    // body is a reference into the shared message, so the empty text is put into the message
    // itself and other holders see it.
    if (!body) body = pf::ImMessageBody::textBody("");
    const std::string& text = body->text;
    const auto member = SignedInAccount::memberNumber();
    // The colour goes by the sender's number and not by the row's side; with nobody signed in the
    // text is black.
    const pf::Color colour = member && message_->from == *member ? kOwnText : pf::Color::black();
    auto shown = IMEmojiConvertor::sharedEmojiConvertor().getCustomEmojWithString(text, colour).value_or(
        pf::AttributedString(text));
    pf::TextAttributes whole;
    whole.font = pf::Font::systemFont(kFontSize);
    whole.paragraphStyle = pf::ParagraphStyle{0, std::nullopt, pf::LineBreakMode::WordWrap};
    shown.addAttributes(whole, pf::TextRange{0, shown.length()});
    // Links are found in the text as shown, where a face is one character, so that their
    // ranges stand where the taps find them.
    urlMatches_ = detector_.matches(shown.string());
    for (const auto& link : urlMatches_) {
        pf::TextAttributes look;
        look.foregroundColor = kLink;
        look.underline = true;
        shown.addAttributes(look, link.range);
    }
    label_->setAttributedText(shown);
    const pf::Size size = measured(text);
    const double H = std::max(size.height, 40.0);
    // The bubble is 25 wider than the text: an own text has 9 on its left and 16 on its right, a
    // doctor's the reverse.
    label_->setFrame(pf::Rect(isSender() ? 9 : 16, 2, size.width, H + 10));
    placeBubble(size.width + 25, H + 16);
    updateMessageSendStatus(static_cast<int>(message_->state));
}

std::optional<std::size_t> ChatViewTextCell::characterIndexAtPoint(pf::Point p) const {
    const pf::Rect frame = label_->frame();
    // A tap on the bubble's margin falls outside the label and so hits no link.
    if (p.x < 0 || p.y < 0 || p.x > frame.size.width || p.y > frame.size.height) return std::nullopt;
    return label_->characterIndexAtPoint(p);
}

void ChatViewTextCell::bubbleTapped(pf::Point inLabel) {
    // The event goes up for every tap, whether or not a link is opened as well.
    sendEvent(kTextBubbleEvent, false);
    const auto index = characterIndexAtPoint(inLabel);
    if (!index) return;
    for (const auto& link : urlMatches_) {
        if (!isIndex(*index, link.range)) continue;
        pf::Application::shared().openURL(link.url);
        break;
    }
}
