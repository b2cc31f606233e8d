/*
 * Turns a topic detail record into a reply floor and works out the heights its row needs.
 * fromReply copies the texts; CommunityFloor then measures them for a given screen width. The
 * quoted height is kept inside the record, so the row-height sum and the row's own layout can
 * share one measurement.
 */
#include "community/circles/CommunityPostModel.h"

#include "community/circles/CommunityRecordText.h"
#include "foundation/NSString_time.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextMeasure.h"

namespace {
// Taller than any text a floor holds.
constexpr double kNoHeightLimit = 1e6;
}  // namespace

CommunityPostModel CommunityPostModel::fromReply(const pf::Value& record) {
    using community_text::of;
    CommunityPostModel m;
    m.oneUserID_ = of(record, "one_userId");
    m.oneUserName_ = of(record, "one_userName");
    m.oneUserImageUrl_ = of(record, "one_userImageUrl");
    m.oneReplyID_ = of(record, "one_replyId");
    m.oneDate_ = of(record, "one_date");
    m.oneContent_ = of(record, "one_content");
    m.oneImageUrl_ = of(record, "one_imageUrl");
    m.squence_ = of(record, "squence");
    m.twoUserName_ = of(record, "two_userName");
    m.twoContent_ = of(record, "two_content");
    m.twoDate_ = of(record, "two_date");
    m.twoSquence_ = of(record, "two_squence");
    m.twoReplyID_ = of(record, "two_replyId");
    m.twoImageUrl_ = of(record, "two_imageUrl");
    return m;
}

bool CommunityPostModel::hasPicture() const { return oneImageUrl_.find("http://") != std::string::npos; }

// The rule jumps at 30: a measured 29 gives 30, while 30 gives 50.
double CommunityFloor::fromMeasured(double measured) { return measured < 30 ? 30 : measured + 20; }

double CommunityFloor::textHeight(const std::string& text, double width) {
    const pf::Size measured =
        pf::TextMeasure::boundingRect(text, pf::Font::systemFont(kTextFont),
                                      pf::Size{width, kNoHeightLimit}, pf::LineBreakMode::WordWrap,
                                      true, true);
    return fromMeasured(measured.height);
}

double CommunityFloor::replyTextHeight(const CommunityPostModel& floor, double screenWidth) {
    return textHeight(floor.oneContent(), screenWidth - kReplyTextMargin);
}

// The cached width starts at -1, which no screen has, so the first call measures; a call with
// another width measures again.
double CommunityFloor::quotedHeight(const CommunityPostModel& floor, double screenWidth) {
    if (!floor.quotesFloor()) return 0;
    if (floor.quotedForWidth_ != screenWidth) {
        floor.quotedHeight_ = textHeight(floor.twoContent(), screenWidth - kQuotedTextMargin) + kQuotedAroundText;
        floor.quotedForWidth_ = screenWidth;
    }
    return floor.quotedHeight_;
}

// On a 320 screen the room is 250: a 500 by 300 picture shrinks to 250 × 300 ÷ 500 = 150, a 200 by
// 300 one keeps 300.
double CommunityFloor::pictureHeight(pf::Size picture, double screenWidth) {
    const double room = screenWidth - kReplyTextMargin;
    if (picture.width <= 0) return 0;
    return picture.width > room ? room * picture.height / picture.width : picture.height;
}

// The caller passes C in, which saves measuring it again: C 50 and Q 90 give 50 + 100 + 90 = 240.
double CommunityFloor::rowHeight(const CommunityPostModel& floor, double screenWidth, double replyText) {
    return replyText + kRowAroundText + quotedHeight(floor, screenWidth);
}

// Without a "." find gives npos, and substr then keeps the whole text.
std::string communityTimeAgo(const std::string& time) {
    return NSString_time::intervalSinceNow(time.substr(0, time.find('.')));
}
