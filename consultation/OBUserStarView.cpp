/*
 * Assembles a tile from a check mark, an icon and a title under one full-size button that forwards
 * taps through the base class. Frames are computed once in the constructor from the given frame,
 * and nothing here lays the tile out again. The tile keeps no chosen state of its own beyond the
 * picture and code set from outside.
 */
#include "consultation/OBUserStarView.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
constexpr double kCheckX = 5, kCheckSide = 20, kIconX = 30, kStarIconSide = 30;
constexpr double kTitleX = 65, kTitleWidth = 75, kTitleHeight = 20;
const pf::Color kTitleColor = pf::Color::rgb(0, 184, 255);
}  // namespace

OBUserStarView::OBUserStarView(pf::Rect frame) : OBView(frame) {
    const double h = frame.size.height;
    // Centred on the height: a tile 40 high puts the check mark at y = 10 and the icon at y = 5.
    checkMark_ = std::make_shared<pf::ImageView>(pf::Rect(kCheckX, (h - kCheckSide) / 2, kCheckSide, kCheckSide));
    addSubview(checkMark_);
    icon_ = std::make_shared<pf::ImageView>(pf::Rect(kIconX, (h - kStarIconSide) / 2, kStarIconSide, kStarIconSide));
    addSubview(icon_);
    title_ = std::make_shared<pf::Label>(pf::Rect(kTitleX, (h - kTitleHeight) / 2, kTitleWidth, kTitleHeight));
    title_->setTextAlignment(pf::TextAlignment::Center);
    title_->setFont(pf::Font::systemFont(18));
    title_->setTextColor(kTitleColor);
    addSubview(title_);
    button_ = std::make_shared<pf::Button>(pf::Rect(0, 0, frame.size.width, h));
    button_->setBackgroundColor(pf::Color::clear());
    forwardTaps(*button_, &OBView::controlEvent);
    // Added last so that it lies over the pictures and title and takes taps anywhere on the tile.
    addSubview(button_);
}

std::shared_ptr<OBUserStarView> OBUserStarView::creatWithFrame(pf::Rect frame, const std::string& viewTItle,
                                                               const std::string& OBImageName,
                                                               const std::string& SubImageName) {
    auto tile = std::make_shared<OBUserStarView>(frame);
    tile->setCheckImage(OBImageName);
    tile->icon_->setImage(pf::Image::imageNamed(SubImageName));
    tile->title_->setText(viewTItle);
    tile->code_.clear();
    return tile;
}

// Changes the picture alone; the code has to be set separately to keep the two in step.
void OBUserStarView::setCheckImage(const std::string& name) { checkMark_->setImage(pf::Image::imageNamed(name)); }
