/*
 * Scrambles and unscrambles by lookup in tables built at compile time from the same two alphabets.
 * A caller with its own buffer sizes it with encodedSize and lets encodeTo fill it, continuing
 * from the returned end; customEncodeWithString does the same into a new string. Decoding uses the
 * inverse tables and gives up the whole text at the first character that does not fit.
 */
#include "records/CustomBase64.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kHigh = "ACEGIKMOQSUWYbdf";
constexpr std::string_view kLow = "BDFHJLNPRTVXZace";
constexpr std::string_view kNull = "(null)";

// Both scrambled characters of every byte, side by side.
constexpr std::array<std::array<char, 2>, 256> kPairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    // For example 'A' is 0x41: high half 4 picks 'I' and low half 1 picks 'D', giving "ID".
    for (std::size_t byte = 0; byte < 256; ++byte) pairs[byte] = {kHigh[byte >> 4], kLow[byte & 0x0F]};
    return pairs;
}();

// The half a character stands for in one table, or -1.
constexpr std::array<std::int8_t, 256> halvesOf(std::string_view table) {
    std::array<std::int8_t, 256> halves{};
    // Zero is a valid half, so unlisted characters need -1 to stand out.
    halves.fill(-1);
    for (std::size_t i = 0; i < table.size(); ++i) halves[static_cast<unsigned char>(table[i])] = static_cast<std::int8_t>(i);
    return halves;
}
constexpr auto kHighHalves = halvesOf(kHigh);
constexpr auto kLowHalves = halvesOf(kLow);

}  // namespace

std::size_t CustomBase64::encodedSize(std::optional<std::string_view> text) { return (text ? *text : kNull).size() * 2; }

char* CustomBase64::encodeTo(std::optional<std::string_view> text, char* out) {
    for (const char c : text ? *text : kNull) {
        // Without the unsigned cast, UTF-8 bytes from 0x80 up could become negative where char is
        // signed and index outside the table.
        std::memcpy(out, kPairs[static_cast<unsigned char>(c)].data(), 2);
        out += 2;
    }
    return out;
}

std::string CustomBase64::customEncodeWithString(const std::optional<std::string>& text) {
    const auto plain = text ? std::optional<std::string_view>(*text) : std::nullopt;
    std::string out(encodedSize(plain), '\0');
    encodeTo(plain, out.data());
    return out;
}

std::string CustomBase64::customDecodeWithString(const std::optional<std::string>& text) {
    if (!text || text->size() % 2 != 0) return "";
    std::string out(text->size() / 2, '\0');
    const auto* from = reinterpret_cast<const unsigned char*>(text->data());
    for (char& byte : out) {
        const int high = kHighHalves[from[0]];
        const int low = kLowHalves[from[1]];
        // Valid halves are 0 to 15, so the combined value is negative exactly when at least one
        // lookup gave -1.
        if ((high | low) < 0) return "";
        byte = static_cast<char>((high << 4) | low);
        from += 2;
    }
    return out == kNull ? "" : out;
}
