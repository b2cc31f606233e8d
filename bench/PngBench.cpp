// PNG output of a screenshot-sized picture (750 x 1334, bars, text and a gradient):
// - Png: Image::pngData against one libpng encode of the picture, each row turned from the
//   surface's premultiplied native-endian ARGB into straight RGBA just before it is
//   written (the conversion any writer of the picture pays), inside the clock;
// - PngStraight: Image::pngData against the libpng encode of rows converted to straight
//   RGBA before the clock starts (the earlier floor, which leaves the conversion out);
// - PngCairo: Image::pngData against cairo's own PNG writer on the same surface.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/gfx/Image.h"

namespace {

// Compares PNG writers on one drawn picture whose finished bytes all stay in memory, so no disk
// time is counted. Each benchmark builds its own Picture before the loop: the project rows encode
// its image, while the floors start from its surface or from pixels taken from the image. Both
// libpng floors share encode and differ only in the callable that supplies each row. The caller
// owns the returned surface and must destroy it.
cairo_surface_t* screenshot() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1334);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1334);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.97, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.88, 0.95);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.2, 0.6, 0.86);
    cairo_rectangle(cr, 0, 0, 750, 128);
    cairo_fill(cr);
    // Cards are 84 high at a pitch of 96, leaving gaps of 12. The last one, i = 11, spans 1206 to
    // 1290, inside the height of 1334.
    for (int i = 0; i < 12; ++i) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_rectangle(cr, 20, 150 + i * 96, 710, 84);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.8);
        cairo_move_to(cr, 40, 200 + i * 96);
        cairo_set_font_size(cr, 28);
        cairo_show_text(cr, "Blood pressure 120/80 mmHg, 08:00");
        cairo_arc(cr, 680, 192 + i * 96, 24, 0, 6.283);
        cairo_set_source_rgba(cr, 0.9, 0.3, 0.3, 0.6);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read straight from memory, as cairo requires.
    cairo_surface_flush(s);
    return s;
}

// The surface is declared before the image because members are initialised in that order and the
// image is made from it. Keep it as a local and don't copy it: a copy would hold the same raw
// pointer and release the same reference twice.
struct Picture {
    cairo_surface_t* surface = screenshot();
    std::shared_ptr<pf::Image> image = pf::Image::fromSurface(surface);
    ~Picture() { cairo_surface_destroy(surface); }
};

// One body serves all three project rows, so each floor has a partner with a matching name.
// Drawing the picture stays outside the clock.
void project(benchmark::State& state) {
    Picture p;
    for (auto _ : state) bench::measured([&] { benchmark::DoNotOptimize(p.image->pngData()->size()); });
}

void BM_Png_Project(benchmark::State& state) { project(state); }
BENCHMARK(BM_Png_Project);

// libpng hands over the file in pieces; the io pointer is the vector that encode registered with
// png_set_write_fn.
void appendTo(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<png_byte>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// One libpng encode of rows that `row(y, out)` fills with straight RGBA.
template <class Row>
std::size_t encode(int w, int h, Row&& row) {
    std::vector<png_byte> out;
    // Scratch space for one row at 4 bytes a pixel. The callable may fill it or ignore it and
    // return a pointer to its own pixels, as long as w * 4 bytes can be read there.
    std::vector<png_byte> line(std::size_t(w) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendTo, nullptr);
    // Eight bits in four channels matches the row layout above. Compression level and filters are
    // left at libpng's defaults.
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, row(y, line.data()));
    // Must come before the size is taken, since it writes the closing chunk.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.size();
}

void BM_Png_Floor(benchmark::State& state) {
    Picture p;
    const int w = cairo_image_surface_get_width(p.surface), h = cairo_image_surface_get_height(p.surface);
    const int stride = cairo_image_surface_get_stride(p.surface);
    const unsigned char* data = cairo_image_surface_get_data(p.surface);
    for (auto _ : state) {
        bench::measured([&] {
            benchmark::DoNotOptimize(encode(w, h, [&](int y, png_byte* out) {
                // Rows are found by stride, not by w * 4, because cairo may pad them.
                const auto* in = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
                for (int x = 0; x < w; ++x, out += 4) {
                    // Read as a whole 32-bit value, alpha is in the top byte whatever the
                    // machine's byte order.
                    const std::uint32_t argb = in[x];
                    const unsigned a = argb >> 24;
                    const unsigned r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
                    // Keeps a fully transparent pixel from dividing by zero.
                    if (a == 0) {
                        out[0] = out[1] = out[2] = out[3] = 0;
                    } else {
                        // Undoes the premultiplying, with a / 2 added to round to nearest: r = 64
                        // at a = 128 gives (16320 + 64) / 128 = 128. At a = 255 the value comes
                        // back unchanged, but the division is still paid.
                        out[0] = png_byte((r * 255 + a / 2) / a);
                        out[1] = png_byte((g * 255 + a / 2) / a);
                        out[2] = png_byte((b * 255 + a / 2) / a);
                        out[3] = png_byte(a);
                    }
                }
                // The inner loop moved out past the row's end, so step back to its first byte.
                return out - std::size_t(w) * 4;
            }));
        });
    }
}
BENCHMARK(BM_Png_Floor);

void BM_PngStraight_Project(benchmark::State& state) { project(state); }
BENCHMARK(BM_PngStraight_Project);

void BM_PngStraight_Floor(benchmark::State& state) {
    Picture p;
    const int w = cairo_image_surface_get_width(p.surface), h = cairo_image_surface_get_height(p.surface);
    std::vector<png_byte> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            pf::Color c = p.image->pixelAt(x, y);
            png_byte* o = &rgba[(std::size_t(y) * w + x) * 4];
            // Adding 0.5 makes the cast round to nearest instead of cutting off.
            o[0] = png_byte(c.r * 255 + 0.5);
            o[1] = png_byte(c.g * 255 + 0.5);
            o[2] = png_byte(c.b * 255 + 0.5);
            o[3] = png_byte(c.a * 255 + 0.5);
        }
    for (auto _ : state) {
        bench::measured([&] {
            // The callable ignores the scratch row and points into rgba, so no pixel is copied or
            // converted inside the clock.
            benchmark::DoNotOptimize(
                encode(w, h, [&](int y, png_byte*) { return &rgba[std::size_t(y) * std::size_t(w) * 4]; }));
        });
    }
}
BENCHMARK(BM_PngStraight_Floor);

void BM_PngCairo_Project(benchmark::State& state) { project(state); }
BENCHMARK(BM_PngCairo_Project);

// Cairo calls this for each piece of the file; any status other than success would make it stop
// writing.
cairo_status_t appendCairo(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void BM_PngCairo_Floor(benchmark::State& state) {
    Picture p;
    for (auto _ : state) {
        bench::measured([&] {
            // A new vector each turn, as in encode, so the cost of growing it counts here too.
            std::vector<unsigned char> out;
            cairo_surface_write_to_png_stream(p.surface, appendCairo, &out);
            benchmark::DoNotOptimize(out.size());
        });
    }
}
BENCHMARK(BM_PngCairo_Floor);

}  // namespace
