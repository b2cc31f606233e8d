#include "foundation/QRBTools.h"

#include "foundation/NSDate_Utils.h"
#include "platform/Device.h"
#include "platform/GraphicsContext.h"
#include "platform/Regex.h"
#include "platform/Text.h"

std::shared_ptr<pf::DateFormatter> QRBTools::setDateFormatter() {
    auto formatter = std::make_shared<pf::DateFormatter>("yyyy-MM-dd'T'HH:mm:ss");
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
    pf::ImageContext context(size, false, 1.0);
    if (image) context.context().drawImage(*image, {{0, 0}, size});
    return context.image();
}

bool QRBTools::checkPhoneNumber(const std::string& text) {
    static const pf::Regex regex("^[1][3-8]\\d{9}$");
    return regex.matches(text);
}

std::string GetVerson::getCurrentVerson() {
    return "I" + pf::Text::replaceAll(pf::Bundle::shortVersion(), ".", "_");
}
