/*
 * Lays a button over a picture that fills the view, the picture being added first so that the
 * button lies on top.
 */
#include "screens/OBWelcomeView.h"

#include "foundation/ui/UIButton_KUIButton_expend.h"
#include "foundation/ui/UIView_KView_expend.h"

OBWelcomeView::OBWelcomeView(pf::Rect frame, const std::string& imageName) : OBView(frame) {
    const double w = frame.width(), h = frame.height();
    addSubview(UIView_KView_expend::getImageViewUseFrame(pf::Rect(0, 0, w, h), imageName));
    // In a 320 by 568 frame the button stands at 116.5, 481 and ends 60 points above the bottom.
    button_ = UIButton_KUIButton_expend::getUserCustomButtonInitUseBtnFrame(
        pf::Rect((w - kButtonWidth) / 2, h - 87, kButtonWidth, kButtonHeight), pf::Color::clear(), "", "",
        "delegate_ksty.png", 0);
    forwardTaps(*button_, &OBView::controlEvent);
    addSubview(button_);
}
