/*
 * Prepares the texts of openable sections and places them. styled turns an entry's HTML into text
 * of one look, addScrollingPage builds the scroll view and container, and stack sets the frames of
 * rows and texts from top to bottom. stack reads each row's open state but does not change it or
 * hide a text; that is the caller's part.
 */
#include "encyclopedia/detail/EncyEntryText.h"

#include <cmath>

#include "screens/Theme.h"

namespace EncyEntryText {

pf::AttributedString styled(const std::string& html, const std::string& refused) {
    const pf::Font font = pf::Font::systemFont(14);
    // An empty string also gives npos and skips the HTML reader; a tab or line break counts as
    // content.
    const bool blank = html.find_first_not_of(' ') == std::string::npos;
    auto out = blank ? pf::AttributedString(html)
                     : pf::AttributedString::fromHTML(html, font).value_or(pf::AttributedString(refused));
    pf::TextAttributes look;
    look.font = font;
    look.foregroundColor = theme::kBodyText;
    // Applied last and over the full length, so it replaces the fonts and colours that came with
    // the HTML.
    out.addAttributes(look, pf::TextRange{0, out.length()});
    return out;
}

ScrollingPage addScrollingPage(pf::View& host, pf::Color background) {
    ScrollingPage page{std::make_shared<pf::ScrollView>(host.bounds()), std::make_shared<pf::View>()};
    page.scroll->setBounces(true);
    page.scroll->setAlwaysBounceVertical(true);
    host.addSubview(page.scroll);
    page.container->setBackgroundColor(background);
    page.scroll->addSubview(page.container);
    return page;
}

double stack(const std::vector<ZZBKDetailCell*>& rows, const std::vector<pf::Label*>& texts, double top,
             double width, double rowHeight, double gap, double inset, double closedHeight) {
    double y = top, bottom = top;
    const double textWidth = width - 2 * inset;
    // Stops at the shorter list, so a row without a text is not placed.
    for (std::size_t i = 0; i < rows.size() && i < texts.size(); ++i) {
        rows[i]->setFrame(pf::Rect(0, y, width, rowHeight));
        if (rows[i]->isOpen()) {
            // The huge height leaves wrapping limited by the width alone, and rounding up keeps a
            // fraction of a point from cutting the last line.
            const double height = std::ceil(texts[i]->sizeThatFits(pf::Size{textWidth, 1e6}).height);
            texts[i]->setFrame(pf::Rect(inset, rows[i]->frame().maxY() + gap, textWidth, height));
            // With y 100, rows 40 high, gap 10 and a text 25 high, the row ends at 140, the text
            // spans 150 to 175 and the next row starts at 185.
            y = texts[i]->frame().maxY() + gap;
        } else {
            texts[i]->setFrame(pf::Rect(inset, rows[i]->frame().maxY(), textWidth, closedHeight));
            y = texts[i]->frame().maxY();
        }
        // Kept apart from y so that the answer leaves out the gap after an open last text; without
        // rows it is `top`.
        bottom = texts[i]->frame().maxY();
    }
    return bottom;
}

}  // namespace EncyEntryText
