#include "foundation/NSData_Encryption.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/core/Crypto.h"

namespace {

// The key text goes into a zero-filled buffer of 33 bytes (32 text bytes at most and a
// terminating zero); the cipher takes its first 16 bytes.
std::array<std::uint8_t, 33> keyBuffer(const std::string& key) {
    std::array<std::uint8_t, 33> buf{};
    std::copy_n(key.begin(), std::min<std::size_t>(key.size(), 32), buf.begin());
    return buf;
}

}  // namespace

std::optional<pf::Bytes> NSData_Encryption::AES256EncryptWithKey(const pf::Bytes& data, const std::string& key) {
    auto buf = keyBuffer(key);
    return pf::Crypto::aes128EcbEncrypt(data, std::span(buf).first(16));
}

std::optional<pf::Bytes> NSData_Encryption::AES256DecryptWithKey(const pf::Bytes& data, const std::string& key) {
    auto buf = keyBuffer(key);
    return pf::Crypto::aes128EcbDecrypt(data, std::span(buf).first(16));
}

std::optional<std::string> NSData_Encryption::base64encode(const std::string& text) {
    return pf::Crypto::base64Encode(pf::bytesOf(text), true);
}

std::string NSData_Encryption::newStringInBase64FromData(const pf::Bytes& data) {
    return pf::Crypto::base64Encode(data, false);
}
