// Draws the application's named pictures from resources/images/images.txt into a folder:
// each row as <stem>.png at scale 1 and <stem>@2x.png at scale 2.
//   yh_imagegen <table> <output folder>
// Glyph rows use the Material Icons font through fontconfig; texts use the system's CJK font;
// emoji rows the colour emoji font.
#include <cairo.h>
#include <pango/pangocairo.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/CairoPaths.h"

namespace {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

bool parseColor(const std::string& text, Rgba& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned long v = std::stoul(text.substr(1), nullptr, 16);
    if (text.size() == 9) {
        out = {double((v >> 24) & 255) / 255, double((v >> 16) & 255) / 255, double((v >> 8) & 255) / 255,
               double(v & 255) / 255};
    } else {
        out = {double((v >> 16) & 255) / 255, double((v >> 8) & 255) / 255, double(v & 255) / 255, 1};
    }
    return true;
}

std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            auto end = line.find('"', i + 1);
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            auto start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

std::string utf8(unsigned cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    pf::addRoundedRectPath(cr, x, y, w, h, std::min({r, w / 2, h / 2}));
}

// Fills the current path, then strokes a one-point border along it when a colour is given.
void fillAndBorder(cairo_t* cr, const Rgba& fill, const Rgba* border) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    if (border) {
        setColor(cr, *border);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

// Text centred in the box by its ink, in a font family at a pixel size.
void centredText(cairo_t* cr, const std::string& text, const char* family, double px, double w, double h,
                 bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, family);
    pango_font_description_set_absolute_size(fd, px * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(fd, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, fd);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (ink.width > w * 0.85) {
        // A long text on a narrow picture is made smaller to stay inside it.
        pango_font_description_set_absolute_size(fd, px * (w * 0.85 / ink.width) * PANGO_SCALE);
        pango_layout_set_font_description(layout, fd);
        pango_layout_get_pixel_extents(layout, &ink, &logical);
    }
    cairo_move_to(cr, (w - ink.width) / 2 - ink.x, (h - ink.height) / 2 - ink.y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(fd);
    g_object_unref(layout);
}

// Writes the picture as a PNG: RGB when every pixel is opaque, else RGBA with the colours
// taken back out of their premultiplied form (the pixels cairo's own writer gives). Rows are
// stored unfiltered: the pictures are read on the application's main thread, where undoing a
// predicting filter costs two to three times what the rest of the reading does, and flat
// drawn pictures compress as well or better without one.
bool writePicture(cairo_surface_t* surface, const std::filesystem::path& file) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    auto pixelRow = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride); };
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y)
        for (int x = 0; x < w; ++x)
            if ((pixelRow(y)[x] >> 24) != 255) {
                opaque = false;
                break;
            }
    const int channels = opaque ? 3 : 4;
    std::vector<png_byte> line(std::size_t(w) * std::size_t(channels));
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = pixelRow(y);
        png_byte* o = line.data();
        for (int x = 0; x < w; ++x, o += channels) {
            const std::uint32_t v = in[x];
            const unsigned a = v >> 24;
            if (opaque) {
                o[0] = png_byte((v >> 16) & 0xFF);
                o[1] = png_byte((v >> 8) & 0xFF);
                o[2] = png_byte(v & 0xFF);
            } else if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                auto un = [a](unsigned c) { return png_byte((c * 255 + a / 2) / a); };
                o[0] = un((v >> 16) & 0xFF);
                o[1] = un((v >> 8) & 0xFF);
                o[2] = un(v & 0xFF);
                o[3] = png_byte(a);
            }
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

// Draws one row at a scale; false (with a message) for a row it cannot read.
bool draw(const std::vector<std::string>& t, double scale, const std::filesystem::path& file) {
    const std::string& kind = t[1];
    double w = 0, h = 0;
    if (std::sscanf(t[2].c_str(), "%lfx%lf", &w, &h) != 2 || w <= 0 || h <= 0) return false;
    const int pw = int(std::lround(w * scale)), ph = int(std::lround(h * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    bool ok = true;
    Rgba a, b;
    if (kind == "glyph" && t.size() >= 5 && parseColor(t[4], a)) {
        if (t.size() >= 6 && parseColor(t[5], b)) {
            setColor(cr, b);
            cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        setColor(cr, a);
        const double px = std::min(w, h) * (t.size() >= 6 ? 0.62 : 1.0) * (w != h ? 1.6 : 1.0);
        centredText(cr, utf8(unsigned(std::stoul(t[3], nullptr, 16))), "Material Icons", std::min(px, std::max(w, h)),
                    w, h, false);
    } else if (kind == "circle" && t.size() >= 4 && parseColor(t[3], a)) {
        const bool border = t.size() >= 5 && parseColor(t[4], b);
        const double inset = border ? 0.5 : 0;
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - inset, 0, 2 * M_PI);
        fillAndBorder(cr, a, border ? &b : nullptr);
    } else if (kind == "rounded" && t.size() >= 5 && parseColor(t[3], a)) {
        const bool border = t.size() >= 6 && parseColor(t[5], b);
        const double inset = border ? 0.5 : 0;
        roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, std::stod(t[4]));
        fillAndBorder(cr, a, border ? &b : nullptr);
    } else if (kind == "initials" && t.size() >= 6 && parseColor(t[3], a) && parseColor(t[4], b)) {
        // A drawn portrait: a tinted disc with a name's first character in its middle.
        setColor(cr, a);
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2, 0, 2 * M_PI);
        cairo_fill(cr);
        setColor(cr, b);
        centredText(cr, t[5], "Noto Sans CJK SC", std::min(w, h) * 0.42, w, h, true);
    } else if (kind == "emoji" && t.size() >= 4) {
        // One emoji (code points joined by "+") filling the picture.
        std::string text;
        std::stringstream points(t[3]);
        for (std::string point; std::getline(points, point, '+');) text += utf8(unsigned(std::stoul(point, nullptr, 16)));
        centredText(cr, text, "Noto Color Emoji", std::min(w, h) * 0.9, w, h, false);
    } else if (kind == "fill" && t.size() >= 4 && parseColor(t[3], a)) {
        setColor(cr, a);
        cairo_paint(cr);
    } else if (kind == "gradient" && t.size() >= 5 && parseColor(t[3], a) && parseColor(t[4], b)) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w * 0.3, h);
        cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
        cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        if (t.size() >= 6 && !t[5].empty()) {
            // Two soft circles give a cover some depth behind its text.
            cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
            cairo_arc(cr, w * 0.85, h * 0.2, h * 0.45, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_arc(cr, w * 0.1, h * 0.95, h * 0.35, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            // An eighth field gives the text's height as a share of the picture's (buttons).
            const double share = t.size() >= 7 ? std::atof(t[6].c_str()) : 0;
            centredText(cr, t[5], "Noto Sans CJK SC", h * (share > 0 ? share : 0.16), w, h * 0.85, true);
        }
    } else {
        ok = false;
    }
    cairo_destroy(cr);
    if (ok) ok = writePicture(surface, file);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: yh_imagegen <table> <output folder>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::filesystem::path out(argv[2]);
    std::filesystem::create_directories(out);
    std::string line;
    int lineNo = 0, failures = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto t = tokens(line);
        if (t.empty() || t[0][0] == '#') continue;
        std::filesystem::path name(t[0]);
        if (t.size() < 3 || name.has_parent_path() || t[0].find("..") != std::string::npos) {
            std::cerr << argv[1] << ":" << lineNo << ": unreadable row\n";
            ++failures;
            continue;
        }
        // A name with an ending keeps it (a picture asked for as x.jpg is found as x@2x.jpg); the
        // pictures are PNG whatever the ending, which the reader recognises by content.
        const std::string stem = name.has_extension() ? name.stem().string() : t[0];
        const std::string ending = name.has_extension() ? name.extension().string() : ".png";
        for (double scale : {1.0, 2.0}) {
            auto file = out / (stem + (scale == 2 ? "@2x" : "") + ending);
            if (!draw(t, scale, file)) {
                std::cerr << argv[1] << ":" << lineNo << ": cannot draw " << t[0] << "\n";
                ++failures;
                break;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
