#include "foundation/GetImageMD5.h"

#include <cstdio>
#include <memory>

#include "foundation/VKNCommonUtil.h"
#include "platform/Crypto.h"
#include "platform/Image.h"

namespace {

constexpr std::size_t kPiece = 256;

void feedInPieces(pf::Md5& md5, const pf::Bytes& data) {
    for (std::size_t at = 0; at < data.size(); at += kPiece)
        md5.update(data.data() + at, std::min(kPiece, data.size() - at));
}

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
    pf::Md5 md5;
    if (image) {
        auto data = image->jpegData(1.0);
        if (!data) data = image->pngData();
        if (data) feedInPieces(md5, *data);
    }
    return pf::Crypto::hex(md5.finish(), false);
}
