#pragma once
// The bar the diet screens draw: the 60 x 36 back button ("new_back_image", pressed
// "new_back_image_click") 15 from the left and 4 above the bar's foot, and the white bold
// 20-point title, 100 narrower than the screen, along the bar's foot. And the share sheet
// the diet pages open for a share link.
#include <memory>
#include <string>

#include "diet/DietRecords.h"
#include "platform/gfx/Image.h"

class QRBCustomNavigationViewController;

namespace diet {
void styleBar(QRBCustomNavigationViewController& screen);
// Gives the share kit's web page the link's title BT and address, then opens the sheet over
// presenter with the text and picture, to the diet's share targets.
void openShareSheet(const void* presenter, const ShareLink& link, const std::string& text,
                    std::shared_ptr<pf::Image> picture);
}
