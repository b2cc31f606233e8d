#pragma once
// The member's invitation code as a row of tiles on the picture "shareImageBC.png": the
// character at index i in a tile 34 by 61 points at x 36 × i, y 3, in bold 30-point red.
// The row is neither wrapped nor scaled; an empty code shows no tiles.
#include <memory>
#include <string>

#include "screens/OBView.h"

class ShareCodeView : public OBView {
public:
    static constexpr double kTileStep = 36, kTileTop = 3, kTileWidth = 34, kTileHeight = 61;

    ShareCodeView(pf::Rect frame, const std::string& code);
    std::string className() const override { return "ShareCodeView"; }

    // One tile showing one character.
    std::shared_ptr<pf::View> getImageViewAndLabelWithString(const std::string& character, pf::Rect frame);
};
