#pragma once
// The bar the diet screens draw: the 60 x 36 back button ("new_back_image", pressed
// "new_back_image_click") 15 from the left and 4 above the bar's foot, and the white bold
// 20-point title, 100 narrower than the screen, along the bar's foot.
class QRBCustomNavigationViewController;

namespace diet {
void styleBar(QRBCustomNavigationViewController& screen);
}
