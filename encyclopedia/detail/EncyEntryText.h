#pragma once
// What the entry pages share about their openable sections: an entry's HTML text read into
// styled text, and the stacking of the title rows and their texts.
#include <vector>

#include "encyclopedia/detail/ZZBKDetailCell.h"
#include "platform/gfx/AttributedString.h"
#include "platform/ui/Label.h"

namespace EncyEntryText {

// The HTML read into styled text (paragraphs and line breaks kept) in 14-point grey,
// whatever fonts and colours the HTML names. A text of blanks (a page's fill-in for an
// empty field) is kept as it is, since HTML would fold its spaces away. HTML the reader
// refuses (too large, too deep) shows as `refused` (the page's fill-in), never as markup.
pf::AttributedString styled(const std::string& html, const std::string& refused);

// Lays the rows and texts out from `top` across `width`: each row `rowHeight` high; an open
// text `gap` under its row, `inset` in from both sides and as high as it wraps, the next
// row `gap` under it; a closed text directly under its row with `closedHeight`, the next
// row directly under it. Answers the bottom of the last text.
double stack(const std::vector<ZZBKDetailCell*>& rows, const std::vector<pf::Label*>& texts, double top,
             double width, double rowHeight, double gap, double inset, double closedHeight);

}  // namespace EncyEntryText
