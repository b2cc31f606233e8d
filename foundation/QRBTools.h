#pragma once
// General helpers of the community, consultation, monitoring and report screens: server
// date-time formatters, picture scaling and the mobile-number check.
#include <memory>
#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/DateFormatter.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

class QRBTools {
public:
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

    // Eleven digits: 1, then 3 to 8, then nine more.
    static bool checkPhoneNumber(const std::string& text);
};

class GetVerson {
public:
    // "I" and the short version with "." as "_": 2.3.1 gives I2_3_1.
    static std::string getCurrentVerson();
};
