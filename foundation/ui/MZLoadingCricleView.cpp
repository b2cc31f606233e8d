#include "foundation/ui/MZLoadingCricleView.h"

#include <cmath>
#include <limits>

#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"

MZLoadingCricleView::MZLoadingCricleView(pf::Rect frame) : pf::View(frame) {
    customLayer_ = std::make_shared<CustomLayer>();
    layer().addSublayer(customLayer_);

    // The picture sits at the screen's centre when the view fills the screen.
    const pf::Size screen = pf::Screen::main().size();
    auto picture = pf::Layer::layer();
    picture->setFrame(pf::Rect(screen.width / 2 - 30, screen.height / 2 - 30, 60, 60));
    picture->setContents(pf::Image::imageNamed("140X1401.png"));
    picture->setMasksToBounds(true);
    layer().addSublayer(picture);

    const double width = frame.width();
    const double height = frame.height();
    const double inset = std::trunc(width * 0.4);
    customLayer_->setBackgroundColor(pf::Color::clear());
    customLayer_->setFrame(bounds());
    customLayer_->setOvalRect(pf::Rect(inset, inset, width - 2 * inset, height - 2 * inset));
    customLayer_->setLineWidth(5);

    // A steady 5 radians a second with no end in sight: the largest angle over a fifth
    // of that many seconds.
    const double largest = std::numeric_limits<float>::max();
    auto turn = pf::LayerAnimation::animationWithKeyPath("transform.rotation");
    turn->fromValue = 0.0;
    turn->toValue = largest;
    turn->duration = largest / 5;
    turn->removedOnCompletion = true;
    customLayer_->addAnimation(turn, kRotationKey);
}
