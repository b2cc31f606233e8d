/*
 * Checks a text view in two roles: a read-only block whose detected numbers and links open on a
 * tap, and a long text that scrolls to its caret. Both tests add their view to the fixture's root
 * screen and lay out the window before they measure or tap. Taps are aimed through caret
 * rectangles, so they depend on that layout, and a recording delegate shows which links were
 * offered.
 */
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/UiDriver.h"

using namespace pf;
using namespace pf::test;

namespace {

// Records each URL before answering, so a refused link still shows up in `asked`. Comparing that
// list with the application's opened URLs tells a refusal from a tap that hit nothing.
struct LinkRecorder : TextViewDelegate {
    bool shouldInteractWithURL(TextView&, const std::string& url, TextRange) override {
        asked.push_back(url);
        return allow;
    }
    std::vector<std::string> asked;
    bool allow = true;
};

class TextViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        screen = std::make_shared<ViewController>();
        setRootViewController(window(), screen);
        drain();
    }
    // Taps the middle of a range of the view's text.
    void tapRange(TextView& view, TextRange range) {
        // The point lies halfway between the caret at the start and the caret at the middle, about
        // a quarter of the way in, plus one point. For {0, 4} that is between the carets at 0 and
        // 2. Both carets must be on the same line, as the height comes from the first.
        Rect a = view.caretRectForPosition(range.location);
        Rect b = view.caretRectForPosition(range.location + range.length / 2);
        Point p = view.convertPoint_toView({(a.x() + b.x()) / 2 + 1, a.midY()}, nullptr);
        tapAt(window(), p);
    }
    std::shared_ptr<ViewController> screen;
};

}  // namespace

TEST_F(TextViewTest, DetectedNumbersAndLinksOpenWhenTapped) {
    // A read-only block that finds telephone numbers, links and events.
    auto view = std::make_shared<TextView>(Rect(10, 80, 300, 120));
    view->setEditable(false);
    view->setFont(Font::systemFont(15));
    view->setDataDetectorTypes(DataDetectorTypes::PhoneNumber | DataDetectorTypes::Link |
                               DataDetectorTypes::CalendarEvent);
    view->setText("客服电话:400-820-2680\n网址:www.example.com");
    LinkRecorder r;
    view->setDelegate(&r);
    screen->view()->addSubview(view);
    window().layoutIfNeeded();

    auto found = view->detectedData();
    // Two finds, in text order: the number, then the address. The tests below index into them, so
    // a wrong count has to stop here.
    ASSERT_EQ(found.size(), 2u);
    tapRange(*view, found[0].range);
    EXPECT_EQ(r.asked, std::vector<std::string>{"tel:4008202680"});
    EXPECT_EQ(Application::shared().openedURLs(), std::vector<std::string>{"tel:4008202680"});

    r.allow = false;  // the delegate keeps the link for itself
    tapRange(*view, found[1].range);
    EXPECT_EQ(r.asked.back(), "http://www.example.com");
    // Still the one telephone URL from before, so the refused link was not opened.
    EXPECT_EQ(Application::shared().openedURLs().size(), 1u);

    // A tap on plain text opens nothing; an editable view detects nothing.
    tapRange(*view, {0, 4});
    EXPECT_EQ(r.asked.size(), 2u);
    view->setEditable(true);
    EXPECT_TRUE(view->detectedData().empty());
}

TEST_F(TextViewTest, LongTextScrollsAndTheCaretIsBroughtIntoView) {
    auto view = std::make_shared<TextView>(Rect(0, 300, 320, 80));
    view->setFont(Font::systemFont(16));
    TextAttributes grey;
    grey.foregroundColor = Color::gray();
    AttributedString text("", grey);
    // Every line ends in a break, so the caret after the text stands on an empty line below the
    // twelfth.
    for (int i = 0; i < 12; ++i) text.append("第" + std::to_string(i) + "行\n", grey);
    view->setAttributedText(text);
    screen->view()->addSubview(view);
    window().layoutIfNeeded();
    EXPECT_GT(view->contentSize().height, 12 * Font::systemFont(16).lineHeight());
    EXPECT_EQ(view->selectedRange(), (TextRange{text.length(), 0})) << "the caret at the end";

    // Typing a face name at the end, then scrolling the caret (made taller by the bottom
    // inset) into view, as the chat's face picker does.
    ASSERT_TRUE(type(*view, "[微笑]"));
    // `text` is a separate copy without the typed face, so its length is the index where the typed
    // text begins.
    EXPECT_EQ(view->attributedText()->attributesAt(text.length()).foregroundColor, Color::gray())
        << "typed text takes the attributes before it";
    Rect caret = view->caretRectForPosition(view->selectedRange().location);
    caret.size.height += view->textContainerInset().bottom;
    view->scrollRectToVisible(caret, false);
    // The visible part in content coordinates, the same ones the caret rectangle uses: the offset
    // is its origin and the bounds give its size.
    Rect visible(view->contentOffset(), view->bounds().size);
    EXPECT_GE(caret.minY(), visible.minY());
    EXPECT_LE(caret.maxY(), visible.maxY() + 0.5);

    // Back to the top first, so that an offset above zero can only come from the next call. The
    // range ends just before the final line break, in the last written line.
    view->setContentOffset({0, 0});
    view->scrollRangeToVisible({text.length() - 3, 2});
    EXPECT_GT(view->contentOffset().y, 0);

    // Line spacing makes the same text taller.
    auto spaced = text;
    spaced.addParagraphStyle(ParagraphStyle{5, std::nullopt, std::nullopt}, {0, spaced.length()});
    // Measured before the spaced text replaces the plain one. The view still holds the typed face
    // here, but it sits on the last, otherwise empty line and adds no line of its own.
    double plainHeight = view->sizeThatFits({320, 0}).height;
    view->setAttributedText(spaced);
    // Eleven gaps of 5 between twelve lines already make 55, so asking for more than 40 leaves
    // some slack.
    EXPECT_GT(view->sizeThatFits({320, 0}).height, plainHeight + 40);
}
