#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/gfx/Image.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Label.h"

using namespace pf;

TEST(Label, FindsTheCharacterDrawnUnderAPoint) {
    // A chat bubble's label: the link is found where the label draws it (its text is
    // centred vertically in the label).
    Font f = Font::systemFont(15);
    AttributedString text("请看 http://m.example.com/a 谢谢");
    text.addLink("http://m.example.com/a", {3, 22});
    auto label = std::make_shared<Label>(Rect(16, 2, 260, 60));
    label->setNumberOfLines(0);
    label->setFont(f);
    label->setAttributedText(text);

    Rect r = label->textRectForBounds(label->bounds());
    TextLayout::Options o;
    o.width = r.width();
    TextLayout layout(nullptr, text, f, o);
    Rect link = layout.boundingRectForRange({3, 22});
    Point inLink{r.x() + link.midX(), r.y() + link.midY()};
    auto index = label->characterIndexAtPoint(inLink);
    ASSERT_TRUE(index);
    EXPECT_GE(*index, 3u);
    EXPECT_LT(*index, 25u);
    EXPECT_FALSE(label->characterIndexAtPoint({r.x() + 5, r.y() - 3})) << "above the text";
    EXPECT_FALSE(label->characterIndexAtPoint({r.maxX() - 1, r.maxY() + 1})) << "below it";

    // Lines past the label's line count are not drawn and find nothing.
    label->setNumberOfLines(1);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setFrame(Rect(0, 0, 80, 60));
    Rect one = label->textRectForBounds(label->bounds());
    EXPECT_TRUE(label->characterIndexAtPoint({one.x() + 2, one.midY()}));
    EXPECT_FALSE(label->characterIndexAtPoint({one.x() + 2, one.maxY() + f.lineHeight() / 2}));
}

TEST(Label, DrawsAnEmojiAsItsColourGlyph) {
    // A missing emoji font draws a grey box of hex digits; the glyph is yellow and orange.
    auto label = std::make_shared<Label>(Rect(0, 0, 120, 40));
    label->setFont(Font::systemFont(24));
    label->setText("好😀");
    auto image = label->snapshotImage(2);
    ASSERT_TRUE(image);
    int coloured = 0;
    for (int y = 0; y < image->pixelHeight(); ++y)
        for (int x = 0; x < image->pixelWidth(); ++x) {
            Color c = image->pixelAt(x, y);
            if (c.a > 0.5 && c.r > 0.8 && c.g > 0.5 && c.b < 0.4) ++coloured;
        }
    EXPECT_GT(coloured, 100) << "no yellow face drawn";
}

TEST(Label, GivesAStyledTextItsLinesAtTheirOwnHeight) {
    // A latest-message row: at most two lines of a text in a larger font than the label's,
    // with a face picture taller than the text on its first line.
    TextAttributes larger;
    larger.font = Font::systemFont(15);
    TextAttachment face;
    face.bounds = Rect(0, 0, 20, 20);
    AttributedString text = AttributedString::withAttachment(face);
    text.append("您好，血压记录我看过了，晚饭后再测一次发给我，明天上午再来复查一次。", larger);
    auto label = std::make_shared<Label>(Rect(0, 0, 170, 50));
    label->setFont(Font::systemFont(14));
    label->setNumberOfLines(2);
    label->setAttributedText(text);

    const auto all = TextMeasure::wrappedLines(text, label->font(), 170);
    const auto two = TextMeasure::wrappedLines(text, label->font(), 170, 2);
    ASSERT_GT(all.count, 2);
    EXPECT_GT(two.height, 2 * label->font().lineHeight() + 1) << "the lines are taller than the label font's";
    EXPECT_DOUBLE_EQ(label->sizeThatFits(Size{170, 0}).height, std::ceil(two.height));
    // Both lines are drawn, not only the first.
    EXPECT_GE(label->textRectForBounds(label->bounds()).height(), two.height - 0.01);

    // Two such lines fit the label: a label that may shrink its font keeps it.
    text = AttributedString("您好，血压记录我看过了，晚饭后再测一次。", larger);
    label->setAttributedText(text);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    ASSERT_EQ(TextMeasure::wrappedLines(text, label->font(), 170).count, 2);
    EXPECT_DOUBLE_EQ(label->fontForDrawing().pointSize(), 14);
}
