/*
 * Declares two stateless factories that each return a new field, held only by the returned shared
 * pointer until the caller adds it to a view.
 */
#pragma once
// Text field factories: white, vertically centred, black text whatever colour is passed
// (as the screens have always shown it).
#include <memory>
#include <string>

#include "platform/ui/TextField.h"

class UITextField_KTextField_expend {
public:
    // For fields the user types into: the delegate receives the field's events, and
    // secureTextEntry hides what is typed.
    static std::shared_ptr<pf::TextField> getTextFieldUseFrame(pf::Rect frame, const std::string& placeHolder,
                                                               pf::KeyboardType keyBoardType, int font,
                                                               pf::TextBorderStyle borderStyle, pf::Color textColor,
                                                               bool secureTextEntry, pf::ReturnKeyType returnKeyType,
                                                               pf::TextFieldDelegate* target);
    // For fields that open with a value already in them; it sets no delegate.
    static std::shared_ptr<pf::TextField> getTextFieldUseFrame_PlaceHolder_ContentText(
        pf::Rect frame, const std::string& placeHolder, const std::string& contentText, pf::KeyboardType keyBoardType,
        int font, pf::TextBorderStyle borderStyle, pf::Color textColor);
};
