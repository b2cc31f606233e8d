/*
 * Checks how attributed strings keep their attributes through edits, how those attributes affect
 * layout, and how the result is drawn. Ranges are a start and a length counted in characters, so a
 * Chinese character counts as one. Layout tests build a TextLayout and question it about lines,
 * rectangles and points; the drawing test maps those same rectangles to pixels of a rendered
 * image. The helpers at the top make a solid picture, a set of attributes, and a loose colour
 * comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/gfx/TextMeasure.h"
#include "tests/support/Gallery.h"

using namespace pf;

namespace {

// Drawn at scale 2, so a square of 22 points is 44 pixels wide.
std::shared_ptr<Image> square(Color c, double side) {
    ImageContext ic({side, side}, false, 2);
    ic.context().setFillColor(c);
    ic.context().fillRect(Rect(0, 0, side, side));
    return ic.image();
}

// Without a font argument the font stays unset, which is different from naming a default one: the
// attributes then hold a colour only.
TextAttributes colored(Color c, std::optional<Font> font = std::nullopt) {
    TextAttributes t;
    t.foregroundColor = c;
    t.font = font;
    return t;
}

// All four channels, alpha included, must differ by less than 0.08.
bool near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.08 && std::fabs(a.g - b.g) < 0.08 && std::fabs(a.b - b.b) < 0.08 &&
           std::fabs(a.a - b.a) < 0.08;
}

}  // namespace

TEST(AttributedString, EditsKeepRunsOnTheirCharacters) {
    // Face codes replaced by pictures from the last to the first, so earlier ranges stay
    // valid; each code becomes one attachment character.
    TextAttributes grey;
    grey.foregroundColor = Color::gray();
    AttributedString s("你好f001和f002!", grey);
    auto face = AttributedString::withAttachment({square(Color::red(), 22), Rect(0, 0, 22, 22)});
    // The codes start at 2 and 7 in a string of 12 characters. Replacing the later one leaves 9
    // and the earlier one then leaves 6. In the other order the first edit would shift the second
    // code from 7 to 4.
    ASSERT_TRUE(s.replaceCharacters({7, 4}, face));
    ASSERT_TRUE(s.replaceCharacters({2, 4}, face));
    EXPECT_EQ(s.string(), "你好\uFFFC和\uFFFC!");
    EXPECT_EQ(s.length(), 6u);
    EXPECT_TRUE(s.attributesAt(2).attachment);
    EXPECT_FALSE(s.attributesAt(2).foregroundColor) << "attachments carry no colour of their own";
    EXPECT_EQ(s.attributesAt(3).foregroundColor, Color::gray());
    // The string now has 6 characters, so 7 lies beyond even the end position.
    EXPECT_FALSE(s.replaceCharacters({7, 0}, face)) << "past the end";

    // Replacing attributes drops the old ones; adding merges.
    AttributedString t("名称：头痛", colored(Color::black(), Font::systemFont(15)));
    TextAttributes caption;
    caption.foregroundColor = Color::rgb(179, 165, 87);
    // The range covers the first three characters, 名称：, whose font is dropped because the new
    // attributes have none. 头 at index 3 keeps its font.
    t.setAttributes(caption, {0, 3});
    EXPECT_FALSE(t.attributesAt(0).font);
    EXPECT_EQ(t.attributesAt(3).font, Font::systemFont(15));

    t.addLink("http://a.example.com/", {3, 2});
    // The same address is set again on the second half and that half is then underlined, which
    // gives the two characters different attributes. links() must still report one range of 2.
    t.addLink("http://a.example.com/", {4, 1});
    t.addUnderline({4, 1});
    ASSERT_EQ(t.links().size(), 1u) << "a link split by another attribute is still one link";
    EXPECT_EQ(t.links()[0].first, (TextRange{3, 2}));
    // A length that runs past the end is cut: from index 2 of 5 only three characters remain, and
    // the link at 3 becomes 1 in the new string. A start beyond the end, as in {6, 1} below, gives
    // no string at all.
    auto part = t.attributedSubstring({2, 10});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->string(), "：头痛");
    EXPECT_EQ(part->links()[0].first, (TextRange{1, 2}));
    EXPECT_FALSE(t.attributedSubstring({6, 1}));
}

TEST(AttributedString, ParagraphStyleDecidesOverTheView) {
    Font f = Font::systemFont(11);
    std::string text = "1.成功推荐好友,好友注册后您可以获取价值5元的咨询费用。\n2.推荐多少获取多少,次数不限。";
    AttributedString plain(text);
    AttributedString spaced(text);
    spaced.addParagraphStyle(ParagraphStyle{5, std::nullopt, std::nullopt}, {0, spaced.length()});
    Size a = TextMeasure::boundingRect(plain, f, {120, 1000});
    Size b = TextMeasure::boundingRect(spaced, f, {120, 1000});
    int lines = TextMeasure::lineCount(text, f, 120);
    // The text has two paragraphs, so more than two lines means that at least one of them wraps.
    // The spacing is thus checked inside a paragraph as well as between paragraphs.
    ASSERT_GT(lines, 2);
    // Spacing falls between lines and not after the last: four lines would add 3 * 5 = 15 points.
    EXPECT_NEAR(b.height - a.height, 5.0 * (lines - 1), 0.5) << "line spacing between every two lines";

    // Alignment and line breaking of the first character's paragraph style win.
    AttributedString centred("居中");
    centred.addParagraphStyle(ParagraphStyle{0, TextAlignment::Center, LineBreakMode::TruncateTail}, {0, 2});
    TextLayout::Options o;
    o.width = 200;
    // The options ask for left on purpose, so a centred result can only come from the paragraph
    // style. In a width of 200 the middle is 100.
    o.alignment = TextAlignment::Left;
    TextLayout layout(nullptr, centred, f, o);
    EXPECT_EQ(layout.alignment(), TextAlignment::Center);
    EXPECT_NEAR(layout.lines()[0].frame.midX(), 100, 1);
    // The text does not end in a newline, so doubling it joins its last paragraph to the first of
    // the copy. That leaves two newlines and three paragraphs, hence three lines below. The style
    // is set on the first character alone, yet it governs all of them.
    AttributedString longText(text + text);
    longText.addParagraphStyle(ParagraphStyle{0, std::nullopt, LineBreakMode::TruncateTail}, {0, 1});
    EXPECT_EQ(TextLayout(nullptr, longText, f, o).lineCount(), 3) << "one truncated line per paragraph";
}

TEST(AttributedString, KernWidensTheLineByItsPoints) {
    // A two-part title: the kern after the first part pushes the second to the right.
    Font f = Font::systemFont(14);
    AttributedString title("作废提示2026-12-14 08:00");
    double before = TextMeasure::sizeWithAttributes(title, f).width;
    // Index 3 is 示, the last character of the first part. The extra 80 points come after it, so
    // the date that starts at index 4 moves right by that amount.
    title.addKern(80, {3, 1});
    EXPECT_NEAR(TextMeasure::sizeWithAttributes(title, f).width - before, 80, 1.5);
    TextLayout layout(nullptr, title, f, {});
    EXPECT_NEAR(layout.boundingRectForRange({4, 1}).x(), TextMeasure::sizeWithFont("作废提示", f).width + 80, 1.5);
}

TEST(AttributedString, HitTestingFindsTheCharacterUnderAPoint) {
    Font f = Font::systemFont(15);
    AttributedString s("打开 http://m.example.com/a 看看\n第二行");
    TextLayout::Options o;
    o.width = 400;
    TextLayout layout(nullptr, s, f, o);
    auto lines = layout.lines();
    ASSERT_EQ(lines.size(), 2u);
    // The string has 32 characters and the newline is at 28, so the second line begins at 29 and
    // holds the last three.
    EXPECT_EQ(lines[1].range, (TextRange{s.length() - 3, 3}));
    double mid = lines[0].frame.midY();

    // The address starts at index 3, after two characters and a space, and is 22 long, so its last
    // character is 24. The points tested lie one point inside either end of its rectangle.
    Rect link = layout.boundingRectForRange({3, 22});
    EXPECT_EQ(layout.characterIndexAtPoint({link.minX() + 1, mid}), 3u);
    EXPECT_EQ(layout.characterIndexAtPoint({link.maxX() - 1, mid}), 24u);
    EXPECT_EQ(layout.characterIndexAtPoint({lines[1].frame.minX() + 1, lines[1].frame.midY()}), s.length() - 3);
    // Past a line's end, above, below: nothing.
    EXPECT_FALSE(layout.characterIndexAtPoint({lines[1].frame.maxX() + 5, lines[1].frame.midY()}));
    EXPECT_FALSE(layout.characterIndexAtPoint({5, -1}));
    EXPECT_FALSE(layout.characterIndexAtPoint({5, lines[1].frame.maxY() + 1}));

    // The caret stands between characters; at the end of the text it ends the last line.
    Rect caret = layout.caretRect(s.length());
    EXPECT_NEAR(caret.x(), lines[1].frame.maxX(), 0.5);
    EXPECT_NEAR(caret.y(), lines[1].frame.y(), 0.5);
    EXPECT_NEAR(caret.height(), lines[1].frame.height(), 0.5);
    // Unlike characterIndexAtPoint, which finds nothing past a line's end, this call settles on
    // the nearest position.
    EXPECT_EQ(layout.closestPositionToPoint({1000, mid}), lines[0].range.end());

    // Centred lines: the hit test follows the line where it is drawn.
    TextLayout::Options c = o;
    c.alignment = TextAlignment::Center;
    c.mode = LineBreakMode::Clip;
    // One 15-point character in a width of 400 takes up roughly 192 to 208. A point at 2 therefore
    // misses it and one at 200 hits it.
    TextLayout centred(nullptr, AttributedString("中"), f, c);
    EXPECT_FALSE(centred.characterIndexAtPoint({2, 5}));
    EXPECT_EQ(centred.characterIndexAtPoint({200, 5}), 0u);
}

TEST(AttributedString, DrawsAttachmentsAndLinks) {
    // A chat bubble's text: a face picture inside the line and a link in blue.
    Font f = Font::systemFont(15);
    AttributedString s("您好", colored(Color::black()));
    s.append(AttributedString::withAttachment({square(Color::rgb(240, 160, 0), 22), Rect(0, -4, 22, 22)}));
    s.append(" 详见 ");
    AttributedString link("www.example.com");
    link.addLink("http://www.example.com", {0, link.length()});
    s.append(link);

    TextLayout layout(nullptr, s, f, {});
    // The picture is the single character after the two of the greeting, so it has index 2.
    Rect face = layout.boundingRectForRange({2, 1});
    EXPECT_NEAR(face.width(), 22, 0.5);
    EXPECT_GE(layout.size().height, 22) << "the line grows to hold the picture";

    GraphicsContext ctx({280, 40}, true, 2);
    ctx.setFillColor(Color::whiteColor());
    ctx.fillRect(Rect(0, 0, 280, 40));
    // Drawing starts at (4, 6) and the context has scale 2, so a layout point (x, y) lands on
    // pixel ((4 + x) * 2, (6 + y) * 2). This holds only while the text fits on one line of 272
    // points, because the layout above was given no width.
    ctx.drawAttributedText(s, Rect(4, 6, 272, 30), f, Color::black());
    ASSERT_TRUE(ctx.writePng(pf::test::galleryPath("attributed-text-image-link")));
    auto img = ctx.makeImage();
    Point centre{4 + face.midX(), 6 + face.midY()};
    EXPECT_TRUE(near(img->pixelAt(int(centre.x * 2), int(centre.y * 2)), Color::rgb(240, 160, 0)));
    // Some pixel of the link text is blue.
    Rect linkBox = layout.boundingRectForRange({s.length() - link.length(), link.length()});
    bool blue = false;
    // The search covers just the link's box and stops at the first match.
    for (int x = int((4 + linkBox.minX()) * 2); x < int((4 + linkBox.maxX()) * 2) && !blue; ++x)
        for (int y = int((6 + linkBox.minY()) * 2); y < int((6 + linkBox.maxY()) * 2) && !blue; ++y) {
            Color p = img->pixelAt(x, y);
            // Low red tells blue apart from the white background, which has full blue too, and
            // high blue rules out black text and the orange picture.
            blue = p.b > 0.9 && p.r < 0.3;
        }
    EXPECT_TRUE(blue);
}

TEST(AttributedString, HtmlKeepsParagraphsBoldAndLinks) {
    Font base = Font::systemFont(14);
    auto s = AttributedString::fromHTML(
        "<p>病因：<b>病毒</b>感染</p><p>详见<a href=\"http://m.example.com/x\">说明</a></p><h1>标题</h1>", base);
    ASSERT_TRUE(s);
    // Paragraphs are joined by single newlines, with none after the last. The indices below count
    // in this string: 病毒 is at 3, the link text at 10 and the heading at 13.
    EXPECT_EQ(s->string(), "病因：病毒感染\n详见说明\n标题");
    EXPECT_EQ(s->attributesAt(0).font, base);
    EXPECT_EQ(s->attributesAt(3).font, Font::boldSystemFont(14));
    EXPECT_EQ(s->attributesAt(5).font, base);
    ASSERT_EQ(s->links().size(), 1u);
    EXPECT_EQ(s->links()[0], (std::pair<TextRange, std::string>{{10, 2}, "http://m.example.com/x"}));
    // The heading is bold at twice the base size: 2 * 14 = 28.
    EXPECT_EQ(s->attributesAt(13).font, Font::boldSystemFont(28));
}
