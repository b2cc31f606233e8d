/*
 * Computes MD5 digests, AES-128-ECB and random numbers through OpenSSL, and does hex and Base64 by
 * hand. Md5 feeds a context that is initialised lazily, so one object can hash several messages in
 * turn; the md5 helpers run it once over a whole buffer. Both AES calls go through aesEcb, which,
 * like base64Decode, returns nothing for input it cannot accept.
 */
#include "platform/core/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <random>

namespace pf {

struct Md5::Impl {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool started = false;
    ~Impl() { EVP_MD_CTX_free(ctx); }
    void start() {
        if (!started) {
            EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
            started = true;
        }
    }
};

Md5::Md5() : impl_(std::make_unique<Impl>()) {}
Md5::~Md5() = default;

void Md5::update(const void* data, std::size_t len) {
    impl_->start();
    if (len) EVP_DigestUpdate(impl_->ctx, data, len);
}

Md5::Digest Md5::finish() {
    impl_->start();
    Digest d{};
    unsigned int n = 0;
    EVP_DigestFinal_ex(impl_->ctx, d.data(), &n);
    // The next update or finish now begins a new message. Finishing without any update gives the
    // digest of empty input.
    impl_->started = false;
    return d;
}

Md5::Digest Crypto::md5(ByteSpan bytes) {
    Md5 m;
    m.update(bytes);
    return m.finish();
}

Md5::Digest Crypto::md5(std::string_view bytes) { return md5(bytesOf(bytes)); }

std::string Crypto::hex(ByteSpan bytes, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

namespace {

std::optional<Bytes> aesEcb(ByteSpan data, ByteSpan key, bool encrypt) {
    if (key.size() != 16) return std::nullopt;
    // Decryption needs whole blocks. Encryption takes other lengths too, as OpenSSL pads by
    // default: 5 bytes give 16, and 16 give 32.
    if (!encrypt && data.size() % 16 != 0) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // One output buffer of input length + one block, which becomes the result.
    Bytes out(data.size() + 16);
    int written = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        return std::nullopt;
    // When decrypting, this checks and strips the padding, so a wrong key usually ends here with
    // no result.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::optional<Bytes> Crypto::aes128EcbEncrypt(ByteSpan data, ByteSpan key16) {
    return aesEcb(data, key16, true);
}

std::optional<Bytes> Crypto::aes128EcbDecrypt(ByteSpan data, ByteSpan key16) {
    return aesEcb(data, key16, false);
}

std::string Crypto::base64Encode(ByteSpan bytes, bool padded) {
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        // Three bytes become four 6-bit indices: 4D 61 6E gives 19, 22, 5, 46, written TWFu.
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (padded) out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        if (padded) out += "=";
    }
    return out;
}

std::optional<Bytes> Crypto::base64Decode(std::string_view text) {
    // Padding, when present, must complete the last group of four.
    std::size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    if (pad && text.size() % 4 != 0) return std::nullopt;
    std::string_view body = text.substr(0, text.size() - pad);
    // A single leftover character carries 6 bits, too few for a byte; two or three are accepted
    // even without padding.
    if (body.size() % 4 == 1) return std::nullopt;

    Bytes out;
    out.reserve(body.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : body) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        // A byte leaves as soon as 8 bits are waiting: for TWFu the count runs 6, 12 (4 stay), 10
        // (2 stay), 8 (none stay). The mask hides bits already used, and fewer than 8 left at the
        // end are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::uint32_t Crypto::randomUInt32() {
    std::uint32_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) == 1) return v;
    // The generator could not be seeded; the system's entropy device is the fallback.
    std::random_device rd;
    return rd();
}

}  // namespace pf
