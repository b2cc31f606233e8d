/*
 * Caches decoded pictures by name for the life of the process, filling the map on first request.
 */
#include "screens/RowPictures.h"

#include <map>

namespace row_pictures {

std::shared_ptr<pf::Image> named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<pf::Image>> decoded;
    if (name.empty()) return nullptr;
    auto it = decoded.find(name);
    if (it == decoded.end()) {
        auto picture = pf::Image::imageNamed(name);
        // A miss is stored as null too, so it is not looked up again.
        it = decoded.emplace(name, picture && !picture->isPlaceholder() ? picture : nullptr).first;
    }
    return it->second;
}

}  // namespace row_pictures
