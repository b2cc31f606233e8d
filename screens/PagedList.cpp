/*
 * Builds the views that stand in for a paged list without rows, and its busy indicator. The
 * failure look is the empty look with a button added, so a change to the empty look's layout moves
 * both.
 */
#include "screens/PagedList.h"

#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/components/ProgressHUD.h"
#include "screens/BasesViewController.h"

namespace paged_list {

namespace {
// The text is measured from the picture's top, not its foot: 105 is less than the side of 120, so
// the line overlaps the picture's last 15 points.
constexpr double kPictureSide = 120, kTextWidth = 200, kTextHeight = 30, kTextBelowPicture = 105, kTextFont = 16;
constexpr double kAgainWidth = 120, kAgainHeight = 40, kAgainBelowText = 10, kAgainFont = 14;
}  // namespace

// `frame` sizes only the white background. The picture and text are placed by the screen's size:
// on a screen 300 by 600 the picture is at 92, 100 and the text at 90, 205. They have no resizing
// mask of their own.
std::shared_ptr<pf::View> emptyLook(pf::Rect frame, const std::string& text) {
    const pf::Size screen = pf::Screen::main().size();
    auto view = std::make_shared<pf::View>(frame);
    view->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    view->setBackgroundColor(pf::Color::whiteColor());
    auto picture = std::make_shared<pf::ImageView>(pf::Image::imageNamed("catton_animate.png"));
    picture->setFrame(pf::Rect(screen.width / 3 - 8, screen.height / 6, kPictureSide, kPictureSide));
    view->addSubview(picture);
    auto label = std::make_shared<pf::Label>(
        pf::Rect(screen.width / 3 - 10, screen.height / 6 + kTextBelowPicture, kTextWidth, kTextHeight));
    label->setText(text);
    label->setFont(pf::Font::systemFont(kTextFont));
    label->setTextColor(pf::Color::rgb(0, 0, 0, 0.6));
    view->addSubview(label);
    return view;
}

std::shared_ptr<pf::View> failureLook(pf::Rect frame, const std::string& text, std::function<void()> again) {
    const pf::Size screen = pf::Screen::main().size();
    auto view = emptyLook(frame, text);
    // Under the text, centred under the picture.
    const double top = screen.height / 6 + kTextBelowPicture + kTextHeight + kAgainBelowText;
    // On the same 300 by 600 screen the text ends at 235 and the button starts at 245. It is as
    // wide as the picture, so the centring adds nothing until one of the two widths changes.
    auto button = std::make_shared<pf::Button>(
        pf::Rect(screen.width / 3 - 8 + (kPictureSide - kAgainWidth) / 2, top, kAgainWidth, kAgainHeight));
    button->setTitle(std::string(kLoadAgain), pf::ControlState::Normal);
    button->titleLabel()->setFont(pf::Font::systemFont(kAgainFont));
    button->setTitleColor(pf::Color::darkGray(), pf::ControlState::Normal);
    button->setBackgroundImage(pf::Image::imageNamed("rbtn"), pf::ControlState::Normal);
    button->addTarget(view.get(), [again = std::move(again)](pf::Control&) {
        // An empty `again` leaves a button that does nothing; calling an empty std::function would
        // throw.
        if (again) again();
    }, pf::ControlEvents::TouchUpInside);
    view->addSubview(button);
    return view;
}

// The indicator is returned so that the caller can add details to it.
std::shared_ptr<pf::ProgressHUD> showLoading(pf::View& view) {
    auto hud = pf::ProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(BaseScreen::kLoading);
    return hud;
}

}  // namespace paged_list
