#pragma once
// Text helpers with the phone platform's text semantics. Texts are UTF-8; positions and
// lengths are counted in UTF-16 units, as the platform counts characters. Number reads
// take leading white space, a sign and the leading digits only, never fail and clamp on
// overflow. pf::format is printf-style formatting where "%@" takes a text-like value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Value.h"

namespace pf {

class Text {
public:
    // Length in UTF-16 units ("中文" is 2, an emoji outside the basic plane is 2).
    static std::size_t utf16Length(std::string_view s);
    // Substrings by UTF-16 positions. Positions past the end are clamped; a position that
    // falls inside a surrogate pair moves back to the start of that pair, so a result is
    // always valid UTF-8.
    static std::string utf16Substring(std::string_view s, std::size_t location, std::size_t length);
    static std::string utf16SubstringFrom(std::string_view s, std::size_t location);
    static std::string utf16SubstringTo(std::string_view s, std::size_t location);
    // UTF-16 position of the first occurrence of needle; nothing when absent or empty.
    static std::optional<std::size_t> utf16IndexOf(std::string_view s, std::string_view needle);

    static std::int32_t intValue(std::string_view s);
    static std::int64_t integerValue(std::string_view s);
    static float floatValue(std::string_view s);
    static double doubleValue(std::string_view s);
    // True on a leading "Y", "y", "T", "t" or a non-zero digit (after sign and zeros).
    static bool boolValue(std::string_view s);

    // Removes white space and newlines (Unicode spaces included) at both ends.
    static std::string trim(std::string_view s);
    // The same, as a view into s. A text whose first and last bytes rule a space out (the
    // usual field) is answered here, without a call.
    static std::string_view trimmedView(std::string_view s) {
        if (s.empty() || (!mayStartSpace(s.front()) && !mayEndSpace(s.back()))) return s;
        return trimmedEnds(s);
    }
    static std::string lowercase(std::string_view s);
    static std::string uppercase(std::string_view s);
    static std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);
    static bool hasPrefix(std::string_view s, std::string_view prefix);
    static bool hasSuffix(std::string_view s, std::string_view suffix);
    static bool contains(std::string_view s, std::string_view needle);
    // Pieces between separators; an empty text gives one empty piece.
    static std::vector<std::string> split(std::string_view s, std::string_view sep);

    // Percent escapes of the platform's legacy URL escaping: UTF-8 bytes outside the legal
    // URL characters (alphanumerics and -_.~!*'();:@&=+$,/?) become %XX (upper-case hex);
    // "#" and "%" are escaped too.
    static std::string percentEscape(std::string_view s);
    // Percent escapes keeping only ASCII letters, digits and the given punctuation: every
    // other byte becomes %XX (upper-case hex).
    static std::string percentEscapeKeeping(std::string_view s, std::string_view punctuation);
    // Replaces %XX escapes; nothing when an escape is malformed or the result is not UTF-8.
    static std::optional<std::string> percentUnescape(std::string_view s);

    static bool isValidUtf8(std::string_view s);
    // The length in bytes of the well-formed UTF-8 sequence at byte i (1 for ASCII); 0 when
    // the bytes there are not one.
    static std::size_t utf8LengthAt(std::string_view s, std::size_t i);

    // Characters XML 1.0 can carry: tab, line feed, carriage return, U+0020-U+D7FF,
    // U+E000-U+FFFD and U+10000-U+10FFFF. Other control characters (U+0001, ESC), U+FFFE and
    // U+FFFF cannot be written into a document, not even as a character reference.
    static bool isXmlChar(char32_t cp);
    // Whether the text is valid UTF-8 made only of such characters.
    static bool isXmlSafe(std::string_view s);
    // The text without the characters XML cannot carry and without bytes that are not UTF-8.
    static std::string removingXmlIllegal(std::string_view s);
    // The length in bytes of the character at byte i when it is well-formed UTF-8 and one XML
    // can carry; 0 when it is not (the byte at i is then a piece of its own).
    static std::size_t xmlCharLengthAt(std::string_view s, std::size_t i);

    // The bidirectional controls that reorder what follows them (U+200E, U+200F, U+061C,
    // U+202A-U+202E, U+2066-U+2069): inside a name they make it show as another text.
    static bool isBidiControl(char32_t cp);
    // The text without them. Bytes that are not UTF-8 are kept as they are, except stray
    // continuation bytes right after a control, which would join what stood before it.
    static std::string removingBidiControls(std::string_view s);

    // The characters a person sees (extended grapheme clusters): "中文" is 2, an emoji
    // with its skin tone or a flag is 1. A byte that is not UTF-8 counts as one.
    static std::size_t characterCount(std::string_view s);
    // The UTF-16 positions at which those characters end, in order (the last is the text's
    // length): where a text can be cut without splitting one.
    static std::vector<std::size_t> characterEnds(std::string_view s);
    // Appends the UTF-8 bytes of one code point.
    static void appendUtf8(std::string& out, char32_t cp);

private:
    // The bytes a space or line end can start, or end, with in UTF-8 (ASCII ones, U+0085,
    // U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and U+3000).
    static bool mayStartSpace(char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0xC2 || (c >= 0xE1 && c <= 0xE3);
    }
    static bool mayEndSpace(char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || (c >= 0x80 && c <= 0x8A) || c == 0x9F || c == 0xA0 || c == 0xA8 || c == 0xA9 || c == 0xAF;
    }
    static std::string_view trimmedEnds(std::string_view s);
};

// One argument of pf::format.
class FormatArg {
public:
    enum class Kind { Null, Int, UInt, Double, Text, Pointer };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool b) : kind_(Kind::Int), i_(b ? 1 : 0) {}
    FormatArg(char c) : kind_(Kind::Int), i_(static_cast<unsigned char>(c)) {}
    template <typename T>
        requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool> &&
                 !std::is_same_v<T, char>)
    FormatArg(T v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
    template <typename T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool> &&
                 !std::is_same_v<T, char>)
    FormatArg(T v) : kind_(Kind::UInt), u_(static_cast<std::uint64_t>(v)) {}
    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(double d) : kind_(Kind::Double), d_(d) {}
    FormatArg(float d) : kind_(Kind::Double), d_(d) {}
    FormatArg(const char* s) : kind_(s ? Kind::Text : Kind::Null), s_(s ? s : "") {}
    FormatArg(const std::string& s) : kind_(Kind::Text), s_(s) {}
    FormatArg(std::string_view s) : kind_(Kind::Text), s_(s) {}
    FormatArg(const std::optional<std::string>& s) : kind_(s ? Kind::Text : Kind::Null), s_(s ? *s : "") {}
    FormatArg(const Value& v);
    FormatArg(const void* p) : kind_(p ? Kind::Pointer : Kind::Null), u_(reinterpret_cast<std::uintptr_t>(p)) {}

    Kind kind() const { return kind_; }
    std::int64_t asInt() const;
    std::uint64_t asUInt() const;
    double asDouble() const;
    // What "%@" writes: the text, a number's decimal text, "(null)" for nothing.
    std::string description() const;

private:
    Kind kind_ = Kind::Null;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    double d_ = 0;
    std::string s_;
};

std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args);

// printf-style formatting: %d %i %u %x %X %o %c %s %@ %f %e %g %p %% with flags, width,
// precision (also "*") and length modifiers. "%@" and "%s" write texts; an absent text
// or a null value writes "(null)". An argument of the wrong kind is converted, never a
// crash; a missing argument writes "(null)" or 0.
template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
    return formatArgs(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace pf
