#include "platform/gfx/TextMeasure.h"

#include <climits>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps its font patterns for the life of the process in a form the leak
// checker cannot trace; they are not ours to free, so the checker is told to skip them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace pf {

namespace {

PangoFontDescription* describe(const Font& font) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, Font::familyName().c_str());
    pango_font_description_set_weight(d, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, PANGO_STYLE_NORMAL);
    // Points are user-space units of the context (one pixel at scale 1).
    pango_font_description_set_absolute_size(d, std::max(0.0, font.pointSize()) * PANGO_SCALE);
    return d;
}

// Unhinted metrics and unrounded glyph positions make the layout independent of the
// device scale, so a text measured off-screen takes the same room when drawn at 2x.
void configureContext(PangoContext* pc) {
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pc, fo);
    cairo_font_options_destroy(fo);
    pango_context_set_round_glyph_positions(pc, FALSE);
}

guint16 channel(double v) { return guint16(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

PangoAttrList* attributesFor(const AttributedString& text) {
    PangoAttrList* list = pango_attr_list_new();
    for (const auto& run : text.runs()) {
        guint start = guint(text.byteOffset(run.range.location));
        guint end = guint(text.byteOffset(run.range.end()));
        auto add = [&](PangoAttribute* a) {
            a->start_index = start;
            a->end_index = end;
            pango_attr_list_insert(list, a);
        };
        const TextAttributes& at = run.attributes;
        if (at.font) {
            PangoFontDescription* d = describe(*at.font);
            add(pango_attr_font_desc_new(d));
            pango_font_description_free(d);
        }
        if (at.foregroundColor) {
            const Color& c = *at.foregroundColor;
            add(pango_attr_foreground_new(channel(c.r), channel(c.g), channel(c.b)));
            add(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(c.a))));
        }
        if (at.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (at.strikethrough) add(pango_attr_strikethrough_new(TRUE));
    }
    return list;
}

}  // namespace

TextLayout::TextLayout(cairo_t* cr, const AttributedString& text, const Font& defaultFont, const Options& options) {
    build(cr, text, defaultFont, options);
}

TextLayout::TextLayout(cairo_t* cr, const std::string& text, const Font& defaultFont, const Options& options) {
    build(cr, AttributedString(text), defaultFont, options);
}

TextLayout::~TextLayout() {
    if (layout_) g_object_unref(layout_);
}

void TextLayout::build(cairo_t* cr, const AttributedString& text, const Font& defaultFont, const Options& o) {
    if (!cr) {
        // One small measuring context per thread; pango's font map is per thread too.
        struct MeasuringContext {
            cairo_t* cr;
            MeasuringContext() {
                cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
                cr = cairo_create(s);
                cairo_surface_destroy(s);
            }
            ~MeasuringContext() { cairo_destroy(cr); }
        };
        thread_local MeasuringContext measuring;
        cr = measuring.cr;
    }
    layout_ = pango_cairo_create_layout(cr);
    PangoContext* pc = pango_layout_get_context(layout_);
    configureContext(pc);
    pango_layout_context_changed(layout_);

    PangoFontDescription* d = describe(defaultFont);
    pango_layout_set_font_description(layout_, d);
    pango_font_description_free(d);

    const std::string& s = text.string();
    pango_layout_set_text(layout_, s.c_str(), int(s.size()));
    PangoAttrList* attrs = attributesFor(text);
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    switch (o.alignment) {
        case TextAlignment::Center: pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER); break;
        case TextAlignment::Right: pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT); break;
        case TextAlignment::Justified:
            pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
            pango_layout_set_justify(layout_, TRUE);
            break;
        default: pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT); break;  // Left, Natural
    }

    bool wraps = o.mode == LineBreakMode::WordWrap || o.mode == LineBreakMode::CharWrap;
    bool hasWidth = o.width > 0;
    PangoEllipsizeMode ell = PANGO_ELLIPSIZE_NONE;
    switch (o.mode) {
        case LineBreakMode::TruncateHead: ell = PANGO_ELLIPSIZE_START; break;
        case LineBreakMode::TruncateTail: ell = PANGO_ELLIPSIZE_END; break;
        case LineBreakMode::TruncateMiddle: ell = PANGO_ELLIPSIZE_MIDDLE; break;
        default: break;
    }
    if (wraps && o.truncateLastLine) ell = PANGO_ELLIPSIZE_END;

    if (hasWidth && (wraps || ell != PANGO_ELLIPSIZE_NONE)) {
        // An unbounded width (a huge number) must not overflow the int Pango takes.
        pango_layout_set_width(layout_, int(std::min(std::floor(o.width * PANGO_SCALE), double(INT_MAX))));
        pango_layout_set_wrap(layout_, o.mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        // A truncating mode keeps one line per paragraph unless lines or a height are
        // allowed; a wrapping mode truncates only where the lines or the height run out.
        if (o.numberOfLines > 0)
            pango_layout_set_height(layout_, -o.numberOfLines);
        else if (o.height > 0)
            pango_layout_set_height(layout_, int(std::floor(o.height * PANGO_SCALE)));
        else if (wraps)
            ell = PANGO_ELLIPSIZE_NONE;
        else
            pango_layout_set_height(layout_, -1);
        pango_layout_set_ellipsize(layout_, ell);
    } else {
        pango_layout_set_width(layout_, -1);
    }
}

Size TextLayout::size() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    // The union of line extents; with centre or right alignment lines start further in,
    // but the width of the text is what is asked.
    double width = 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(it, nullptr, &line);
        width = std::max(width, double(line.width));
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return {width / PANGO_SCALE, logical.height / double(PANGO_SCALE)};
}

int TextLayout::lineCount() const { return pango_layout_get_line_count(layout_); }

namespace {

// Height of the first lines whose bottoms fit within maxHeight (at least one line).
double fittingHeight(const TextLayout& layout, double maxHeight) {
    double total = layout.size().height;
    if (maxHeight <= 0 || total <= maxHeight) return total;
    double fit = 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout.pango());
    bool first = true;
    do {
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(it, &y0, &y1);
        double bottom = y1 / double(PANGO_SCALE);
        if (bottom > maxHeight + 1e-6 && !first) break;
        fit = bottom;
        first = false;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return fit;
}

Size measure(const AttributedString& text, const Font& font, Size maxSize, LineBreakMode mode, bool lineFragments,
             bool truncate) {
    TextLayout::Options o;
    o.mode = mode;
    o.truncateLastLine = truncate;
    if (lineFragments) {
        o.width = maxSize.width;
        if (truncate) o.height = maxSize.height;
    } else {
        o.mode = LineBreakMode::Clip;
    }
    TextLayout layout(nullptr, text, font, o);
    Size s = layout.size();
    if (lineFragments) s.height = fittingHeight(layout, maxSize.height);
    return s;
}

}  // namespace

Size TextMeasure::sizeWithFont(const std::string& text, const Font& font) {
    return sizeWithAttributes(AttributedString(text), font);
}

Size TextMeasure::sizeWithAttributes(const AttributedString& text, const Font& defaultFont) {
    TextLayout::Options o;
    o.mode = LineBreakMode::Clip;
    TextLayout layout(nullptr, text, defaultFont, o);
    Size s = layout.size();
    return {std::ceil(s.width - 1e-9), std::ceil(s.height - 1e-9)};
}

Size TextMeasure::boundingRect(const std::string& text, const Font& font, Size maxSize, LineBreakMode mode,
                               bool usesLineFragmentOrigin, bool truncatesLastVisibleLine) {
    return measure(AttributedString(text), font, maxSize, mode, usesLineFragmentOrigin, truncatesLastVisibleLine);
}

Size TextMeasure::boundingRect(const AttributedString& text, const Font& defaultFont, Size maxSize,
                               LineBreakMode mode, bool usesLineFragmentOrigin, bool truncatesLastVisibleLine) {
    return measure(text, defaultFont, maxSize, mode, usesLineFragmentOrigin, truncatesLastVisibleLine);
}

int TextMeasure::lineCount(const std::string& text, const Font& font, double width, LineBreakMode mode) {
    TextLayout::Options o;
    o.width = width;
    o.mode = mode;
    TextLayout layout(nullptr, text, font, o);
    return layout.lineCount();
}

}  // namespace pf
