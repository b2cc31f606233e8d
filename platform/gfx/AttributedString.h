#pragma once
// Text with attribute runs (colour, font, underline, strikethrough, kerning, paragraph
// style, links, image attachments) over ranges counted in UTF-16 units, as the platform
// counts them.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TextRange.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace pf {

class Image;

// How the lines of a paragraph are laid out. A text is laid out with the paragraph style
// of its first character; unset parts keep what the drawing view says.
struct ParagraphStyle {
    double lineSpacing = 0;  // extra points between lines
    std::optional<TextAlignment> alignment;
    std::optional<LineBreakMode> lineBreakMode;
    bool operator==(const ParagraphStyle&) const = default;
};

// A picture that stands in the text as one object-replacement character (U+FFFC).
// bounds.origin.y is measured up from the baseline (negative: below it); an empty
// bounds size takes the image's size.
struct TextAttachment {
    std::shared_ptr<const Image> image;
    Rect bounds;
    // The size the attachment takes in a line.
    Size size() const;
    bool operator==(const TextAttachment&) const = default;
};

// Attributes in force over a stretch of text; an absent colour or font means the
// drawing default (the label's font and colour).
struct TextAttributes {
    std::optional<Color> foregroundColor;
    std::optional<Font> font;
    bool underline = false;
    bool strikethrough = false;
    // Extra points after each character.
    std::optional<double> kern;
    std::optional<ParagraphStyle> paragraphStyle;
    // The address a tap on the text opens.
    std::optional<std::string> link;
    // Set only on an attachment character.
    std::optional<TextAttachment> attachment;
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
    bool addKern(double points, TextRange range);
    bool addParagraphStyle(const ParagraphStyle& style, TextRange range);
    bool addLink(const std::string& url, TextRange range);
    // Replaces every attribute over the range by these.
    bool setAttributes(const TextAttributes& attributes, TextRange range);

    // An HTML body as styled text (read by HtmlText): the text in baseFont, bold
    // stretches in its bold form, headings bold and larger, links carrying their
    // address, underlines kept. Nothing when the HTML is refused (too large or deep).
    static std::optional<AttributedString> fromHTML(std::string_view html, const Font& baseFont = Font::systemFont(12));

    // The attachment character with the attachment set on it.
    static AttributedString withAttachment(TextAttachment attachment);
    // The part of the text in a range (cut to the text); nothing past the end.
    std::optional<AttributedString> attributedSubstring(TextRange range) const;
    // Replaces a range (cut to the text) by another text with its own attributes;
    // false (and no change) when the range starts past the end.
    bool replaceCharacters(TextRange range, const AttributedString& replacement);

    void append(const AttributedString& other);
    void append(const std::string& text, const TextAttributes& attributes = {});

    // The attributes at a UTF-16 index (defaults past the end).
    TextAttributes attributesAt(std::size_t index) const;
    // Maximal runs of equal attributes covering the whole text, in order.
    std::vector<Run> runs() const;
    // The ranges that carry a link, with their addresses, in text order.
    std::vector<std::pair<TextRange, std::string>> links() const;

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
