#include "screens/NewsRowLooks.h"

#include <map>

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
    if (!image) image = pf::Image::imageNamed(name);
    return image;
}

void showPicture(pf::ImageView& view, const std::string& address, std::string& shown) {
    if (view.image() && address == shown) return;
    shown = address;
    pf::ImageDownloader::setImage(view, address, named("def_02"));
}

}  // namespace news_rows
