#pragma once
// One reply floor of a topic, read from a record of the topic detail's "replay" list. The
// record is flat: "one_*" keys describe the reply, "two_*" keys the earlier floor it
// answers (empty "two_userName" when it answers the topic itself), "squence" is the
// reply's own floor number. Every field is the value's text (a number in decimal); a key
// the record lacks reads as "". contentImage turns true once the reply picture's height
// has been added to the row.
//
// CommunityFloor holds the geometry the topic detail and the reply row share. W is the
// screen width; H(text, width) is the text-height rule: the text measured wrapped at the
// width in the 14-point system font, 30 when that is under 30, else that plus 20.
//   reply text      C = H(oneContent, W − 70)
//   quoted floor    Q = H(twoContent, W − 80) + 40 with a quoted author, else 0
//   picture         P = (W − 70) × h ÷ w for a picture wider than W − 70, else h
//   row             C + 100 + Q + P (P counts once the picture's size is known)
#include <string>

#include "platform/core/Value.h"
#include "platform/gfx/Geometry.h"

class CommunityPostModel {
public:
    static CommunityPostModel fromReply(const pf::Value& record);

    const std::string& oneUserID() const { return oneUserID_; }
    void setOneUserID(std::string v) { oneUserID_ = std::move(v); }
    const std::string& twoContent() const { return twoContent_; }
    void setTwoContent(std::string v) { twoContent_ = std::move(v); }
    const std::string& oneUserName() const { return oneUserName_; }
    void setOneUserName(std::string v) { oneUserName_ = std::move(v); }
    const std::string& oneReplyID() const { return oneReplyID_; }
    void setOneReplyID(std::string v) { oneReplyID_ = std::move(v); }
    const std::string& oneUserImageUrl() const { return oneUserImageUrl_; }
    void setOneUserImageUrl(std::string v) { oneUserImageUrl_ = std::move(v); }
    const std::string& twoDate() const { return twoDate_; }
    void setTwoDate(std::string v) { twoDate_ = std::move(v); }
    const std::string& twoSquence() const { return twoSquence_; }
    void setTwoSquence(std::string v) { twoSquence_ = std::move(v); }
    const std::string& twoReplyID() const { return twoReplyID_; }
    void setTwoReplyID(std::string v) { twoReplyID_ = std::move(v); }
    const std::string& twoImageUrl() const { return twoImageUrl_; }
    void setTwoImageUrl(std::string v) { twoImageUrl_ = std::move(v); }
    const std::string& oneContent() const { return oneContent_; }
    void setOneContent(std::string v) { oneContent_ = std::move(v); }
    const std::string& squence() const { return squence_; }
    void setSquence(std::string v) { squence_ = std::move(v); }
    const std::string& twoUserName() const { return twoUserName_; }
    void setTwoUserName(std::string v) { twoUserName_ = std::move(v); }
    const std::string& oneDate() const { return oneDate_; }
    void setOneDate(std::string v) { oneDate_ = std::move(v); }
    const std::string& oneImageUrl() const { return oneImageUrl_; }
    void setOneImageUrl(std::string v) { oneImageUrl_ = std::move(v); }
    bool contentImage() const { return contentImage_; }
    void setContentImage(bool v) { contentImage_ = v; }

    // The reply has a picture: its address contains "http://".
    bool hasPicture() const;
    // The reply quotes an earlier floor: the quoted author has one character or more.
    bool quotesFloor() const { return !twoUserName_.empty(); }

private:
    friend class CommunityFloor;
    // Q measured once per record and screen width: the rows read it at every fill.
    mutable double quotedHeight_ = -1, quotedForWidth_ = -1;

    std::string oneUserID_, twoContent_, oneUserName_, oneReplyID_, oneUserImageUrl_, twoDate_, twoSquence_,
        twoReplyID_, twoImageUrl_, oneContent_, squence_, twoUserName_, oneDate_, oneImageUrl_;
    bool contentImage_ = false;
};

class CommunityFloor {
public:
    static constexpr double kTextFont = 14;
    static constexpr double kRowAroundText = 100;
    static constexpr double kReplyTextMargin = 70;
    static constexpr double kQuotedTextMargin = 80;
    static constexpr double kQuotedAroundText = 40;

    // The text-height rule on a measured height: under 30 gives 30, else + 20.
    static double fromMeasured(double measured);
    // H(text, width): the text measured wrapped at the width, then the rule above.
    static double textHeight(const std::string& text, double width);
    // C, Q and P of one floor on a screen of that width (Q measured once per record).
    static double replyTextHeight(const CommunityPostModel& floor, double screenWidth);
    static double quotedHeight(const CommunityPostModel& floor, double screenWidth);
    static double pictureHeight(pf::Size picture, double screenWidth);
    // C + 100 + Q, the row before its picture is known.
    static double rowHeight(const CommunityPostModel& floor, double screenWidth, double replyText);
};

// A community time as rows show it: the text before its first "." ("2016-01-05 10:22:33.0"
// is read as "2016-01-05 10:22:33"), then how long ago that was.
std::string communityTimeAgo(const std::string& time);
