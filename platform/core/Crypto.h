#pragma once
// Digest, cipher, Base64 and random-number primitives over OpenSSL. Stateless apart from
// the incremental digest object; safe on any thread.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace pf {

using ByteSpan = std::span<const std::uint8_t>;

// Incremental MD5: feed pieces with update(), then finish() once.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void update(const void* data, std::size_t len);
    void update(ByteSpan bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything fed so far. Further updates start a new digest.
    Digest finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class Crypto {
public:
    static Md5::Digest md5(ByteSpan bytes);
    static Md5::Digest md5(std::string_view bytes);

    // Two hexadecimal digits per byte, most significant nibble first.
    static std::string hex(ByteSpan bytes, bool upper);

    // AES-128 in ECB mode with PKCS#7 padding (so 16 * (n / 16 + 1) bytes out for n in).
    // Nothing when the key is not 16 bytes or the cipher fails; decryption also gives
    // nothing for a length that is not a multiple of 16 or for bad padding.
    static std::optional<Bytes> aes128EcbEncrypt(ByteSpan data, ByteSpan key16);
    static std::optional<Bytes> aes128EcbDecrypt(ByteSpan data, ByteSpan key16);

    // Standard alphabet (RFC 4648), never line breaks; unpadded output stops after the
    // characters the bytes fill.
    static std::string base64Encode(ByteSpan bytes, bool padded = true);
    // Accepts padded or unpadded text of the standard alphabet; nothing for any other
    // character (white space included) or an impossible length.
    static std::optional<Bytes> base64Decode(std::string_view text);

    // From the operating system's cryptographically strong source.
    static std::uint32_t randomUInt32();
};

// Convenience views of a text's bytes.
inline ByteSpan bytesOf(std::string_view s) {
    return ByteSpan(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

}  // namespace pf
