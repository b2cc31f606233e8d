#include "foundation/MyMD5.h"

#include <cstring>
#include <span>

#include "platform/core/Crypto.h"

namespace {

pf::Md5::Digest digestUpToNul(const std::string& text) {
    return pf::Crypto::md5(std::string_view(text.c_str(), std::strlen(text.c_str())));
}

}  // namespace

std::string MyMD5::md5(const std::string& text) {
    auto d = digestUpToNul(text);
    return pf::Crypto::hex(std::span(d).subspan(4, 8), true);
}

std::string MyMD5::md5for32(const std::string& text) {
    auto d = digestUpToNul(text);
    return pf::Crypto::hex(d, true);
}
