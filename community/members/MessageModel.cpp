/*
 * Lays a row out from the top down, the time strip first, then avatar and bubble level with each
 * other, and stores the result until setMessage runs again.
 */
#include "community/members/MessageModel.h"

#include <algorithm>
#include <limits>

#include "foundation/ui/NSString_Extension.h"
#include "platform/gfx/Font.h"

void CellFrameModel::setMessage(MessageModel message, double w) {
    message_ = std::move(message);
    timeFrame_ = message_.showTime ? pf::Rect(0, 0, w, kTimeHeight) : pf::Rect();
    const double top = timeFrame_.maxY();
    const bool mine = message_.type == MessageModel::kMine;
    iconFrame_ = pf::Rect(mine ? w - kMargin - kIcon : kMargin, top, kIcon, kIcon);
    const pf::Size size = NSString_Extension::sizeWithFont(message_.text, pf::Font::systemFont(kTextFontSize),
                                                           pf::Size{kTextWidth, std::numeric_limits<double>::max()});
    const double bubbleW = size.width + kPadding, bubbleH = size.height + kPadding;
    const double beside = kMargin + kIcon + kMargin;  // 64
    textFrame_ = pf::Rect(mine ? w - beside - bubbleW : beside, top, bubbleW, bubbleH);
    // One's own message with time, W = 320 and text 100 × 20: avatar foot 84, bubble 130 × 50 at x
    // 126 with foot 90, height 100.
    cellHeght_ = std::max(iconFrame_.maxY(), textFrame_.maxY()) + kMargin;
}
