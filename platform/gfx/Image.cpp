#include "platform/gfx/Image.h"

#include <png.h>
#include <sys/mman.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/gfx/GraphicsContext.h"

namespace pf {

namespace {

// Pixel buffers from this size on are mapped on their own (the allocator hands smaller
// ones out of its pools at no cost).
constexpr std::size_t kMappedPixelBytes = 256u << 10;

struct MappedPixels {
    void* data;
    std::size_t bytes;
};

cairo_user_data_key_t mappedPixelsKey;

void unmapPixels(void* pixels) {
    auto* mapped = static_cast<MappedPixels*>(pixels);
    munmap(mapped->data, mapped->bytes);
    delete mapped;
}

}  // namespace

cairo_surface_t* newImageSurface(cairo_format_t format, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    const int stride = cairo_format_stride_for_width(format, width);
    const std::size_t bytes = stride > 0 ? std::size_t(stride) * std::size_t(height) : 0;
    if (bytes < kMappedPixelBytes) return cairo_image_surface_create(format, width, height);
    // Fresh anonymous pages read as zero: the surface starts clear, as a created one does.
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) return cairo_image_surface_create(format, width, height);
    auto* mapped = new MappedPixels{data, bytes};
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(data), format, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &mappedPixelsKey, mapped, unmapPixels) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        unmapPixels(mapped);
        return cairo_image_surface_create(format, width, height);
    }
    return s;
}

namespace {

cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* s = newImageSurface(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

// A new ARGB32 surface of w x h pixels holding src's pixels from (x, y) on; null when
// the surface cannot be made.
cairo_surface_t* copyPixels(cairo_surface_t* src, int x, int y, int w, int h) {
    cairo_surface_t* s = newSurface(w, h);
    if (!s) return nullptr;
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, src, -x, -y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

std::uint32_t* row(cairo_surface_t* s, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
}

std::uint32_t premultiply(unsigned r, unsigned g, unsigned b, unsigned a) {
    // Most pixels are opaque, whose colours stay as they are.
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    auto m = [a](unsigned c) { return (c * a + 127) / 255; };
    return (a << 24) | (m(r) << 16) | (m(g) << 8) | m(b);
}

// The most pixels a picture from data may decode to (a 48-megapixel photo fits): a few
// bytes of PNG or JPEG can announce far more, which would take gigabytes.
constexpr std::size_t kMaxDecodedPixels = 50'000'000;
// Nor more pixels than its bytes can hold: deflate packs at most 1032 bytes into one, a
// byte holds at most eight pixels of a one-bit PNG, and a JPEG needs more than one bit for
// each block of 64 pixels. More announced is a damaged or hostile picture, whose decoding
// would only make up the pixels that are missing.
constexpr std::size_t kMaxPixelsPerByte = 1032 * 8;

bool announcesTooMany(std::size_t width, std::size_t height, std::size_t bytes) {
    const std::size_t pixels = width * height;
    return pixels > kMaxDecodedPixels || pixels / kMaxPixelsPerByte > bytes;
}

bool isPng(const Bytes& d) { return d.size() >= 8 && png_sig_cmp(d.data(), 0, 8) == 0; }
bool isJpeg(const Bytes& d) { return d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

cairo_surface_t* decodePng(const Bytes& data) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data.data(), data.size())) return nullptr;
    if (announcesTooMany(img.width, img.height, data.size())) {
        png_image_free(&img);
        return nullptr;
    }
    // A picture without transparency is read as three bytes a pixel: adding the opaque alpha
    // here costs less than having the reader add it to every row.
    const bool opaque = !(img.format & PNG_FORMAT_FLAG_ALPHA);
    img.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    const std::size_t channels = opaque ? 3 : 4;
    std::vector<png_byte> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&img);
        return nullptr;
    }
    cairo_surface_t* s = newSurface(int(img.width), int(img.height));
    if (!s) return nullptr;
    cairo_surface_flush(s);
    for (png_uint_32 y = 0; y < img.height; ++y) {
        std::uint32_t* out = row(s, int(y));
        const png_byte* in = buf.data() + std::size_t(y) * img.width * channels;
        if (opaque) {
            for (png_uint_32 x = 0; x < img.width; ++x, in += 3) out[x] = premultiply(in[0], in[1], in[2], 255);
        } else {
            for (png_uint_32 x = 0; x < img.width; ++x, in += 4) out[x] = premultiply(in[0], in[1], in[2], in[3]);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// Everything that lives across setjmp is kept outside the function that calls it, so
// that a longjmp leaves no C++ object half-destroyed.
struct JpegDecode {
    jpeg_decompress_struct info;
    JpegError err;
    std::vector<unsigned char> line;
    cairo_surface_t* surface = nullptr;
    // The pixels wanted at least (none: all of them).
    Size cover;
};

// The largest reduction libjpeg decodes at (1/8, 1/4, 1/2) whose pixels still cover the
// size wanted; 1 when none does or nothing is wanted.
unsigned jpegReduction(JDIMENSION width, JDIMENSION height, Size cover) {
    if (cover.width <= 0 || cover.height <= 0) return 1;
    for (unsigned denominator : {8u, 4u, 2u}) {
        const double w = std::ceil(double(width) / denominator), h = std::ceil(double(height) / denominator);
        if (w >= cover.width && h >= cover.height) return denominator;
    }
    return 1;
}

bool runJpegDecode(JpegDecode& d, const Bytes& data) {
    d.info.err = jpeg_std_error(&d.err.mgr);
    d.err.mgr.error_exit = jpegFail;
    d.err.mgr.emit_message = jpegQuiet;
    if (setjmp(d.err.jump)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.info, TRUE);
    if (announcesTooMany(d.info.image_width, d.info.image_height, data.size())) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    d.info.out_color_space = JCS_RGB;
    d.info.scale_num = 1;
    d.info.scale_denom = jpegReduction(d.info.image_width, d.info.image_height, d.cover);
    jpeg_start_decompress(&d.info);
    d.surface = newSurface(int(d.info.output_width), int(d.info.output_height));
    if (!d.surface) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    cairo_surface_flush(d.surface);
    d.line.resize(std::size_t(d.info.output_width) * 3);
    while (d.info.output_scanline < d.info.output_height) {
        int y = int(d.info.output_scanline);
        unsigned char* p = d.line.data();
        jpeg_read_scanlines(&d.info, &p, 1);
        std::uint32_t* out = row(d.surface, y);
        for (unsigned x = 0; x < d.info.output_width; ++x)
            out[x] = premultiply(d.line[x * 3], d.line[x * 3 + 1], d.line[x * 3 + 2], 255);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    cairo_surface_mark_dirty(d.surface);
    return true;
}

// The JPEG's pixels, reduced where they more than cover `cover`; *reduction (when given)
// tells by how much (the picture's width over the pixels').
cairo_surface_t* decodeJpeg(const Bytes& data, Size cover = {}, double* reduction = nullptr) {
    JpegDecode d;
    d.cover = cover;
    if (runJpegDecode(d, data)) {
        if (reduction) *reduction = double(d.info.image_width) / std::max(1u, d.info.output_width);
        return d.surface;
    }
    if (d.surface) cairo_surface_destroy(d.surface);
    return nullptr;
}

struct JpegEncode {
    jpeg_compress_struct info;
    JpegError err;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    std::vector<unsigned char> line;
};

bool runJpegEncode(JpegEncode& e, cairo_surface_t* s, int quality) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    e.info.err = jpeg_std_error(&e.err.mgr);
    e.err.mgr.error_exit = jpegFail;
    e.err.mgr.emit_message = jpegQuiet;
    if (setjmp(e.err.jump)) {
        jpeg_destroy_compress(&e.info);
        return false;
    }
    jpeg_create_compress(&e.info);
    jpeg_mem_dest(&e.info, &e.out, &e.outSize);
    e.info.image_width = JDIMENSION(w);
    e.info.image_height = JDIMENSION(h);
    e.info.input_components = 3;
    e.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e.info);
    jpeg_set_quality(&e.info, quality, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    e.line.resize(std::size_t(w) * 3);
    while (e.info.next_scanline < e.info.image_height) {
        const std::uint32_t* in = row(s, int(e.info.next_scanline));
        for (int x = 0; x < w; ++x) {
            // Premultiplied values are the colour over black.
            e.line[x * 3] = (in[x] >> 16) & 0xFF;
            e.line[x * 3 + 1] = (in[x] >> 8) & 0xFF;
            e.line[x * 3 + 2] = in[x] & 0xFF;
        }
        unsigned char* p = e.line.data();
        jpeg_write_scanlines(&e.info, &p, 1);
    }
    jpeg_finish_compress(&e.info);
    jpeg_destroy_compress(&e.info);
    return true;
}

// A picture file, read within the bound of a file of the home (an over-large one is not read).
std::optional<Bytes> readFile(const std::filesystem::path& p) {
    const auto contents = AppHome::readFile(p);
    if (!contents) return std::nullopt;
    return Bytes(contents->begin(), contents->end());
}

double scaleFromName(const std::string& file) {
    if (file.find("@3x") != std::string::npos) return 3;
    if (file.find("@2x") != std::string::npos) return 2;
    return 1;
}

// Blurs one channel plane (values premultiplied) with a box of radius r along rows
// (stride 1) or columns; outside the image counts as transparent.
void boxPass(const std::vector<float>& src, std::vector<float>& dst, int w, int h, int r, bool horizontal) {
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    float norm = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::size_t {
            return horizontal ? std::size_t(l) * w + i : std::size_t(i) * w + l;
        };
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < n) sum += src[at(i)];
        for (int i = 0; i < n; ++i) {
            dst[at(i)] = sum * norm;
            int add = i + r + 1, sub = i - r;
            if (add < n) sum += src[at(add)];
            if (sub >= 0) sum -= src[at(sub)];
        }
    }
}

// Box radii of three passes approximating a Gaussian of the given sigma.
std::vector<int> boxRadii(double sigma) {
    const int passes = 3;
    double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int wl = int(std::floor(ideal));
    if (wl % 2 == 0) --wl;
    int wu = wl + 2;
    double mIdeal = (12 * sigma * sigma - passes * wl * wl - 4.0 * passes * wl - 3.0 * passes) / (-4.0 * wl - 4);
    int m = int(std::lround(mIdeal));
    std::vector<int> radii;
    for (int i = 0; i < passes; ++i) radii.push_back(((i < m ? wl : wu) - 1) / 2);
    return radii;
}

}  // namespace

Image::Image(cairo_surface_t* surface, double scale, Orientation orientation)
    : surface_(surface), scale_(scale > 0 ? scale : 1), orientation_(orientation) {}

Image::~Image() {
    if (surface_) cairo_surface_destroy(surface_);
}

std::shared_ptr<Image> Image::fromSurface(cairo_surface_t* surface, double scale, Orientation orientation) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    cairo_surface_flush(surface);
    cairo_surface_t* own = nullptr;
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
        own = cairo_surface_reference(surface);
    } else {
        own = copyPixels(surface, 0, 0, cairo_image_surface_get_width(surface),
                         cairo_image_surface_get_height(surface));
        if (!own) return nullptr;
    }
    return std::shared_ptr<Image>(new Image(own, scale, orientation));
}

namespace {

// The pictures decoded from files' bytes, once a process keeps them (Image::keepPicturesDecoded):
// by the bytes, the scale and the place they were decoded for, up to a budget of decoded
// bytes, the least recently asked going first.
class DecodedFiles {
public:
    static constexpr std::size_t kBudget = 96u << 20;

    static DecodedFiles& shared() {
        static DecodedFiles* files = new DecodedFiles();  // asked for until the process ends
        return *files;
    }

    void keepFromNowOn() { keeping_ = true; }

    // The picture of the bytes for the scale and place, decoded by `decode` unless kept.
    template <typename Decode>
    std::shared_ptr<Image> decoded(const Bytes& data, double scale, Size cover, Decode decode) {
        if (!keeping_) return decode();
        const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
        const Key key{std::hash<std::string_view>{}(bytes), data.size(), scale, cover.width, cover.height};
        {
            std::lock_guard lock(mutex_);
            auto [from, to] = entries_.equal_range(key);
            for (auto it = from; it != to; ++it)
                if (std::equal(it->second->data.begin(), it->second->data.end(), data.begin(), data.end())) {
                    uses_.splice(uses_.begin(), uses_, it->second);
                    return it->second->image;
                }
        }
        std::shared_ptr<Image> image = decode();
        if (!image) return image;
        const std::size_t size = std::size_t(image->pixelWidth()) * std::size_t(image->pixelHeight()) * 4 + data.size();
        if (size > kBudget / 4) return image;
        std::lock_guard lock(mutex_);
        uses_.push_front({key, data, image, size});
        entries_.emplace(key, uses_.begin());
        bytes_ += size;
        while (bytes_ > kBudget) {
            const auto last = std::prev(uses_.end());
            auto [from, to] = entries_.equal_range(last->key);
            for (auto it = from; it != to; ++it)
                if (it->second == last) {
                    entries_.erase(it);
                    break;
                }
            bytes_ -= last->size;
            uses_.erase(last);
        }
        return image;
    }

private:
    struct Key {
        std::size_t hash, length;
        double scale, width, height;
        bool operator<(const Key& o) const {
            return std::tie(hash, length, scale, width, height) < std::tie(o.hash, o.length, o.scale, o.width, o.height);
        }
    };
    struct Kept {
        Key key;
        Bytes data;
        std::shared_ptr<Image> image;
        std::size_t size = 0;
    };
    std::atomic<bool> keeping_{false};
    std::mutex mutex_;
    // The pictures kept, the most recently asked first, and where each is by its key.
    std::list<Kept> uses_;
    std::multimap<Key, std::list<Kept>::iterator> entries_;
    std::size_t bytes_ = 0;
};

}  // namespace

std::shared_ptr<Image> Image::imageWithData(const Bytes& data, double scale) {
    return DecodedFiles::shared().decoded(data, scale, {}, [&] { return decode(data, scale); });
}

std::shared_ptr<Image> Image::decode(const Bytes& data, double scale) {
    cairo_surface_t* s = nullptr;
    if (isPng(data))
        s = decodePng(data);
    else if (isJpeg(data))
        s = decodeJpeg(data);
    if (!s) return nullptr;
    return std::shared_ptr<Image>(new Image(s, scale, Orientation::Up));
}

std::shared_ptr<Image> Image::imageWithData(const Bytes& data, double scale, Size cover) {
    if (cover.width <= 0 || cover.height <= 0) return imageWithData(data, scale);
    return DecodedFiles::shared().decoded(data, scale, cover, [&] { return decode(data, scale, cover); });
}

std::shared_ptr<Image> Image::decode(const Bytes& data, double scale, Size cover) {
    double reduction = 1;
    cairo_surface_t* s = isPng(data) ? decodePng(data) : isJpeg(data) ? decodeJpeg(data, cover, &reduction) : nullptr;
    if (!s) return nullptr;
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const double f = std::max(cover.width / std::max(1, w), cover.height / std::max(1, h));
    if (f < 1) {
        const int nw = std::max(1, int(std::ceil(w * f - 1e-6))), nh = std::max(1, int(std::ceil(h * f - 1e-6)));
        if (cairo_surface_t* small = newSurface(nw, nh)) {
            cairo_t* cr = cairo_create(small);
            cairo_scale(cr, double(nw) / w, double(nh) / h);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_flush(small);
            cairo_surface_destroy(s);
            s = small;
            // By the side that covers its place exactly; the other is rounded up to a pixel.
            reduction *= cover.width / w >= cover.height / h ? double(w) / nw : double(h) / nh;
        }
    }
    return std::shared_ptr<Image>(new Image(s, scale / reduction, Orientation::Up));
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path) {
    auto data = readFile(path);
    if (!data) return nullptr;
    return imageWithData(*data, scaleFromName(std::filesystem::path(path).filename().string()));
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path, Size atLeast) {
    auto data = readFile(path);
    if (!data) return nullptr;
    const double scale = scaleFromName(std::filesystem::path(path).filename().string());
    if (!isJpeg(*data)) return imageWithData(*data, scale);
    double reduction = 1;
    cairo_surface_t* s = decodeJpeg(*data, atLeast, &reduction);
    if (!s) return nullptr;
    return std::shared_ptr<Image>(new Image(s, scale / reduction, Orientation::Up));
}

namespace {

// The named pictures decoded so far, by their name and the folders they were looked up in:
// each is decoded once and handed to every caller (pictures are never changed once made).
// A picture is found here while anyone still holds it; those up to half the budget (a
// screen's backdrop, a banner) are also kept when no one does, the least recently asked going
// first once they pass a budget of bytes, so that a screen opened again decodes nothing,
// while the few full-screen ones (guide pages, launch pictures) go with the screens that
// show them.
class NamedPictures {
public:
    static constexpr std::size_t kBudget = 4u << 20;
    static constexpr std::size_t kLargestKept = kBudget / 2;

    static NamedPictures& shared() {
        static NamedPictures* pictures = new NamedPictures();  // asked for until the process ends
        return *pictures;
    }

    std::shared_ptr<Image> find(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        if (it->second.kept) uses_.splice(uses_.begin(), uses_, it->second.use);
        return it->second.image.lock();
    }

    // Keeps a picture decoded for the key; the one kept first when another thread was quicker.
    std::shared_ptr<Image> keep(const std::string& key, std::shared_ptr<Image> image) {
        if (!image) return image;
        std::lock_guard lock(mutex_);
        Entry& entry = entries_[key];
        if (auto earlier = entry.image.lock()) return earlier;
        if (entry.kept) forgetKept(entry);
        entry.image = image;
        const std::size_t bytes = std::size_t(image->pixelWidth()) * std::size_t(image->pixelHeight()) * 4;
        if (keepAll_) {
            entry.always = image;
            return image;
        }
        if (bytes <= kLargestKept) {
            uses_.push_front(key);
            entry.use = uses_.begin();
            entry.kept = image;
            entry.bytes = bytes;
            bytes_ += bytes;
            while (bytes_ > kBudget && !uses_.empty()) forgetKept(entries_[uses_.back()]);
        }
        return image;
    }

    void keepAll() {
        std::lock_guard lock(mutex_);
        keepAll_ = true;
    }

private:
    struct Entry {
        std::weak_ptr<Image> image;
        std::shared_ptr<Image> always;  // kept whatever the budget, once every picture is kept
        std::shared_ptr<Image> kept;
        std::size_t bytes = 0;
        std::list<std::string>::iterator use;
    };
    void forgetKept(Entry& entry) {
        bytes_ -= entry.bytes;
        uses_.erase(entry.use);
        entry.kept.reset();
        entry.bytes = 0;
    }
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    // Names of the pictures kept, the most recently asked first.
    std::list<std::string> uses_;
    std::size_t bytes_ = 0;
    bool keepAll_ = false;
};

}  // namespace

namespace {

// The key of a named picture among the decoded ones (empty for a name that is no plain file
// name of the resource folders).
std::string namedKey(const std::string& name, const std::filesystem::path& resources,
                     const std::filesystem::path& generated) {
    if (name.empty()) return {};
    std::filesystem::path given(name);
    if (given.has_parent_path() || name == "." || name == "..") return {};
    std::string key = resources.native();
    key += '\n';
    key += generated.native();
    key += '\n';
    key += name;
    return key;
}

}  // namespace

std::shared_ptr<Image> Image::imageNamed(const std::string& name) {
    const std::filesystem::path resources = AppHome::resources(), generated = AppHome::generatedResources();
    const std::string key = namedKey(name, resources, generated);
    if (key.empty()) return nullptr;
    auto& named = NamedPictures::shared();
    if (auto held = named.find(key)) return held;
    return named.keep(key, lookUpNamed(name, resources, generated));
}

std::shared_ptr<Image> Image::decodedNamed(const std::string& name) {
    const std::string key = namedKey(name, AppHome::resources(), AppHome::generatedResources());
    return key.empty() ? nullptr : NamedPictures::shared().find(key);
}

void Image::keepPicturesDecoded() {
    NamedPictures::shared().keepAll();
    DecodedFiles::shared().keepFromNowOn();
}

std::shared_ptr<Image> Image::lookUpNamed(const std::string& name, const std::filesystem::path& resources,
                                          const std::filesystem::path& generated) {
    std::filesystem::path given(name);
    // The screen is double resolution: the @2x picture wins over the plain one.
    std::vector<std::string> candidates;
    if (given.has_extension()) {
        candidates.push_back(given.stem().string() + "@2x" + given.extension().string());
        candidates.push_back(name);
    } else {
        candidates.push_back(name);
        candidates.push_back(name + "@2x.png");
        candidates.push_back(name + ".png");
        candidates.push_back(name + ".jpg");
    }
    const std::filesystem::path dirs[] = {resources, resources / "images", generated};
    for (const auto& dir : dirs) {
        for (const auto& c : candidates) {
            std::filesystem::path p = dir / c;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(p, ec)) continue;
            if (auto img = imageWithContentsOfFile(p.string())) return img;
        }
    }
    return missingImage(name);
}

std::shared_ptr<Image> Image::missingImage(const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    {
        std::lock_guard lock(mutex);
        if (reported.insert(name).second) Log::write("image \"" + name + "\" is not among the resources");
    }
    constexpr int kSide = 40;  // 20 points at scale 2
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, kSide - 2, kSide - 2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    auto img = std::shared_ptr<Image>(new Image(s, 2, Orientation::Up));
    img->placeholder_ = true;
    return img;
}

std::shared_ptr<Image> Image::uprightImage() const {
    if (orientation_ == Orientation::Up) return std::const_pointer_cast<Image>(shared_from_this());
    // The drawing context lays the stored pixels out by the orientation tag.
    GraphicsContext ctx(size(), false, scale_);
    ctx.drawImage(*this, Rect(Point{}, size()));
    return ctx.makeImage();
}

int Image::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Image::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

Size Image::size() const {
    Size s{pixelWidth() / scale_, pixelHeight() / scale_};
    switch (orientation_) {
        case Orientation::Left:
        case Orientation::Right:
        case Orientation::LeftMirrored:
        case Orientation::RightMirrored: return {s.height, s.width};
        default: return s;
    }
}

std::shared_ptr<Image> Image::withOrientation(Orientation orientation) const {
    auto img = std::shared_ptr<Image>(new Image(cairo_surface_reference(surface_), scale_, orientation));
    img->capInsets_ = capInsets_;
    img->resizingMode_ = resizingMode_;
    return img;
}

std::function<std::optional<Bytes>(double)> Image::jpegEncoder(std::shared_ptr<const Image> image) {
    if (!image) return {};
    return [image = std::move(image)](double quality) { return image->jpegData(quality); };
}

std::optional<Bytes> Image::jpegData(double quality) const {
    if (pixelWidth() <= 0 || pixelHeight() <= 0) return std::nullopt;
    cairo_surface_flush(surface_);
    int q = int(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    JpegEncode e;
    bool ok = runJpegEncode(e, surface_, std::max(1, q));
    std::optional<Bytes> result;
    if (ok && e.out) result = Bytes(e.out, e.out + e.outSize);
    if (e.out) free(e.out);
    return result;
}

namespace {

void appendPng(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");
}

[[noreturn]] void failPng(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Straight RGBA bytes of one row of premultiplied native-endian ARGB32 pixels.
void unpremultiplyRow(const std::uint32_t* in, int width, png_byte* out) {
    for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t v = in[x];
        const unsigned a = v >> 24;
        if (a == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        auto un = [a](unsigned c) { return png_byte(std::min(255u, (c * 255 + a / 2) / a)); };
        out[0] = un((v >> 16) & 0xFF);
        out[1] = un((v >> 8) & 0xFF);
        out[2] = un(v & 0xFF);
        out[3] = png_byte(a);
    }
}

// Encodes the surface's pixels once, row by row, through libpng's writer. Only plain
// data lives in this frame, so that libpng's error jump leaves nothing undestroyed.
// Rows are stored unfiltered and compressed at a light level: choosing a filter per row
// and compressing hard cost five times as much for drawn pictures (screens, charts), which
// come out about as small this way, and a reader decodes unfiltered rows at a third of the
// cost.
bool encodePng(cairo_surface_t* surface, int width, int height, Bytes* out, png_byte* rowBuffer) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendPng, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        unpremultiplyRow(row(surface, y), width, rowBuffer);
        png_write_row(png, rowBuffer);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<Bytes> Image::pngData() const {
    const int w = pixelWidth(), h = pixelHeight();
    if (w <= 0 || h <= 0) return std::nullopt;
    cairo_surface_flush(surface_);
    Bytes out;
    out.reserve(std::size_t(w) * h / 2);
    std::vector<png_byte> rowBuffer(std::size_t(w) * 4);
    if (!encodePng(surface_, w, h, &out, rowBuffer.data())) return std::nullopt;
    return out;
}

std::shared_ptr<Image> Image::resizableImage(EdgeInsets capInsets, ResizingMode mode) const {
    auto img = withOrientation(orientation_);
    img->capInsets_ = capInsets;
    img->resizingMode_ = mode;
    return img;
}

std::shared_ptr<Image> Image::cropped(Rect pixelRect) const {
    Rect whole(0, 0, pixelWidth(), pixelHeight());
    Rect r = Rect(std::floor(pixelRect.minX()), std::floor(pixelRect.minY()),
                  std::ceil(pixelRect.maxX()) - std::floor(pixelRect.minX()),
                  std::ceil(pixelRect.maxY()) - std::floor(pixelRect.minY()))
                 .intersection(whole);
    if (r.isEmpty()) return nullptr;
    cairo_surface_t* s = copyPixels(surface_, int(r.x()), int(r.y()), int(r.width()), int(r.height()));
    if (!s) return nullptr;
    return std::shared_ptr<Image>(new Image(s, 1, orientation_));
}

std::shared_ptr<Image> Image::blurred(double radius) const {
    int w = pixelWidth(), h = pixelHeight();
    cairo_surface_t* s = newSurface(w, h);
    if (!s) return nullptr;
    cairo_surface_flush(surface_);
    cairo_surface_flush(s);
    std::size_t n = std::size_t(w) * h;
    std::vector<float> planes[4], tmp(n);
    for (auto& p : planes) p.resize(n);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = row(surface_, y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) planes[c][std::size_t(y) * w + x] = float((in[x] >> (c * 8)) & 0xFF);
    }
    if (radius > 0 && n > 0) {
        for (int r : boxRadii(radius)) {
            if (r <= 0) continue;
            for (auto& p : planes) {
                boxPass(p, tmp, w, h, r, true);
                boxPass(tmp, p, w, h, r, false);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        std::uint32_t* out = row(s, y);
        for (int x = 0; x < w; ++x) {
            std::size_t i = std::size_t(y) * w + x;
            unsigned a = unsigned(std::lround(std::clamp(planes[3][i], 0.0f, 255.0f)));
            std::uint32_t v = a << 24;
            for (int c = 0; c < 3; ++c) {
                unsigned ch = unsigned(std::lround(std::clamp(planes[c][i], 0.0f, float(a))));
                v |= ch << (c * 8);
            }
            out[x] = v;
        }
    }
    cairo_surface_mark_dirty(s);
    return std::shared_ptr<Image>(new Image(s, scale_, orientation_));
}

Color Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return Color::clear();
    cairo_surface_flush(surface_);
    std::uint32_t v = row(surface_, y)[x];
    double a = (v >> 24) & 0xFF;
    if (a == 0) return Color::clear();
    auto un = [a](std::uint32_t c) { return std::min(1.0, double(c & 0xFF) / a); };
    return {un(v >> 16), un(v >> 8), un(v), a / 255.0};
}

}  // namespace pf
