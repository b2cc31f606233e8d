/*
 * Converts between GB 18030 bytes and UTF-8 with ICU, going through UTF-16 in both directions. The
 * UTF-8 steps run twice, first to measure and then to fill a buffer of that size. Any ICU failure
 * ends the call with no text, while empty input gives an empty text.
 */
#include "platform/core/Gb18030.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>
#include <vector>

#include <unicode/ustring.h>

namespace pf {

std::optional<std::string> Gb18030::decode(std::string_view bytes) {
    if (bytes.empty()) return std::string();
    UErrorCode status = U_ZERO_ERROR;
    // The smart pointer closes the converter on each return path.
    std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(ucnv_open("GB18030", &status), &ucnv_close);
    if (U_FAILURE(status)) return std::nullopt;
    // Stop at the first malformed or unmapped sequence instead of substituting.
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // Every GB 18030 sequence of n bytes decodes to at most n UTF-16 units.
    std::vector<UChar> units(bytes.size() + 1);
    int32_t n = ucnv_toUChars(conv.get(), units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, units.data(), n, &status);
    // Measuring with no buffer reports an overflow even though the length is right. The status has
    // to be cleared, since ICU functions do nothing when handed a failed one.
    if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
    if (U_FAILURE(status)) return std::nullopt;
    std::string out(static_cast<std::size_t>(length), '\0');
    // The buffer has no room for a terminator; ICU reports that as a warning, which U_FAILURE does
    // not count.
    u_strToUTF8(out.data(), length, nullptr, units.data(), n, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

std::optional<std::string> Gb18030::decode(const Bytes& bytes) {
    return decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> Gb18030::encode(std::string_view utf8) {
    if (utf8.empty()) return std::string();
    UErrorCode status = U_ZERO_ERROR;
    int32_t units = 0;
    u_strFromUTF8(nullptr, 0, &units, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
    if (U_FAILURE(status)) return std::nullopt;
    std::vector<UChar> text(static_cast<std::size_t>(units) + 1);
    u_strFromUTF8(text.data(), units + 1, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(ucnv_open("GB18030", &status), &ucnv_close);
    if (U_FAILURE(status)) return std::nullopt;
    // Without the stop callback ICU would write a substitute for what it cannot convert and report
    // success.
    ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // A code point takes at most 4 bytes.
    std::string out(static_cast<std::size_t>(units) * 4 + 4, '\0');
    const int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()), text.data(), units, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // Cuts the worst-case buffer to the bytes written: one UTF-16 unit reserves 1 * 4 + 4 = 8
    // bytes, and "中" uses 2 of them.
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace pf
