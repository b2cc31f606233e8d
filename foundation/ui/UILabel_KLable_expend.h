#pragma once
// Label factories in the house style, and the measure of a text within a size.
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Label.h"

class UILabel_KLable_expend {
public:
    // Without a frame yet: the system font of the size, the colour and the alignment.
    static std::shared_ptr<pf::Label> makeLabel(double size, pf::Color color, pf::TextAlignment alignment);
    // Left-aligned, system font of the size; a missing text becomes the empty text.
    static std::shared_ptr<pf::Label> getLableInitFrame(pf::Rect frame, const std::optional<std::string>& text,
                                                        int font, pf::Color color, pf::Color backColor);
    // The same in the bold system font of the exact size.
    static std::shared_ptr<pf::Label> getMyBlackLableInitFrame(pf::Rect frame, const std::optional<std::string>& text,
                                                               double font, pf::Color color, pf::Color backColor);
    static std::shared_ptr<pf::Label> getAddAtributeLabeWithFrame(pf::Rect frame,
                                                                  const std::optional<std::string>& text, int font,
                                                                  pf::Color color, pf::Color backColor,
                                                                  int numberOfLines);
    // A white bold 20-point bar title in the middle half of the bar.
    static std::shared_ptr<pf::Label> getNavTitleInitLableText(const std::string& text);
    static std::shared_ptr<pf::Label> labelWithFrame(pf::Rect frame, pf::Color backGroundColor, pf::Color textColor,
                                                     const pf::Font& textFont, pf::View& addToView,
                                                     const std::string& labelText);
    // The size of the text's bounding rectangle within the maximum size.
    static pf::Size labelChangeSize(pf::Size maxSize, const pf::TextAttributes& attributes, const std::string& text);
};
