#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/gfx/TextAdvances.h"
#include "platform/gfx/TextMeasure.h"

using namespace pf;

namespace {

// What a layout of its own gives for a measure, as the measures did before they learnt.
Size laidOut(const std::string& text, const Font& font, Size maxSize, bool truncate) {
    TextLayout::Options o;
    o.width = maxSize.width;
    o.truncateLastLine = truncate;
    if (truncate) o.height = maxSize.height;
    TextLayout layout(nullptr, text, font, o);
    Size s = layout.size();
    if (s.height <= maxSize.height) return s;
    double fit = 0;
    for (const auto& line : layout.lines()) {
        if (line.frame.maxY() > maxSize.height + 1e-6 && fit > 0) break;
        fit = line.frame.maxY();
    }
    return {s.width, fit};
}

// Texts drawn from ideographs, Chinese and Latin punctuation, letters, digits, and now and
// then a space, a quote, a line break or an emoji, which the learnt advances leave to a layout.
std::string randomText(std::mt19937& random) {
    static const std::vector<std::string> pieces = {
        "医", "生", "非", "常", "耐", "心", "把", "体", "检", "报", "告", "里", "每", "一", "项", "异",
        "都", "解", "释", "得", "很", "清", "楚", "第", "条", "，", "。", "！", "（", "）", "、", "：",
        ":", ",", ".", "!", "(", ")", "0", "1", "2", "5", "9", "A", "V", "W", "a", "f", "i", "l",
        "o", "T", "y", "r", "《", "》", "%", "$", " ", "“", "”", "\n", "😀", "-"};
    std::uniform_int_distribution<std::size_t> length(1, 60), pick(0, pieces.size() - 1), common(0, 29);
    std::string out;
    for (std::size_t n = length(random), i = 0; i < n; ++i) {
        const std::size_t k = pick(random);
        // Most pieces are the ideographs and the Chinese punctuation, as in the lists.
        out += pieces[k < 40 ? k : (random() % 3 == 0 ? k : common(random))];
    }
    return out;
}

}  // namespace

// Every measure gives what its own layout gives, to the unit, whether the text was known
// by then or not: wrapped at many widths (including a word longer than the width), on one
// line, with a height limit and with a cut last line that is not needed.
TEST(TextAdvances, MeasuresAsTheLayoutDoes) {
    text_advances::reset();
    std::mt19937 random(20160601);
    const std::vector<Font> fonts = {Font::systemFont(12), Font::boldSystemFont(15), Font::systemFont(10.5)};
    int quick = 0;
    for (int round = 0; round < 600; ++round) {
        const std::string text = randomText(random);
        const Font& font = fonts[std::size_t(round) % fonts.size()];
        const double width = std::uniform_real_distribution<double>(8, 320)(random);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1 && text_advances::measure(text, font, int(std::floor(width * PANGO_SCALE)))) ++quick;
            const Size wrapped = TextMeasure::boundingRect(text, font, {width, 1e6});
            EXPECT_EQ(wrapped, laidOut(text, font, {width, 1e6}, false)) << text << " at " << width;
            const double limit = font.lineHeight() * 2.5;
            EXPECT_EQ(TextMeasure::boundingRect(text, font, {width, limit}), laidOut(text, font, {width, limit}, false))
                << text << " at " << width;
            const Size cut = TextMeasure::boundingRect(text, font, {width, std::numeric_limits<double>::max()},
                                                       LineBreakMode::WordWrap, true, true);
            EXPECT_EQ(cut, laidOut(text, font, {width, 1e9}, true)) << text << " at " << width;
            TextLayout::Options one;
            one.mode = LineBreakMode::Clip;
            TextLayout line(nullptr, text, font, one);
            const Size single = TextMeasure::sizeWithFont(text, font);
            EXPECT_EQ(single, (Size{std::ceil(line.size().width - 1e-9), std::ceil(line.size().height - 1e-9)})) << text;
            TextLayout::Options wrap;
            wrap.width = width;
            EXPECT_EQ(TextMeasure::lineCount(text, font, width), TextLayout(nullptr, text, font, wrap).lineCount()) << text;
        }
    }
    // Most of the second passes were measured from what the first taught.
    EXPECT_GT(quick, 150);
}

// What the advances take and what they leave to a layout.
TEST(TextAdvances, KnowsOnlyWhatItLearntOfPlainText) {
    text_advances::reset();
    const Font font = Font::systemFont(12);
    const std::string comment = "用户评价:医生很耐心，解释得很清楚（第12条）";
    EXPECT_FALSE(text_advances::measure(comment, font, 100 * PANGO_SCALE));
    TextMeasure::boundingRect(comment, font, {100, 1e6});
    const auto known = text_advances::measure(comment, font, 100 * PANGO_SCALE);
    ASSERT_TRUE(known);
    EXPECT_GT(known->lines, 1);
    EXPECT_NEAR(known->lineHeight / double(PANGO_SCALE), font.lineHeight(), 0.01);
    // Learnt for that font and size only; another text of the same pairs is known too.
    EXPECT_FALSE(text_advances::measure(comment, Font::systemFont(13), 100 * PANGO_SCALE));
    EXPECT_TRUE(text_advances::measure("医生很清楚", font, -1));

    struct Case {
        const char* text;
        const char* why;
    } left[] = {{"医生 很清楚", "a space"},
                {"医生“很”清楚", "quotes"},
                {"医生\n很清楚", "a line break"},
                {"医生😀", "an emoji from another font"},
                {"a:1", "a break before a digit that depends on what came before"},
                {"医生\xE5\xBE", "a cut character"},
                {"", "nothing"}};
    for (const auto& c : left) {
        TextMeasure::boundingRect(c.text, font, {100, 1e6});
        EXPECT_FALSE(text_advances::measure(c.text, font, 100 * PANGO_SCALE)) << c.why;
    }
    // A number longer than the line breaks inside itself: that is the layout's to do.
    TextMeasure::boundingRect("20160601", font, {1000, 1e6});
    EXPECT_TRUE(text_advances::measure("20160601", font, 1000 * PANGO_SCALE));
    EXPECT_FALSE(text_advances::measure("20160601", font, 10 * PANGO_SCALE));
    // Kerned neighbours never add up, so a word with them is the layout's too.
    TextMeasure::boundingRect("AVAVA", font, {1000, 1e6});
    EXPECT_FALSE(text_advances::measure("AVAVA", font, 1000 * PANGO_SCALE));
}
