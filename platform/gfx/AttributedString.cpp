/*
 * Keeps UTF-8 text together with runs of attributes whose ranges count UTF-16 units, and edits,
 * cuts and joins the two as one value. Attribute changes go through change, which cuts the range
 * to the text, lets apply split the runs at its ends and has normalise merge equal neighbours
 * again. Cutting, appending and replacing carry text and runs along side by side, with byteOffset
 * turning a UTF-16 index into a place in the bytes.
 */
#include "platform/gfx/AttributedString.h"

#include <algorithm>
#include <functional>

#include "platform/core/HtmlText.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"

namespace pf {

namespace {

// Splits each run that crosses an end of the range, so that the change touches only the part
// inside. With one run over {0, 10} and the range {3, 4} the pieces are {0, 3}, the changed {3, 4}
// and {7, 3}. The result may hold equal neighbours, which the caller merges.
void apply(std::vector<AttributedString::Run>& runs, TextRange range,
           const std::function<void(TextAttributes&)>& change) {
    std::vector<AttributedString::Run> out;
    // One range cuts at its two ends at most, so no more than two runs are added.
    out.reserve(runs.size() + 2);
    for (const auto& run : runs) {
        std::size_t a = run.range.location, b = run.range.end();
        std::size_t lo = std::max(a, range.location), hi = std::min(b, range.end());
        // An empty range ends up here for each run and so changes nothing.
        if (lo >= hi) {
            out.push_back(run);
            continue;
        }
        if (a < lo) out.push_back({{a, lo - a}, run.attributes});
        TextAttributes changed = run.attributes;
        change(changed);
        out.push_back({{lo, hi - lo}, changed});
        if (hi < b) out.push_back({{hi, b - hi}, run.attributes});
    }
    runs = std::move(out);
}

}  // namespace

AttributedString::AttributedString(std::string text) : AttributedString(std::move(text), TextAttributes{}) {}

// The length is measured on text_, not on the parameter, which has been moved from by then; this
// needs text_ to stay declared before length16_. Empty text gets no run, so its attributes are
// dropped.
AttributedString::AttributedString(std::string text, const TextAttributes& attributes)
    : text_(std::move(text)), length16_(Text::utf16Length(text_)) {
    if (length16_ > 0) runs_.push_back({{0, length16_}, attributes});
}

// Relies on the runs being in order and touching: a merge only lengthens the run before and does
// not look at where the next one starts. Empty runs are skipped so that they cannot stand between
// two equal ones.
void AttributedString::normalise() {
    std::vector<Run> out;
    for (auto& r : runs_) {
        if (r.range.length == 0) continue;
        if (!out.empty() && out.back().attributes == r.attributes)
            out.back().range.length += r.range.length;
        else
            out.push_back(r);
    }
    runs_ = std::move(out);
}

bool AttributedString::change(TextRange range, const std::function<void(TextAttributes&)>& how) {
    if (range.location > length16_) return false;
    // The location is at most length16_ here, so the subtraction cannot wrap, and a huge length is
    // cut without being added to the location. In a text of 10 units {7, 100} becomes {7, 3},
    // while {10, 5} becomes empty and still counts as success.
    range.length = std::min(range.length, length16_ - range.location);
    apply(runs_, range, how);
    normalise();
    return true;
}

// Only what is set in attributes is carried over: an absent font or a false underline leaves the
// run's own value. Taking an underline away needs addUnderline with on false, or setAttributes.
bool AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
    return change(range, [&](TextAttributes& t) {
        if (attributes.foregroundColor) t.foregroundColor = attributes.foregroundColor;
        if (attributes.font) t.font = attributes.font;
        if (attributes.underline) t.underline = true;
        if (attributes.strikethrough) t.strikethrough = true;
        if (attributes.kern) t.kern = attributes.kern;
        if (attributes.paragraphStyle) t.paragraphStyle = attributes.paragraphStyle;
        if (attributes.link) t.link = attributes.link;
        if (attributes.attachment) t.attachment = attributes.attachment;
    });
}

bool AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
    return change(range, [&](TextAttributes& t) { t = attributes; });
}

bool AttributedString::addKern(double points, TextRange range) {
    return change(range, [points](TextAttributes& t) { t.kern = points; });
}

bool AttributedString::addParagraphStyle(const ParagraphStyle& style, TextRange range) {
    return change(range, [&](TextAttributes& t) { t.paragraphStyle = style; });
}

bool AttributedString::addLink(const std::string& url, TextRange range) {
    return change(range, [&](TextAttributes& t) { t.link = url; });
}

// Both sides have to be positive for bounds to count: a width of 20 with a height of 0 still takes
// the image's size.
Size TextAttachment::size() const {
    if (bounds.width() > 0 && bounds.height() > 0) return bounds.size;
    return image ? image->size() : Size{};
}

std::optional<AttributedString> AttributedString::fromHTML(std::string_view html, const Font& baseFont) {
    auto doc = HtmlText::parse(html);
    if (!doc) return std::nullopt;
    TextAttributes base;
    base.font = baseFont;
    AttributedString out(doc->text, base);
    // Heading sizes relative to the body text, as browsers scale them.
    static constexpr double kHeadingScale[] = {1, 2, 1.5, 1.17, 1, 0.83, 0.67};
    for (const auto& span : doc->spans) {
        if (span.bold || span.heading) {
            // Entry 0 serves bold text outside headings; the table ends at level 6, so
            // span.heading has to lie within 0 to 6. With a 12 point base, level 1 gives 24 points
            // and level 2 gives 18.
            double heading = baseFont.pointSize() * kHeadingScale[span.heading];
            bool isHeading = span.heading > 0;
            out.change(span.range, [&](TextAttributes& t) {
                // Plain bold keeps the size already in the run, so bold text inside a heading gets
                // the heading's size whichever of the two spans comes first.
                double size = isHeading ? heading : (t.font ? t.font->pointSize() : baseFont.pointSize());
                t.font = Font::boldSystemFont(size);
            });
        }
        if (span.underline) out.addUnderline(span.range);
        if (span.link) out.addLink(*span.link, span.range);
    }
    return out;
}

AttributedString AttributedString::withAttachment(TextAttachment attachment) {
    TextAttributes t;
    t.attachment = std::move(attachment);
    // U+FFFC is a single UTF-16 unit, so the attachment's run is {0, 1}.
    return AttributedString("\uFFFC", t);
}

std::optional<AttributedString> AttributedString::attributedSubstring(TextRange range) const {
    if (range.location > length16_) return std::nullopt;
    range.length = std::min(range.length, length16_ - range.location);
    AttributedString out;
    out.text_ = text_.substr(byteOffset(range.location), byteOffset(range.end()) - byteOffset(range.location));
    out.length16_ = Text::utf16Length(out.text_);
    for (const auto& r : runs_) {
        std::size_t lo = std::max(r.range.location, range.location), hi = std::min(r.range.end(), range.end());
        // Runs are shifted to count from the start of the cut: for the range {4, 10} a run over
        // {2, 6} overlaps from 4 to 8 and becomes {0, 4}.
        if (lo < hi) out.runs_.push_back({{lo - range.location, hi - lo}, r.attributes});
    }
    out.normalise();
    return out;
}

bool AttributedString::replaceCharacters(TextRange range, const AttributedString& replacement) {
    if (range.location > length16_) return false;
    range.length = std::min(range.length, length16_ - range.location);
    // Both cuts start within the text after the checks above, so the optionals hold a value. The
    // result is built apart from this string, which stays whole until the end, so replacement may
    // even be this string itself.
    AttributedString out = *attributedSubstring({0, range.location});
    out.append(replacement);
    out.append(*attributedSubstring({range.end(), length16_ - range.end()}));
    *this = std::move(out);
    return true;
}

std::vector<std::pair<TextRange, std::string>> AttributedString::links() const {
    std::vector<std::pair<TextRange, std::string>> out;
    for (const auto& r : runs_) {
        if (!r.attributes.link) continue;
        // A link with a bold word in its middle is stored as three runs but reported as one range.
        // The same address after a stretch without a link starts a new entry.
        if (!out.empty() && out.back().first.end() == r.range.location && out.back().second == *r.attributes.link)
            out.back().first.length += r.range.length;
        else
            out.push_back({r.range, *r.attributes.link});
    }
    return out;
}

bool AttributedString::addForegroundColor(Color color, TextRange range) {
    TextAttributes t;
    t.foregroundColor = color;
    return addAttributes(t, range);
}

bool AttributedString::addFont(const Font& font, TextRange range) {
    TextAttributes t;
    t.font = font;
    return addAttributes(t, range);
}

// Goes straight to change because addAttributes can only switch the underline on, not off.
bool AttributedString::addUnderline(TextRange range, bool on) {
    return change(range, [on](TextAttributes& t) { t.underline = on; });
}

bool AttributedString::addStrikethrough(TextRange range, bool on) {
    return change(range, [on](TextAttributes& t) { t.strikethrough = on; });
}

void AttributedString::append(const AttributedString& other) {
    // The shift needs the length from before the append, so length16_ grows only after this loop:
    // with 5 units already here, a run {0, 3} becomes {5, 3}.
    for (const auto& r : other.runs_) runs_.push_back({{r.range.location + length16_, r.range.length}, r.attributes});
    text_ += other.text_;
    length16_ += other.length16_;
    normalise();
}

void AttributedString::append(const std::string& text, const TextAttributes& attributes) {
    append(AttributedString(text, attributes));
}

TextAttributes AttributedString::attributesAt(std::size_t index) const {
    for (const auto& r : runs_)
        if (index >= r.range.location && index < r.range.end()) return r.attributes;
    return {};
}

std::vector<AttributedString::Run> AttributedString::runs() const { return runs_; }

std::size_t AttributedString::byteOffset(std::size_t utf16Index) const {
    // Text takes an index inside a surrogate pair back to the pair's start; a run that
    // ends there must still hold the whole character, so such an index goes on past it.
    std::size_t bytes = Text::utf16SubstringTo(text_, utf16Index).size();
    // Take "a" and then a character of two units and four bytes: index 2 first gives 1 byte, whose
    // length of 1 falls short of 2, so index 3 is asked for and gives 5 bytes. At the end of the
    // text there is nothing further to go on to.
    if (bytes < text_.size() && Text::utf16Length(std::string_view(text_).substr(0, bytes)) < utf16Index)
        bytes = Text::utf16SubstringTo(text_, utf16Index + 1).size();
    return bytes;
}

}  // namespace pf
