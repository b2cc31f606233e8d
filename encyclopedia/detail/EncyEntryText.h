#pragma once
// What the entry pages share about their openable sections: an entry's HTML text read into
// styled text, the scrolling page they stand on, and the stacking of the title rows and their
// texts.
#include <memory>
#include <vector>

#include "encyclopedia/detail/ZZBKDetailCell.h"
#include "platform/gfx/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace EncyEntryText {

// The HTML read into styled text (paragraphs and line breaks kept) in 14-point grey,
// whatever fonts and colours the HTML names. A text of blanks (a page's fill-in for an
// empty field) is kept as it is, since HTML would fold its spaces away. HTML the reader
// refuses (too large, too deep) shows as `refused` (the page's fill-in), never as markup.
pf::AttributedString styled(const std::string& html, const std::string& refused);

// The page of an entry's sections in host: a scroll view over host's bounds that bounces
// (vertically even when its content fits), holding a container in `background` that the
// rows and texts go into. Answers the two.
struct ScrollingPage {
    std::shared_ptr<pf::ScrollView> scroll;
    std::shared_ptr<pf::View> container;
};
ScrollingPage addScrollingPage(pf::View& host, pf::Color background);

// Lays the rows and texts out from `top` across `width`: each row `rowHeight` high; an open
// text `gap` under its row, `inset` in from both sides and as high as it wraps, the next
// row `gap` under it; a closed text directly under its row with `closedHeight`, the next
// row directly under it. Answers the bottom of the last text.
double stack(const std::vector<ZZBKDetailCell*>& rows, const std::vector<pf::Label*>& texts, double top,
             double width, double rowHeight, double gap, double inset, double closedHeight);

}  // namespace EncyEntryText
