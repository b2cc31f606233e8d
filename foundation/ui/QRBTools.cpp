/*
 * Offers independent static helpers, the largest of which turns an alarm clock's settings into
 * weekly local notifications. postLocalNotification splits the repeat-day text with
 * repeatDayNames, maps the names to weekday numbers with clockDayNumber and schedules one
 * notification for each recognised day. The clock's number travels in the notification's user info
 * under "Clock". When the clock is switched off, cancelClockReminders reads it back and compares
 * it through clockNumberValue. The other helpers adjust table separators by system version, build
 * date formatters, scale pictures, check phone numbers and ask for address-book access.
 */
#include "foundation/ui/QRBTools.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/NSDate_Utils.h"
#include "platform/core/AddressBook.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Regex.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/sdk/LocalNotificationCenter.h"

// From 8.0 a row's separator starts no further left than its layout margin, so the margins
// go to zero with the inset. System 7 has no margins: the inset alone decides there.
void QRBTools::setSeparatorWithTableView(pf::TableView& tableView) {
    const float version = pf::Device::current().systemVersionFloat();
    if (version < 7.0f) return;
    tableView.setSeparatorInset({0, 0, 0, 0});
    if (version >= 8.0f) tableView.setLayoutMargins({0, 0, 0, 0});
}

void QRBTools::setSeparatorWithTableViewCell(pf::TableViewCell& cell) {
    if (pf::Device::current().systemVersionFloat() < 8.0f) return;
    cell.setSeparatorInset(pf::EdgeInsets{0, 0, 0, 0});
    cell.setLayoutMargins(pf::EdgeInsets{0, 0, 0, 0});
}

std::shared_ptr<pf::DateFormatter> QRBTools::setDateFormatter() {
    auto formatter = std::make_shared<pf::DateFormatter>("yyyy-MM-dd'T'HH:mm:ss");
    // The pattern carries no zone, so the fixed one decides the instant: 08:00:00 here is 00:00:00
    // UTC, wherever the device is.
    formatter->setTimeZone(pf::TimeZone::named("Asia/Shanghai"));
    return formatter;
}

std::shared_ptr<pf::DateFormatter> QRBTools::setNomalDate() {
    return std::make_shared<pf::DateFormatter>("yyyy-MM-dd HH:mm");
}

std::shared_ptr<pf::DateFormatter> QRBTools::setSecendDate() {
    return std::make_shared<pf::DateFormatter>("yyyy-MM-dd HH:mm:ss");
}

std::optional<pf::Date> QRBTools::changeChineseDateWithDate(const std::optional<std::string>& text) {
    return NSDate_Utils::dateFromString(text, "yyyy-MM-dd'T'HH:mm:ss");
}

std::shared_ptr<pf::Image> QRBTools::scaleImage(const std::shared_ptr<pf::Image>& image, pf::Size size) {
    // Scale 1.0 means one pixel per point, so a size of 100 by 50 gives 100 by 50 pixels on any
    // screen. Drawing into the full rectangle ignores the source's proportions. Without a source
    // nothing is drawn and the result comes from the blank canvas.
    pf::ImageContext context(size, false, 1.0);
    if (image) context.context().drawImage(*image, {{0, 0}, size});
    return context.image();
}

void QRBTools::imgheight(pf::ImageView& imageView, const std::string& imgUrl,
                         pf::ImageDownloader::Completion completed) {
    pf::ImageDownloader::setImage(imageView, imgUrl, nullptr, std::move(completed));
}

bool QRBTools::checkPhoneNumber(const std::string& text) {
    // The regex is static, so it is built once, on the first call. The anchors make the whole text
    // count: 13800000000 passes, 12800000000 fails at its second digit, and a leading +86 fails at
    // once.
    static const pf::Regex regex("^[1][3-8]\\d{9}$");
    return regex.matches(text);
}

void QRBTools::CheckAddressBookAuthorization(std::function<void(bool granted)> completion) {
    auto book = pf::AddressBook::create();
    if (pf::AddressBook::authorizationStatus() == pf::AddressBookAuthorizationStatus::Authorized) {
        if (completion) completion(true);
        return;
    }
    book->requestAccess([completion = std::move(completion)](bool granted,
                                                             const std::optional<pf::AddressBookError>& error) {
        // The access callback need not arrive on the main thread, so the answer is passed on to
        // it. The block takes copies of the completion, the flag and the error because it runs
        // after the callback's arguments may be gone.
        pf::dispatchMainAsync([completion, granted, error] {
            if (error) {
                pf::Log::write("Error: " + error->description);
                return;
            }
            if (completion) completion(granted);
        });
    });
}

std::string GetVerson::getCurrentVerson() {
    std::string version = "I";
    version += pf::Text::replaceAll(pf::Bundle::shortVersion(), ".", "_");
    return version;
}

namespace {

// The calendar's weekday number of a repeat-day name (1 Sunday to 7 Saturday).
std::optional<int> clockDayNumber(const std::string& name) {
    // Names must match in full, so a short form such as "周一" finds no number. Sunday has two
    // entries because both of its names are in use.
    static const std::pair<const char*, int> kDays[] = {{"星期天", 1}, {"星期日", 1}, {"星期一", 2}, {"星期二", 3},
                                                        {"星期三", 4}, {"星期四", 5}, {"星期五", 6}, {"星期六", 7}};
    for (const auto& [day, number] : kDays)
        if (name == day) return number;
    return std::nullopt;
}

// Splits at each "、" and skips the whole separator, not one byte of it. In UTF-8, "星期一、星期三" has it
// at byte 9 and the next name starts at 9 + 3 = 12. Text without a separator comes back as a
// single name, and empty text as one empty name, which clockDayNumber does not recognise.
std::vector<std::string> repeatDayNames(const std::string& clockM) {
    const std::string days = clockM == "每天" ? "星期天、星期一、星期二、星期三、星期四、星期五、星期六" : clockM;
    static const std::string kJoin = "、";
    std::vector<std::string> names;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = days.find(kJoin, from);
        names.push_back(days.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + kJoin.size();
    }
    return names;
}

// The integer value of a clock number's text ("007" is 7); nothing for a text that is not one.
std::optional<long long> clockNumberValue(std::string_view text) {
    // Eighteen digits always fit in a long long, whose limit is a little above 9.2 times 10 to the
    // 18th, so the parse below cannot overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first foreign character, so "12a" would read as 12 if the
    // end were not compared. It also accepts a minus sign, which a clock number may not have.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
    return value;
}

void cancelClockReminders(const std::string& clockId) {
    const auto wanted = clockNumberValue(clockId);
    // An unreadable number has to stop here: below, it would compare equal to every "Clock" text
    // that is unreadable too.
    if (!wanted) return;
    auto& center = pf::LocalNotificationCenter::shared();
    const auto schedule = center.scheduledLocalNotifications();
    // Every reminder's text goes to the console, as one write for the whole schedule, built
    // in place; the matching reminders are withdrawn together after the pass.
    std::string console;
    console.reserve(schedule.size() * 64);
    std::vector<std::uint64_t> cancelled;
    for (const auto& n : schedule) {
        if (!console.empty()) console += '\n';
        console.append("-->").append(n.alertBody);
        const pf::Value* clock = n.userInfo.find("Clock");
        if (!clock) continue;
        const std::string text = clock->description();
        console.append(" {Clock = ").append(text).append("}");
        // Values are compared, not texts, so a stored "007" matches clock "7". A stored text that
        // is no number yields nothing, which differs from the wanted value, and the reminder
        // stays.
        if (clockNumberValue(text) != wanted) continue;
        console.append("\nobj == ").append(text).append(" clockId == ").append(clockId);
        cancelled.push_back(n.identifier);
    }
    center.cancel(cancelled);
    if (!console.empty()) pf::Log::write(console);
}

}  // namespace

void QRBTools::postLocalNotification(const std::string& clockId, const std::string& clockTime,
                                     const std::string& clockM, const std::string& clockRing,
                                     const std::string& clockTag, bool clockType) {
    // Switching off returns before the time and days are parsed, so only clockId matters in that
    // case.
    if (!clockType) return cancelClockReminders(clockId);
    const std::size_t colon = clockTime.find(':');
    // "07:30" gives hour 7 and minute 30. Without a colon the whole text is taken as the hour and
    // the minute is 0, so "7" means 7:00.
    const int hour = pf::Text::intValue(clockTime.substr(0, colon));
    const int minute = colon == std::string::npos ? 0 : pf::Text::intValue(clockTime.substr(colon + 1));
    const pf::Calendar calendar = pf::Calendar::gregorian();
    const pf::Date now = pf::Date::now();
    // The current moment is read once before the loop, so the days of one call are counted from
    // the same date even if midnight passes meanwhile.
    const pf::DateComponents today = calendar.components(now);
    for (const std::string& name : repeatDayNames(clockM)) {
        const auto day = clockDayNumber(name);
        if (!day) {
            // "永不" is a regular choice that means no repeat, so it is skipped without a log entry.
            if (name != "永不") pf::Log::write("闹钟的重复日无法识别: " + name);
            continue;
        }
        pf::DateComponents first = today;
        first.hour = hour;
        first.minute = minute;
        first.second = 0;
        first.nanosecond = 0;
        // Counts the days ahead, 0 to 6; adding 7 keeps the remainder from going negative. From
        // Friday (6) to Monday (2) it is (2 - 6 + 7) % 7 = 3. The sum may pass the month's end,
        // such as 30 + 3 = 33, and dateFromComponents has to carry it into the next month.
        first.day += (*day - today.weekday + 7) % 7;
        pf::Date fire = calendar.dateFromComponents(first);
        // Only an offset of 0 can lie in the past. The seconds were set to 0, so at 7:30:20 a 7:30
        // clock has already passed and moves on a week.
        if (fire < now) {
            first.day += 7;
            fire = calendar.dateFromComponents(first);
        }
        pf::LocalNotification n;
        n.fireDate = fire;
        n.repeatInterval = pf::RepeatInterval::Week;
        n.soundName = clockRing + ".wav";
        n.alertBody = "现在 " + clockTime + " 了，" + clockTag;
        // cancelClockReminders finds reminders by this entry alone, so the key must stay the same
        // in both places.
        n.userInfo.set("Clock", pf::Value(clockId));
        n.alertLaunchImage = "Default-568h";
        n.applicationIconBadgeNumber = 1;
        pf::LocalNotificationCenter::shared().schedule(n);
        pf::Log::write("Post new localNotification:" + std::to_string(static_cast<long long>(fire.timeIntervalSince1970())));
    }
}
