/*
 * Shows either a viewfinder with a shutter or a grid of library pictures, and reports one answer,
 * a picture or a cancel. Taps and queued answers alike end in pick or cancel, which check that the
 * picker is on screen and has not answered yet. Queued answers wait in a process-wide list behind
 * a mutex; a picker takes the oldest when it appears and gives it in a later main-queue turn. The
 * source decides the layout once, when the view loads, so it has to be set before that.
 */
#include "platform/sdk/ImagePickerController.h"

#include <algorithm>
#include <mutex>

#include "platform/core/RunLoop.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/AlbumPickerController.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace pf {

namespace {
// One queued answer; when cancel is set, the other two fields are not looked at.
struct Scripted {
    bool cancel = false;
    std::shared_ptr<Image> image;
    std::optional<std::string> referenceURL;
};
// Guards the list returned by script(), so hold it for as long as that reference is in use.
std::mutex gScriptMutex;
std::deque<Scripted>& script() {
    static std::deque<Scripted> s;
    return s;
}

// The member's crop: the centred square of the picture.
std::shared_ptr<Image> centredSquare(const std::shared_ptr<Image>& image) {
    if (!image) return nullptr;
    int w = image->pixelWidth(), h = image->pixelHeight();
    int side = std::min(w, h);
    // The longer side loses the same amount at both ends: 400 x 300 gives a side of 300 at (50,
    // 0).
    return image->cropped(Rect((w - side) / 2.0, (h - side) / 2.0, side, side));
}
}  // namespace

// Only the cancel callback dismisses by default. The default for a finished pick does nothing, so
// a delegate that handles picks has to dismiss the picker itself.
void ImagePickerControllerDelegate::imagePickerDidCancel(ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

ImagePickerController::ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    if (type == ImagePickerSourceType::Camera) return CameraAccess::hasCamera();
    // Both library kinds depend on the same photo library.
    return PhotoLibrary::shared().isAvailable();
}

bool ImagePickerController::setSourceType(ImagePickerSourceType type) {
    if (!isSourceTypeAvailable(type)) return false;
    sourceType_ = type;
    return true;
}

void ImagePickerController::viewDidLoad() {
    Size screen = Screen::main().size();
    bool camera = sourceType_ == ImagePickerSourceType::Camera;
    view()->setBackgroundColor(camera ? Color::black() : Color::whiteColor());
    if (!camera) {
        auto bar = std::make_shared<View>(Rect(0, 0, screen.width, 64));
        bar->setBackgroundColor(Color::white(0.97));
        auto title = std::make_shared<Label>(Rect(0, 20, screen.width, 44));
        title->setText("照片");
        title->setFont(Font::boldSystemFont(17));
        title->setTextAlignment(TextAlignment::Center);
        bar->addSubview(title);
        view()->addSubview(bar);
    }
    // The camera's cancel button is centred 48 points above the bottom edge, level with the
    // shutter and halfway up the 96-point bar.
    auto cancelButton =
        std::make_shared<Button>(camera ? Rect(10, screen.height - 70, 60, 44) : Rect(screen.width - 70, 20, 60, 44));
    cancelButton->setTitle("取消", ControlState::Normal);
    cancelButton->setTitleColor(camera ? Color::whiteColor() : Color::rgb(0, 122, 255), ControlState::Normal);
    cancelButton->addTarget(
        this, [this](Control&) { cancel(); }, ControlEvents::TouchUpInside);
    view()->addSubview(cancelButton);
    if (camera) {
        // The viewfinder: a grey stand-in frame above the shutter bar.
        auto finder = std::make_shared<View>(Rect(0, 0, screen.width, screen.height - 96));
        finder->setBackgroundColor(Color::darkGray());
        // Goes in at the bottom of the stack because the cancel button has already been added.
        view()->insertSubview(finder, 0);
        auto shutter = std::make_shared<Button>(Rect(screen.width / 2 - 33, screen.height - 81, 66, 66));
        shutter->setBackgroundColor(Color::whiteColor());
        shutter->layer().setCornerRadius(33);
        shutter->addTarget(
            this,
            [this, screen](Control&) {
                // The shot is a plain picture at twice the finder's size: a 320 x 480 screen gives
                // 640 x 768.
                pick(makeSolidImage({screen.width * 2, (screen.height - 96) * 2}, Color::darkGray()));
            },
            ControlEvents::TouchUpInside);
        view()->addSubview(shutter);
        return;
    }
    // The library: its pictures in a grid of four, each picked by a tap.
    auto assets = PhotoLibrary::shared().assets();
    for (std::size_t i = 0; i < assets.size(); ++i) {
        // The tap keeps the address, not the picture, so the item is looked up again when tapped
        // and one that has gone by then picks nothing.
        std::string url = assets[i].referenceURL;
        view()->addSubview(AlbumPickerController::thumbnailCell(
            AlbumPickerController::gridCellFrame(i, 66), assets[i].image, [this, url] { pickLibraryItem(url); }));
    }
}

void ImagePickerController::viewDidAppear(bool) {
    // The answer leaves the queue under the lock but is given after it is released, since the
    // delegate may queue further answers.
    std::optional<Scripted> next;
    {
        std::lock_guard lock(gScriptMutex);
        if (!script().empty()) {
            next = std::move(script().front());
            script().pop_front();
        }
    }
    if (!next) return;
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Answers in a later turn, when the appearance callbacks are over, because pick and cancel
    // refuse a picker that has not fully appeared. The weak reference lets the picker go in the
    // meantime; its answer is then lost.
    dispatchMainAsync([weak, next = std::move(*next)] {
        auto self = std::dynamic_pointer_cast<ImagePickerController>(weak.lock());
        if (!self) return;
        if (next.cancel)
            self->cancel();
        else
            self->pick(next.image, next.referenceURL);
    });
}

bool ImagePickerController::pick(std::shared_ptr<Image> image, std::optional<std::string> referenceURL) {
    // A refusal leaves answered_ unset, so a null picture or a call made too early does not use up
    // the one answer.
    if (answered_ || !image || appearanceState() != AppearanceState::Appeared) return false;
    // Set before the delegate is called, so a pick or cancel made from inside the callback is
    // refused.
    answered_ = true;
    PickedMedia media;
    media.originalImage = image;
    if (allowsEditing_) media.editedImage = centredSquare(image);
    if (sourceType_ != ImagePickerSourceType::Camera) media.referenceURL = std::move(referenceURL);
    // Dismissing may drop the last other owner, and the picker is still in use until the delegate
    // returns.
    auto keep = shared_from_this();
    if (delegate_)
        delegate_->imagePickerDidFinishPicking(*this, media);
    else
        dismissViewControllerAnimated(true);
    return true;
}

bool ImagePickerController::pickLibraryItem(const std::string& referenceURL) {
    auto asset = PhotoLibrary::shared().asset(referenceURL);
    return asset && pick(asset->image, referenceURL);
}

bool ImagePickerController::cancel() {
    // Shares answered_ with pick, so whichever comes first wins and the other returns false.
    if (answered_ || appearanceState() != AppearanceState::Appeared) return false;
    answered_ = true;
    auto keep = shared_from_this();
    if (delegate_)
        delegate_->imagePickerDidCancel(*this);
    else
        dismissViewControllerAnimated(true);
    return true;
}

void ImagePickerController::scriptPick(std::shared_ptr<Image> image, std::optional<std::string> referenceURL) {
    std::lock_guard lock(gScriptMutex);
    // Goes to the back, so picks and cancels are given in the order they were queued.
    script().push_back({false, std::move(image), std::move(referenceURL)});
}

void ImagePickerController::scriptCancel() {
    std::lock_guard lock(gScriptMutex);
    script().push_back({true, nullptr, std::nullopt});
}

void ImagePickerController::resetForTesting() {
    std::lock_guard lock(gScriptMutex);
    script().clear();
}

}  // namespace pf
