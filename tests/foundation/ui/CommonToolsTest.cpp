/*
 * Checks a mixed set of static helpers for chat picture folders, message times, text validation,
 * image types, image writing and scaling, and face codes. The helpers reach outside their
 * arguments: folder names take the member number from the user defaults, time texts depend on the
 * test clock, and validators write to the log, so the tests set or capture these first. The image
 * writing test reads its files back through getImageTypeByData and therefore rests on the test
 * that pins that function.
 */
#include "foundation/ui/CommonTools.h"

#include <filesystem>
#include <fstream>

#include "platform/core/AppHome.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/GraphicsContext.h"
#include "tests/support/AppTest.h"

namespace {

namespace fs = std::filesystem;

class CommonToolsTest : public pf::test::AppTest {
protected:
    // Gives milliseconds since 1970, the unit timeStampToLocalString takes. The parse result is
    // used unchecked, so the text must fit the format exactly.
    static std::int64_t ms(const std::string& localTime) {
        pf::DateFormatter f("yyyy-MM-dd HH:mm:ss");
        return static_cast<std::int64_t>(f.dateFromString(localTime)->timeIntervalSince1970() * 1000);
    }
    // 200 x 100: the left quarter green, the rest red.
    static std::shared_ptr<pf::Image> sample() {
        // Scale 1.0 makes one point one pixel, so sizes and sampled positions can be compared
        // directly. Green is painted second, over the red.
        pf::ImageContext ctx({200, 100}, false, 1.0);
        ctx.context().setFillColor(pf::Color::rgb(255, 0, 0));
        ctx.context().fillRect({{0, 0}, {200, 100}});
        ctx.context().setFillColor(pf::Color::rgb(0, 255, 0));
        ctx.context().fillRect({{0, 0}, {50, 100}});
        return ctx.image();
    }
};

TEST_F(CommonToolsTest, ChatPictureFolderIsConfinedToDocuments) {
    // The folder name is the session id followed directly by this value: "abc" and "HY001" give
    // abcHY001.
    pf::UserDefaults::standard().setObject("HY001", "SQL__LOCAL_HYBH");
    auto path = CommonTools::getIMSessionPictureSavePath("abc");
    ASSERT_TRUE(path);
    EXPECT_EQ(fs::path(*path), pf::AppHome::documents() / "abcHY001");
    EXPECT_TRUE(fs::is_directory(*path));
    std::ofstream(fs::path(*path) / "p.jpg") << "x";
    EXPECT_EQ(CommonTools::getIMSessionPictureSavePath("abc"), path);  // found again, contents kept
    EXPECT_TRUE(fs::exists(fs::path(*path) / "p.jpg"));
    CommonTools::removeIMSessionPicturesWithSessionId("abc");
    EXPECT_FALSE(fs::exists(*path));
    CommonTools::removeIMSessionPicturesWithSessionId("abc");  // nothing there: no harm

    // Names that are not safe give no folder, and nothing outside is created or removed.
    fs::create_directories(home() / "victimHY001");
    // With the member number added, "../victim" would point one level above Documents, at
    // victimHY001. The other ids try a slash, a backslash and a line break. Both the lookup and
    // the removal have to refuse them, as the removal deletes whole folders.
    for (const char* id : {"../victim", "a/b", "x\\y", "bad\nname"}) {
        EXPECT_EQ(CommonTools::getIMSessionPictureSavePath(id), std::nullopt) << id;
        CommonTools::removeIMSessionPicturesWithSessionId(id);
    }
    EXPECT_TRUE(fs::exists(home() / "victimHY001"));
    // Had "a/b" been accepted, creating its path would have left a folder "a" on the way.
    EXPECT_FALSE(fs::exists(pf::AppHome::documents() / "a"));
    // The member number is part of the same folder name, so it is checked as strictly as the
    // session id.
    pf::UserDefaults::standard().setObject("../../x", "SQL__LOCAL_HYBH");
    EXPECT_EQ(CommonTools::getIMSessionPictureSavePath("abc"), std::nullopt);

    // Without a signed-in member the text (null) stands in.
    pf::UserDefaults::standard().removeObjectForKey("SQL__LOCAL_HYBH");
    EXPECT_EQ(fs::path(*CommonTools::getIMSessionPictureSavePath("abc")), pf::AppHome::documents() / "abc(null)");
}

TEST_F(CommonToolsTest, MessageTimeTexts) {
    // With the clock at 10:00 on June 15, calendar days decide and not spans of 24 hours: 23:59:59
    // the evening before is only about ten hours back, yet it reads as yesterday.
    EXPECT_EQ(CommonTools::timeStampToLocalString(ms("2016-06-15 08:01:02")), "今天 08:01:02");
    EXPECT_EQ(CommonTools::timeStampToLocalString(ms("2016-06-14 23:59:59")), "昨天 23:59:59");
    EXPECT_EQ(CommonTools::timeStampToLocalString(ms("2016-06-13 12:00:00")), "06-13 12:00:00");
    // The next two moments share the day number 15 with today but differ in month or year, so
    // comparing day numbers alone would wrongly call them today.
    EXPECT_EQ(CommonTools::timeStampToLocalString(ms("2016-05-15 08:00:00")), "05-15 08:00:00");
    EXPECT_EQ(CommonTools::timeStampToLocalString(ms("2015-06-15 08:00:00")), "2015-06-15 08:00:00");
    advance(16 * 86400);  // 2016-07-01
    EXPECT_EQ(CommonTools::timeStampToLocalString(ms("2016-06-30 22:00:00")), "06-30 22:00:00");
}

TEST_F(CommonToolsTest, ValidatorsAndTexts) {
    struct Case {
        const char* text;
        bool numberCharater, charater, number, sms, illegal, email, phone, mobile;
    };
    // The empty text passes the four checks that only ask whether a wrong character occurs, and
    // fails those that need something to find. The SMS check takes a plus sign as well as digits.
    // A mobile number is 11 digits starting with 1, so 10000000000 passes, while a twelfth digit
    // or a +86 prefix fails.
    const Case cases[] = {
        {"", true, true, true, true, false, false, false, false},
        {"abc123", true, false, false, false, false, false, true, false},
        {"abcXYZ", true, true, false, false, false, false, false, false},
        {"13800138000", true, false, true, true, false, false, true, true},
        {"10000000000", true, false, true, true, false, false, true, true},
        {"138001380001", true, false, true, true, false, false, true, false},
        {"+8613800138000", false, false, false, true, false, false, true, false},
        {"a/", false, false, false, false, false, false, false, false},
        {"/？", false, false, false, false, true, false, false, false},
        {"……——《》", false, false, false, false, true, false, false, false},
        {"张三", false, false, false, false, false, false, false, false},
        {"a.b@c.com", false, false, false, false, false, true, false, false},
        {"A_B@EXAMPLE.CN", false, false, false, false, false, true, false, false},
        {"a@b", false, false, false, false, false, false, false, false},
        {"tel 12", false, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Adds the text under test to every failure message in this round, since the eight checks
        // below do not name it.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommonTools::isNumberCharaterString(c.text), c.numberCharater);
        EXPECT_EQ(CommonTools::isCharaterString(c.text), c.charater);
        EXPECT_EQ(CommonTools::isNumberString(c.text), c.number);
        EXPECT_EQ(CommonTools::isValidSmsString(c.text), c.sms);
        EXPECT_EQ(CommonTools::hasillegalString(c.text), c.illegal);
        EXPECT_EQ(CommonTools::verifyEmail(c.text), c.email);
        EXPECT_EQ(CommonTools::verifyPhone(c.text), c.phone);
        EXPECT_EQ(CommonTools::verifyMobilePhone(c.text), c.mobile);
    }
    pf::Log::startCapture();
    CommonTools::hasillegalString("/？");
    CommonTools::isNumberString("12");
    // The finding is logged, never the checked text (it can be a password).
    EXPECT_EQ(pf::Log::stopCapture(), (std::vector<std::string>{"含有非法字符", "是数字集合"}));

    // Only the prefixes +86 and 0086 are cut. A bare 86 stays, and a prefix with nothing after it
    // leaves an empty text.
    const std::pair<const char*, const char*> phones[] = {
        {"+8613800138000", "13800138000"}, {"008613800138000", "13800138000"},
        {"8613800138000", "8613800138000"}, {"+86", ""}, {"", ""}};
    for (auto [in, out] : phones) EXPECT_EQ(CommonTools::cleanPhone(in), out) << in;

    // Hours and minutes appear only once they are reached, but every smaller unit is then written
    // out even at zero: 3600 gives one hour, 00 minutes, 00 seconds. 3661 is 3600 + 60 + 1.
    const std::pair<std::int64_t, const char*> durations[] = {
        {0, "00秒"}, {59, "59秒"}, {60, "01分00秒"}, {3599, "59分59秒"}, {3600, "01小时00分00秒"},
        {3661, "01小时01分01秒"}, {7200, "02小时00分00秒"}};
    for (auto [s, text] : durations) EXPECT_EQ(CommonTools::getTimeString(s), text) << s;

    EXPECT_EQ(CommonTools::base64forData({}), "");
    // One byte fills two characters and is padded with two equals signs. The four bytes below make
    // one full group, Zm9v, and a single leftover byte, padded the same way.
    EXPECT_EQ(CommonTools::base64forData({'f'}), "Zg==");
    EXPECT_EQ(CommonTools::base64forData({'f', 'o', 'o', 'b'}), "Zm9vYg==");
}

TEST_F(CommonToolsTest, ImageTypesReadOnlyTheBytesPresent) {
    // The results are 0 for JPEG, 1 for GIF, 2 for BMP, 3 for PNG and 4 for no match. JPEG and BMP
    // need two bytes, GIF six and PNG its full signature of eight. Shorter data must give 4
    // without a read beyond its end, even when it starts correctly.
    const std::pair<pf::Bytes, int> cases[] = {
        {{0xFF, 0xD8, 0xFF, 0xE0}, 0},
        {{0xFF, 0xD8}, 0},
        {{0xFF}, 4},
        {{'G', 'I', 'F', '8', '9', 'a', 1, 0}, 1},
        {{'G', 'I', 'F', '8', '7', 'a'}, 1},
        {{'G', 'I', 'F', '8'}, 4},
        {{'B', 'M', 0x36}, 2},
        {{'B'}, 4},
        {{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0}, 3},
        {{0x89, 0x50, 0x4E, 0x47}, 4},
        {{}, 4},
        {{'R', 'I', 'F', 'F'}, 4},
    };
    for (const auto& [data, type] : cases) EXPECT_EQ(CommonTools::getImageTypeByData(data), type);
}

TEST_F(CommonToolsTest, WritingImagesChoosesTheEncodingByExtension) {
    auto image = CommonTools::createImageWithColor(pf::Color::rgb(10, 200, 30));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 1);
    EXPECT_EQ(image->pixelAt(0, 0), pf::Color::rgb(10, 200, 30));

    // Stream buffer iterators keep bytes that look like white space, which formatted reading would
    // skip. A file that cannot be opened gives no bytes, hence type 4, so a missing file fails the
    // checks below.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return pf::Bytes(std::istreambuf_iterator<char>(in), {});
    };
    const fs::path dir = pf::AppHome::caches();
    EXPECT_TRUE(CommonTools::writeImage(image, (dir / "a.png").string()));
    EXPECT_EQ(CommonTools::getImageTypeByData(read(dir / "a.png")), 3);
    // Only the lower-case extension .png selects PNG. Upper case or no extension at all gives
    // JPEG.
    EXPECT_TRUE(CommonTools::writeImage(image, (dir / "b.PNG").string()));
    EXPECT_EQ(CommonTools::getImageTypeByData(read(dir / "b.PNG")), 0);
    EXPECT_TRUE(CommonTools::writeImage(image, (dir / "c").string()));
    EXPECT_EQ(CommonTools::getImageTypeByData(read(dir / "c")), 0);

    EXPECT_FALSE(CommonTools::writeImage(nullptr, (dir / "d.png").string()));
    EXPECT_FALSE(CommonTools::writeImage(image, ""));
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(CommonTools::writeImage(image, (dir / "missing" / "e.png").string()));
    EXPECT_FALSE(fs::exists(dir / "d.png"));
    for (const auto& entry : fs::directory_iterator(dir))  // no temporary file left behind
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

TEST_F(CommonToolsTest, FillRedrawingCutsTheOverflowEqually) {
    // The larger ratio wins, so the target is filled without distortion: 50/200 is 0.25, 50/100 is
    // 0.5, and 0.5 gives 100 x 50. The 50 extra points across are split into 25 on each side.
    auto out = CommonTools::compressImage(sample(), {50, 50});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixelWidth(), 50);
    EXPECT_EQ(out->pixelHeight(), 50);
    EXPECT_EQ(out->scale(), 1.0);
    // Drawn 100 x 50 at x = -25: the green quarter falls outside, all that shows is red.
    EXPECT_EQ(out->pixelAt(1, 25), pf::Color::rgb(255, 0, 0));
    EXPECT_EQ(out->pixelAt(48, 25), pf::Color::rgb(255, 0, 0));
    // A tall picture into a wide target is cut at top and bottom.
    auto wide = CommonTools::compressImage(sample(), {400, 100});
    // The ratio is 400/200 = 2, so the picture is drawn 400 x 200 and loses 50 rows at each end.
    // Its green part now covers x from 0 to 100.
    EXPECT_EQ(wide->pixelAt(10, 50), pf::Color::rgb(0, 255, 0));
    EXPECT_EQ(wide->pixelAt(390, 50), pf::Color::rgb(255, 0, 0));
}

TEST_F(CommonToolsTest, FacesAndTheirUnicodeEmoji) {
    EXPECT_EQ(CommonTools::getExpressionById(0), "\uE415");
    EXPECT_EQ(CommonTools::getExpressionById(1), "\uE056");
    EXPECT_EQ(CommonTools::getExpressionById(45), "\uE05A");
    EXPECT_EQ(CommonTools::getExpressionById(170), "\uE537");
    // Ids outside 0 to 170 fall back to the code of face 1, so callers get a usable text for
    // negative ids too.
    for (int other : {171, -1, 1000}) EXPECT_EQ(CommonTools::getExpressionById(other), "\uE056");

    EXPECT_EQ(CommonTools::getExpressionStrById(0), "\U0001F604");
    EXPECT_EQ(CommonTools::getExpressionStrById(45), "\U0001F4A9");
    EXPECT_EQ(CommonTools::getExpressionStrById(171), "\U0001F60A");
    EXPECT_EQ(CommonTools::getExpressionStrById(170), "\u2122");
    for (int id = 0; id <= 170; ++id) {  // every face has a standard emoji
        // The codes from getExpressionById lie in Unicode's private use area, which few fonts can
        // draw. An equal result here would mean that a face was passed through without a
        // translation.
        const std::string face = CommonTools::getExpressionStrById(id);
        EXPECT_NE(face, CommonTools::getExpressionById(id)) << id;
    }
}

}  // namespace
