/*
 * Finds each occurrence of a part in a text and either reports the ranges as strings or styles
 * them in a label, both from the same search.
 */
#include "foundation/ui/UILabel_Attribute.h"

#include "platform/core/Text.h"
#include "platform/gfx/AttributedString.h"

namespace {
std::vector<pf::TextRange> occurrences(const std::string& whole, const std::string& part) {
    std::vector<pf::TextRange> out;
    // An empty part would match without moving on, and the loop would never end.
    if (part.empty()) return out;
    std::size_t from = 0;
    while (true) {
        const auto at = whole.find(part, from);
        if (at == std::string::npos) break;
        // find counts bytes, while ranges count UTF-16 units: in "ééa" the "a" is at byte 4 but at
        // location 2.
        out.push_back(pf::TextRange{pf::Text::utf16Length(whole.substr(0, at)), pf::Text::utf16Length(part)});
        // Going on after the match means "aa" in "aaa" is found once, at 0.
        from = at + part.size();
    }
    return out;
}
}  // namespace

std::vector<std::string> UILabel_Attribute::selectRange(const std::string& whole, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& r : occurrences(whole, part))
        out.push_back("{" + std::to_string(r.location) + ", " + std::to_string(r.length) + "}");
    return out;
}

void UILabel_Attribute::setAttribute(pf::Label& label, const std::string& whole, const std::string& part,
                                     pf::Color color, const std::optional<pf::Font>& font) {
    pf::AttributedString text(whole);
    for (const auto& r : occurrences(whole, part)) {
        text.addForegroundColor(color, r);
        if (font) text.addFont(*font, r);
    }
    label.setAttributedText(text);
}
