#pragma once
// A one-line text entry. Typed text reaches it as the first responder: each change asks
// the delegate (shouldChangeCharactersInRange, range in UTF-16 units), then sends the
// EditingChanged action and posts "UITextFieldTextDidChangeNotification". Setting the
// text from code does neither, as on the platform.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/TextLimit.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Control.h"

namespace pf {

class TextField;

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class KeyboardType {
    Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad
};
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    virtual bool shouldChangeCharactersInRange(TextField&, TextRange range, const std::string& replacement) {
        (void)range, (void)replacement;
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

class TextField : public Control {
public:
    TextField();
    explicit TextField(Rect frame);
    ~TextField() override;
    std::string className() const override { return "TextField"; }
    std::vector<std::string> displayedTexts() const override;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); setNeedsDisplay(); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p) { placeholder_ = std::move(p); setNeedsDisplay(); }
    const std::optional<AttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<AttributedString> p);
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; setNeedsDisplay(); }
    Color textColor() const { return textColor_; }
    void setTextColor(Color c) { textColor_ = c; setNeedsDisplay(); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; setNeedsDisplay(); }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle s) { borderStyle_ = s; setNeedsDisplay(); }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s) { secure_ = s; setNeedsDisplay(); }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool c) { clearsOnBeginEditing_ = c; }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode m) { clearButtonMode_ = m; }
    // Whether the clear button shows now (mode, editing, text not empty).
    bool isClearButtonVisible() const;

    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> v);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode m) { leftViewMode_ = m; updateSideViews(); }
    std::shared_ptr<View> rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> v);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode m) { rightViewMode_ = m; updateSideViews(); }

    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(std::shared_ptr<View> v) { inputView_ = std::move(v); }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> v) { inputAccessoryView_ = std::move(v); }

    // The most the member can type into the field (nothing: no bound). Typing or pasting
    // past it keeps what fits, whole characters only; setting the text from code is not cut.
    const std::optional<TextLimit>& textLimit() const { return limit_; }
    void setTextLimit(std::optional<TextLimit> limit) { limit_ = limit; }

    TextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate* d) { delegate_ = d; }

    bool isEditing() const { return editing_; }
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool showsKeyboard() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // ---- keyboard input (while first responder) ----
    // Replaces a UTF-16 range with what the field's keyboard can type of the replacement and
    // what of it fits the text limit, asking the delegate first; false when refused, out of
    // range or nothing remains of a replacement.
    bool replaceCharacters(TextRange range, const std::string& replacement);
    // Typing at the end of the text.
    bool insertText(const std::string& text);
    // The delete key: removes the last character.
    bool deleteBackward();
    // The return key: asks the delegate, then sends EditingDidEndOnExit (which ends
    // editing when some target listens for it).
    void pressReturn();
    // The clear button.
    bool clearText();

    // What a keyboard of the kind can put into a field of the text: characters XML 1.0
    // cannot carry (C0 controls other than tab, line feed and carriage return, U+FFFE,
    // U+FFFF, lone surrogates, bytes that are no UTF-8) never; a number pad only digits,
    // a decimal pad digits and ".", a phone pad digits and "+*#,;". Every other kind takes
    // the rest. Nothing for a keyboard means the XML rule alone (text views).
    static std::string acceptedInput(const std::string& text, std::optional<KeyboardType> keyboard);

    // What of a typed replacement of a UTF-16 range of the text a keyboard of the kind and the
    // limit let in (acceptedInput, then TextLimit::fitting); empty when nothing does or the
    // range is out of the text.
    static std::string admittedInput(const std::string& text, TextRange range, const std::string& typed,
                                     std::optional<KeyboardType> keyboard, const std::optional<TextLimit>& limit);

    // The text with a UTF-16 range replaced; nothing when the range is out of the text.
    static std::optional<std::string> stringByReplacingCharacters(const std::string& text, TextRange range,
                                                                  const std::string& replacement);
    // The UTF-16 range of the last character (two units for a surrogate pair), which the
    // delete key removes; nothing for an empty text.
    static std::optional<TextRange> lastCharacterRange(const std::string& text);

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void touchesEnded(const Touches& touches) override;
    // The area the text is drawn in.
    Rect textRectForBounds(Rect bounds) const;

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    void updateSideViews();
    void textDidChange();
    static bool visibleFor(TextFieldViewMode m, bool editing);

    std::string text_, placeholder_;
    std::optional<AttributedString> attributedPlaceholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false, clearsOnBeginEditing_ = false, editing_ = false;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_, rightView_, inputView_, inputAccessoryView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never, rightViewMode_ = TextFieldViewMode::Never;
    std::optional<TextLimit> limit_;
    TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace pf
