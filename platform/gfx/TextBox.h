#pragma once
// Text in a box as a graphics context draws it (drawText, drawAttributedText): the layout
// options of the box, for finding what lies under a point of text drawn so.
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/TextMeasure.h"

namespace pf {

// Wrapped or truncated to the box's width and height, at most numberOfLines (0: no limit).
TextLayout::Options textBoxOptions(Rect box, TextAlignment alignment, LineBreakMode mode, int numberOfLines);

}  // namespace pf
