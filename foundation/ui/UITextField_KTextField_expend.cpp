/*
 * Builds text fields in two steps: plainField sets the look both factories share, then each
 * factory adds what only it takes: secure entry, return key and delegate in one, starting text in
 * the other.
 */
#include "foundation/ui/UITextField_KTextField_expend.h"

namespace {
std::shared_ptr<pf::TextField> plainField(pf::Rect frame, const std::string& placeHolder, pf::KeyboardType keyboard,
                                          int font, pf::TextBorderStyle border) {
    auto field = std::make_shared<pf::TextField>(frame);
    field->setPlaceholder(placeHolder);
    field->setKeyboardType(keyboard);
    field->setBackgroundColor(pf::Color::whiteColor());
    field->setFont(pf::Font::systemFont(font));
    field->setBorderStyle(border);
    field->setTextColor(pf::Color::black());
    field->setContentVerticalAlignment(pf::ContentVerticalAlignment::Center);
    return field;
}
}  // namespace

// The unnamed colour parameter is not used; plainField has already made the text black.
std::shared_ptr<pf::TextField> UITextField_KTextField_expend::getTextFieldUseFrame(
    pf::Rect frame, const std::string& placeHolder, pf::KeyboardType keyBoardType, int font,
    pf::TextBorderStyle borderStyle, pf::Color, bool secureTextEntry, pf::ReturnKeyType returnKeyType,
    pf::TextFieldDelegate* target) {
    auto field = plainField(frame, placeHolder, keyBoardType, font, borderStyle);
    field->setSecureTextEntry(secureTextEntry);
    field->setReturnKeyType(returnKeyType);
    // The delegate is passed on as a raw pointer, so nothing here keeps it alive for the field.
    field->setDelegate(target);
    return field;
}

std::shared_ptr<pf::TextField> UITextField_KTextField_expend::getTextFieldUseFrame_PlaceHolder_ContentText(
    pf::Rect frame, const std::string& placeHolder, const std::string& contentText, pf::KeyboardType keyBoardType,
    int font, pf::TextBorderStyle borderStyle, pf::Color) {
    auto field = plainField(frame, placeHolder, keyBoardType, font, borderStyle);
    field->setText(contentText);
    return field;
}
