#pragma once
// Plain text measured without a layout. A list measures thousands of texts in one font that
// are built from a few thousand characters; laying each out costs tens of microseconds,
// while the layout's answer is fixed by what it learns of the characters and their
// neighbours. So for each font this keeps, learnt from real layouts:
// - each character's advance and whether it is plain: a line of plain characters is exactly
//   as high as a line of any other plain character, and the line may only break between
//   two of them by a rule that looks at that pair alone (letters, digits, ideographs and the
//   usual punctuation, no spaces);
// - each pair of plain neighbours seen: whether a line may break between them and whether
//   their advances simply add up when they stand side by side (no kerning, no ligature).
// A text whose characters and pairs are all known and plain is measured from these by the
// layout's own rule (each line takes the most text that fits up to its last break, widths
// and heights in the layout's integer units), so the numbers are the layout's to the unit.
// Any other text is laid out, and that layout teaches what it shows for the next time.
// The tables belong to the thread, as the layouts' font map does.
#include <optional>
#include <string_view>

#include "platform/gfx/Font.h"

typedef struct _PangoLayout PangoLayout;

namespace pf::text_advances {

// The layout's measures in its units (1/1024 point).
struct Measured {
    int width = 0;       // the widest line
    int lineHeight = 0;  // every line's height
    int lines = 0;
};

// The text laid out in the font with lines wrapped by words at wrapWidth units (<= 0: one
// line), or nothing when something in it is unknown or not plain, or when a line would
// have to break inside a word.
std::optional<Measured> measure(std::string_view text, const Font& font, int wrapWidth);

// Learns what a layout of the plain text in the font (wrapped by words or on one line,
// nothing cut) shows of its characters and pairs, laying out each character met for the
// first time and each pair whose characters the layout put in different runs.
void learn(PangoLayout* layout, std::string_view text, const Font& font);

// Forgets everything this thread learnt.
void reset();

}  // namespace pf::text_advances
