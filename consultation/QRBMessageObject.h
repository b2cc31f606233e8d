#pragma once
// One message of a picture-text consultation: who sent it (from 0 the member, any other
// value a doctor), its time label text, and either a text (type 0) or a picture (type 1).
// showDateLabel says whether the row shows its time label: always for the first message,
// otherwise only when more than two minutes lie between it and the message before.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/NSDate_Utils.h"
#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/gfx/Image.h"
#include "services/OutgoingMessage.h"

class QRBMessageObject {
public:
    using Text = std::optional<std::string>;

    const Text& strIcon() const { return strIcon_; }
    void setStrIcon(Text v) { strIcon_ = std::move(v); }
    const Text& strName() const { return strName_; }
    void setStrName(Text v) { strName_ = std::move(v); }
    const Text& strId() const { return strId_; }
    void setStrId(Text v) { strId_ = std::move(v); }
    const Text& strTime() const { return strTime_; }
    void setStrTime(Text v) { strTime_ = std::move(v); }
    // The moment the time label was made from (none when the time could not be read).
    const std::optional<pf::Date>& date() const { return date_; }
    // Sets the moment and makes the time label from it.
    void setDate(std::optional<pf::Date> v) {
        date_ = v;
        strTime_ = v ? dateLabel(*v) : std::string();
    }
    std::int64_t from() const { return from_; }
    void setFrom(std::int64_t v) { from_ = v; }
    const Text& strTPXZLJ() const { return strTPXZLJ_; }
    void setStrTPXZLJ(Text v) { strTPXZLJ_ = std::move(v); }
    const Text& JLXH() const { return JLXH_; }
    void setJLXH(Text v) { JLXH_ = std::move(v); }
    const Text& ZXBH() const { return ZXBH_; }
    void setZXBH(Text v) { ZXBH_ = std::move(v); }
    const Text& strEvaluateButton() const { return strEvaluateButton_; }
    void setStrEvaluateButton(Text v) { strEvaluateButton_ = std::move(v); }
    std::int64_t type() const { return type_; }
    void setType(std::int64_t v) { type_ = v; }
    const Text& strContent() const { return strContent_; }
    void setStrContent(Text v) { strContent_ = std::move(v); }
    const std::shared_ptr<pf::Image>& picture() const { return picture_; }
    void setPicture(std::shared_ptr<pf::Image> v) { picture_ = std::move(v); }
    // The text and picture as a question request sends them.
    OutgoingMessage outgoing() const { return {strContent_, pf::Image::jpegEncoder(picture_)}; }
    bool showDateLabel() const { return showDateLabel_; }
    void setShowDateLabel(bool v) { showDateLabel_ = v; }
    bool showEvaluateButton() const { return showEvaluateButton_; }
    void setShowEvaluateButton(bool v) { showEvaluateButton_ = v; }
    // The member's message did not reach the server: its row carries the failed mark.
    bool sendFailed() const { return sendFailed_; }
    void setSendFailed(bool v) { sendFailed_ = v; }

    // Fills the record from a message dictionary; strTime becomes its label text. A
    // picture arrives as image data under "picture".
    void setWithDict(const pf::Value& d) { setWithDict(d, nullptr); }
    // The same with the picture of a picture message handed over as an image (used
    // instead of image data under "picture").
    void setWithDict(const pf::Value& d, std::shared_ptr<pf::Image> picture) {
        strIcon_ = d.text("strIcon");
        strName_ = d.text("strName");
        strId_ = d.text("strId");
        JLXH_ = d.text("JLXH");
        ZXBH_ = d.text("ZXBH");
        strEvaluateButton_ = d.text("strEvaluateButton");
        strTPXZLJ_ = d.text("TPXZLJ");
        from_ = d.get("from") ? d.get("from")->intValue() : 0;
        setDate(readTime(d.text("strTime")));
        const std::int64_t kind = d.get("type") ? d.get("type")->intValue() : 0;
        if (kind == 1) {
            type_ = 1;
            const pf::Value* p = d.get("picture");
            picture_ = picture ? std::move(picture) : p && p->data() ? pf::Image::imageWithData(*p->data()) : nullptr;
        } else if (kind == 0) {
            type_ = 0;
            strContent_ = d.text("strContent");
        }
    }

    // Shows the time label without a previous message, or when the two times
    // ("yyyy-MM-dd HH:mm:ss") lie more than 120 seconds apart.
    void minuteOffSetStart(const Text& start, const Text& end) {
        if (!start) return minuteOffSetStart(nullptr, readTime(end));
        const std::optional<pf::Date> a = readTime(start);
        minuteOffSetStart(&a, readTime(end));
    }
    // The same rule on moments: previous points at the moment of the message before (at
    // nothing when its time could not be read), or is null without one.
    void minuteOffSetStart(const std::optional<pf::Date>* previous, const std::optional<pf::Date>& end) {
        if (!previous) {
            showDateLabel_ = true;
            return;
        }
        const double difference = *previous && end ? std::fabs(end->timeIntervalSinceDate(**previous)) : 0;
        showDateLabel_ = difference > 120;
    }

    // "今天 09:05", "昨天 18:30", "06月02日 08:00" in the current year (more than two days
    // away), "2015-12-31 23:59" in another year. Empty when the time cannot be read.
    static std::string changeTheDateString(const Text& text) {
        auto date = readTime(text);
        return date ? dateLabel(*date) : std::string();
    }
    // The same label for a moment: its fields are read once, and the texts that need no
    // relative day are written from them directly (a label is made for every history row).
    static std::string dateLabel(const pf::Date& date) {
        const pf::Calendar calendar = pf::Calendar::current();
        const pf::DateComponents c = calendar.components(date);
        const pf::Date now = pf::Date::now();
        std::string label;
        if (c.year == calendar.components(now).year) {
            if (NSDate_Utils::daysOffsetBetweenStartDate(date, now) <= 2) {
                label = NSDate_Utils::stringYearMonthDayCompareToday(date);
            } else {
                appendDigits(label, c.month, 2);
                label += "月";
                appendDigits(label, c.day, 2);
                label += "日";
            }
        } else {
            appendDigits(label, c.year, 4);
            label += '-';
            appendDigits(label, c.month, 2);
            label += '-';
            appendDigits(label, c.day, 2);
        }
        label += ' ';
        appendDigits(label, c.hour, 2);
        label += ':';
        appendDigits(label, c.minute, 2);
        return label;
    }

    // A time text "yyyy-MM-dd HH:mm:ss" (anything after its first 19 characters ignored)
    // as a moment in the device's zone.
    static std::optional<pf::Date> readTime(const Text& text) {
        if (!text) return std::nullopt;
        return NSDate_Utils::dateFromString(pf::Text::utf16Substring(*text, 0, 19), "yyyy-MM-dd HH:mm:ss");
    }

    // The archived form: eight keys, the time label as it stands (no conversion on the way
    // back), the picture as PNG data. The other fields are not kept.
    pf::Dict encodeWithCoder() const {
        pf::Dict d;
        auto text = [&](const char* key, const Text& v) { d.set(key, v ? pf::Value(*v) : pf::Value()); };
        text("strTime", strTime_);
        text("strIcon", strIcon_);
        text("strName", strName_);
        text("strContent", strContent_);
        d.set("from", from_);
        d.set("type", type_);
        std::optional<pf::Bytes> png = picture_ ? picture_->pngData() : std::nullopt;
        d.set("picture", png ? pf::Value(*png) : pf::Value());
        d.set("showDateLabel", showDateLabel_ ? 1 : 0);
        return d;
    }

    static QRBMessageObject initWithCoder(const pf::Value& coded) {
        QRBMessageObject m;
        auto text = [&](const char* key) -> Text {
            const pf::Value* v = coded.get(key);
            return v && v->isString() ? Text(*v->string()) : std::nullopt;
        };
        m.strTime_ = text("strTime");
        m.strIcon_ = text("strIcon");
        m.strName_ = text("strName");
        m.strContent_ = text("strContent");
        m.from_ = coded.get("from") ? coded.get("from")->intValue() : 0;
        m.type_ = coded.get("type") ? coded.get("type")->intValue() : 0;
        const pf::Value* p = coded.get("picture");
        m.picture_ = p && p->data() ? pf::Image::imageWithData(*p->data()) : nullptr;
        m.showDateLabel_ = coded.get("showDateLabel") && coded.get("showDateLabel")->intValue() != 0;
        return m;
    }

private:
    // A number in decimal digits, at least width of them (a minus sign before a negative one).
    static void appendDigits(std::string& out, std::int64_t value, int width) {
        if (value < 0) out += '-';
        std::uint64_t rest = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
        char digits[20];
        int n = 0;
        do {
            digits[n++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest);
        for (int i = n; i < width; ++i) out += '0';
        while (n) out += digits[--n];
    }

    Text strIcon_, strName_, strId_, strTime_;
    std::int64_t from_ = 0;
    Text strTPXZLJ_, JLXH_, ZXBH_, strEvaluateButton_;
    std::int64_t type_ = 0;
    Text strContent_;
    std::shared_ptr<pf::Image> picture_;
    std::optional<pf::Date> date_;
    bool showDateLabel_ = false;
    bool showEvaluateButton_ = false;
    bool sendFailed_ = false;
};
