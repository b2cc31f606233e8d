/*
 * Works out the rectangles and the height of a feedback row from the measured sizes of its texts.
 * Setting a record measures the member's text and, if there is one, the reply; layOut() then keeps
 * both sizes and derives the row height. The rectangle methods compute on request from those
 * sizes, the screen width and the reply flag, so layOut() must have run for the stored record.
 */
#include "personal/feedback/FeedBackCellFrame.h"

#include <algorithm>
#include <limits>

#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"

namespace {
constexpr double kMargin = 10, kPicture = 57, kBubbleLeft = 77, kTopSlice = 30, kBottomSlice = 10;

// The text's size wrapped at word boundaries within the width, of unbounded height.
pf::Size measured(const std::optional<std::string>& text, double width) {
    // An absent or empty text has zero size, which bubbleHeight() still turns into a bubble 57
    // points high.
    if (!text || text->empty()) return {};
    return pf::TextMeasure::boundingRect(*text, FeedBackCellFrame::textFont(),
                                         pf::Size{width, std::numeric_limits<double>::max()},
                                         pf::LineBreakMode::WordWrap, true);
}
}  // namespace

const pf::Font& FeedBackCellFrame::textFont() {
    static const pf::Font font = pf::Font::systemFont(14);
    return font;
}

FeedBackCellFrame::FeedBackCellFrame(FeedBackModel model)
    : FeedBackCellFrame(std::move(model), pf::Screen::main().size().width) {}

// screenWidth_ is set before the body runs, because setModelFeedback() takes the wrapping limit
// from it.
FeedBackCellFrame::FeedBackCellFrame(FeedBackModel model, double screenWidth) : screenWidth_(screenWidth) {
    setModelFeedback(std::move(model));
}

void FeedBackCellFrame::setModelFeedback(FeedBackModel model) {
    model_ = std::move(model);
    const double limit = textWidthLimit(screenWidth_);
    const pf::Size member = measured(model_.FKNR, limit);
    layOut(member, model_.hasReply() ? measured(model_.HFNR, limit) : pf::Size());
}

// The record decides whether there is a reply, so model_ must already be stored; a reply size
// passed for a record without one is dropped.
void FeedBackCellFrame::layOut(pf::Size member, pf::Size reply) {
    replied_ = model_.hasReply();
    member_ = member;
    reply_ = replied_ ? reply : pf::Size();
    // The flag and the sizes must be assigned first, since these rectangles read them. With both
    // texts 20 points high, the member's bubble ends at 67, the reply starts at 77, its label ends
    // at 82 + 57 = 139 and the row is 149 high; without a reply it is 77.
    cellHeight_ = replied_ ? std::max(sysTextLabelF().maxY(), sysImageViewF().maxY()) + kMargin
                           : std::max(userTextLabelF().maxY(), userImageViewF().maxY()) + kMargin;
}

pf::Rect FeedBackCellFrame::userImageViewF() const {
    return pf::Rect(screenWidth_ - kBubbleLeft + kMargin, kMargin, kPicture, kPicture);
}

pf::Rect FeedBackCellFrame::userBackImageViewF() const {
    return pf::Rect(kBubbleLeft, kMargin, member_.width, bubbleHeight(member_.height));
}

// Each text label as wide as its text was measured, so that it wraps into the lines its
// bubble was made high for (a wider label takes fewer and leaves the bubble overlong).
pf::Rect FeedBackCellFrame::userTextLabelF() const {
    return pf::Rect(kBubbleLeft + kMargin, kMargin, member_.width, bubbleHeight(member_.height));
}

pf::Rect FeedBackCellFrame::userView1F() const { return pf::Rect(0, 0, screenWidth_ - 144, kTopSlice); }

pf::Rect FeedBackCellFrame::userView2F() const {
    // The bubble is at least 57 points high, so the middle slice keeps at least 17 between the
    // fixed 30 and 10.
    return pf::Rect(0, kTopSlice, screenWidth_ - 144, bubbleHeight(member_.height) - kTopSlice - kBottomSlice);
}

pf::Rect FeedBackCellFrame::userView3F() const {
    return pf::Rect(0, bubbleHeight(member_.height) - kBottomSlice, screenWidth_ - 144, kBottomSlice);
}

double FeedBackCellFrame::replyTop() const { return userBackImageViewF().maxY() + kMargin; }

pf::Rect FeedBackCellFrame::sysImageViewF() const {
    return replied_ ? pf::Rect(kMargin, replyTop(), kPicture, kPicture) : pf::Rect();
}

pf::Rect FeedBackCellFrame::sysBackImageViewF() const {
    return replied_ ? pf::Rect(kMargin + kPicture + kMargin, replyTop(), screenWidth_ - 144, bubbleHeight(reply_.height))
                    : pf::Rect();
}

pf::Rect FeedBackCellFrame::sysTextLabelF() const {
    return replied_ ? pf::Rect(kBubbleLeft + kMargin, replyTop() + 5, reply_.width, bubbleHeight(reply_.height))
                    : pf::Rect();
}

pf::Rect FeedBackCellFrame::sysView1F() const {
    return replied_ ? pf::Rect(0, 0, screenWidth_ - 144, kTopSlice) : pf::Rect();
}

pf::Rect FeedBackCellFrame::sysView2F() const {
    return replied_ ? pf::Rect(0, kTopSlice, screenWidth_ - 144, bubbleHeight(reply_.height) - kTopSlice - kBottomSlice)
                    : pf::Rect();
}

pf::Rect FeedBackCellFrame::sysView3F() const {
    return replied_ ? pf::Rect(0, bubbleHeight(reply_.height) - kBottomSlice, screenWidth_ - 144, kBottomSlice)
                    : pf::Rect();
}
