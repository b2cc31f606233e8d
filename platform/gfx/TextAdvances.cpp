#include "platform/gfx/TextAdvances.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/TextMeasure.h"

namespace pf::text_advances {

namespace {

enum class Kind : std::uint8_t { Unknown, Plain, Other };
// The break classes of plain characters; infix separators before digits are kept apart
// because the break between them depends on what comes before.
enum class Class : std::uint8_t { Infix, Numeric, Rest };

struct Char {
    std::int32_t advance = 0;
    Kind kind = Kind::Unknown;
    Class cls = Class::Rest;
};

// What is known of two neighbours.
enum : std::uint8_t { kBreakKnown = 1, kBreak = 2, kAddKnown = 4, kAdds = 8, kMixed = 16 };

// Characters whose line breaks the layout decides from the pair alone.
bool plainClass(GUnicodeBreakType t) {
    switch (t) {
        case G_UNICODE_BREAK_IDEOGRAPHIC:
        case G_UNICODE_BREAK_ALPHABETIC:
        case G_UNICODE_BREAK_NUMERIC:
        case G_UNICODE_BREAK_OPEN_PUNCTUATION:
        case G_UNICODE_BREAK_CLOSE_PUNCTUATION:
        case G_UNICODE_BREAK_CLOSE_PARANTHESIS:
        case G_UNICODE_BREAK_EXCLAMATION:
        case G_UNICODE_BREAK_INFIX_SEPARATOR:
        case G_UNICODE_BREAK_NON_STARTER: return true;
        default: return false;
    }
}

// An open-addressed table of pairs (a << 21 | b) to what is known of them.
class Pairs {
public:
    static constexpr std::size_t kMostPairs = std::size_t(1) << 16;

    std::uint8_t find(std::uint64_t key) const {
        if (slots_.empty()) return 0;
        for (std::size_t i = slot(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return slots_[i].value;
            if (slots_[i].key == kEmpty) return 0;
        }
    }
    // The pair's entry, made while there is room; null when the table is full.
    std::uint8_t* entry(std::uint64_t key) {
        if (slots_.empty() || (count_ + 1) * 2 > slots_.size()) {
            if (count_ >= kMostPairs) return existing(key);
            grow();
        }
        for (std::size_t i = slot(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (slots_[i].key == kEmpty) {
                slots_[i] = {key, 0};
                ++count_;
                return &slots_[i].value;
            }
        }
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    struct Slot {
        std::uint64_t key = kEmpty;
        std::uint8_t value = 0;
    };
    std::size_t slot(std::uint64_t key) const { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & mask_; }
    std::uint8_t* existing(std::uint64_t key) {
        for (std::size_t i = slot(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (slots_[i].key == kEmpty) return nullptr;
        }
    }
    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
        slots_.swap(old);
        mask_ = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.key == kEmpty) continue;
            std::size_t i = slot(s.key);
            while (slots_[i].key != kEmpty) i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0, count_ = 0;
};

std::uint64_t pairKey(char32_t a, char32_t b) { return std::uint64_t(a) << 21 | b; }

// The next character of UTF-8 text at i (advanced past it), or nothing when the bytes are
// not well-formed UTF-8 of a scalar value.
inline std::optional<char32_t> next(std::string_view s, std::size_t& i) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    if (c0 < 0x80) {
        ++i;
        return c0;
    }
    const int n = c0 >= 0xF0 ? 3 : c0 >= 0xE0 ? 2 : c0 >= 0xC2 ? 1 : -1;
    if (n < 0 || c0 > 0xF4 || s.size() - i <= std::size_t(n)) return std::nullopt;
    char32_t c = c0 & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (b & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    i += std::size_t(n) + 1;
    return c;
}

std::string utf8(char32_t c) {
    gchar out[8];
    const gint n = g_unichar_to_utf8(gunichar(c), out);
    return std::string(out, std::size_t(n));
}

// A one-line layout of a short text: its width, height and baseline in layout units, and
// whether a line may break before its second character.
struct Probe {
    int width = 0, height = 0, baseline = 0, lines = 0;
    bool breakAfterFirst = false;
};

Probe probe(const std::string& text, const Font& font) {
    TextLayout::Options o;
    o.mode = LineBreakMode::Clip;
    TextLayout layout(nullptr, text, font, o);
    Probe p;
    PangoRectangle line, all;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(layout.pango(), 0), nullptr, &line);
    pango_layout_get_extents(layout.pango(), nullptr, &all);
    p.width = line.width;
    p.height = all.height;
    p.baseline = pango_layout_get_baseline(layout.pango());
    p.lines = pango_layout_get_line_count(layout.pango());
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout.pango(), &n);
    p.breakAfterFirst = n > 1 && attrs[1].is_line_break;
    return p;
}

class FontTable {
public:
    explicit FontTable(const Font& font) : font_(font) {
        // Any character of the font's own gives the height and baseline of its lines.
        const Probe ref = probe("0", font);
        lineHeight_ = ref.height;
        baseline_ = ref.baseline;
    }
    bool isFor(const Font& font) const { return font.isBold() == font_.isBold() && font.pointSize() == font_.pointSize(); }
    int lineHeight() const { return lineHeight_; }

    const Char* find(char32_t c) const {
        const auto& page = pages_[c >> 8];
        return page ? &(*page)[c & 0xFF] : nullptr;
    }
    const Char& learnt(char32_t c) {
        auto& page = pages_[c >> 8];
        if (!page) page = std::make_unique<Page>();
        Char& ch = (*page)[c & 0xFF];
        if (ch.kind != Kind::Unknown) return ch;
        const GUnicodeBreakType t = g_unichar_break_type(gunichar(c));
        ch.kind = Kind::Other;
        if (!plainClass(t)) return ch;
        const Probe p = probe(utf8(c), font_);
        if (p.lines != 1 || p.width <= 0 || p.height != lineHeight_ || p.baseline != baseline_) return ch;
        ch.advance = p.width;
        ch.cls = t == G_UNICODE_BREAK_INFIX_SEPARATOR ? Class::Infix
                 : t == G_UNICODE_BREAK_NUMERIC      ? Class::Numeric
                                                     : Class::Rest;
        ch.kind = Kind::Plain;
        return ch;
    }

    std::uint8_t pair(char32_t a, char32_t b) const { return pairs_.find(pairKey(a, b)); }
    // Records a sighting of a break (or none) between two plain neighbours and, when
    // known, whether their advances added up. One sighting of kerning is enough to keep
    // the pair from the quick path for good, as is a break rule that differs by context.
    std::uint8_t* note(char32_t a, char32_t b, bool breaks, std::optional<bool> adds) {
        std::uint8_t* e = pairs_.entry(pairKey(a, b));
        if (!e) return nullptr;
        if (*e & kBreakKnown) {
            if (bool(*e & kBreak) != breaks) *e |= kMixed;
        } else {
            *e |= kBreakKnown | (breaks ? kBreak : 0);
        }
        if (adds) {
            if (!(*e & kAddKnown)) *e |= kAddKnown | (*adds ? kAdds : 0);
            else if (!*adds) *e &= std::uint8_t(~kAdds);
        }
        return e;
    }
    const Font& font() const { return font_; }

private:
    using Page = std::array<Char, 256>;
    Font font_;
    int lineHeight_ = 0, baseline_ = 0;
    std::vector<std::unique_ptr<Page>> pages_ = std::vector<std::unique_ptr<Page>>(0x110000 >> 8);
    Pairs pairs_;
};

struct Tables {
    std::vector<std::unique_ptr<FontTable>> fonts;
    FontTable* last = nullptr;
};

Tables& tables() {
    thread_local Tables t;
    return t;
}

FontTable* tableFor(const Font& font, bool make) {
    Tables& t = tables();
    if (t.last && t.last->isFor(font)) return t.last;
    for (auto& f : t.fonts)
        if (f->isFor(font)) return t.last = f.get();
    if (!make) return nullptr;
    t.fonts.push_back(std::make_unique<FontTable>(font));
    return t.last = t.fonts.back().get();
}

}  // namespace

std::optional<Measured> measure(std::string_view text, const Font& font, int wrapWidth) {
    if (text.empty()) return std::nullopt;
    const FontTable* table = tableFor(font, false);
    if (!table) return std::nullopt;
    // Greedy lines as the layout makes them: a line ends at its last break that fits.
    long long line = 0, sinceBreak = 0, beforeBreak = 0, widest = 0;
    bool canBreak = false;
    int lines = 1;
    const Char* prevInfo = nullptr;
    char32_t prev = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        std::optional<char32_t> c;
        if (bytes[i] < 0x80) {
            c = bytes[i++];
        } else if ((bytes[i] & 0xF0) == 0xE0 && text.size() - i >= 3 && (bytes[i + 1] & 0xC0) == 0x80 &&
                   (bytes[i + 2] & 0xC0) == 0x80) {
            // Three bytes, as every ideograph and Chinese punctuation mark takes.
            const char32_t three = char32_t(bytes[i] & 0x0F) << 12 | char32_t(bytes[i + 1] & 0x3F) << 6 | (bytes[i + 2] & 0x3F);
            if (three < 0x800 || (three >= 0xD800 && three <= 0xDFFF)) return std::nullopt;
            c = three;
            i += 3;
        } else {
            c = next(text, i);
        }
        if (!c) return std::nullopt;
        const Char* info = table->find(*c);
        if (!info || info->kind != Kind::Plain) return std::nullopt;
        if (prevInfo) {
            const std::uint8_t p = table->pair(prev, *c);
            if ((p & (kBreakKnown | kAddKnown | kAdds | kMixed)) != (kBreakKnown | kAddKnown | kAdds)) return std::nullopt;
            if (prevInfo->cls == Class::Infix && info->cls == Class::Numeric) return std::nullopt;
            if (p & kBreak) {
                canBreak = true;
                beforeBreak = line;
                sinceBreak = 0;
            }
        }
        line += info->advance;
        sinceBreak += info->advance;
        if (wrapWidth > 0 && line > wrapWidth) {
            if (!canBreak) return std::nullopt;  // the line would break inside a word
            widest = std::max(widest, beforeBreak);
            ++lines;
            line = sinceBreak;
            canBreak = false;
            if (line > wrapWidth) return std::nullopt;
        }
        prev = *c;
        prevInfo = info;
    }
    widest = std::max(widest, line);
    if (widest > INT32_MAX) return std::nullopt;
    return Measured{int(widest), table->lineHeight(), lines};
}

void learn(PangoLayout* layout, std::string_view text, const Font& font) {
    if (text.empty() || !layout) return;
    std::vector<char32_t> chars;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();) {
        starts.push_back(i);
        const auto c = next(text, i);
        if (!c) return;
        chars.push_back(*c);
    }
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout, &n);
    if (n != int(chars.size()) + 1) return;
    FontTable& table = *tableFor(font, true);

    // Each character's advance within the layout and the run that holds it.
    std::vector<int> widths(chars.size(), 0), runs(chars.size(), -1);
    const char* layoutText = pango_layout_get_text(layout);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    int run = 0;
    do {
        PangoLayoutRun* r = pango_layout_iter_get_run_readonly(it);
        if (!r) continue;
        const auto first = std::size_t(std::lower_bound(starts.begin(), starts.end(), std::size_t(r->item->offset)) - starts.begin());
        if (first + std::size_t(r->item->num_chars) > chars.size()) break;
        pango_glyph_item_get_logical_widths(r, layoutText, widths.data() + first);
        std::fill_n(runs.begin() + std::ptrdiff_t(first), r->item->num_chars, run++);
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);

    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        const Char& a = table.learnt(chars[i]);
        const Char& b = table.learnt(chars[i + 1]);
        if (a.kind != Kind::Plain || b.kind != Kind::Plain) continue;
        const bool breaks = attrs[i + 1].is_line_break;
        std::optional<bool> adds;
        if (runs[i] >= 0 && runs[i] == runs[i + 1]) adds = widths[i] == a.advance && widths[i + 1] == b.advance;
        std::uint8_t* e = table.note(chars[i], chars[i + 1], breaks, adds);
        if (e && !(*e & kAddKnown)) {
            // Shaped apart here (the line broke between them, or the runs did): the pair
            // is laid out on its own to see whether it adds up when shaped together.
            const Probe p = probe(utf8(chars[i]) + utf8(chars[i + 1]), table.font());
            table.note(chars[i], chars[i + 1], p.breakAfterFirst, p.lines == 1 && p.width == a.advance + b.advance);
        }
    }
}

void reset() {
    Tables& t = tables();
    t.fonts.clear();
    t.last = nullptr;
}

}  // namespace pf::text_advances
