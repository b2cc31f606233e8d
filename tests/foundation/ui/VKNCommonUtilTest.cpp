/*
 * Pins down the exact results of a set of helpers for dates, ages, status codes, image files,
 * small views and text. Date and age checks rest on the test clock, which stands at a fixed "now",
 * so expected values can be written as literals. File checks work in the image folder under the
 * app's caches directory, going through the helpers to write and reading the bytes back directly.
 * Helpers that report through the log are checked by capturing its lines around the calls.
 */
#include "foundation/ui/VKNCommonUtil.h"

#include <cairo.h>

#include <fstream>
#include <iterator>

#include "foundation/NSDate_Utils.h"
#include "platform/core/AppHome.h"
#include "platform/core/Log.h"
#include "platform/gfx/Image.h"
#include "tests/support/AppTest.h"

using pf::Date;

// "Now" is 2016-06-15 10:00:00 in Beijing.
class VKNCommonUtilTest : public pf::test::AppTest {
protected:
    // The parts are read as Beijing time, so 10:00 here is 02:00 in UTC.
    static Date at(int y, int mo, int d, int h, int mi, int s) { return NSDate_Utils::dateWithYear(y, mo, d, h, mi, s); }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static pf::Bytes bytes(const std::string& s) { return pf::Bytes(s.begin(), s.end()); }
};

TEST_F(VKNCommonUtilTest, NominalAgeCountsCalendarYears) {
    // The age is the difference in years plus one: 2016 - 1980 + 1 = 37. The month and day don't
    // count, so a December birthday gives 37 as well.
    EXPECT_EQ(VKNCommonUtil::ageWithyyyyMMddString(std::string("19800615")), 37);
    EXPECT_EQ(VKNCommonUtil::ageWithyyyyMMddString(std::string("19801231")), 37);
    EXPECT_EQ(VKNCommonUtil::ageWithyyyyMMddString(std::string("1980-06-15")), -1);
    // Month 13 has the right number of digits but is no date, so it gives -1 like a wrong pattern
    // or a missing value.
    EXPECT_EQ(VKNCommonUtil::ageWithyyyyMMddString(std::string("19801315")), -1);
    EXPECT_EQ(VKNCommonUtil::ageWithyyyyMMddString(std::nullopt), -1);
    // Less than six months old, yet 2016 - 2015 + 1 = 2.
    EXPECT_EQ(VKNCommonUtil::ageWithDate(at(2015, 12, 31, 23, 0, 0)), 2);
    EXPECT_EQ(VKNCommonUtil::ageWithDate(std::nullopt), -1);
}

TEST_F(VKNCommonUtilTest, FixedDateTexts) {
    // The fraction gives the time a millisecond part, 678, which only the first text below keeps.
    Date d = at(2016, 6, 15, 15, 4, 5).dateByAddingTimeInterval(0.678);
    EXPECT_EQ(VKNCommonUtil::stringWithDate(d), "20160615030405678");
    EXPECT_EQ(VKNCommonUtil::stringWithDate(at(2015, 12, 31, 9, 0, 0)).substr(0, 4), "2016");
    EXPECT_EQ(VKNCommonUtil::stringAndDate(d), "20160615150405");
    EXPECT_EQ(VKNCommonUtil::stringWithyyyyMMddDate(d), "20160615");
    EXPECT_EQ(VKNCommonUtil::stringYYMMDDWithDate(d), "2016年06月15日");
    EXPECT_EQ(VKNCommonUtil::stringYYMMDDWithDate(std::nullopt), "");
    EXPECT_EQ(VKNCommonUtil::stringYYMMDDWithDateEx(d), "2016-06-15");

    // A text that holds just a day is read as the start of that day in Beijing.
    Date midnight = at(2016, 6, 15, 0, 0, 0);
    EXPECT_EQ(VKNCommonUtil::dateYYMMDDWithString(std::string("2016年06月15日")), std::optional(midnight));
    // A missing text, an empty one, the literal "(null)" and a day in another pattern must all
    // give no date rather than a default one.
    for (std::optional<std::string> none : {std::optional<std::string>(), std::optional<std::string>(""),
                                            std::optional<std::string>("(null)"), std::optional<std::string>("2016-06-15")})
        EXPECT_EQ(VKNCommonUtil::dateYYMMDDWithString(none), std::nullopt);
    EXPECT_EQ(VKNCommonUtil::dateWithyyyyMMddString(std::string("20160615")), std::optional(midnight));
    EXPECT_EQ(VKNCommonUtil::dateYYMMDDWithStringEx(std::string("2016-06-15")), std::optional(midnight));

    pf::Log::startCapture();
    // The text carries no zone and is read as Beijing time, which makes it equal to the fixed
    // "now". The log line shows the same moment in UTC, eight hours earlier.
    EXPECT_EQ(VKNCommonUtil::dateWithyyyyMMddTHHmmssString(std::string("2016-06-15T10:00:00")), std::optional(Date::now()));
    // A space in place of the T breaks the pattern. The failure is still logged, with "(null)" as
    // the result.
    EXPECT_EQ(VKNCommonUtil::dateWithyyyyMMddTHHmmssString(std::string("2016-06-15 10:00:00")), std::nullopt);
    auto lines = pf::Log::stopCapture();
    // Stops the test here on a wrong count, since the next checks index into the lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2016-06-15T10:00:00 -> 2016-06-15 02:00:00 +0000");
    EXPECT_EQ(lines[1], "2016-06-15 10:00:00 -> (null)");
}

TEST_F(VKNCommonUtilTest, StatusBitsAndRectLog) {
    struct Case { std::optional<std::string> status; int bit; };
    // Matching is case sensitive: "y" falls to 16, the same bit as an empty or missing status.
    for (const Case& c : {Case{"Y", 2}, Case{"T", 4}, Case{"F", 8}, Case{"y", 16}, Case{"", 16}, Case{std::nullopt, 16}})
        EXPECT_EQ(VKNCommonUtil::d_image_status_return(c.status), c.bit) << c.status.value_or("<none>");

    pf::Log::startCapture();
    // Numbers are logged with six decimals. The "msg : [...]" prefix appears only when a label is
    // given.
    VKNCommonUtil::d_show_rect(pf::Rect(1, 2, 3.5, 4), std::string("cell"));
    VKNCommonUtil::d_show_rect(pf::Rect(1, 2, 3.5, 4), std::nullopt);
    auto lines = pf::Log::stopCapture();
    EXPECT_EQ(lines, (std::vector<std::string>{"msg : [cell] 1.000000 2.000000 3.500000 4.000000",
                                               "1.000000 2.000000 3.500000 4.000000"}));
}

TEST_F(VKNCommonUtilTest, SavesDataIntoTheImageFolder) {
    std::filesystem::path folder = pf::AppHome::caches() / "local_image_root";
    // The folder doesn't exist at the start, so the helpers have to create it before the first
    // file can be written.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(VKNCommonUtil::pathFileWithFileName(std::string("a.jpg")), (folder / "a.jpg").string());
    EXPECT_EQ(VKNCommonUtil::d_image_full_local_path(std::string("a.jpg")), (folder / "a.jpg").string());

    pf::Log::startCapture();
    VKNCommonUtil::NewSaveImageData(bytes("first"), std::string("a.jpg"));
    // Saving under a name already in use replaces the file: the read below finds "second" alone,
    // not both texts joined.
    VKNCommonUtil::NewSaveImageData(bytes("second"), std::string("a.jpg"));
    auto lines = pf::Log::stopCapture();
    EXPECT_EQ(lines, (std::vector<std::string>{"result = 1", "result = 1"}));
    EXPECT_EQ(read(folder / "a.jpg"), "second");
    EXPECT_TRUE(VKNCommonUtil::d_file_exist_at_path(VKNCommonUtil::pathFileWithFileName(std::string("a.jpg"))));
    EXPECT_FALSE(VKNCommonUtil::d_file_exist_at_path(VKNCommonUtil::pathFileWithFileName(std::string("b.jpg"))));
    EXPECT_FALSE(VKNCommonUtil::d_file_exist_at_path(std::nullopt));

    // With either the data or the name missing, the save must do nothing and not fail.
    VKNCommonUtil::NewSaveImageData(std::nullopt, std::string("c.jpg"));
    VKNCommonUtil::NewSaveImageData(bytes("x"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder / "c.jpg"));
}

TEST_F(VKNCommonUtilTest, NamesFromOutsideStayInTheFolder) {
    std::filesystem::path folder = VKNCommonUtil::imageFolder();
    // These names would point at the folder itself or its parent instead of a file in it. The path
    // comes back empty, and reading gives no image.
    for (const char* refused : {"", ".", ".."}) {
        EXPECT_EQ(VKNCommonUtil::pathFileWithFileName(std::string(refused)), "") << refused;
        VKNCommonUtil::NewSaveImageData(bytes("x"), std::string(refused));
        EXPECT_EQ(VKNCommonUtil::imageWithFileName(std::string(refused)), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(pf::AppHome::caches() / "x"));

    // Each slash becomes an underscore, so the name turns into the single file name
    // ".._.._escaped.jpg" and the path can't climb out of the folder. The same rule makes
    // "sub/dir.jpg" a file, not a file in a subfolder.
    VKNCommonUtil::NewSaveImageData(bytes("evil"), std::string("../../escaped.jpg"));
    EXPECT_FALSE(std::filesystem::exists(pf::AppHome::root() / "escaped.jpg"));
    EXPECT_FALSE(std::filesystem::exists(pf::AppHome::library() / "escaped.jpg"));
    EXPECT_EQ(read(folder / ".._.._escaped.jpg"), "evil");
    EXPECT_EQ(VKNCommonUtil::pathFileWithFileName(std::string("sub/dir.jpg")), (folder / "sub_dir.jpg").string());
}

TEST_F(VKNCommonUtilTest, SavesAndReadsImages) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6, 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto image = pf::Image::fromSurface(s);
    // Gives up the test's own reference to the surface; the image is still used after this.
    cairo_surface_destroy(s);
    ASSERT_TRUE(image);

    VKNCommonUtil::saveImage(image, std::string("red.jpg"));
    std::string saved = read(VKNCommonUtil::imageFolder() / "red.jpg");
    // Guards the two byte reads below against an empty or very short file.
    ASSERT_GE(saved.size(), 3u);
    // The cast is needed because char may be signed, and 0xFF would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(saved[0]), 0xFF);  // JPEG start marker
    EXPECT_EQ(static_cast<unsigned char>(saved[1]), 0xD8);

    auto back = VKNCommonUtil::imageWithFileName(std::string("red.jpg"));
    ASSERT_TRUE(back);
    // Only the size is compared, because JPEG is lossy and the pixel colours may shift slightly.
    EXPECT_EQ(back->pixelWidth(), 6);
    EXPECT_EQ(back->pixelHeight(), 4);
    EXPECT_EQ(VKNCommonUtil::imageWithFileName(std::string("missing.jpg")), nullptr);
    EXPECT_EQ(VKNCommonUtil::imageWithFileName(std::nullopt), nullptr);
}

TEST_F(VKNCommonUtilTest, ViewFactoriesBuildWhatScreensExpect) {
    pf::View host(pf::Rect(0, 0, 320, 200));
    VKNCommonUtil::drawLineInView(host, pf::Color::red(), {10, 20}, {110, 80});
    ASSERT_EQ(host.subviews().size(), 1u);
    // The line is a subview one point high that starts at the first point, with a width of 110 -
    // 10 = 100.
    EXPECT_EQ(host.subviews()[0]->frame(), pf::Rect(10, 20, 100, 1));  // end.y is not used

    auto field = VKNCommonUtil::textWithFrame(pf::Rect(0, 0, 200, 30), "138", "手机号", pf::Font::systemFont(14),
                                              pf::Color::black(), pf::TextBorderStyle::RoundedRect,
                                              pf::ReturnKeyType::Done);
    EXPECT_EQ(field->text(), "138");
    EXPECT_EQ(field->placeholder(), "手机号");
    EXPECT_EQ(field->returnKeyType(), pf::ReturnKeyType::Done);
    EXPECT_EQ(field->contentVerticalAlignment(), pf::ContentVerticalAlignment::Center);

    auto button = VKNCommonUtil::buttonWithFrame(pf::Rect(0, 0, 80, 30), "登录", pf::Font::systemFont(15),
                                                 pf::Color::black(), pf::Color::red());
    EXPECT_EQ(button->currentTitle(), "登录");
}

TEST_F(VKNCommonUtilTest, TextMeasuresWrapAtTheWidth) {
    const auto font = pf::Font::systemFont(15);
    const std::string text = "体检报告的异常项目解读与健康建议，请按时复查";
    // The unwrapped width of the text. The widths below derive from it, so the test doesn't depend
    // on the metrics of the installed font.
    double oneLine = VKNCommonUtil::widthWithString(text, font);
    EXPECT_GT(oneLine, VKNCommonUtil::widthWithString("体检", font));
    // The extra point keeps rounding from pushing the last character onto a second line.
    double wide = VKNCommonUtil::heightWithString(text, font, oneLine + 1);
    // A third of the width needs at least three lines, hence a height of more than twice the
    // single line.
    double narrow = VKNCommonUtil::heightWithString(text, font, oneLine / 3);
    EXPECT_GT(narrow, wide * 2);
}

TEST_F(VKNCommonUtilTest, ColouringMarksOnlyTheFirstOccurrence) {
    pf::Label label;
    label.setText("偏高 正常 偏高");
    VKNCommonUtil::exterinColorWithLabel(label, "偏高", pf::Color::red());
    ASSERT_TRUE(label.attributedText());
    EXPECT_EQ(label.attributedText()->attributesAt(0).foregroundColor, pf::Color::red());
    // Positions count characters, not UTF-8 bytes: two characters, a space, two more and a space
    // put the second occurrence at 6. It must have no colour of its own.
    EXPECT_FALSE(label.attributedText()->attributesAt(6).foregroundColor);

    pf::Label other;
    other.setText("正常");
    VKNCommonUtil::exterinColorWithLabel(other, "偏高", pf::Color::red());
    // When the text isn't found, the label gets no attributed text at all.
    EXPECT_FALSE(other.attributedText());
}
