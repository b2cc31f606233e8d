#include "foundation/HashObject.h"

#include <cstring>

#include "platform/Crypto.h"

std::string HashObject::returnMD5Hash(const std::optional<std::string>& text) {
    if (!text || text->empty()) return {};
    auto d = pf::Crypto::md5(std::string_view(text->c_str(), std::strlen(text->c_str())));
    return pf::Crypto::hex(d, true);
}
