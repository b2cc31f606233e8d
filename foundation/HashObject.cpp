#include "foundation/HashObject.h"

#include "foundation/MyMD5.h"

std::string HashObject::returnMD5Hash(const std::optional<std::string>& text) {
    if (!text || text->empty()) return {};
    return MyMD5::md5for32(*text);
}
