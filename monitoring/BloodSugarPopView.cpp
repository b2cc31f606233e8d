/*
 * Builds the pop-up's picture piece by piece, as its parts are asked for. Asking for a segment
 * creates it, and creating a segment first creates the background it sits on, so the accessors
 * work in any order. Taps on the three segments all end in one handler.
 */
#include "monitoring/BloodSugarPopView.h"

#include "screens/Theme.h"
#include "platform/gfx/Image.h"

BloodSugarPopView::BloodSugarPopView(pf::Rect frame) : pf::View(frame) {
    layer().setCornerRadius(5);
    setClipsToBounds(true);
    setContentMode(pf::ContentMode::AspectFill);
}

pf::ImageView& BloodSugarPopView::popBackImgView() {
    if (!popBackImgView_) {
        popBackImgView_ = std::make_shared<pf::ImageView>(bounds());
        popBackImgView_->setImage(pf::Image::imageNamed("bg"));
        addSubview(popBackImgView_);
    }
    return *popBackImgView_;
}

std::shared_ptr<pf::Button> BloodSugarPopView::makeSegment(double x, double width, const char* title,
                                                           const char* image, const char* selected) {
    const pf::Rect b = bounds();
    // The position and width are fractions of the view's width: in a view 200 wide, x 0.3 and
    // width 0.4 give a segment from 60 to 140. Set the view's frame before the first access,
    // because the frame is computed just once.
    auto button = std::make_shared<pf::Button>(pf::Rect(b.width() * x, 0, b.width() * width, b.height()),
                                               pf::ButtonType::Custom);
    button->setBackgroundImage(pf::Image::imageNamed(image), pf::ControlState::Normal);
    button->setBackgroundImage(pf::Image::imageNamed(selected), pf::ControlState::Selected);
    button->setTitle(std::string(title), pf::ControlState::Normal);
    button->setTitleColor(theme::kAccent, pf::ControlState::Normal);
    button->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Selected);
    button->titleLabel()->setFont(pf::Font::systemFont(15));
    button->addTarget(this, [this](pf::Control& c) { clickBloodSugar(static_cast<pf::Button&>(c)); },
                      pf::ControlEvents::TouchUpInside);
    // The segment becomes a child of the background picture, not of the view itself, and the
    // accessor makes that picture if it is not there yet.
    popBackImgView().addSubview(button);
    return button;
}

pf::Button& BloodSugarPopView::kongfuBtn() {
    if (!kongfuBtn_) kongfuBtn_ = makeSegment(0, 0.3, "空腹", "kongfu", "kongfu-click");
    return *kongfuBtn_;
}

pf::Button& BloodSugarPopView::canhouBtn() {
    if (!canhouBtn_) {
        canhouBtn_ = makeSegment(0.3, 0.4, "餐后", "canhou", "canhou-click");
        canhouBtn_->setContentMode(pf::ContentMode::AspectFill);
        canhouBtn_->setImageEdgeInsets(pf::EdgeInsets{});
    }
    return *canhouBtn_;
}

pf::Button& BloodSugarPopView::zuofeiBtn() {
    if (!zuofeiBtn_) zuofeiBtn_ = makeSegment(0.7, 0.3, "作废", "zuofei", "zuofei-click");
    return *zuofeiBtn_;
}

// The sender is ignored, so this handler does not tell which segment was tapped.
void BloodSugarPopView::clickBloodSugar(pf::Button&) { removeFromSuperview(); }
