#include <gtest/gtest.h>

#include <png.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/Image.h"
#include "tests/support/AppTest.h"

using namespace pf;

namespace {

// A w x h picture at scale 1 with a known pattern: left half red, right half
// half-transparent blue.
std::shared_ptr<Image> pattern(int w, int h) {
    GraphicsContext ctx({double(w), double(h)});
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, w / 2.0, h));
    ctx.setFillColor(Color{0, 0, 1, 0.5});
    ctx.fillRect(Rect(w / 2.0, 0, w / 2.0, h));
    return ctx.makeImage();
}

// The process's resident bytes now.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

void writeFile(const std::filesystem::path& p, const Bytes& data) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

}  // namespace

TEST(Image, PngRoundTripKeepsSizeAndPixels) {
    auto img = pattern(8, 6);
    auto png = img->pngData();
    ASSERT_TRUE(png);
    auto back = Image::imageWithData(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 8);
    EXPECT_EQ(back->pixelHeight(), 6);
    for (auto [x, y] : {std::pair{0, 0}, {7, 5}, {3, 2}, {4, 2}}) {
        Color a = img->pixelAt(x, y), b = back->pixelAt(x, y);
        EXPECT_NEAR(a.r, b.r, 0.01);
        EXPECT_NEAR(a.b, b.b, 0.01);
        EXPECT_NEAR(a.a, b.a, 0.01);
    }
    EXPECT_NEAR(back->pixelAt(7, 0).a, 0.5, 0.01);
}

TEST(Image, JpegRoundTripAndQuality) {
    // A busy picture so that the quality setting shows in the size.
    GraphicsContext ctx({64, 64}, true, 1);
    for (int i = 0; i < 64; i += 4) {
        ctx.setFillColor(Color{i / 64.0, 1 - i / 64.0, (i % 8) / 8.0, 1});
        ctx.fillEllipse(Rect(i, 64 - i, 10 + i, 7));
        ctx.fillRect(Rect(0, i, i, 2));
    }
    auto img = ctx.makeImage();
    auto best = img->jpegData(1.0), poor = img->jpegData(0.1);
    ASSERT_TRUE(best && poor);
    EXPECT_GT(best->size(), poor->size());
    auto back = Image::imageWithData(*best);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), (Size{64, 64}));
    Color a = img->pixelAt(1, 1), b = back->pixelAt(1, 1);
    EXPECT_NEAR(a.r, b.r, 0.08);
    EXPECT_NEAR(a.g, b.g, 0.08);
    EXPECT_EQ(b.a, 1.0);
}

TEST(Image, UndecodableDataGivesNothing) {
    EXPECT_EQ(Image::imageWithData(Bytes{}), nullptr);
    EXPECT_EQ(Image::imageWithData(Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}), nullptr);
    // A PNG cut in half.
    auto png = *pattern(20, 20)->pngData();
    png.resize(png.size() / 2);
    EXPECT_EQ(Image::imageWithData(png), nullptr);
    // A JPEG header and no more.
    EXPECT_EQ(Image::imageWithData(Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16}), nullptr);
    EXPECT_EQ(Image::imageWithContentsOfFile("/nonexistent/file.png"), nullptr);
}

TEST(Image, APictureOfMorePixelsThanAllowedIsRefused) {
    // A blank grey picture of 7100 x 7100 pixels packs into some 50 KB; decoded it would
    // take 200 MB.
    auto pngOf = [](std::uint32_t side) {
        png_image img;
        std::memset(&img, 0, sizeof img);
        img.version = PNG_IMAGE_VERSION;
        img.width = side;
        img.height = side;
        img.format = PNG_FORMAT_GRAY;
        const std::vector<png_byte> pixels(std::size_t(side) * side, 0x80);
        png_alloc_size_t size = 0;
        png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), 0, nullptr);
        Bytes out(size);
        EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, nullptr));
        out.resize(size);
        return out;
    };
    const Bytes huge = pngOf(7100);
    EXPECT_LT(huge.size(), 1u << 20);
    EXPECT_EQ(Image::imageWithData(huge), nullptr);
    const auto fits = Image::imageWithData(pngOf(2000));
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->pixelWidth(), 2000);

    // A small JPEG whose header announces 5000 x 5000 pixels: decoded, all but its first
    // rows would be made up.
    GraphicsContext ctx({16, 16}, true, 1);
    ctx.setFillColor(Color{0.2, 0.4, 0.6, 1});
    ctx.fillRect(Rect(0, 0, 16, 16));
    Bytes jpeg = *ctx.makeImage()->jpegData(0.8);
    ASSERT_NE(Image::imageWithData(jpeg), nullptr);
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // the frame header: height, then width
            jpeg[i + 5] = jpeg[i + 7] = 5000 >> 8;
            jpeg[i + 6] = jpeg[i + 8] = 5000 & 0xFF;
            break;
        }
    }
    EXPECT_EQ(Image::imageWithData(jpeg), nullptr);
}

class ImageNamed : public pf::test::AppTest {
protected:
    // Later tests read the application's own resources again.
    void TearDown() override {
        AppHome::setResources(previous_);
        AppTest::TearDown();
    }
    // A resource folder of the test's own, made the application's.
    std::filesystem::path resourcesIn(const char* name) {
        auto dir = home() / name;
        std::filesystem::create_directories(dir);
        AppHome::setResources(dir);
        return dir;
    }

private:
    std::filesystem::path previous_ = AppHome::resources();
};

TEST_F(ImageNamed, LooksUpResourceVariants) {
    auto dir = resourcesIn("res");
    writeFile(dir / "icon@2x.png", *pattern(20, 10)->pngData());
    writeFile(dir / "photo.jpg", *pattern(6, 4)->jpegData(0.9));
    writeFile(dir / "plain.png", *pattern(4, 4)->pngData());

    struct Case {
        std::string name;
        double scale;
        Size size;
    } cases[] = {
        {"icon", 2, {10, 5}},
        {"icon.png", 2, {10, 5}},
        {"photo", 1, {6, 4}},
        {"plain", 1, {4, 4}},
        {"plain.png", 1, {4, 4}},
    };
    for (const auto& c : cases) {
        auto img = Image::imageNamed(c.name);
        ASSERT_TRUE(img) << c.name;
        EXPECT_EQ(img->scale(), c.scale) << c.name;
        EXPECT_EQ(img->size(), c.size) << c.name;
    }
    EXPECT_EQ(Image::imageNamed(""), nullptr);
    EXPECT_EQ(Image::imageNamed("../res/plain.png"), nullptr) << "names have no folder part";
}

TEST_F(ImageNamed, DoubleResolutionWinsAndAMissingNameGivesAGreyBoxOnce) {
    auto dir = resourcesIn("res2");
    writeFile(dir / "both.png", *pattern(4, 4)->pngData());
    writeFile(dir / "both@2x.png", *pattern(8, 8)->pngData());
    auto both = Image::imageNamed("both.png");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->scale(), 2);

    Log::startCapture();
    auto first = Image::imageNamed("never_drawn_picture");
    auto second = Image::imageNamed("never_drawn_picture");
    auto lines = Log::stopCapture();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isPlaceholder());
    EXPECT_FALSE(both->isPlaceholder());
    EXPECT_GT(first->size().width, 0);
    EXPECT_NEAR(first->pixelAt(20, 20).r, 0.8, 0.01);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("never_drawn_picture"), std::string::npos);
}

TEST_F(ImageNamed, ANameIsDecodedOnceAndItsPictureSharedByEveryThread) {
    auto dir = resourcesIn("res3");
    writeFile(dir / "once@2x.png", *pattern(8, 6)->pngData());
    auto first = Image::imageNamed("once");
    ASSERT_TRUE(first && !first->isPlaceholder());
    // The file is not read again: the picture is at hand without it.
    std::filesystem::remove(dir / "once@2x.png");
    std::vector<std::shared_ptr<Image>> asked(4);
    std::vector<std::thread> threads;
    for (auto& picture : asked) threads.emplace_back([&picture] { picture = Image::imageNamed("once"); });
    for (auto& t : threads) t.join();
    for (const auto& picture : asked) EXPECT_EQ(picture, first);

    // The same name in other folders is another picture.
    writeFile(resourcesIn("res4") / "once.png", *pattern(4, 4)->pngData());
    auto second = Image::imageNamed("once");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->scale(), 1);
    EXPECT_EQ(second->size(), (Size{4, 4}));
}

TEST(ImageUpright, RedrawsTurnedPicturesUpright) {
    // 4 x 2 pixels: left half red, right half blue.
    GraphicsContext ctx(Size{4, 2}, false, 1);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 2, 2));
    ctx.setFillColor(Color{0, 0, 1, 1});
    ctx.fillRect(Rect(2, 0, 2, 2));
    auto stored = ctx.makeImage();
    EXPECT_EQ(stored->uprightImage(), stored) << "an upright picture is itself";
    auto down = stored->withOrientation(Image::Orientation::Down)->uprightImage();
    EXPECT_EQ(down->imageOrientation(), Image::Orientation::Up);
    EXPECT_EQ(down->pixelAt(0, 0), (Color{0, 0, 1, 1}));
    auto right = stored->withOrientation(Image::Orientation::Right)->uprightImage();
    EXPECT_EQ(right->pixelWidth(), 2);
    EXPECT_EQ(right->pixelHeight(), 4);
}

class ImageFiles : public pf::test::AppTest {};

TEST_F(ImageFiles, AFileForASmallPlaceIsDecodedToNoMorePixelsThanCoverIt) {
    // A camera-sized photograph: left half red, right half blue.
    GraphicsContext ctx({1600, 1200}, true, 1);
    ctx.setFillColor(Color::red());
    ctx.fillRect(Rect(0, 0, 800, 1200));
    ctx.setFillColor(Color{0, 0, 1, 1});
    ctx.fillRect(Rect(800, 0, 800, 1200));
    auto photo = ctx.makeImage();
    const auto jpeg = home() / "photo.jpg", png = home() / "photo.png";
    writeFile(jpeg, *photo->jpegData(0.9));
    writeFile(png, *photo->pngData());
    struct Case {
        std::filesystem::path file;
        Size atLeast;
        int pixelWidth, pixelHeight;
    };
    for (const Case& c : {Case{jpeg, {200, 200}, 400, 300},  // an eighth (200 x 150) is too low
                          Case{jpeg, {150, 150}, 200, 150}, Case{jpeg, {900, 100}, 1600, 1200},
                          Case{jpeg, {}, 1600, 1200}, Case{png, {200, 200}, 1600, 1200}}) {
        SCOPED_TRACE(c.file.filename().string() + " " + std::to_string(c.atLeast.width));
        auto img = Image::imageWithContentsOfFile(c.file.string(), c.atLeast);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->pixelWidth(), c.pixelWidth);
        EXPECT_EQ(img->pixelHeight(), c.pixelHeight);
        EXPECT_EQ(img->size(), (Size{1600, 1200}));
        const Color left = img->pixelAt(c.pixelWidth / 4, c.pixelHeight / 2);
        const Color right = img->pixelAt(c.pixelWidth * 3 / 4, c.pixelHeight / 2);
        EXPECT_GT(left.r, 0.9);
        EXPECT_LT(left.b, 0.1);
        EXPECT_GT(right.b, 0.9);
        EXPECT_LT(right.r, 0.1);
    }
    EXPECT_EQ(Image::imageWithContentsOfFile((home() / "none.jpg").string(), {10, 10}), nullptr);
}

TEST(Image, ALargePictureGoneGivesItsMemoryBack) {
    // A large picture gone first, then a smaller one drawn and decoded: the allocator would
    // keep the smaller one's pixels for itself after the first (its threshold for giving
    // memory back rises to the largest freed), and the process stayed that much larger.
    GraphicsContext({2048, 2048}, true, 1).makeImage();
    const std::size_t before = residentBytes();
    {
        GraphicsContext canvas({1400, 1400}, true, 1);
        canvas.setFillColor(Color{0.3, 0.5, 0.7, 1});
        canvas.fillRect(Rect(0, 0, 1400, 1400));
        auto picture = canvas.makeImage();
        auto decoded = Image::imageWithData(*picture->jpegData(0.5));
        ASSERT_NE(decoded, nullptr);
        EXPECT_NEAR(decoded->pixelAt(1399, 1399).g, 0.5, 0.02);
        EXPECT_GT(residentBytes(), before + (16u << 20));
    }
    EXPECT_LT(residentBytes(), before + (4u << 20));
    // A large canvas starts clear, as a small one does.
    GraphicsContext clear({1024, 1024}, false, 1);
    EXPECT_EQ(clear.makeImage()->pixelAt(512, 1023).a, 0);
}

TEST(Image, CroppingInPixels) {
    auto img = pattern(10, 10);
    auto right = img->cropped(Rect(5, 2, 5, 3));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->pixelWidth(), 5);
    EXPECT_EQ(right->pixelHeight(), 3);
    EXPECT_NEAR(right->pixelAt(0, 0).b, 1.0, 0.01);
    // Reaching outside is cut to the picture; wholly outside gives nothing.
    auto cut = img->cropped(Rect(-4, 8, 8, 10));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->pixelWidth(), 4);
    EXPECT_EQ(cut->pixelHeight(), 2);
    EXPECT_NEAR(cut->pixelAt(0, 0).r, 1.0, 0.01);
    EXPECT_EQ(img->cropped(Rect(20, 20, 5, 5)), nullptr);
}

TEST(Image, BlurSpreadsASinglePixel) {
    GraphicsContext ctx({21, 21}, true, 1);
    ctx.setFillColor(Color::whiteColor());
    ctx.fillRect(Rect(10, 10, 1, 1));
    auto img = ctx.makeImage();
    auto blurred = img->blurred(2);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->size(), img->size());
    double centre = blurred->pixelAt(10, 10).r;
    EXPECT_LT(centre, 0.5);
    EXPECT_GT(blurred->pixelAt(12, 10).r, 0);
    EXPECT_GT(blurred->pixelAt(10, 8).r, 0);
    EXPECT_LT(blurred->pixelAt(12, 10).r, centre);
    EXPECT_EQ(blurred->pixelAt(0, 0).r, 0);
    // The light is spread, not lost: the sum stays about one pixel's worth.
    double sum = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) sum += blurred->pixelAt(x, y).r;
    EXPECT_NEAR(sum, 1.0, 0.15);
    // A zero radius leaves the picture as it was.
    EXPECT_EQ(img->blurred(0)->pixelAt(10, 10).r, 1.0);
}

TEST(Image, ResizableImageKeepsCornersWhenDrawnLarger) {
    // 20x20 green with 5x5 red corners.
    GraphicsContext src({20, 20});
    src.setFillColor(Color{0, 1, 0, 1});
    src.fillRect(Rect(0, 0, 20, 20));
    src.setFillColor(Color::red());
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) src.fillRect(Rect(x, y, 5, 5));
    auto plain = src.makeImage();
    for (auto mode : {Image::ResizingMode::Stretch, Image::ResizingMode::Tile}) {
        auto resizable = plain->resizableImage({5, 5, 5, 5}, mode);
        EXPECT_TRUE(resizable->isResizable());
        GraphicsContext ctx({60, 40});
        ctx.drawImage(*resizable, Rect(0, 0, 60, 40));
        auto out = ctx.makeImage();
        for (auto [x, y] : {std::pair{1, 1}, {58, 1}, {1, 38}, {58, 38}, {4, 4}})
            EXPECT_GT(out->pixelAt(x, y).r, 0.9) << x << "," << y;
        for (auto [x, y] : {std::pair{8, 8}, {30, 2}, {2, 20}, {30, 20}, {52, 32}})
            EXPECT_GT(out->pixelAt(x, y).g, 0.9) << x << "," << y;
    }
    // Drawn plainly, the corners grow with the picture.
    GraphicsContext ctx({60, 40});
    ctx.drawImage(*plain, Rect(0, 0, 60, 40));
    EXPECT_GT(ctx.makeImage()->pixelAt(8, 8).r, 0.9);
}

TEST(Image, AResizableImageAtFractionalPlacesLeavesNoSeamsBetweenItsSlices) {
    // A solid picture at scale 2 with odd pixel sizes, stretched from its middle as the chat
    // bubbles are, drawn at places that fall inside device pixels.
    GraphicsContext src({30.5, 20.5}, false, 2);
    src.setFillColor(Color{0.2, 0.6, 1, 1});
    src.fillRect(Rect(0, 0, 30.5, 20.5));
    auto bubble = src.makeImage()->resizableImage({10.25, 15.25, 10.25, 15.25}, Image::ResizingMode::Tile);
    for (Rect at : {Rect(10.3, 10.3, 120.4, 50.45), Rect(3.7, 5.2, 41.1, 77.3)}) {
        GraphicsContext ctx({200, 100}, false, 2);
        ctx.drawImage(*bubble, at);
        auto out = ctx.makeImage();
        // Every device pixel well inside is covered wholly.
        for (int y = int(std::ceil(at.y() * 2)) + 1; y < int(std::floor(at.maxY() * 2)) - 1; ++y)
            for (int x = int(std::ceil(at.x() * 2)) + 1; x < int(std::floor(at.maxX() * 2)) - 1; ++x)
                ASSERT_GT(out->pixelAt(x, y).a, 0.99) << x << "," << y;
    }
}

TEST(Image, OrientationTurnsTheDrawing) {
    // 2x1 pixels: red then blue; tagged Right it stands 1 wide and 2 high.
    GraphicsContext src({2, 1});
    src.setFillColor(Color::red());
    src.fillRect(Rect(0, 0, 1, 1));
    src.setFillColor(Color{0, 0, 1, 1});
    src.fillRect(Rect(1, 0, 1, 1));
    auto right = src.makeImage()->withOrientation(Image::Orientation::Right);
    EXPECT_EQ(right->size(), (Size{1, 2}));
    GraphicsContext ctx({1, 2});
    ctx.drawImage(*right, Rect(0, 0, 1, 2));
    auto out = ctx.makeImage();
    EXPECT_GT(out->pixelAt(0, 0).r, 0.9);  // turned clockwise: the first pixel on top
    EXPECT_GT(out->pixelAt(0, 1).b, 0.9);
}
