#pragma once
// Text with attribute runs (colour, font, underline, strikethrough) over ranges counted
// in UTF-16 units, as the platform counts them.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/TextRange.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace pf {

// Attributes in force over a stretch of text; an absent colour or font means the
// drawing default (the label's font and colour).
struct TextAttributes {
    std::optional<Color> foregroundColor;
    std::optional<Font> font;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const TextAttributes&) const = default;
};

class AttributedString {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text);
    AttributedString(std::string text, const TextAttributes& attributes);

    const std::string& string() const { return text_; }
    // Length in UTF-16 units.
    std::size_t length() const { return length16_; }

    // Each add merges into the attributes already set over the range; a range that
    // reaches past the end is cut to the text's length. Returns false (and changes
    // nothing) when the range starts past the end.
    bool addAttributes(const TextAttributes& attributes, TextRange range);
    bool addForegroundColor(Color color, TextRange range);
    bool addFont(const Font& font, TextRange range);
    bool addUnderline(TextRange range, bool on = true);
    bool addStrikethrough(TextRange range, bool on = true);

    void append(const AttributedString& other);
    void append(const std::string& text, const TextAttributes& attributes = {});

    // The attributes at a UTF-16 index (defaults past the end).
    TextAttributes attributesAt(std::size_t index) const;
    // Maximal runs of equal attributes covering the whole text, in order.
    std::vector<Run> runs() const;

    // Byte offset in string() of a UTF-16 index (an index inside a surrogate pair or
    // past the end maps to the following character's start / the text's end).
    std::size_t byteOffset(std::size_t utf16Index) const;

    bool operator==(const AttributedString&) const = default;

private:
    // Changes the attributes over a range (cut to the text); false past the end.
    bool change(TextRange range, const std::function<void(TextAttributes&)>& how);
    void normalise();
    std::string text_;
    std::size_t length16_ = 0;
    // Runs covering [0, length16_) without gaps, adjacent equal runs merged.
    std::vector<Run> runs_;
};

}  // namespace pf
