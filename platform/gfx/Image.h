#pragma once
// Decoded bitmap images held as premultiplied ARGB32 cairo surfaces. Sizes are in points
// (pixels / scale); pixel coordinates are device pixels.
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/gfx/Geometry.h"

namespace pf {

// A new, cleared image surface of width x height pixels. The pixels of a large one are
// mapped from the system on their own and unmapped when the surface goes: the memory of a
// picture no one holds goes back at once, rather than staying with the allocator of the
// thread that happened to free it.
cairo_surface_t* newImageSurface(cairo_format_t format, int width, int height);

class Image : public std::enable_shared_from_this<Image> {
public:
    enum class Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };
    enum class ResizingMode { Tile, Stretch };

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // A resource image: looks in AppHome::resources(), its "images" folder and the pictures
    // drawn at build time (AppHome::generatedResources()) for name@2x (scale 2), then name
    // (name.png, name.jpg for a name without extension). A name found nowhere gives a grey
    // placeholder box (isPlaceholder()) and one log line per name; an empty name or one
    // with a folder part gives null. A name is decoded once: later calls (from any thread)
    // hand over the same picture, which no one changes.
    static std::shared_ptr<Image> imageNamed(const std::string& name);
    // The picture imageNamed hands over when it has it decoded already; null (nothing is
    // decoded) when it would have to read it.
    static std::shared_ptr<Image> decodedNamed(const std::string& name);
    // From now on pictures stay decoded until the process ends: every named picture whatever
    // its size, and the pictures of files (imageWithData) up to a budget, the least recently
    // asked going first, the same bytes asked for the same place handed the same picture. For
    // a process that starts the application again and again (the failure crawl), which would
    // otherwise decode the first start's guide and every downloaded picture each time.
    static void keepPicturesDecoded();
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::string& path);
    // The file's picture for a place of atLeast pixels: a JPEG larger than that is decoded
    // at a half, a quarter or an eighth of its pixels where those still cover atLeast, its
    // scale lowered to match (its size in points stays); anything else is decoded whole. A
    // picture shown small never needs all of a camera's pixels.
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::string& path, Size atLeast);
    // PNG or JPEG data (GIF: first frame is not supported, gives null). Null for
    // anything that does not decode.
    static std::shared_ptr<Image> imageWithData(const Bytes& data, double scale = 1.0);
    // The data's picture for a place of `cover` pixels: no larger than the least size of its
    // shape that covers both of cover's sides (a JPEG decoded at a reduction where that still
    // covers them, then drawn down), its scale lowered to match so that its size in points
    // stays. Whole when cover is empty or the picture is no larger. A picture shown small
    // never needs all of a camera's pixels.
    static std::shared_ptr<Image> imageWithData(const Bytes& data, double scale, Size cover);
    // Wraps a surface (takes its own reference; an image surface of any format is
    // converted to ARGB32). Null for a null or failed surface.
    static std::shared_ptr<Image> fromSurface(cairo_surface_t* surface, double scale = 1.0,
                                              Orientation orientation = Orientation::Up);

    // Size in points, as the platform reports it: for Left/Right orientations width
    // and height are swapped.
    Size size() const;
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    Orientation imageOrientation() const { return orientation_; }
    // The same pixels with another orientation tag.
    std::shared_ptr<Image> withOrientation(Orientation orientation) const;

    // Encodings of the pixels (orientation tag ignored). JPEG quality 0..1 maps to the
    // codec's 0..100; alpha is flattened onto black like the platform's JPEG writer.
    std::optional<Bytes> jpegData(double quality) const;
    // A function that encodes the image as JPEG at a quality when called; empty for none.
    static std::function<std::optional<Bytes>(double quality)> jpegEncoder(std::shared_ptr<const Image> image);
    std::optional<Bytes> pngData() const;

    // A copy that stretches (or tiles) only the middle part when drawn larger.
    std::shared_ptr<Image> resizableImage(EdgeInsets capInsets, ResizingMode mode = ResizingMode::Tile) const;
    EdgeInsets capInsets() const { return capInsets_; }
    ResizingMode resizingMode() const { return resizingMode_; }
    bool isResizable() const { return capInsets_ != EdgeInsets{}; }

    // The part of the image in a rectangle of pixel coordinates (cut to the image),
    // scale 1, same orientation. Null when nothing is left.
    std::shared_ptr<Image> cropped(Rect pixelRect) const;
    // The picture redrawn so that its pixels stand as shown (orientation Up); an upright
    // picture is returned itself.
    std::shared_ptr<Image> uprightImage() const;
    // The grey box imageNamed gives for a name it cannot find.
    bool isPlaceholder() const { return placeholder_; }

    // Gaussian blur of the given radius in pixels (three box passes); same size.
    std::shared_ptr<Image> blurred(double radius) const;

    // Un-premultiplied colour of one device pixel; clear outside the image.
    Color pixelAt(int x, int y) const;
    cairo_surface_t* cairoSurface() const { return surface_; }

private:
    Image(cairo_surface_t* surface, double scale, Orientation orientation);
    static std::shared_ptr<Image> missingImage(const std::string& name);
    // Decodes the file's bytes (imageWithData without the pictures kept).
    static std::shared_ptr<Image> decode(const Bytes& data, double scale);
    static std::shared_ptr<Image> decode(const Bytes& data, double scale, Size cover);
    // Decodes the named picture from the folders (the grey box when it is in none of them).
    static std::shared_ptr<Image> lookUpNamed(const std::string& name, const std::filesystem::path& resources,
                                              const std::filesystem::path& generated);
    cairo_surface_t* surface_ = nullptr;
    double scale_ = 1;
    Orientation orientation_ = Orientation::Up;
    EdgeInsets capInsets_;
    ResizingMode resizingMode_ = ResizingMode::Tile;
    bool placeholder_ = false;
};

}  // namespace pf
