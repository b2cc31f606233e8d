#include "consultation/ConsultRows.h"

#include <algorithm>

#include "foundation/NSDate_Utils.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/ui/components/ImageDownloader.h"

namespace consult_rows {

std::string replyText(const pf::Value* v) {
    if (!v || v->isNull()) return {};
    return v->isString() ? *v->string() : pf::format("%@", *v);
}

std::optional<std::string> historyTime(const std::string& HFSJ) {
    if (HFSJ.size() < 16) return std::nullopt;
    const std::string digits = HFSJ.substr(6, 10);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    const pf::Date date = pf::Date::dateWithTimeIntervalSince1970(double(std::stoll(digits)));
    return NSDate_Utils::stringWithFormat(date, "yyyy-MM-dd HH:mm:ss");
}

std::shared_ptr<QRBMessageFrame> build(Timeline& timeline, const pf::Dict& d, std::shared_ptr<pf::Image> picture,
                                       bool advancesTime) {
    auto message = std::make_shared<QRBMessageObject>();
    const pf::Value dict(d);
    message->setWithDict(dict, std::move(picture));
    const auto time = dict.text("strTime");
    message->minuteOffSetStart(timeline.previousTime, time);
    if (!time || time->empty()) message->setShowDateLabel(false);
    auto row = std::make_shared<QRBMessageFrame>(timeline.width);
    row->showTime = message->showDateLabel();
    row->setMessage(message);
    if (advancesTime && message->showDateLabel()) timeline.previousTime = time;
    return row;
}

std::shared_ptr<QRBMessageFrame> fromHistory(Timeline& timeline, const pf::Value& e) {
    pf::Dict d;
    d.set("from", pf::Value(replyText(e.get("YHLB"))).intValue());
    d.set("strContent", replyText(e.get("HFWT")));
    d.set("JLXH", replyText(e.get("JLXH")));
    d.set("ZXBH", replyText(e.get("ZXBH")));
    d.set("strName", replyText(e.get("XM")));
    d.set("strIcon", replyText(e.get("ZPURL")));
    if (auto time = historyTime(replyText(e.get("HFSJ")))) d.set("strTime", *time);
    std::shared_ptr<pf::Image> picture;
    const pf::Value* kind = e.get("HFLB");
    if (kind && !kind->isNull() && pf::Value(replyText(kind)).intValue() == 0) {
        d.set("type", 1);
        picture = pf::ImageDownloader::shared().fetchBlocking(replyText(e.get("HFWT")));
        if (!picture) picture = pf::Image::imageNamed("photo_default.png");
    }
    return build(timeline, d, std::move(picture));
}

void insertPage(Timeline& timeline, Rows& rows, const pf::Array& elements,
                const std::function<void(const std::string& ZXBH)>& eachNumber) {
    Rows page;
    page.reserve(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (eachNumber) eachNumber(replyText(elements[i].get("ZXBH")));
        if (i + 1 == elements.size()) timeline.previousTime.reset();
        page.push_back(fromHistory(timeline, elements[i]));
    }
    // Each element lands above the one before: the page reversed, on top.
    rows.insert(rows.begin(), page.rbegin(), page.rend());
}

}  // namespace consult_rows
