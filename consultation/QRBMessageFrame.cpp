/*
 * Computes the rectangles of one chat row from top to bottom: time label, avatar, name, then the
 * bubble sized from its measured text or scaled picture. Each step builds on the one before, so
 * the order in setMessage matters. The results are plain fields that do not follow later changes
 * to the message or flags; setMessage has to run again for those.
 */
#include "consultation/QRBMessageFrame.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/gfx/Font.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Window.h"

namespace {

// The bubble's padding around its content: left and right, top and bottom.
constexpr double kPadLeft = 25, kPadRight = 15, kPadVertical = 15;

// A conversation repeats its time labels' shapes and many of its texts, and a history
// page measures every row: each text is laid out once per size and box, the answers kept
// (a bounded table, emptied when full) for the rows after it.
pf::Size measured(const std::string& text, double fontSize, pf::Size box) {
    using Key = std::tuple<std::string, double, double, double>;
    thread_local std::map<Key, pf::Size> known;
    constexpr std::size_t kMostKnown = 1024;
    // Whatever can change the measured size must be part of the key; font family and wrapping are
    // fixed below and so left out.
    Key key{text, fontSize, box.width, box.height};
    if (auto it = known.find(key); it != known.end()) return it->second;
    const pf::Size size = pf::TextMeasure::boundingRect(text, pf::Font::systemFont(fontSize), box,
                                                        pf::LineBreakMode::WordWrap, true, true);
    if (known.size() >= kMostKnown) known.clear();
    known.emplace(std::move(key), size);
    return size;
}

}  // namespace

QRBMessageFrame::QRBMessageFrame(double screenWidth)
    : W_(screenWidth > 0 ? screenWidth : pf::Window::screenBounds().width()) {}

pf::Size QRBMessageFrame::pictureSize(pf::Size p) {
    // Keeps the ratio below from dividing by zero. Pictures are only shrunk: 300x200 becomes
    // 150x100, 200x300 becomes 80x120, and a square counts as tall, so 200x200 becomes 120x120.
    if (p.width <= 0 || p.height <= 0) return {0, 0};
    if (p.width / p.height > 1) {
        if (p.width <= kPictureMaxWidth) return p;
        return {kPictureMaxWidth, p.height * kPictureMaxWidth / p.width};
    }
    if (p.height <= kPictureMaxHeight) return p;
    return {p.width * kPictureMaxHeight / p.height, kPictureMaxHeight};
}

void QRBMessageFrame::setMessage(std::shared_ptr<QRBMessageObject> message) {
    message_ = std::move(message);
    timeF = iconF = nameF = contentF = evaluateFrame = separateViewF = pf::Rect();
    if (!message_) return;
    const QRBMessageObject& m = *message_;
    if (showTime) {
        const pf::Size t = measured(m.strTime().value_or(""), 11, {300, 100});
        timeF = pf::Rect((W_ - t.width) / 2, 10, t.width + 15, t.height + 10);
    }
    const bool doctor = m.from() != 0;
    const double x = doctor ? kMargin : W_ - kMargin - kIcon;
    // Without a time label timeF is empty and its bottom is 0, so the avatar starts at 10.
    iconF = pf::Rect(x, timeF.maxY() + kMargin, kIcon, kIcon);
    nameF = pf::Rect(x, iconF.y() + kIcon, kIcon, kName);

    pf::Size content{0, 0};
    if (m.type() == 1) {
        if (m.picture()) content = pictureSize(m.picture()->size());
    } else {
        // On a 320-point screen this is 152. The huge box height lets long texts wrap without
        // being cut.
        const double width = W_ - 2 * kIcon - kPadLeft - kPadRight - 40;
        content = measured(m.strContent().value_or(""), 14, {width, 1e7});
        if (showEvaluation) content = {W_ - 40 - 2 * kIcon - kPadLeft - kPadRight, content.height + kButtonHeight + 12};
    }
    const double cw = content.width, ch = content.height;
    // With W 320 and content 152 wide, both sides give x 64; the member's bubble then ends at 256,
    // 10 points before the avatar at 266.
    const double cx = doctor ? iconF.maxX() + kMargin : x - cw - kPadLeft - kPadRight - kMargin;
    contentF = pf::Rect(cx, iconF.y(), cw + kPadLeft + kPadRight, ch + 2 * kPadVertical);
    // For one short line the name decides: a 17-point text ends its bubble at 57, but the name
    // ends at 74, giving a height of 84.
    cellHeight = std::max(contentF.maxY(), nameF.maxY()) + kMargin;
    if (showEvaluation) {
        evaluateFrame = pf::Rect(cx + (cw - kPadLeft) / 2, contentF.maxY() - ch / 2, kButtonWidth, kButtonHeight);
        separateViewF = pf::Rect(20, contentF.maxY() - ch / 2 - 20, cw + kPadRight - 5, 1);
        cellHeight += kButtonHeight;
    }
}
