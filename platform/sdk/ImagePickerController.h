#pragma once
// The system image picker: the photo library or the camera, presented over a screen. The
// member's choice is scripted: a test (or the runner) picks a picture or cancels on the
// presented picker, or queues answers that a picker gives as soon as it has appeared.
// With editing allowed, the member's crop (the centred square of the picture) is handed
// back beside the original. The delegate dismisses the picker; without a delegate the
// picker dismisses itself.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/ui/ViewController.h"

namespace pf {

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

struct PickedMedia {
    std::shared_ptr<Image> originalImage;
    std::shared_ptr<Image> editedImage;       // only when editing was allowed
    std::optional<std::string> referenceURL;  // library items only
    std::string mediaType = "public.image";
};

class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerDidFinishPicking(ImagePickerController& picker, const PickedMedia& media) {
        (void)picker, (void)media;
    }
    virtual void imagePickerDidCancel(ImagePickerController& picker);
};

class ImagePickerController : public ViewController {
public:
    ImagePickerController();
    std::string className() const override { return "ImagePickerController"; }

    // The camera needs a camera; the library needs the member's permission for it.
    static bool isSourceTypeAvailable(ImagePickerSourceType type);

    ImagePickerSourceType sourceType() const { return sourceType_; }
    // Refused (no change) for a source the device does not have.
    bool setSourceType(ImagePickerSourceType type);
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    ImagePickerControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(ImagePickerControllerDelegate* d) { delegate_ = d; }

    // ---- the member's choice ----
    // Picks a picture (for the library with the item's address); false when the picker is
    // not on screen or has answered already.
    bool pick(std::shared_ptr<Image> image, std::optional<std::string> referenceURL = {});
    // Picks a library item by its address.
    bool pickLibraryItem(const std::string& referenceURL);
    bool cancel();
    bool hasAnswered() const { return answered_; }

    // Answers queued for the next pickers that appear, one each: a picture or a cancel.
    static void scriptPick(std::shared_ptr<Image> image, std::optional<std::string> referenceURL = {});
    static void scriptCancel();
    static void resetForTesting();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    ImagePickerControllerDelegate* delegate_ = nullptr;
    bool answered_ = false;
};

}  // namespace pf
