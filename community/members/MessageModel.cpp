#include "community/members/MessageModel.h"

#include <algorithm>
#include <limits>

#include "community/members/RQM_Get_Login.h"
#include "foundation/ui/NSString_Extension.h"
#include "platform/core/Text.h"
#include "platform/gfx/Font.h"

MessageModel MessageModel::fromReply(const pf::Value& item, const std::string& myId) {
    MessageModel m;
    const std::string sent = RQM_Get_Login::text(item, "message");
    m.text = pf::Text::percentUnescape(sent).value_or(sent);
    const std::string time = RQM_Get_Login::text(item, "sendTime");
    m.time = time.substr(0, time.find('.'));
    m.imagePath = RQM_Get_Login::text(item, "logo");
    m.type = RQM_Get_Login::text(item, "userId") == myId ? kMine : kHis;
    return m;
}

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
    cellHeght_ = std::max(iconFrame_.maxY(), textFrame_.maxY()) + kMargin;
}
