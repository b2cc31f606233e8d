#include "screens/CommunityImages.h"

#include <map>

std::shared_ptr<pf::Image> CommunityImages::named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<pf::Image>> decoded;
    auto& image = decoded[name];
    if (!image) image = pf::Image::imageNamed(name);
    return image;
}
