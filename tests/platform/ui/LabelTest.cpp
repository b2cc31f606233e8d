#include <gtest/gtest.h>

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
