/*
 * Handles UTF-8 text while counting positions in UTF-16 units, and reads numbers, escapes, filters
 * and formats such text. Most of the scanning rests on decodeAt, which turns a malformed byte into
 * a one-byte replacement, so damaged input still moves a loop forward. Case mapping and the
 * splitting into user-perceived characters go through ICU instead, with one break iterator kept
 * per thread. The formatter at the end parses a printf-like pattern itself, takes its arguments in
 * order as tagged values, and hands snprintf only specifiers it has rebuilt to match the value
 * passed.
 */
#include "platform/core/Text.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace pf {

namespace {

// One decoded character: its code point and how many bytes it took. A byte that does not
// start a valid sequence reads as U+FFFD of one byte (one UTF-16 unit).
struct Decoded {
    char32_t cp;
    std::size_t bytes;
};

// Needs i < s.size(), since the first byte is read unchecked. The result takes at least one byte,
// which is what keeps the callers' loops advancing. Example: E4 B8 AD gives 0x4000 + 0xE00 + 0x2D
// = U+4E2D, 3 bytes.
Decoded decodeAt(std::string_view s, std::size_t i) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
    const std::size_t left = s.size() - i;
    constexpr Decoded bad{0xFFFD, 1};
    const char32_t c = p[0];
    if (c < 0x80) return {c, 1};
    // A continuation byte, or C0 and C1, which could only start an overlong form.
    if (c < 0xC2) return bad;
    // Does no bounds check of its own: each use below tests `left` first, and the short-circuit
    // keeps a truncated sequence from being read past its end.
    auto follows = [&](std::size_t k) { return (p[k] & 0xC0) == 0x80; };
    if (c < 0xE0) {
        if (left < 2 || !follows(1)) return bad;
        return {((c & 0x1F) << 6) | (p[1] & 0x3Fu), 2};
    }
    if (c < 0xF0) {
        if (left < 3 || !follows(1) || !follows(2)) return bad;
        const char32_t cp = ((c & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        // Refuses overlong forms and UTF-16 surrogates. Only the first byte is consumed, so ED A0
        // 80 comes out as three replacement characters, one for each byte.
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
        return {cp, 3};
    }
    if (c < 0xF8) {
        if (left < 4 || !follows(1) || !follows(2) || !follows(3)) return bad;
        const char32_t cp = ((c & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        // Below 0x10000 the form is overlong; above 0x10FFFF it lies outside Unicode, as with F4
        // 90 80 80 or a lead byte of F5 to F7.
        if (cp < 0x10000 || cp > 0x10FFFF) return bad;
        return {cp, 4};
    }
    return bad;
}

std::size_t unitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

// Byte offset of a UTF-16 position; a position inside a surrogate pair moves back to the
// start of the pair, a position past the end gives the end.
std::size_t byteOffsetOf(std::string_view s, std::size_t units) {
    std::size_t i = 0, u = 0;
    while (i < s.size()) {
        Decoded d = decodeAt(s, i);
        // In "a😀b" position 2 falls inside the pair: at byte 1, 1 + 2 > 2, so the answer is 1, the
        // start of the emoji. Position 3 gives byte 5. With SIZE_MAX the test does not hold and
        // the loop runs to the end.
        if (u + unitsOf(d.cp) > units) return i;
        u += unitsOf(d.cp);
        i += d.bytes;
    }
    return s.size();
}

// Takes in the no-break space and the ideographic space U+3000, but not the zero-width U+200B or
// U+FEFF. Both number reading and trimming depend on this set.
bool isSpaceOrNewline(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Number reads skip leading white space (newlines included) as the platform does.
std::size_t skipLeadingSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        Decoded d = decodeAt(s, i);
        if (!isSpaceOrNewline(d.cp)) break;
        i += d.bytes;
    }
    return i;
}

// Leading integer with sign; saturates at the int64 limits.
std::int64_t leadingInteger(std::string_view s) {
    std::size_t i = skipLeadingSpace(s);
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    std::uint64_t v = 0;
    // A negative number may reach a magnitude of 2^63, one more than a positive one, so the limit
    // depends on the sign.
    const std::uint64_t limit = neg ? static_cast<std::uint64_t>(INT64_MAX) + 1 : INT64_MAX;
    bool over = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        unsigned digit = static_cast<unsigned>(s[i++] - '0');
        // Tests v * 10 + digit > limit without computing it, as the product could wrap. For a
        // positive number with v = 922337203685477580, digit 7 still passes and digit 8 sets
        // `over`. Later digits are then skipped without being added.
        if (!over && v > (limit - digit) / 10) over = true;
        if (!over) v = v * 10 + digit;
    }
    if (over) return neg ? INT64_MIN : INT64_MAX;
    // The magnitude 2^63 does not fit in int64, so it can't be cast and then negated; it is
    // answered directly.
    if (neg) return v == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<std::int64_t>(v);
    return static_cast<std::int64_t>(v);
}

// The leading decimal number (sign, digits, fraction, exponent) as a plain C text, so that
// hexadecimal, "inf" and "nan" are not read as the C library would.
double leadingDouble(std::string_view s) {
    std::size_t i = skipLeadingSpace(s);
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], digits = true;
    }
    // At least one digit is needed on either side of the point: ".5" and "5." are numbers, while
    // "-", "." and "abc" give 0.
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is scanned ahead with its own index and joined only when it has digits:
        // "2e+3" reads as 2000, while "2e" and "2e+" read as 2.
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++], expDigits = true;
        if (expDigits) num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

// Gives -1 for a character that is not a hexadecimal digit, which percentUnescape relies on to
// reject a broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The root locale keeps the result independent of the user's language, so "i" becomes "I" even on
// a Turkish system. The length may change: "ß" in upper case is "SS".
std::string caseMapped(std::string_view s, bool upper) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    if (upper) u.toUpper(icu::Locale::getRoot());
    else u.toLower(icu::Locale::getRoot());
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace

std::size_t Text::utf16Length(std::string_view s) {
    std::size_t i = 0, u = 0;
    while (i < s.size()) {
        Decoded d = decodeAt(s, i);
        u += unitsOf(d.cp);
        i += d.bytes;
    }
    return u;
}

// Both ends snap back to the start of a surrogate pair, so an emoji is taken whole or not at all.
// For "😀", location 0 with length 1 gives an empty text, while location 1 with length 1 runs from
// byte 0 to byte 4 and gives the emoji.
std::string Text::utf16Substring(std::string_view s, std::size_t location, std::size_t length) {
    std::size_t begin = byteOffsetOf(s, location);
    // The sum saturates instead of wrapping, so a huge length means "to the end of the text"
    // rather than a small end position.
    std::size_t endUnits = length > SIZE_MAX - location ? SIZE_MAX : location + length;
    std::size_t end = byteOffsetOf(s, endUnits);
    if (end < begin) end = begin;
    return std::string(s.substr(begin, end - begin));
}

std::string Text::utf16SubstringFrom(std::string_view s, std::size_t location) {
    // A location past the end becomes s.size(), which substr accepts and answers with an empty
    // text; a larger offset would make it throw.
    return std::string(s.substr(byteOffsetOf(s, location)));
}

std::string Text::utf16SubstringTo(std::string_view s, std::size_t location) {
    return std::string(s.substr(0, byteOffsetOf(s, location)));
}

// Searches bytes and then measures the text before the match in UTF-16 units. In "中b" the "b" is
// at byte 3 but at index 1. An empty needle counts as not found.
std::optional<std::size_t> Text::utf16IndexOf(std::string_view s, std::string_view needle) {
    if (needle.empty()) return std::nullopt;
    std::size_t pos = s.find(needle);
    if (pos == std::string_view::npos) return std::nullopt;
    return utf16Length(s.substr(0, pos));
}

// Clamped twice, first to 64 bits while reading and then to 32, so "3000000000" gives 2147483647
// and not a wrapped negative number.
std::int32_t Text::intValue(std::string_view s) {
    std::int64_t v = leadingInteger(s);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

std::int64_t Text::integerValue(std::string_view s) { return leadingInteger(s); }

float Text::floatValue(std::string_view s) { return static_cast<float>(leadingDouble(s)); }

double Text::doubleValue(std::string_view s) { return leadingDouble(s); }

// True for a leading Y or T in either case, or for a number whose first digit after an optional
// sign and zeros is 1 to 9. So "007" and "-1" are true, while "-0", "0.5" and "+Y" are false: the
// scan stops at the point or the letter.
bool Text::boolValue(std::string_view s) {
    std::size_t i = skipLeadingSpace(s);
    if (i >= s.size()) return false;
    char c = s[i];
    if (c == 'Y' || c == 'y' || c == 'T' || c == 't') return true;
    if (c == '+' || c == '-') ++i;
    while (i < s.size() && s[i] == '0') ++i;
    return i < s.size() && s[i] >= '1' && s[i] <= '9';
}

// Returns a view into the caller's bytes, so it must not outlive them. A true answer from
// mayStartSpace or mayEndSpace removes nothing by itself; the decoded character still has to be a
// space.
std::string_view Text::trimmedEnds(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size() && mayStartSpace(s[begin])) {
        Decoded d = decodeAt(s, begin);
        if (!isSpaceOrNewline(d.cp)) break;
        begin += d.bytes;
    }
    // From the end, one character at a time: step back over continuation bytes to the
    // character's first byte. A lead byte is where a forward read starts a character too,
    // so this finds the same last characters as reading from the front would.
    std::size_t end = s.size();
    while (end > begin && mayEndSpace(s[end - 1])) {
        // The step back is capped at four bytes, the longest UTF-8 form, so a long run of
        // continuation bytes does not make each step scan the whole run.
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
        Decoded d = decodeAt(s.substr(0, end), start);
        // The character must reach exactly to `end`; if it doesn't, the tail is malformed and
        // stays. For C2 A0 at the end, start moves to C2, two bytes decode to U+00A0 and both go.
        // A lone A0 decodes to U+FFFD and stops the trim.
        if (start + d.bytes != end || !isSpaceOrNewline(d.cp)) break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

std::string Text::trim(std::string_view s) { return std::string(trimmedView(s)); }

std::string Text::lowercase(std::string_view s) { return caseMapped(s, false); }
std::string Text::uppercase(std::string_view s) { return caseMapped(s, true); }

std::string Text::replaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position without moving i forward, and the loop
    // would not end.
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t i = 0;
    while (true) {
        std::size_t pos = s.find(from, i);
        if (pos == std::string_view::npos) break;
        out.append(s.substr(i, pos - i));
        out.append(to);
        // The search goes on after the match in the source, so inserted text is not searched again
        // and `to` may contain `from`. Replacing "aa" by "b" in "aaa" gives "ba".
        i = pos + from.size();
    }
    out.append(s.substr(i));
    return out;
}

// An empty prefix answers false, unlike starts_with; hasSuffix and contains treat an empty
// argument the same way.
bool Text::hasPrefix(std::string_view s, std::string_view prefix) {
    return !prefix.empty() && s.starts_with(prefix);
}

bool Text::hasSuffix(std::string_view s, std::string_view suffix) {
    return !suffix.empty() && s.ends_with(suffix);
}

bool Text::contains(std::string_view s, std::string_view needle) {
    return !needle.empty() && s.find(needle) != std::string_view::npos;
}

// N separators give N + 1 pieces, empty ones included: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty piece. An empty separator gives the whole text as a single piece.
std::vector<std::string> Text::split(std::string_view s, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) {
        out.emplace_back(s);
        return out;
    }
    std::size_t i = 0;
    while (true) {
        std::size_t pos = s.find(sep, i);
        if (pos == std::string_view::npos) break;
        out.emplace_back(s.substr(i, pos - i));
        i = pos + sep.size();
    }
    out.emplace_back(s.substr(i));
    return out;
}

// The legal URL characters of the older URL rules are the unreserved and reserved ones;
// "#", "%" and the "unwise" ones ([ ] { } | \ ^ `) are escaped.
std::string Text::percentEscape(std::string_view s) { return percentEscapeKeeping(s, "-_.~!*'();:@&=+$,/?"); }

std::string Text::percentEscapeKeeping(std::string_view s, std::string_view punctuation) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // A byte of 0x80 or above is escaped even when `punctuation` contains it, because keeping
        // single bytes would tear a character apart. "中" becomes %E4%B8%AD. "%" is escaped too
        // unless the caller lists it.
        if (alnum || (c < 0x80 && punctuation.find(ch) != std::string_view::npos)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> Text::percentUnescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must lie inside the text: "%41" passes with 2 < 3, while "%4" fails with 2
        // >= 2. One broken escape rejects the whole text, and "+" is kept as a plus, not read as a
        // space.
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // Checked after decoding, since well-formed escapes can still produce bytes that are not
    // UTF-8, such as %FF.
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

bool Text::isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8LengthAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Gives 0 for a byte that starts no valid sequence; i must be inside the text.
std::size_t Text::utf8LengthAt(std::string_view s, std::size_t i) {
    if (static_cast<unsigned char>(s[i]) < 0x80) return 1;
    const Decoded d = decodeAt(s, i);
    return d.cp == 0xFFFD && d.bytes == 1 ? 0 : d.bytes;
}

// The characters XML 1.0 allows: tab, line feed and carriage return are the only controls below
// 0x20, and surrogates, U+FFFE and U+FFFF are out.
bool Text::isXmlChar(char32_t cp) {
    if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
    return cp <= 0xD7FF || (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

namespace {
// Whether the piece at i is a whole UTF-8 sequence (a lone U+FFFD of one byte is a byte that
// is not UTF-8, unless it is an ASCII byte).
bool wellFormedAt(std::string_view s, std::size_t i, const Decoded& d) {
    return !(d.cp == 0xFFFD && d.bytes == 1 && static_cast<unsigned char>(s[i]) >= 0x80);
}
}  // namespace

// Gives 0 both for a malformed byte and for a well-formed character that XML forbids, so callers
// need a single test. i must be inside the text.
std::size_t Text::xmlCharLengthAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x80) return 1;
    const Decoded d = decodeAt(s, i);
    return wellFormedAt(s, i, d) && isXmlChar(d.cp) ? d.bytes : 0;
}

bool Text::isXmlSafe(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = xmlCharLengthAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Text::removingXmlIllegal(std::string_view s) {
    if (isXmlSafe(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = xmlCharLengthAt(s, i);
        if (n == 0) {
            // Dropping one byte is enough for a longer forbidden character too: for U+FFFE (EF BF
            // BE), the two bytes left are stray continuation bytes and go in the next rounds. Only
            // whole characters are kept, so closing the gap can't form a new one.
            ++i;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

bool Text::isBidiControl(char32_t cp) {
    return cp == 0x200E || cp == 0x200F || cp == 0x061C || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

// Malformed bytes elsewhere are copied unchanged, which is why the bytes after a control matter.
// In E2 80 | E2 80 AE | AE, removing just the middle would leave E2 80 AE, the same override
// control again.
std::string Text::removingBidiControls(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decodeAt(s, i);
        if (!isBidiControl(d.cp)) {
            out.append(s.substr(i, d.bytes));
            i += d.bytes;
            continue;
        }
        // Stray continuation bytes after a removed control stay out too: joined to a broken
        // sequence before the control they would make a character (another control, say).
        for (i += d.bytes; i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;) ++i;
    }
    return out;
}

namespace {
// The character break iterator over the text, or null when the rules could not be loaded.
// Made once per thread: making a break iterator loads its rules.
icu::BreakIterator* characterIterator(const icu::UnicodeString& u) {
    // A failed creation is remembered as well: the thread then gets null on each call, and the
    // callers fall back to code points.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) it.reset();
        return it;
    }();
    // The iterator refers to u rather than copying it, so u must stay alive and unchanged during
    // the walk. As the thread has only one iterator, a second call ends the walk over the first
    // text.
    if (iterator) iterator->setText(u);
    return iterator.get();
}

icu::UnicodeString utf16Of(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}
}  // namespace

std::size_t Text::characterCount(std::string_view s) {
    if (s.empty()) return 0;
    const icu::UnicodeString u = utf16Of(s);
    icu::BreakIterator* iterator = characterIterator(u);
    // Without rules each code point counts as a character: "e" followed by U+0301 is 1 with the
    // iterator but 2 here.
    if (!iterator) return static_cast<std::size_t>(u.countChar32());
    std::size_t count = 0;
    // setText leaves the iterator at position 0, so the first next() is the end of the first
    // character and each boundary found stands for one character.
    for (int32_t p = iterator->next(); p != icu::BreakIterator::DONE; p = iterator->next()) ++count;
    return count;
}

// The ends are UTF-16 positions, the unit utf16SubstringTo takes, so a text can be cut between
// characters. "a😀" gives 1 and 3; the last end is the length of the text.
std::vector<std::size_t> Text::characterEnds(std::string_view s) {
    std::vector<std::size_t> ends;
    if (s.empty()) return ends;
    const icu::UnicodeString u = utf16Of(s);
    if (icu::BreakIterator* iterator = characterIterator(u)) {
        for (int32_t p = iterator->next(); p != icu::BreakIterator::DONE; p = iterator->next())
            ends.push_back(static_cast<std::size_t>(p));
    } else {
        for (int32_t p = u.moveIndex32(0, 1); p > 0; p = u.moveIndex32(p, 1)) {
            ends.push_back(static_cast<std::size_t>(p));
            // moveIndex32 stays at the end of the text once there, so without this test the loop
            // would add the last position for ever.
            if (p >= u.length()) break;
        }
    }
    return ends;
}

// Expects a valid code point and checks nothing: a surrogate would be encoded as it comes, so
// formatArgs replaces those before calling. U+4E2D gives E4, B8, AD, which decodeAt turns back
// into the same value.
void Text::appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// ---- pf::format ----

FormatArg::FormatArg(const Value& v) {
    // Booleans become integers so that they suit %d. Types without a case of their own are turned
    // into their description here and behave as text from then on.
    switch (v.type()) {
        case Value::Type::Null: kind_ = Kind::Null; break;
        case Value::Type::Bool:
        case Value::Type::Int: kind_ = Kind::Int; i_ = v.intValue(); break;
        case Value::Type::Double: kind_ = Kind::Double; d_ = v.doubleValue(); break;
        default: kind_ = Kind::Text; s_ = v.description(); break;
    }
}

// Text is read by its leading integer, so "12abc" gives 12. An unsigned value above INT64_MAX
// keeps its bits and comes out negative.
std::int64_t FormatArg::asInt() const {
    switch (kind_) {
        case Kind::Int: return i_;
        case Kind::UInt:
        case Kind::Pointer: return static_cast<std::int64_t>(u_);
        case Kind::Double: return Value(d_).intValue();  // clamped, never an undefined cast
        case Kind::Text: return Text::integerValue(s_);
        default: return 0;
    }
}

std::uint64_t FormatArg::asUInt() const {
    switch (kind_) {
        case Kind::UInt:
        case Kind::Pointer: return u_;
        // Negative integers keep their 64-bit pattern: -1 gives 18446744073709551615.
        default: return static_cast<std::uint64_t>(asInt());
    }
}

double FormatArg::asDouble() const {
    switch (kind_) {
        case Kind::Int: return static_cast<double>(i_);
        case Kind::UInt:
        case Kind::Pointer: return static_cast<double>(u_);
        case Kind::Double: return d_;
        case Kind::Text: return Text::doubleValue(s_);
        default: return 0.0;
    }
}

std::string FormatArg::description() const {
    switch (kind_) {
        case Kind::Null: return "(null)";
        case Kind::Int: return std::to_string(i_);
        case Kind::UInt: return std::to_string(u_);
        case Kind::Double: return Value(d_).description();
        case Kind::Text: return s_;
        case Kind::Pointer: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%p", reinterpret_cast<void*>(static_cast<std::uintptr_t>(u_)));
            return buf;
        }
    }
    return {};
}

namespace {

// Pads a text to a width (counted in characters) on the left or right.
std::string padded(std::string s, int width, bool left) {
    if (width <= 0) return s;
    // The width is counted in UTF-16 units, so an emoji takes two places. It is a minimum: a
    // longer text is returned whole. "中" at width 5 gets 4 spaces.
    std::size_t len = Text::utf16Length(s);
    if (len >= static_cast<std::size_t>(width)) return s;
    std::string pad(static_cast<std::size_t>(width) - len, ' ');
    return left ? s + pad : pad + s;
}

}  // namespace

// GCC 12 at -O3 reports an overlapping copy inside the inlined concatenation of a literal
// and a string below ("%" + flags): a known libstdc++ false positive (-Wrestrict). The
// diagnostic is reported at the inlined library line, so it is silenced for this one
// function.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Arguments are consumed strictly left to right, with a "*" width or precision taken before the
// value it applies to: "%*d" with 5 and 42 gives three spaces and 42.
std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    std::size_t next = 0;
    static const FormatArg kMissing;
    // When the pattern asks for more arguments than were given, kMissing stands in, so the index
    // stays within the vector. Surplus arguments are ignored.
    auto take = [&]() -> const FormatArg& { return next < args.size() ? args[next++] : kMissing; };

    std::size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        // The start of the conversion is kept so that an unfinished or unknown one can be copied
        // to the output as written.
        std::size_t start = i++;
        if (i >= fmt.size()) {
            out += '%';
            break;
        }
        if (fmt[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::string flags;
        while (i < fmt.size() && std::string_view("-+ #0'").find(fmt[i]) != std::string_view::npos) {
            // The apostrophe is accepted but not passed on, so snprintf does no digit grouping.
            if (fmt[i] != '\'') flags += fmt[i];
            ++i;
        }
        int width = -1, precision = -1;
        if (i < fmt.size() && fmt[i] == '*') {
            // The clamp comes before the cast and the negation, so neither can overflow. A
            // negative width means left-aligned, as in printf: -6 becomes the flag "-" and width
            // 6.
            width = static_cast<int>(std::clamp<std::int64_t>(take().asInt(), -4096, 4096));
            if (width < 0) flags += '-', width = -width;
            ++i;
        } else {
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
                width = std::min((width < 0 ? 0 : width) * 10 + (fmt[i++] - '0'), 4096);
        }
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            // A point without digits means precision 0, so "%.f" prints no decimals. A negative
            // "*" precision becomes -1, which counts as not given.
            precision = 0;
            if (i < fmt.size() && fmt[i] == '*') {
                precision = static_cast<int>(std::clamp<std::int64_t>(take().asInt(), -1, 4096));
                ++i;
            } else {
                while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9')
                    precision = std::min(precision * 10 + (fmt[i++] - '0'), 4096);
            }
        }
        // Length modifiers are accepted and ignored: every integer is read as 64 bits.
        while (i < fmt.size() && std::string_view("hlqLzjt").find(fmt[i]) != std::string_view::npos) ++i;
        // The pattern ended before a conversion letter, so what was read is written out as plain
        // text.
        if (i >= fmt.size()) {
            out.append(fmt.substr(start));
            break;
        }
        char conv = fmt[i++];

        // The specifier is rebuilt rather than copied: stars have become numbers and length
        // modifiers are gone, and each case adds the letters that match the type it passes. A
        // mismatch there would be undefined behaviour in snprintf.
        std::string conversion = "%" + flags;
        if (width >= 0) conversion += std::to_string(width);
        if (precision >= 0) conversion += "." + std::to_string(precision);
        // Large enough for the longest fixed-point number the limits allow: a sign, 309 integer
        // digits, the point and 4096 decimals make 4407 characters.
        char buf[8192];
        auto emit = [&](const std::string& f, auto value) {
            std::snprintf(buf, sizeof buf, f.c_str(), value);
            out += buf;
        };
        switch (conv) {
            case 'd':
            case 'i': {
                const FormatArg& a = take();
                // Text given to %d is printed as it is, not turned into a number, and null prints
                // as 0. Both are padded with spaces only, and the precision plays no part.
                if (a.kind() == FormatArg::Kind::Text || a.kind() == FormatArg::Kind::Null)
                    out += padded(a.kind() == FormatArg::Kind::Null ? "0" : a.description(), width,
                                  flags.find('-') != std::string::npos);
                else
                    emit(conversion + "lld", static_cast<long long>(a.asInt()));
                break;
            }
            case 'u':
            case 'x':
            case 'X':
            case 'o': {
                // Numbers are shown as 64-bit unsigned values, so -1 under %x prints sixteen f
                // digits.
                const FormatArg& a = take();
                if (a.kind() == FormatArg::Kind::Text)
                    out += padded(a.description(), width, flags.find('-') != std::string::npos);
                else
                    emit(conversion + "ll" + conv, static_cast<unsigned long long>(a.asUInt()));
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A': {
                // Integers are converted first, so 3 under %.1f prints 3.0; text is printed
                // unchanged.
                const FormatArg& a = take();
                if (a.kind() == FormatArg::Kind::Text)
                    out += padded(a.description(), width, flags.find('-') != std::string::npos);
                else
                    emit(conversion + conv, a.asDouble());
                break;
            }
            case 'c':
            case 'C': {
                const FormatArg& a = take();
                std::string ch;
                if (a.kind() == FormatArg::Kind::Text) {
                    ch = a.description();
                } else {
                    // The mask keeps 21 bits, enough for any code point. What is still out of
                    // range or a surrogate becomes U+FFFD: -1 masks to 0x1FFFFF and is replaced.
                    // Zero adds nothing, so no NUL byte enters the output.
                    auto cp = static_cast<char32_t>(a.asUInt() & 0x1FFFFF);
                    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
                    if (cp != 0) Text::appendUtf8(ch, cp);
                }
                out += padded(ch, width, flags.find('-') != std::string::npos);
                break;
            }
            case 's':
            case 'S':
            case '@': {
                std::string text = take().description();
                // The precision limits %s in UTF-16 units without splitting a pair: "%.2s" of "a😀"
                // gives "a". For %@ it is ignored. The cut comes before the padding, so the width
                // applies to the shortened text.
                if (conv != '@' && precision >= 0) text = Text::utf16SubstringTo(text, static_cast<std::size_t>(precision));
                out += padded(text, width, flags.find('-') != std::string::npos);
                break;
            }
            case 'p': {
                const FormatArg& a = take();
                emit(conversion + "p", reinterpret_cast<void*>(static_cast<std::uintptr_t>(a.asUInt())));
                break;
            }
            default:
                // Unknown conversion: written as it stands, consuming nothing.
                out.append(fmt.substr(start, i - start));
                break;
        }
    }
    return out;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace pf
