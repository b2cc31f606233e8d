#pragma once
// One pay-type tile: a 1-point grey border, the icon (100 by 55) centred 10 points from the
// top, the title in bold 20-point grey below it, and a transparent button over the whole
// tile (pressed: "personalBack1.png") whose tap reaches the delegate's OBView_index_model
// with the tile's tag.
#include <memory>
#include <string>

#include "screens/OBView.h"

class OBChargeTypeView : public OBView {
public:
    OBChargeTypeView(pf::Rect frame, const std::string& iconImageName, const std::string& title, int btnTag);
    std::string className() const override { return "OBChargeTypeView"; }
};
