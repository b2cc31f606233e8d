/*
 * Writes each byte as two letters, one for its high four bits and one for its low four, and reads
 * such pairs back. Each half has its own table, so the position within a pair matters.
 */
#include "reports/archive/CustomBase64.h"

#include <array>
#include <string_view>

namespace {

constexpr std::string_view kHigh = "ACEGIKMOQSUWYbdf";
constexpr std::string_view kLow = "BDFHJLNPRTVXZace";

// The position of a character in a table, or -1.
int indexIn(std::string_view table, char c) {
    const auto at = table.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string CustomBase64::customEncodeWithString(const std::optional<std::string>& text) {
    // A missing text is encoded as this marker, which decoding turns into an empty string.
    const std::string& plain = text ? *text : std::string("(null)");
    std::string out(plain.size() * 2, '\0');
    char* to = out.data();
    for (unsigned char byte : plain) {
        *to++ = kHigh[byte >> 4];
        *to++ = kLow[byte & 0x0F];
    }
    return out;
}

std::string CustomBase64::customDecodeWithString(const std::optional<std::string>& text) {
    if (!text || text->size() % 2 != 0) return "";
    std::string out;
    out.reserve(text->size() / 2);
    for (std::size_t i = 0; i < text->size(); i += 2) {
        const int high = indexIn(kHigh, (*text)[i]);
        const int low = indexIn(kLow, (*text)[i + 1]);
        // One letter outside its table discards the whole text, not just the pair.
        if (high < 0 || low < 0) return "";
        // Halves 4 and 1 give (4 << 4) | 1 = 0x41.
        out.push_back(static_cast<char>((high << 4) | low));
    }
    return out == "(null)" ? "" : out;
}
