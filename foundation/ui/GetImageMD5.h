#pragma once
// MD5 of a picture, as 32 lower-case hexadecimal digits; report pictures are identified
// to the server by it. A file is streamed in 256-byte pieces, never held whole.
#include <memory>
#include <string>

namespace pf {
class Image;
}

class GetImageMD5 {
public:
    // The file of that name in the local image folder. A missing or unreadable file is
    // no error: it gives the digest of empty input.
    static std::string GetImageMD5WithImagePath(const std::string& fileName);
    // The image's JPEG data at quality 1.0, or its PNG data when no JPEG can be made; an
    // image with neither (or no image) gives the digest of empty input.
    static std::string GetImageMD5WithImage(const std::shared_ptr<pf::Image>& image);
};
