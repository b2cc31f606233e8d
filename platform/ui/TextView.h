#pragma once
// A multi-line text entry (and display when not editable). Typed changes ask the
// delegate (shouldChangeTextInRange), then tell it (textViewDidChange) and post
// "UITextViewTextDidChangeNotification".
#include <memory>
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/ui/View.h"

namespace pf {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool shouldChangeTextInRange(TextView&, TextRange range, const std::string& replacement) {
        (void)range, (void)replacement;
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
};

class TextView : public View {
public:
    TextView();
    explicit TextView(Rect frame);
    std::string className() const override { return "TextView"; }
    std::vector<std::string> displayedTexts() const override { return {text_}; }

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); setNeedsDisplay(); }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; setNeedsDisplay(); }
    Color textColor() const { return textColor_; }
    void setTextColor(Color c) { textColor_ = c; setNeedsDisplay(); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; setNeedsDisplay(); }
    bool isEditable() const { return editable_; }
    void setEditable(bool e);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool s) { selectable_ = s; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool s) { scrollEnabled_ = s; }
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets e) { inset_ = e; setNeedsDisplay(); }
    TextViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TextViewDelegate* d) { delegate_ = d; }
    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> v) { inputView_ = std::move(v); }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { inputAccessoryView_ = std::move(v); }

    bool isEditing() const { return editing_; }
    bool canBecomeFirstResponder() const override { return editable_; }
    bool showsKeyboard() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Keyboard input while first responder (the return key types "\n").
    bool replaceCharacters(TextRange range, const std::string& replacement);
    bool insertText(const std::string& text);
    bool deleteBackward();

    Size sizeThatFits(Size size) const override;
    void touchesEnded(const Touches& touches) override;

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    std::string text_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true, selectable_ = true, scrollEnabled_ = true, editing_ = false;
    EdgeInsets inset_{8, 0, 8, 0};
    TextViewDelegate* delegate_ = nullptr;
    std::shared_ptr<View> inputView_, inputAccessoryView_;
};

}  // namespace pf
