#pragma once
// Colours (and sets the font of) every occurrence of a part inside a label's text.
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/ui/Label.h"

class UILabel_Attribute {
public:
    // The part's occurrences in the whole text, in order and never overlapping, each as
    // "{location, length}" in UTF-16 units; an empty part finds nothing.
    static std::vector<std::string> selectRange(const std::string& whole, const std::string& part);
    // The label shows the whole text with every occurrence of the part in the colour
    // (and the font when given).
    static void setAttribute(pf::Label& label, const std::string& whole, const std::string& part, pf::Color color,
                             const std::optional<pf::Font>& font = std::nullopt);
};
