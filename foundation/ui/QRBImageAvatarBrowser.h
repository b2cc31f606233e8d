#pragma once
// Opens the picture of a small image view full screen over the key window: pinch to
// zoom between the resting size and three times it, pan a zoomed picture, tap to close.
#include <memory>

#include "platform/gfx/Geometry.h"

namespace pf {
class ImageView;
class View;
class GestureRecognizer;
}  // namespace pf

class QRBImageAvatarBrowser {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr int kPictureTag = 1;
    static void showImage(const std::shared_ptr<pf::ImageView>& source);
    static void hideImage(pf::GestureRecognizer& tap);
    static void pictureScale(pf::GestureRecognizer& pinch);
    static void dealPan(pf::GestureRecognizer& pan);
    // The full-screen background while a picture is open.
    static std::shared_ptr<pf::View> backgroundView();
    static void resetForTesting();
};
