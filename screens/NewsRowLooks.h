#pragma once
// What the news rows share: their label looks and the thumbnail load with the "def_02"
// stand-in.
#include <memory>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/Theme.h"

namespace news_rows {

inline const pf::Color kDarkGrey = theme::kDarkText;
inline const pf::Color kLightGrey = pf::Color::rgb(153, 153, 153);
inline const pf::Color kGrey = theme::kBodyText;

std::shared_ptr<pf::Label> label(double fontSize, pf::Color colour, bool bold = false);
// A picture of the image table, decoded once for all rows (main thread).
std::shared_ptr<pf::Image> named(const std::string& name);
// Decodes the rows' stand-in away from the main thread, so that a list's first sight finds
// it decoded (the screen that shows the rows asks for it when it is made).
void decodeStandInAway();
// Shows the picture at `address` in the view, "def_02" while it loads or when it cannot.
// `shown` is the address the view was last given: the same address again (a list
// reloaded) leaves the view and its load as they are.
void showPicture(pf::ImageView& view, const std::string& address, std::string& shown);

}  // namespace news_rows
