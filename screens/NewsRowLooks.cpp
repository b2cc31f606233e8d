#include "screens/NewsRowLooks.h"

#include <map>

#include "platform/core/RunLoop.h"
#include "platform/ui/components/ImageDownloader.h"

namespace news_rows {

std::shared_ptr<pf::Label> label(double fontSize, pf::Color colour, bool bold) {
    auto l = std::make_shared<pf::Label>();
    l->setFont(bold ? pf::Font::boldSystemFont(fontSize) : pf::Font::systemFont(fontSize));
    l->setTextColor(colour);
    return l;
}

std::shared_ptr<pf::Image> named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<pf::Image>> decoded;
    auto& image = decoded[name];
    // A picture that came back null is asked for again on the next call, since its entry stays
    // null.
    if (!image) image = pf::Image::imageNamed(name);
    return image;
}

namespace {
constexpr const char* kStandIn = "def_02";
}  // namespace

void decodeStandInAway() {
    pf::SerialQueue::processWide("pictures").async([] { pf::Image::imageNamed(kStandIn); });
}

void showPicture(pf::ImageView& view, const std::string& address, std::string& shown) {
    // A view without a picture loads even when the address is unchanged.
    if (view.image() && address == shown) return;
    shown = address;
    pf::ImageDownloader::setImage(view, address, named(kStandIn));
}

}  // namespace news_rows
