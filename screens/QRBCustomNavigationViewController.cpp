/*
 * Builds a navigation bar as ordinary views at the top of the screen and fills it from a ScreenBar
 * description. makeBar has to run before showBar or showBarTitle, because those write to the
 * buttons and the label it creates. Taps go through two virtual methods: the left one pops the
 * screen, the right one is passed to the delegate, and a subclass can replace either.
 */
#include "screens/QRBCustomNavigationViewController.h"

#include "screens/Theme.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr double kButtonSide = 38;
constexpr double kLeftX = 5, kLeftY = 24;
// The right button starts 45 from the right edge and is 38 wide, which leaves 7 points beside it.
constexpr double kRightInset = 45, kRightY = 25;
constexpr double kTitleWidth = 200;
constexpr double kImageWidth = 80, kImageY = 26, kImageHeight = 33;
constexpr double kLeftFont = 20, kRightFont = 14;
}  // namespace

// Positions are worked out once, from the root view's width at this moment, so that view needs its
// final width before the call.
void QRBCustomNavigationViewController::makeBar() {
    auto root = view();
    const double w = root->frame().width();

    navigationView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, kBarHeight));
    navigationView_->setBackgroundColor(theme::kBrand);
    root->addSubview(navigationView_);

    leftBarButton_ = makeBarButton(kLeftFont);
    // The handler calls the virtual method, so a subclass's override runs without adding a target
    // of its own.
    leftBarButton_->addTarget(this, [this](pf::Control& c) { leftBarButtonClick(static_cast<pf::Button&>(c)); },
                              pf::ControlEvents::TouchUpInside);
    navigationView_->addSubview(leftBarButton_);
    rightBarButton_ = makeBarButton(kRightFont);
    rightBarButton_->addTarget(this, [this](pf::Control& c) { rightBarButtonClick(static_cast<pf::Button&>(c)); },
                               pf::ControlEvents::TouchUpInside);
    navigationView_->addSubview(rightBarButton_);
    placeBackButton(*leftBarButton_);
    rightBarButton_->setFrame(pf::Rect(w - kRightInset, kRightY, kButtonSide, kButtonSide));

    // Title and image are each centred by their own width: on a view 320 wide the title starts at
    // 60 and the image at 120.
    titleLbl_ = std::make_shared<pf::Label>(
        pf::Rect((w - kTitleWidth) / 2, theme::kStatusBarOffset, kTitleWidth, theme::kBarHeight));
    centerImgView_ = std::make_shared<pf::ImageView>(
        pf::Rect((w - kImageWidth) / 2, kImageY, kImageWidth, kImageHeight));
    titleLbl_->setBackgroundColor(pf::Color::clear());
    titleLbl_->setTextColor(pf::Color::whiteColor());
    titleLbl_->setTextAlignment(pf::TextAlignment::Center);
    titleLbl_->setFont(theme::barTitleFont());
    navigationView_->addSubview(titleLbl_);
    centerImgView_->setBackgroundColor(pf::Color::clear());
    navigationView_->addSubview(centerImgView_);
    // A full-screen description hides the bar instead of skipping it, so the methods that write to
    // its views still find them. Without a description the bar stays visible.
    navigationView_->setHidden(bar() && bar()->fullScreen);
}

pf::Rect QRBCustomNavigationViewController::backButtonFrame() { return pf::Rect(kLeftX, kLeftY, kButtonSide, kButtonSide); }

void QRBCustomNavigationViewController::placeBackButton(pf::Button& back) {
    back.setFrame(backButtonFrame());
    back.setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Center);
    back.setContentVerticalAlignment(pf::ContentVerticalAlignment::Center);
}

std::shared_ptr<pf::Button> QRBCustomNavigationViewController::makeBarButton(double fontSize) {
    auto button = std::make_shared<pf::Button>(pf::ButtonType::Custom);
    button->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    button->setTitleColor(pf::Color::gray(), pf::ControlState::Highlighted);
    button->titleLabel()->setFont(pf::Font::systemFont(fontSize));
    return button;
}

// Empty right-hand fields are skipped, so a title or picture the right button already has stays.
// The pressed picture is set apart from the normal one and may be missing.
void QRBCustomNavigationViewController::showBar(const ScreenBar& bar) {
    titleLbl_->setText(bar.title);
    if (bar.back) {
        leftBarButton_->setImage(pf::Image::imageNamed("OB_BackBtn_N"), pf::ControlState::Normal);
    } else {
        leftBarButton_->setHidden(true);
    }
    if (!bar.rightTitle.empty()) rightBarButton_->setTitle(bar.rightTitle, pf::ControlState::Normal);
    if (!bar.rightImage.empty()) {
        rightBarButton_->setImage(pf::Image::imageNamed(bar.rightImage), pf::ControlState::Normal);
    }
    if (!bar.rightImagePressed.empty()) {
        rightBarButton_->setImage(pf::Image::imageNamed(bar.rightImagePressed), pf::ControlState::Highlighted);
    }
}

void QRBCustomNavigationViewController::leftBarButtonClick(pf::Button& button) {
    (void)button;
    // Editing ends first, so that no field is still being edited while the screen slides away.
    view()->endEditing(true);
    // Outside a navigation stack there is nothing to pop, and the tap just ends editing.
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QRBCustomNavigationViewController::rightBarButtonClick(pf::Button& button) {
    if (auto* d = delegate()) d->rightButten(button);
}
