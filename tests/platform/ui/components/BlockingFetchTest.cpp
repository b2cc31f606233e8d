// The image cache's blocking fetch: a picture downloaded on the calling thread and kept in
// both caches, then taken from them; nothing for a failed, refused or undecodable fetch; the
// memory cache within its budget.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/components/ImageDownloader.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/UiDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

std::string redPng() {
    GraphicsContext ctx(Size{6, 4}, true, 1);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 6, 4));
    auto data = ctx.makeImage()->pngData();
    return std::string(data->begin(), data->end());
}

class BlockingFetchTest : public UiTest {
protected:
    LoopbackServer server;
};

TEST_F(BlockingFetchTest, APictureIsFetchedOnceAndKeptInBothCaches) {
    server.answer("/p.png", 200, "image/png", redPng());
    auto& cache = ImageDownloader::shared();
    auto first = cache.fetchBlocking(server.url("p.png"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelAt(2, 2), Color::red());
    EXPECT_EQ(cache.imageFromMemoryCache(server.url("p.png")), first);
    EXPECT_TRUE(std::filesystem::exists(cache.cachePath(server.url("p.png"))));
    cache.clearMemory();
    EXPECT_TRUE(cache.fetchBlocking(server.url("p.png")));  // from the disk
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(BlockingFetchTest, TheMemoryCacheKeepsTheMostRecentlyUsedPicturesWithinItsBudget) {
    for (const char* name : {"/a.png", "/b.png", "/c.png"}) server.answer(name, 200, "image/png", redPng());
    auto& cache = ImageDownloader::shared();
    cache.setMemoryBudget(2 * 6 * 4 * 4);  // two pictures of 6 x 4 pixels
    const auto a = server.url("a.png"), b = server.url("b.png"), c = server.url("c.png");
    ASSERT_TRUE(cache.fetchBlocking(a));
    ASSERT_TRUE(cache.fetchBlocking(b));
    ASSERT_TRUE(cache.imageFromMemoryCache(a));  // used again: b is now the oldest
    ASSERT_TRUE(cache.fetchBlocking(c));
    EXPECT_TRUE(cache.imageFromMemoryCache(a));
    EXPECT_FALSE(cache.imageFromMemoryCache(b));
    EXPECT_TRUE(cache.imageFromMemoryCache(c));
    EXPECT_EQ(cache.memoryBytes(), 2u * 6 * 4 * 4);
    // Let go of in memory, a picture still comes from the disk without a request.
    EXPECT_TRUE(cache.fetchBlocking(b));
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_FALSE(cache.imageFromMemoryCache(a));
    EXPECT_EQ(cache.memoryBytes(), 2u * 6 * 4 * 4);
}

TEST_F(BlockingFetchTest, NothingComesOfAFailedOrOddFetch) {
    server.answer("/missing.png", 404, "text/html", "<h1>no</h1>");
    server.answer("/text.png", 200, "text/plain", "not a picture");
    auto& cache = ImageDownloader::shared();
    for (const std::string& url : {server.url("missing.png"), server.url("text.png"), std::string()}) {
        EXPECT_FALSE(cache.fetchBlocking(url)) << url;
        if (!url.empty()) {
            EXPECT_FALSE(cache.imageFromMemoryCache(url)) << url;
        }
    }
    EXPECT_FALSE(cache.fetchBlocking("http://127.0.0.1:1/closed.png"));
}

}  // namespace
