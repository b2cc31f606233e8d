// What the failure crawl keeps for the whole process so that a case does not pay for it again:
// the first start's full-screen pictures stay decoded, and the demo's album is drawn and
// decoded once, each start stocking the same files and pictures.
#include <gtest/gtest.h>

#include "platform/gfx/Image.h"
#include "platform/sdk/PhotoLibrary.h"
#include "tests/support/AppTest.h"
#include "tools/PictureConsultDemoReplies.h"

namespace {

class CrawlPicturesTest : public pf::test::AppTest {};

TEST_F(CrawlPicturesTest, AFullScreenGuidePictureNoOneHoldsIsFoundDecodedOnceKept) {
    pf::Image::keepPicturesDecoded();
    const pf::Image* decoded = nullptr;
    {
        const auto page = pf::Image::imageNamed("help5_6plus.png");
        ASSERT_TRUE(page);
        ASSERT_FALSE(page->isPlaceholder());
        ASSERT_GT(page->pixelWidth() * page->pixelHeight() * 4, 2 << 20);  // larger than any picture kept by size
        decoded = page.get();
    }
    const auto again = pf::Image::decodedNamed("help5_6plus.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again.get(), decoded);
}

TEST_F(CrawlPicturesTest, EveryStartStocksTheSameAlbumAsTheFirstDecodedIt) {
    picture_consult_demo::stockAlbum();
    const std::vector<pf::PhotoAsset> first = pf::PhotoLibrary::shared().assets();
    ASSERT_EQ(first.size(), 5u);  // two photographed result sheets, a paper report's three pages
    pf::PhotoLibrary::resetForTesting();
    picture_consult_demo::stockAlbum();
    const std::vector<pf::PhotoAsset> second = pf::PhotoLibrary::shared().assets();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].referenceURL, first[i].referenceURL);
        EXPECT_EQ(second[i].data, first[i].data);
        EXPECT_EQ(second[i].image, first[i].image);
        // The picture is what the file decodes to, as a library item added from the file is.
        const auto decoded = pf::Image::imageWithData(first[i].data);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->pixelWidth(), first[i].image->pixelWidth());
        EXPECT_EQ(decoded->pixelHeight(), first[i].image->pixelHeight());
        EXPECT_EQ(decoded->pixelAt(decoded->pixelWidth() / 2, 40), first[i].image->pixelAt(decoded->pixelWidth() / 2, 40));
    }
    EXPECT_TRUE(first[0].referenceURL.ends_with(".PNG"));
    EXPECT_TRUE(first[4].referenceURL.ends_with(".JPG"));
}

}  // namespace
