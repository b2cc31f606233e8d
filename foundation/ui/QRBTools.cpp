#include "foundation/ui/QRBTools.h"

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

void QRBTools::imgheight(pf::ImageView& imageView, const std::string& imgUrl,
                         pf::ImageDownloader::Completion completed) {
    pf::ImageDownloader::setImage(imageView, imgUrl, nullptr, std::move(completed));
}

bool QRBTools::checkPhoneNumber(const std::string& text) {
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
