#include "platform/gfx/TextMeasure.h"

#include <climits>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Sanitizers.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextAdvances.h"

#if YH_ADDRESS_SANITIZER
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

// A link without a colour of its own is drawn as links are: blue and underlined.
const Color kLinkColor = Color::rgb(0, 122, 255);

// The attachment a shape attribute stands for (owned by the attribute).
gpointer copyAttachment(gconstpointer data) {
    return new TextAttachment(*static_cast<const TextAttachment*>(data));
}
void freeAttachment(gpointer data) { delete static_cast<TextAttachment*>(data); }

// Draws an attachment's picture where pango placed its box: the current point is the
// box's left end on the baseline.
void drawAttachment(cairo_t* cr, PangoAttrShape* attr, gboolean doPath, gpointer) {
    if (doPath || !attr->data) return;
    const auto* attachment = static_cast<const TextAttachment*>(attr->data);
    if (!attachment->image) return;
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    Size size = attachment->size();
    Size natural = attachment->image->size();
    if (size.width <= 0 || size.height <= 0 || natural.width <= 0 || natural.height <= 0) return;
    cairo_surface_t* surface = attachment->image->cairoSurface();
    double pixelScale = attachment->image->scale();
    cairo_save(cr);
    double top = y + attr->logical_rect.y / double(PANGO_SCALE);
    cairo_translate(cr, x + attr->logical_rect.x / double(PANGO_SCALE), top);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_clip(cr);
    cairo_scale(cr, size.width / natural.width / pixelScale, size.height / natural.height / pixelScale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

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
        std::optional<Color> color = at.foregroundColor;
        if (!color && at.link) color = kLinkColor;
        if (color) {
            const Color& c = *color;
            add(pango_attr_foreground_new(channel(c.r), channel(c.g), channel(c.b)));
            add(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(c.a))));
        }
        if (at.underline || (at.link && !at.foregroundColor)) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (at.strikethrough) add(pango_attr_strikethrough_new(TRUE));
        if (at.kern && *at.kern != 0) add(pango_attr_letter_spacing_new(int(std::lround(*at.kern * PANGO_SCALE))));
        if (at.attachment) {
            // Each attachment character becomes a box of the attachment's size.
            Size size = at.attachment->size();
            PangoRectangle box;
            box.x = int(std::lround(at.attachment->bounds.x() * PANGO_SCALE));
            box.width = int(std::lround(size.width * PANGO_SCALE));
            box.height = int(std::lround(size.height * PANGO_SCALE));
            box.y = -int(std::lround((at.attachment->bounds.y() + size.height) * PANGO_SCALE));
            const std::string& s = text.string();
            for (guint i = start; i < end;) {
                guint n = 1;
                unsigned char c = static_cast<unsigned char>(s[i]);
                if (c >= 0xF0) n = 4;
                else if (c >= 0xE0) n = 3;
                else if (c >= 0xC0) n = 2;
                PangoAttribute* a = pango_attr_shape_new_with_data(&box, &box, new TextAttachment(*at.attachment),
                                                                   copyAttachment, freeAttachment);
                a->start_index = i;
                a->end_index = std::min(end, i + n);
                pango_attr_list_insert(list, a);
                i += n;
            }
        }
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

void TextLayout::build(cairo_t* cr, const AttributedString& text, const Font& defaultFont, const Options& given) {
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
    pango_cairo_context_set_shape_renderer(pc, drawAttachment, nullptr, nullptr);
    pango_layout_context_changed(layout_);

    PangoFontDescription* d = describe(defaultFont);
    pango_layout_set_font_description(layout_, d);
    pango_font_description_free(d);

    const std::string& s = text.string();
    pango_layout_set_text(layout_, s.c_str(), int(s.size()));
    PangoAttrList* attrs = attributesFor(text);
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    // The paragraph style of the first character decides over what the view says.
    Options o = given;
    if (text.length() > 0) {
        if (auto style = text.attributesAt(0).paragraphStyle) {
            if (style->alignment) o.alignment = *style->alignment;
            if (style->lineBreakMode) o.mode = *style->lineBreakMode;
            if (style->lineSpacing > 0) pango_layout_set_spacing(layout_, int(std::lround(style->lineSpacing * PANGO_SCALE)));
        }
    }
    alignment_ = o.alignment;
    mode_ = o.mode;
    width_ = o.width;
    text_ = text.string();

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
        else if (o.height > 0 && ell != PANGO_ELLIPSIZE_NONE)
            // Only a truncating layout is cut by the height: Pango's cut estimates the lines
            // from the first font, which drops a last line of a smaller font that fits. A
            // wrapping layout keeps its lines; the drawing stops at the first that does not fit.
            pango_layout_set_height(layout_, int(std::min(std::floor(o.height * PANGO_SCALE), double(INT_MAX))));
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

std::size_t TextLayout::utf16Index(int byteIndex) const {
    std::size_t b = std::clamp<std::size_t>(std::size_t(std::max(0, byteIndex)), 0, text_.size());
    return Text::utf16Length(std::string_view(text_).substr(0, b));
}

int TextLayout::byteIndex(std::size_t utf16) const { return int(Text::utf16SubstringTo(text_, utf16).size()); }

double TextLayout::lineX(const PangoRectangle& logical) const {
    // Without a pango width (one line, clipped) the layout does not align; lines are
    // placed within the options' width here, as they are drawn.
    double x = logical.x / double(PANGO_SCALE);
    if (pango_layout_get_width(layout_) > 0 || width_ <= 0) return x;
    double w = logical.width / double(PANGO_SCALE);
    if (alignment_ == TextAlignment::Center) return (width_ - w) / 2;
    if (alignment_ == TextAlignment::Right) return width_ - w;
    return 0;
}

std::vector<TextLayout::Line> TextLayout::lines() const {
    std::vector<Line> out;
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    do {
        PangoLayoutLine* pl = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(it, &y0, &y1);
        Line line;
        std::size_t a = utf16Index(pl->start_index), b = utf16Index(pl->start_index + pl->length);
        line.range = {a, b - a};
        line.frame = Rect(lineX(logical), y0 / double(PANGO_SCALE), logical.width / double(PANGO_SCALE),
                          (y1 - y0) / double(PANGO_SCALE));
        line.baseline = pango_layout_iter_get_baseline(it) / double(PANGO_SCALE);
        out.push_back(line);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return out;
}

std::optional<std::size_t> TextLayout::characterIndexAtPoint(Point p) const {
    for (const auto& line : lines()) {
        if (p.y < line.frame.minY() || p.y >= line.frame.maxY()) continue;
        if (p.x < line.frame.minX() || p.x >= line.frame.maxX()) return std::nullopt;
        if (line.range.length == 0) return std::nullopt;
        return std::clamp(closestCharacter(p), line.range.location, line.range.end() - 1);
    }
    return std::nullopt;
}

std::size_t TextLayout::closestCharacter(Point p) const {
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout_, int(std::lround((p.x - shiftAt(p.y)) * PANGO_SCALE)),
                             int(std::lround(p.y * PANGO_SCALE)), &index, &trailing);
    return utf16Index(index);
}

std::size_t TextLayout::closestPositionToPoint(Point p) const {
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout_, int(std::lround((p.x - shiftAt(p.y)) * PANGO_SCALE)),
                             int(std::lround(p.y * PANGO_SCALE)), &index, &trailing);
    // trailing counts characters past index (the far half of a character was hit).
    const char* s = text_.c_str();
    const char* at = s + std::clamp<int>(index, 0, int(text_.size()));
    for (int i = 0; i < trailing && *at; ++i) at = g_utf8_next_char(at);
    return utf16Index(int(at - s));
}

double TextLayout::shiftAt(double y) const {
    // Lines placed here (not by pango) stand shifted from where pango's hit test has them.
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    double shift = 0;
    do {
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(it, &y0, &y1);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        shift = lineX(logical) - logical.x / double(PANGO_SCALE);
        if (y < y1 / double(PANGO_SCALE)) break;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return shift;
}

Rect TextLayout::caretRect(std::size_t position) const {
    int b = byteIndex(position);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout_, b, &strong, nullptr);
    double y = strong.y / double(PANGO_SCALE);
    return Rect(strong.x / double(PANGO_SCALE) + shiftAt(y), y, 1, strong.height / double(PANGO_SCALE));
}

Rect TextLayout::boundingRectForRange(TextRange range) const {
    Rect out;
    bool any = false;
    std::size_t end = std::min(range.end(), Text::utf16Length(text_));
    for (std::size_t i = range.location; i < end; ++i) {
        PangoRectangle r;
        pango_layout_index_to_pos(layout_, byteIndex(i), &r);
        double y = r.y / double(PANGO_SCALE);
        double x0 = std::min(r.x, r.x + r.width) / double(PANGO_SCALE) + shiftAt(y);
        Rect box(x0, y, std::abs(r.width) / double(PANGO_SCALE), r.height / double(PANGO_SCALE));
        if (!any) out = box;
        else {
            double minX = std::min(out.minX(), box.minX()), minY = std::min(out.minY(), box.minY());
            out = Rect(minX, minY, std::max(out.maxX(), box.maxX()) - minX, std::max(out.maxY(), box.maxY()) - minY);
        }
        any = true;
    }
    if (!any) {
        Rect caret = caretRect(range.location);
        return Rect(caret.x(), caret.y(), 0, caret.height());
    }
    return out;
}

namespace {

// Height of the first lines whose bottoms fit within maxHeight (at least one line), for
// lines of equal height (layout units) stacked from 0.
double fittingHeight(long long lines, long long lineHeight, double maxHeight) {
    const double total = double(lines * lineHeight) / PANGO_SCALE;
    if (maxHeight <= 0 || total <= maxHeight) return total;
    double fit = 0;
    for (long long k = 1; k <= lines; ++k) {
        const double bottom = double(k * lineHeight) / PANGO_SCALE;
        if (bottom > maxHeight + 1e-6 && k > 1) break;
        fit = bottom;
    }
    return fit;
}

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

// The options a measure lays the text out with.
TextLayout::Options measuring(Size maxSize, LineBreakMode mode, bool lineFragments, bool truncate) {
    TextLayout::Options o;
    o.mode = mode;
    o.truncateLastLine = truncate;
    if (lineFragments) {
        o.width = maxSize.width;
        if (truncate) o.height = maxSize.height;
    } else {
        o.mode = LineBreakMode::Clip;
    }
    return o;
}

// How a layout with these options wraps a plain text when the learnt advances can stand
// for it: the wrap width in layout units (<= 0: one line per paragraph) and the height limit
// of a layout that cuts its last line; nothing when the options cut or break otherwise.
struct PlainWrap {
    int width = -1;
    long long heightLimit = -1;  // < 0: none
    // Whether measured lines are surely all laid out: a cut layout cuts only lines that
    // overflow its height, which it estimates; a margin of two lines clears the estimate.
    bool fits(const text_advances::Measured& m) const {
        return heightLimit < 0 || (m.lines + 2LL) * m.lineHeight <= heightLimit;
    }
};

std::optional<PlainWrap> plainWrap(const TextLayout::Options& o) {
    PlainWrap w;
    if (o.mode == LineBreakMode::Clip) return w;  // one line per paragraph, whatever the width
    if (o.mode != LineBreakMode::WordWrap || o.numberOfLines > 0) return std::nullopt;
    if (o.width <= 0) return w;
    w.width = int(std::min(std::floor(o.width * PANGO_SCALE), double(INT_MAX)));
    if (o.truncateLastLine && o.height > 0) w.heightLimit = (long long)std::min(std::floor(o.height * PANGO_SCALE), double(INT_MAX));
    return w;
}

std::optional<text_advances::Measured> quickMeasure(const std::string& text, const Font& font, const TextLayout::Options& o) {
    const auto wrap = plainWrap(o);
    if (!wrap) return std::nullopt;
    auto m = text_advances::measure(text, font, wrap->width);
    if (!m || !wrap->fits(*m)) return std::nullopt;
    return m;
}

// A plain layout shows what the learnt advances need unless it was cut.
void learnFrom(const TextLayout& layout, const std::string& text, const Font& font, const TextLayout::Options& o) {
    const auto wrap = plainWrap(o);
    if (wrap && !pango_layout_is_ellipsized(layout.pango())) text_advances::learn(layout.pango(), text, font);
}

// Whether the text carries no attributes of its own.
bool isPlain(const AttributedString& text) {
    const auto runs = text.runs();
    return runs.empty() || (runs.size() == 1 && runs.front().attributes == TextAttributes{});
}

Size fromLayout(const TextLayout& layout, bool lineFragments, double maxHeight) {
    Size s = layout.size();
    if (lineFragments) s.height = fittingHeight(layout, maxHeight);
    return s;
}

// A plain text's size: from the learnt advances when they know the text, else from a
// layout, which then teaches them.
Size measurePlain(const std::string& text, const Font& font, Size maxSize, LineBreakMode mode, bool lineFragments,
                  bool truncate) {
    const TextLayout::Options o = measuring(maxSize, mode, lineFragments, truncate);
    if (auto m = quickMeasure(text, font, o)) {
        Size s{m->width / double(PANGO_SCALE), double(static_cast<long long>(m->lines) * m->lineHeight) / PANGO_SCALE};
        if (lineFragments) s.height = fittingHeight(m->lines, m->lineHeight, maxSize.height);
        return s;
    }
    TextLayout layout(nullptr, text, font, o);
    learnFrom(layout, text, font, o);
    return fromLayout(layout, lineFragments, maxSize.height);
}

Size measure(const AttributedString& text, const Font& font, Size maxSize, LineBreakMode mode, bool lineFragments,
             bool truncate) {
    if (isPlain(text)) return measurePlain(text.string(), font, maxSize, mode, lineFragments, truncate);
    TextLayout layout(nullptr, text, font, measuring(maxSize, mode, lineFragments, truncate));
    return fromLayout(layout, lineFragments, maxSize.height);
}

Size wholePoints(Size s) { return {std::ceil(s.width - 1e-9), std::ceil(s.height - 1e-9)}; }

}  // namespace

Size TextMeasure::sizeWithFont(const std::string& text, const Font& font) {
    return wholePoints(measurePlain(text, font, Size{}, LineBreakMode::Clip, false, false));
}

Size TextMeasure::sizeWithAttributes(const AttributedString& text, const Font& defaultFont) {
    return wholePoints(measure(text, defaultFont, Size{}, LineBreakMode::Clip, false, false));
}

Size TextMeasure::boundingRect(const std::string& text, const Font& font, Size maxSize, LineBreakMode mode,
                               bool usesLineFragmentOrigin, bool truncatesLastVisibleLine) {
    return measurePlain(text, font, maxSize, mode, usesLineFragmentOrigin, truncatesLastVisibleLine);
}

Size TextMeasure::boundingRect(const AttributedString& text, const Font& defaultFont, Size maxSize,
                               LineBreakMode mode, bool usesLineFragmentOrigin, bool truncatesLastVisibleLine) {
    return measure(text, defaultFont, maxSize, mode, usesLineFragmentOrigin, truncatesLastVisibleLine);
}

int TextMeasure::lineCount(const std::string& text, const Font& font, double width, LineBreakMode mode) {
    TextLayout::Options o;
    o.width = width;
    o.mode = mode;
    if (auto m = quickMeasure(text, font, o)) return m->lines;
    TextLayout layout(nullptr, text, font, o);
    learnFrom(layout, text, font, o);
    return layout.lineCount();
}

TextMeasure::WrappedLines TextMeasure::wrappedLines(const AttributedString& text, const Font& defaultFont,
                                                   double width, int firstLines) {
    TextLayout::Options o;
    o.width = width;
    TextLayout layout(nullptr, text, defaultFont, o);
    const auto lines = layout.lines();
    WrappedLines out;
    out.count = int(lines.size());
    if (!lines.empty()) {
        const std::size_t shown = firstLines > 0 ? std::min(lines.size(), std::size_t(firstLines)) : lines.size();
        out.height = lines[shown - 1].frame.maxY();
    }
    return out;
}

}  // namespace pf
