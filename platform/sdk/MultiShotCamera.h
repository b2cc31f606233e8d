#pragma once
// A camera screen for several shots in a row, pushed on a navigation stack. Each shot
// (the shutter, or a picture chosen in the camera's own album view) goes to the delegate,
// which usually pushes an ImageCropper; a saved crop adds one to the shot counter. The
// library button shows "已拍%ld张" once shots were saved and the close button reads
// "取消" before any and "完成" after; closing sets the counter back to 0 and asks the
// delegate to close the camera. On first use a guide picture ("camera_flow") lies over
// the preview until tapped; the user-defaults key "camera_flow" remembers that it was shown.
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/AlbumPickerController.h"
#include "platform/ui/ViewController.h"

namespace pf {

class Button;
class MultiShotCamera;

class MultiShotCameraDelegate {
public:
    virtual ~MultiShotCameraDelegate() = default;
    virtual void cameraDidTakePicture(MultiShotCamera& camera, const std::shared_ptr<Image>& image) {
        (void)camera, (void)image;
    }
    virtual void cameraDidRequestClose(MultiShotCamera& camera) { (void)camera; }
};

class MultiShotCamera : public ViewController, public AlbumPickerDelegate {
public:
    static constexpr const char* kGuideKey = "camera_flow";

    std::string className() const override { return "MultiShotCamera"; }

    MultiShotCameraDelegate* delegate() const { return delegate_; }
    void setDelegate(MultiShotCameraDelegate* d) { delegate_ = d; }
    Color tintColor() const { return tint_; }
    void setTintColor(Color c) { tint_ = c; }
    Color selectedTintColor() const { return selectedTint_; }
    void setSelectedTintColor(Color c) { selectedTint_ = c; }
    bool showsLibraryButton() const { return showsLibrary_; }
    void setShowsLibraryButton(bool s) { showsLibrary_ = s; }
    // With confirmation on, a shot waits for confirmShot() (the camera's own confirm
    // screen); off, every shot goes straight to the delegate.
    bool confirmsShots() const { return confirms_; }
    void setConfirmsShots(bool c) { confirms_ = c; }
    // A view laid over the preview (a grid, a frame).
    void setOverlayView(std::shared_ptr<View> overlay);
    Rect previewFrame() const;

    int shotCount() const { return shots_; }
    // A crop of a shot was saved.
    void noteShotSaved();
    // Asked when the camera leaves the screen, so the bars it hid come back.
    void restoreFullScreen();
    bool isFullScreen() const { return fullScreen_; }

    // ---- the member ----
    // Takes a picture (a test gives the frame; the shutter uses a grey stand-in).
    void shoot(std::shared_ptr<Image> frame);
    std::optional<std::shared_ptr<Image>> pendingShot() const { return pending_; }
    bool confirmShot();
    void close();
    // Opens the camera's own album view (pushed); a picture chosen there is a shot.
    void openLibrary();
    bool isGuideShown() const;
    void dismissGuide();

    std::string libraryButtonTitle() const;
    std::string closeButtonTitle() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void albumPickerDidFinish(AlbumPickerController& picker, const std::vector<AlbumItem>& items) override;
    void albumPickerDidCancel(AlbumPickerController& picker) override;

private:
    void updateButtons();
    void deliver(const std::shared_ptr<Image>& image);
    MultiShotCameraDelegate* delegate_ = nullptr;
    Color tint_ = Color::whiteColor();
    Color selectedTint_ = Color::rgb(255, 204, 0);
    bool showsLibrary_ = true;
    bool confirms_ = true;
    bool fullScreen_ = false;
    int shots_ = 0;
    std::optional<std::shared_ptr<Image>> pending_;
    std::shared_ptr<View> preview_, overlay_, guide_;
    std::shared_ptr<Button> libraryButton_, closeButton_;
};

}  // namespace pf
