#include "personal/feedback/FeedBackCellFrame.h"

#include <algorithm>
#include <limits>

#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"

namespace {
constexpr double kMargin = 10, kPicture = 57, kBubbleLeft = 77, kTopSlice = 30, kBottomSlice = 10;

// The text's size wrapped at word boundaries within the width, of unbounded height.
pf::Size measured(const std::optional<std::string>& text, double width) {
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

FeedBackCellFrame::FeedBackCellFrame(FeedBackModel model, double screenWidth) : screenWidth_(screenWidth) {
    setModelFeedback(std::move(model));
}

void FeedBackCellFrame::setModelFeedback(FeedBackModel model) {
    model_ = std::move(model);
    const double limit = textWidthLimit(screenWidth_);
    const pf::Size member = measured(model_.FKNR, limit);
    layOut(member, model_.hasReply() ? measured(model_.HFNR, limit) : pf::Size());
}

void FeedBackCellFrame::layOut(pf::Size member, pf::Size reply) {
    const double W = screenWidth_, band = W - 144;
    const double B = bubbleHeight(member.height);
    userImageViewF_ = pf::Rect(W - kBubbleLeft + kMargin, kMargin, kPicture, kPicture);
    userBackImageViewF_ = pf::Rect(kBubbleLeft, kMargin, member.width, B);
    userView1F_ = pf::Rect(0, 0, band, kTopSlice);
    userView2F_ = pf::Rect(0, kTopSlice, band, B - kTopSlice - kBottomSlice);
    userView3F_ = pf::Rect(0, B - kBottomSlice, band, kBottomSlice);
    // Each text label as wide as its text was measured, so that it wraps into the lines its
    // bubble was made high for (a wider label takes fewer and leaves the bubble overlong).
    userTextLabelF_ = pf::Rect(kBubbleLeft + kMargin, kMargin, member.width, B);

    if (!model_.hasReply()) {
        sysImageViewF_ = sysBackImageViewF_ = sysView1F_ = sysView2F_ = sysView3F_ = sysTextLabelF_ = pf::Rect();
        cellHeight_ = std::max(userTextLabelF_.maxY(), userImageViewF_.maxY()) + kMargin;
        return;
    }
    const double R = bubbleHeight(reply.height);
    const double Y = userBackImageViewF_.maxY() + kMargin;
    sysImageViewF_ = pf::Rect(kMargin, Y, kPicture, kPicture);
    sysBackImageViewF_ = pf::Rect(sysImageViewF_.maxX() + kMargin, Y, band, R);
    sysView1F_ = pf::Rect(0, 0, band, kTopSlice);
    sysView2F_ = pf::Rect(0, kTopSlice, band, R - kTopSlice - kBottomSlice);
    sysView3F_ = pf::Rect(0, R - kBottomSlice, band, kBottomSlice);
    sysTextLabelF_ = pf::Rect(kBubbleLeft + kMargin, Y + 5, reply.width, R);
    cellHeight_ = std::max(sysTextLabelF_.maxY(), sysImageViewF_.maxY()) + kMargin;
}
