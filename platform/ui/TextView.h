#pragma once
// A multi-line text that scrolls: entry when editable, display (with tappable links and
// detected data) when not. The text may be plain or attributed; the content size
// follows the laid-out text inside the text container inset (and a 5-point line
// padding at each side), so the view scrolls when the text is taller than the view.
// Typed changes ask the delegate (shouldChangeTextInRange), then tell it
// (textViewDidChange) and post "UITextViewTextDidChangeNotification". Typing replaces
// the selected range (the caret); setting the text puts the caret at its end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DataDetector.h"
#include "platform/core/TextLimit.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ScrollView.h"

namespace pf {

class TextView;
class TextLayout;

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool shouldChangeTextInRange(TextView&, TextRange range, const std::string& replacement) {
        (void)range, (void)replacement;
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidChangeSelection(TextView&) {}
    // A tap on a link or detected data of a text view that does not edit; true lets the
    // application open the address.
    virtual bool shouldInteractWithURL(TextView&, const std::string& url, TextRange range) {
        (void)url, (void)range;
        return true;
    }
};

class TextView : public ScrollView {
public:
    // The room between a line and the container's sides.
    static constexpr double kLinePadding = 5;

    TextView();
    explicit TextView(Rect frame);
    ~TextView() override;
    std::string className() const override { return "TextView"; }
    std::vector<std::string> displayedTexts() const override { return {text_}; }

    const std::string& text() const { return text_; }
    void setText(std::string t);
    // The attributed form of the text, when one was set; attributes it leaves unset are
    // the view's font and text colour.
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    Color textColor() const { return textColor_; }
    void setTextColor(Color c) { textColor_ = c; setNeedsDisplay(); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a);
    bool isEditable() const { return editable_; }
    void setEditable(bool e);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool s) { selectable_ = s; }
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets e);
    // Which data a text view that does not edit finds and makes tappable (DataDetectorTypes).
    unsigned dataDetectorTypes() const { return detectorTypes_; }
    void setDataDetectorTypes(unsigned types) { detectorTypes_ = types; setNeedsDisplay(); }
    // What the detectors find in the text now (none while the view edits).
    std::vector<DataDetectorMatch> detectedData() const;
    // Links of the attributed text are drawn in these colours (default: the tint colour,
    // underlined) unless they set their own.
    std::optional<Color> linkTextColor() const { return linkColor_; }
    void setLinkTextColor(std::optional<Color> c) { linkColor_ = c; setNeedsDisplay(); }

    // The most the member can type into the view (nothing: no bound). Typing or pasting
    // past it keeps what fits, whole characters only; setting the text from code is not cut.
    const std::optional<TextLimit>& textLimit() const { return limit_; }
    void setTextLimit(std::optional<TextLimit> limit) { limit_ = limit; }

    TextViewDelegate* delegate() const { return delegate_; }
    // Also the scroll view delegate.
    void setDelegate(TextViewDelegate* d);
    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> v) { inputView_ = std::move(v); }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { inputAccessoryView_ = std::move(v); }

    // The selection in UTF-16 units (length 0: the caret), within the text.
    TextRange selectedRange() const { return selected_; }
    void setSelectedRange(TextRange r);

    bool isEditing() const { return editing_; }
    bool canBecomeFirstResponder() const override { return editable_; }
    bool showsKeyboard() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Keyboard input while first responder (the return key types "\n"), cut to the text
    // limit as in a text field. replaceCharacters replaces a range; insertText types over
    // the selection; deleteBackward removes the selection, or the character before the caret.
    bool replaceCharacters(TextRange range, const std::string& replacement);
    bool insertText(const std::string& text);
    bool deleteBackward();

    // ---- positions, in the view's content coordinates ----
    // The caret box at a position between characters (UTF-16, cut to the text).
    Rect caretRectForPosition(std::size_t position) const;
    // The UTF-16 index of the character under a point, or nothing.
    std::optional<std::size_t> characterIndexAtPoint(Point p) const;
    // Scrolls (without animation) the least distance that shows the range's text.
    void scrollRangeToVisible(TextRange range);
    // The area the text is laid out in (container inset and line padding applied).
    Rect textContainerRect() const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void touchesEnded(const Touches& touches) override;

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    // The text to lay out: the attributed text (with the link colour laid in) or the
    // plain text.
    AttributedString displayText() const;
    std::unique_ptr<TextLayout> makeLayout(double width) const;
    void textChanged();
    void updateContentSize();
    // The link address and range under a point, from the text's links or the detectors.
    std::optional<std::pair<std::string, TextRange>> linkAt(Point p) const;

    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true, selectable_ = true, editing_ = false;
    EdgeInsets inset_{8, 0, 8, 0};
    unsigned detectorTypes_ = DataDetectorTypes::None;
    std::optional<Color> linkColor_;
    TextRange selected_;
    std::optional<TextLimit> limit_;
    TextViewDelegate* delegate_ = nullptr;
    std::shared_ptr<View> inputView_, inputAccessoryView_;
};

}  // namespace pf
