#include "consultation/ConsultRows.h"

#include <algorithm>

#include "foundation/NSDate_Utils.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/ui/components/ImageDownloader.h"

namespace consult_rows {

std::optional<pf::Date> historyMoment(const std::string& HFSJ) {
    if (HFSJ.size() < 16) return std::nullopt;
    std::int64_t seconds = 0;
    for (std::size_t i = 6; i < 16; ++i) {
        const char c = HFSJ[i];
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    return pf::Date::dateWithTimeIntervalSince1970(double(seconds));
}

std::optional<std::string> historyTime(const std::string& HFSJ) {
    const auto date = historyMoment(HFSJ);
    if (!date) return std::nullopt;
    return NSDate_Utils::stringWithFormat(*date, "yyyy-MM-dd HH:mm:ss");
}

namespace {

// The row of a message whose moment is set: the time-label rule applied against the
// timeline, the frames worked out. A row without a time text shows no label; one whose
// text could not be read shows it only as the first, and counts as the row before.
std::shared_ptr<QRBMessageFrame> rowOf(Timeline& timeline, std::shared_ptr<QRBMessageObject> message, bool hasTimeText,
                                       bool advancesTime) {
    const std::optional<pf::Date>& time = message->date();
    message->minuteOffSetStart(timeline.previous ? &*timeline.previous : nullptr, time);
    if (!hasTimeText) message->setShowDateLabel(false);
    auto row = std::make_shared<QRBMessageFrame>(timeline.width);
    row->showTime = message->showDateLabel();
    row->setMessage(message);
    if (advancesTime && message->showDateLabel()) timeline.previous.emplace(time);
    return row;
}

}  // namespace

std::shared_ptr<QRBMessageFrame> build(Timeline& timeline, const pf::Dict& d, std::shared_ptr<pf::Image> picture,
                                       bool advancesTime) {
    auto message = std::make_shared<QRBMessageObject>();
    const pf::Value dict(d);
    message->setWithDict(dict, std::move(picture));
    const auto text = dict.text("strTime");
    return rowOf(timeline, std::move(message), text && !text->empty(), advancesTime);
}

// The history's elements carry their time as a count of milliseconds: the row's moment is
// that count, never a text read back.
std::vector<std::string> pictureAddresses(const std::vector<doctor_calls::HistoryMessage>& elements) {
    std::vector<std::string> addresses;
    for (const auto& e : elements)
        if (e.isPicture() && !e.HFWT.empty()) addresses.push_back(e.HFWT);
    return addresses;
}

std::shared_ptr<QRBMessageFrame> fromHistory(Timeline& timeline, const doctor_calls::HistoryMessage& e,
                                             const Pictures& pictures) {
    auto message = std::make_shared<QRBMessageObject>();
    message->setFrom(pf::Text::integerValue(e.YHLB));
    message->setJLXH(e.JLXH);
    message->setZXBH(e.ZXBH);
    message->setStrName(e.XM);
    message->setStrIcon(e.ZPURL);
    message->setDate(historyMoment(e.HFSJ));
    if (e.isPicture()) {
        message->setType(1);
        const auto found = pictures.find(e.HFWT);
        const bool has = found != pictures.end() && found->second;
        message->setPicture(has ? found->second : pf::Image::imageNamed("photo_default.png"));
    } else {
        message->setStrContent(e.HFWT);
    }
    const bool hasTime = message->date().has_value();
    return rowOf(timeline, std::move(message), hasTime, true);
}

void insertPage(Timeline& timeline, Rows& rows, const std::vector<doctor_calls::HistoryMessage>& elements,
                const std::function<void(const std::string& ZXBH)>& eachNumber, const Pictures& pictures) {
    Rows page;
    page.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (eachNumber) eachNumber(elements[i].ZXBH);
        if (i + 1 == elements.size()) timeline.previous.reset();
        page.push_back(fromHistory(timeline, elements[i], pictures));
    }
    // Each element lands above the one before: the page reversed, on top.
    rows.insert(rows.begin(), page.rbegin(), page.rend());
}

}  // namespace consult_rows
