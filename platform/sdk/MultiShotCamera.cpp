/*
 * Builds the camera screen and passes pictures to its delegate. Shutter frames go through shoot(),
 * which either holds them in pending_ for confirmShot() or hands them to deliver(); album pictures
 * go to deliver() directly. The shot counter does not follow deliveries: noteShotSaved() raises it
 * and close() clears it, and both button titles are derived from it. viewWillAppear() hides the
 * navigation bar and restoreFullScreen() brings it back, with fullScreen_ recording which of the
 * two ran last.
 */
#include "platform/sdk/MultiShotCamera.h"

#include "platform/core/UserDefaults.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace pf {

Rect MultiShotCamera::previewFrame() const {
    Size s = Screen::main().size();
    // The bottom 96 points are left for the buttons: a 375 x 667 screen gives a 375 x 571 preview.
    return Rect(0, 0, s.width, s.height - 96);
}

// The tints and the library button's visibility are read once, here; their setters only store
// values, so they must be called before the view loads to have an effect.
void MultiShotCamera::viewDidLoad() {
    Size s = Screen::main().size();
    view()->setBackgroundColor(Color::black());
    preview_ = std::make_shared<View>(previewFrame());
    preview_->setBackgroundColor(Color::darkGray());
    view()->addSubview(preview_);
    // An overlay set before loading is attached here; a later one is attached by setOverlayView().
    if (overlay_) preview_->addSubview(overlay_);

    // A radius of half the 66-point side makes the button a circle. On a 667-point-high screen its
    // centre is at 586 + 33 = 619, the middle of the strip from 571 to 667.
    auto shutter = std::make_shared<Button>(Rect(s.width / 2 - 33, s.height - 81, 66, 66));
    shutter->setBackgroundColor(tint_);
    shutter->layer().setCornerRadius(33);
    shutter->addTarget(
        this,
        [this](Control&) {
            shoot(makeSolidImage({previewFrame().width() * 2, previewFrame().height() * 2}, Color::darkGray()));
        },
        ControlEvents::TouchUpInside);
    view()->addSubview(shutter);

    closeButton_ = std::make_shared<Button>(Rect(10, s.height - 70, 70, 44));
    closeButton_->setTitleColor(tint_, ControlState::Normal);
    closeButton_->setTitleColor(selectedTint_, ControlState::Highlighted);
    closeButton_->addTarget(
        this, [this](Control&) { close(); }, ControlEvents::TouchUpInside);
    view()->addSubview(closeButton_);

    libraryButton_ = std::make_shared<Button>(Rect(s.width - 100, s.height - 70, 90, 44));
    libraryButton_->setTitleColor(tint_, ControlState::Normal);
    libraryButton_->setTitleColor(selectedTint_, ControlState::Highlighted);
    libraryButton_->setHidden(!showsLibrary_);
    libraryButton_->addTarget(
        this, [this](Control&) { openLibrary(); }, ControlEvents::TouchUpInside);
    view()->addSubview(libraryButton_);

    auto& defaults = UserDefaults::standard();
    if (!defaults.objectForKey(kGuideKey)) {
        auto guide = std::make_shared<ImageView>(Image::imageNamed("camera_flow"));
        Rect p = previewFrame();
        // Without the picture a 200 x 200 translucent panel takes its place, so there is still
        // something to tap away.
        Size g = guide->image() ? guide->image()->size() : Size{200, 200};
        guide->setFrame(
            Rect(p.x() + (p.width() - g.width) / 2, p.y() + (p.height() - g.height) / 2, g.width, g.height));
        if (!guide->image()) guide->setBackgroundColor(Color::white(1, 0.8));
        guide->setUserInteractionEnabled(true);
        guide->addGestureRecognizer(
            std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { dismissGuide(); }));
        view()->addSubview(guide);
        guide_ = guide;
        // Stored when the guide is shown, not when it is tapped away, so leaving the camera early
        // does not bring it back next time.
        defaults.setObject(Value("YES"), kGuideKey);
    }
    updateButtons();
}

void MultiShotCamera::viewWillAppear(bool) {
    // The camera fills the screen: the navigation bar goes while it is on the stack.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
    fullScreen_ = true;
    updateButtons();
}

void MultiShotCamera::setOverlayView(std::shared_ptr<View> overlay) {
    // The old overlay leaves the screen before its pointer is replaced. Passing null just removes
    // it.
    if (overlay_) overlay_->removeFromSuperview();
    overlay_ = std::move(overlay);
    if (overlay_ && preview_) preview_->addSubview(overlay_);
}

std::string MultiShotCamera::libraryButtonTitle() const {
    return shots_ > 0 ? "已拍" + std::to_string(shots_) + "张" : "";
}

std::string MultiShotCamera::closeButtonTitle() const { return shots_ > 0 ? "完成" : "取消"; }

void MultiShotCamera::updateButtons() {
    // Both buttons are null until the view loads, while the counter can change before that;
    // viewDidLoad() then sets the titles.
    if (closeButton_) closeButton_->setTitle(closeButtonTitle(), ControlState::Normal);
    if (libraryButton_) libraryButton_->setTitle(libraryButtonTitle(), ControlState::Normal);
}

void MultiShotCamera::noteShotSaved() {
    ++shots_;
    updateButtons();
}

void MultiShotCamera::restoreFullScreen() {
    // A second call, or one before the camera appeared, leaves the navigation bar alone.
    if (!fullScreen_) return;
    fullScreen_ = false;
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void MultiShotCamera::deliver(const std::shared_ptr<Image>& image) {
    // The delegate may drop the last reference to the camera, for example by popping it; this one
    // keeps it alive until the call returns. The camera must therefore be owned by a shared_ptr.
    auto keep = shared_from_this();
    if (delegate_) delegate_->cameraDidTakePicture(*this, image);
}

void MultiShotCamera::shoot(std::shared_ptr<Image> frame) {
    if (!frame) return;
    if (confirms_) {
        // A new shot replaces one still waiting for confirmation.
        pending_ = std::move(frame);
        return;
    }
    deliver(frame);
}

bool MultiShotCamera::confirmShot() {
    if (!pending_) return false;
    // Taken out and cleared before delivery, so a shot made from inside the delegate call is not
    // wiped afterwards. The reset is needed because moving the pointer out leaves the optional
    // holding a null.
    auto image = std::move(*pending_);
    pending_.reset();
    deliver(image);
    return true;
}

void MultiShotCamera::close() {
    // Reset first, so the delegate already reads a count of 0.
    shots_ = 0;
    updateButtons();
    auto keep = shared_from_this();
    if (delegate_) delegate_->cameraDidRequestClose(*this);
}

void MultiShotCamera::openLibrary() {
    auto nav = navigationController();
    // The album is pushed, so without a navigation controller there is nowhere to show it.
    if (!nav) return;
    auto album = std::make_shared<AlbumPickerController>();
    album->setAllowsMultipleSelection(false);
    album->setDelegate(this);
    nav->pushViewController(album, true);
}

void MultiShotCamera::albumPickerDidFinish(AlbumPickerController& picker, const std::vector<AlbumItem>& items) {
    (void)picker;
    // The album goes before the picture is delivered: a screen pushed by the delegate then lands
    // on top of the camera, and this pop cannot remove it by mistake.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(false);
    // Choosing in the album counts as confirmation, so confirms_ is not consulted. An empty choice
    // just returns to the camera.
    if (!items.empty()) deliver(items.front().image);
}

void MultiShotCamera::albumPickerDidCancel(AlbumPickerController& picker) {
    (void)picker;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool MultiShotCamera::isGuideShown() const { return guide_ && guide_->superview(); }

void MultiShotCamera::dismissGuide() {
    if (guide_) guide_->removeFromSuperview();
    guide_.reset();
}

}  // namespace pf
