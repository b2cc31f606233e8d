#pragma once
// General helpers of the community, consultation, monitoring and report screens: table
// separators without a left inset, server date-time formatters, picture scaling, web
// pictures into image views, the mobile-number check and address-book access.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/DateFormatter.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/ui/components/ImageDownloader.h"

namespace pf {
class ImageView;
class TableView;
class TableViewCell;
}  // namespace pf

class QRBTools {
public:
    // Separators running to the left edge. From system 7.0 the table's separator inset
    // becomes zero, and from 8.0 its layout margins too; below 7.0 nothing changes.
    static void setSeparatorWithTableView(pf::TableView& tableView);
    // From system 8.0 the cell's own separator inset and layout margins become zero;
    // below 8.0 nothing.
    static void setSeparatorWithTableViewCell(pf::TableViewCell& cell);

    // "yyyy-MM-dd'T'HH:mm:ss" in "Asia/Shanghai": the monitoring services' times.
    static std::shared_ptr<pf::DateFormatter> setDateFormatter();
    // "yyyy-MM-dd HH:mm" in the device's zone.
    static std::shared_ptr<pf::DateFormatter> setNomalDate();
    // "yyyy-MM-dd HH:mm:ss" in the device's zone.
    static std::shared_ptr<pf::DateFormatter> setSecendDate();
    // A "yyyy-MM-dd'T'HH:mm:ss" text read in the device's zone; nothing when it does not match.
    static std::optional<pf::Date> changeChineseDateWithDate(const std::optional<std::string>& text);

    // The picture stretched into exactly that size (scale 1, not opaque).
    static std::shared_ptr<pf::Image> scaleImage(const std::shared_ptr<pf::Image>& image, pf::Size size);

    // Loads the picture at the address into the image view through the downloader and its
    // caches; the completion gets what the downloader reports when the load ends (the
    // community screens read the picture's height from it).
    static void imgheight(pf::ImageView& imageView, const std::string& imgUrl,
                          pf::ImageDownloader::Completion completed);

    // Eleven digits: 1, then 3 to 8, then nine more.
    static bool checkPhoneNumber(const std::string& text);

    // Whether the address book may be read. Already granted: the completion runs at once
    // with true. Otherwise access is asked for and the answer comes on the main queue; an
    // error is written to the console and the completion is not called.
    static void CheckAddressBookAuthorization(std::function<void(bool granted)> completion);

    // The weekly reminders of a plan's alarm clock. On (clockType true): one local
    // notification per repeat day ("每天" is all seven; "、" joins day names, "星期日" and
    // "星期天" both Sunday), weekly, at the clock's "HH:mm", its text "现在 <time> 了，<label>",
    // its sound "<ring>.wav", badge 1, launch image "Default-568h" and user info
    // {"Clock": clockId}. The first ring is the next such day at that time: today when the
    // time is still ahead, a week on when it has passed. A name without a day ("永不", an
    // unknown one) schedules nothing. Existing reminders of the clock are left as they are.
    // Off: cancels every scheduled notification whose "Clock" is that number ("12" spares
    // 120 and 2, and notifications without "Clock"); a clock number that is not a number
    // cancels nothing. Main thread, or a store's queue while the main thread waits.
    static void postLocalNotification(const std::string& clockId, const std::string& clockTime,
                                      const std::string& clockM, const std::string& clockRing,
                                      const std::string& clockTag, bool clockType);
};

class GetVerson {
public:
    // "I" and the short version with "." as "_": 2.3.1 gives I2_3_1.
    static std::string getCurrentVerson();
};
