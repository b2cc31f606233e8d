#include "foundation/ui/GetImageMD5.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/Crypto.h"
#include "platform/gfx/Image.h"

namespace {

constexpr std::size_t kPiece = 256;

}  // namespace

std::string GetImageMD5::GetImageMD5WithImagePath(const std::string& fileName) {
    pf::Md5 md5;
    // A refused name resolves to no path and reads as no bytes, like a missing file.
    const std::string path = VKNCommonUtil::pathFileWithFileName(fileName);
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(
        path.empty() ? nullptr : std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file) {
        unsigned char piece[kPiece];
        std::size_t n;
        while ((n = std::fread(piece, 1, sizeof piece, file.get())) > 0) md5.update(piece, n);
    }
    return pf::Crypto::hex(md5.finish(), false);
}

std::string GetImageMD5::GetImageMD5WithImage(const std::shared_ptr<pf::Image>& image) {
    std::optional<pf::Bytes> data;
    if (image) {
        data = image->jpegData(1.0);
        if (!data) data = image->pngData();
    }
    // Data already in memory: one digest over all of it.
    return pf::Crypto::hex(pf::Crypto::md5(data ? pf::ByteSpan(*data) : pf::ByteSpan()), false);
}
