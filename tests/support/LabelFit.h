#pragma once
// Whether a label shows the whole of its text as drawn: at the font it draws in (its own, or
// the shrunk one), the text takes no more lines than the label allows and fits its bounds;
// and whether no word of it has to be broken across lines.
#include <sstream>
#include <string>

#include "platform/gfx/TextMeasure.h"
#include "platform/ui/Label.h"

namespace pf::test {

inline bool showsWholeText(const pf::Label& label) {
    const pf::Font font = label.fontForDrawing();
    const pf::Rect b = label.bounds();
    if (label.numberOfLines() == 1) return pf::TextMeasure::sizeWithFont(label.text(), font).width <= b.width() + 0.01;
    const int lines = pf::TextMeasure::lineCount(label.text(), font, b.width());
    return (label.numberOfLines() <= 0 || lines <= label.numberOfLines()) &&
           lines * font.lineHeight() <= b.height() + 0.5;
}

// Every blank-separated word fits the label's width on a line of its own at the drawn font.
inline bool breaksNoWord(const pf::Label& label) {
    const pf::Font font = label.fontForDrawing();
    std::istringstream words(label.text());
    std::string word;
    while (words >> word)
        if (pf::TextMeasure::sizeWithFont(word, font).width > label.bounds().width() + 0.01) return false;
    return true;
}

}  // namespace pf::test
