/*
 * Checks MD5 digests of picture files and of pictures in memory. Files are written into the folder
 * the picture helpers use and then digested by name, and the results are compared with a known
 * digest, with the platform's own MD5 over the same bytes, or with the digest of no bytes.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "foundation/ui/GetImageMD5.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/core/AppHome.h"
#include "platform/core/Crypto.h"
#include "platform/gfx/Image.h"
#include "tests/support/AppTest.h"

namespace {

// MD5 of zero bytes, the answer where a file or picture gives no data.
constexpr const char* kEmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";

class GetImageMD5Test : public pf::test::AppTest {
protected:
    void write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a digest is taken.
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

}  // namespace

TEST_F(GetImageMD5Test, FileDigestIsLowerCaseOverWholeFile) {
    auto folder = VKNCommonUtil::imageFolder();
    write(folder / "abc.jpg", "abc");
    EXPECT_EQ(GetImageMD5::GetImageMD5WithImagePath("abc.jpg"), "900150983cd24fb0d6963f7d28e17f72");

    // Longer than one 256-byte piece and not a multiple of it.
    std::string big;
    // 1000 bytes make three pieces of 256 and a last one of 232.
    for (int i = 0; i < 1000; ++i) big += static_cast<char>(i * 7);
    write(folder / "big.jpg", big);
    EXPECT_EQ(GetImageMD5::GetImageMD5WithImagePath("big.jpg"), pf::Crypto::hex(pf::Crypto::md5(big), false));
}

TEST_F(GetImageMD5Test, MissingEmptyOrOutsideFileGivesDigestOfNothing) {
    write(VKNCommonUtil::imageFolder() / "empty.jpg", "");
    write(pf::AppHome::caches() / "secret.txt", "not a picture");
    for (const char* name : {"missing.jpg", "empty.jpg", "", "../secret.txt", "."})
        EXPECT_EQ(GetImageMD5::GetImageMD5WithImagePath(name), kEmptyDigest) << name;
}

TEST_F(GetImageMD5Test, ImageDigestCoversItsJpegData) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
    auto image = pf::Image::fromSurface(s);
    cairo_surface_destroy(s);
    ASSERT_TRUE(image);
    // The quality has to match the one the helper encodes with, or the bytes and so the digest
    // differ.
    auto jpeg = image->jpegData(1.0);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(GetImageMD5::GetImageMD5WithImage(image), pf::Crypto::hex(pf::Crypto::md5(*jpeg), false));
    EXPECT_EQ(GetImageMD5::GetImageMD5WithImage(nullptr), kEmptyDigest);
}
