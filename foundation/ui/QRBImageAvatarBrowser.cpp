/*
 * Shows one picture at a time over the key window, with its state in a single Viewer shared by the
 * static functions. showImage hides the source view, puts a copy of its picture on a black
 * background and animates it to the resting frame. The gesture handlers find that picture again by
 * its tag and change its transform or centre. hideImage runs the way back, then shows the source
 * and drops the background.
 */
#include "foundation/ui/QRBImageAvatarBrowser.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TestResets.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "platform/ui/components/ImageDownloader.h"

namespace {
// The source is held weakly, so an open viewer does not keep the small view alive. The resting
// frame is what dealPan compares with to tell whether the picture is zoomed.
struct Viewer {
    std::weak_ptr<pf::ImageView> source;
    std::shared_ptr<pf::View> background;
    pf::Rect resting;
    float maxScale = 3.0f, minScale = 1.0f, lastScale = 1.0f;
};

Viewer& viewer() {
    static Viewer v;
    return v;
}

// The raw pointer is good only while the background holds the picture; it is null when nothing is
// open.
pf::ImageView* picture() {
    auto& bg = viewer().background;
    return bg ? dynamic_cast<pf::ImageView*>(bg->viewWithTag(QRBImageAvatarBrowser::kPictureTag)) : nullptr;
}
}  // namespace

void QRBImageAvatarBrowser::resetForTesting() {
    if (viewer().background) viewer().background->removeFromSuperview();
    viewer() = Viewer{};
}

std::shared_ptr<pf::View> QRBImageAvatarBrowser::backgroundView() { return viewer().background; }

void QRBImageAvatarBrowser::showImage(const std::shared_ptr<pf::ImageView>& source) {
    pf::Window* window = pf::Application::shared().keyWindow();
    if (!source || !window) return;
    auto image = source->image();
    // A source without a picture has nothing to open (and no size to scale by).
    if (!image || image->size().width <= 0) return;
    Viewer& v = viewer();
    // A viewer still open is taken off first, so that two backgrounds do not lie on the window.
    if (v.background) v.background->removeFromSuperview();
    v.maxScale = 3.0f;
    v.minScale = 1.0f;
    v.source = source;
    // The small view seems to turn into the large one; hideImage sets the alpha back to 1 when its
    // animation ends.
    source->setAlpha(0);
    const pf::Rect screen = pf::Window::screenBounds();
    auto background = std::make_shared<pf::View>(pf::Rect(0, 0, screen.width(), screen.height()));
    background->setBackgroundColor(pf::Color::black());
    background->setAlpha(1);
    background->setUserInteractionEnabled(true);
    // Starts on the spot the source covers, so that the picture grows out of it.
    auto pic = std::make_shared<pf::ImageView>(source->convertRect_toView(source->bounds(), nullptr));
    pic->setImage(image);
    pic->setTag(kPictureTag);
    pic->setContentMode(pf::ContentMode::AspectFit);
    pic->setClipsToBounds(true);
    pic->setUserInteractionEnabled(true);
    background->addSubview(pic);
    window->addSubview(background);
    v.background = background;
    background->addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>(&QRBImageAvatarBrowser::hideImage));
    pic->addGestureRecognizer(std::make_shared<pf::PinchGestureRecognizer>(&QRBImageAvatarBrowser::pictureScale));
    pic->addGestureRecognizer(std::make_shared<pf::PanGestureRecognizer>(&QRBImageAvatarBrowser::dealPan));

    const double w = image->size().width, h = image->size().height;
    const double W = screen.width(), H = screen.height();
    // Fits the screen's width and centres the height. A 200 x 100 picture on a 400 x 800 screen
    // gets the height 100 * 400 / 200 = 200 and the top (800 - 200) / 2 = 300. The width check
    // above keeps the division from meeting zero.
    const pf::Rect resting(0, (H - h * W / w) / 2, W, h * W / w);
    pf::View::animate(kAnimationDuration, [pic, background, resting] {
        pic->setFrame(resting);
        background->setAlpha(1);
    });
    v.resting = resting;
    // A downloaded picture is decoded at the size of the view that showed it: the screen's
    // width wants it again at its own size, the small one showing until then.
    if (const std::string url = pf::ImageDownloader::imageURL(*source); !url.empty())
        pf::ImageDownloader::setImage(*pic, url, image);
}

void QRBImageAvatarBrowser::hideImage(pf::GestureRecognizer&) {
    Viewer& v = viewer();
    auto background = v.background;
    pf::ImageView* pic = picture();
    if (!background || !pic) return;
    auto source = v.source.lock();
    // With the source gone there is no place to return to, so the picture stays where it is until
    // the background is removed.
    const pf::Rect back = source ? source->convertRect_toView(source->bounds(), nullptr) : pic->frame();
    pf::View::animate(
        kAnimationDuration,
        [pic, back] {
            // The zoom is undone first, so that the frame is not set on top of a scaled transform.
            pic->setTransform(pf::AffineTransform::identity());
            pic->setFrame(back);
        },
        [background, source](bool) {
            background->removeFromSuperview();
            if (source) source->setAlpha(1);
            // Another picture may have been opened while this one was closing; its background must
            // not be cleared here.
            if (viewer().background == background) viewer().background.reset();
        });
}

void QRBImageAvatarBrowser::pictureScale(pf::GestureRecognizer& recognizer) {
    auto* pinch = dynamic_cast<pf::PinchGestureRecognizer*>(&recognizer);
    pf::ImageView* pic = picture();
    if (!pinch || !pic) return;
    Viewer& v = viewer();
    if (pinch->state() == pf::GestureState::Began) {
        v.lastScale = float(pinch->scale());
    } else if (pinch->state() == pf::GestureState::Changed) {
        const pf::AffineTransform t = pic->transform();
        // The length of the transform's first row is the zoom reached so far, measured against the
        // resting size.
        const float current = float(std::sqrt(t.a * t.a + t.b * t.b));
        // The step is 1 plus the change in pinch scale since the last event, limited so that the
        // total stays between 1 and 3. From 1.2 to 1.5 the step is 1.3; at a zoom of 2.5 it is cut
        // to 3 / 2.5 = 1.2, which lands on 3.
        float step = 1.0f - (v.lastScale - float(pinch->scale()));
        step = std::min(step, v.maxScale / current);
        step = std::max(step, v.minScale / current);
        pic->setTransform(t.concat(pf::AffineTransform::scale(step, step)));
        // Stored even when the step was cut, so the next step counts only new finger movement.
        v.lastScale = float(pinch->scale());
    }
}

void QRBImageAvatarBrowser::dealPan(pf::GestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<pf::PanGestureRecognizer*>(&recognizer);
    pf::ImageView* pic = picture();
    if (!pan || !pic) return;
    // A picture at its resting size does not move.
    if (pic->frame() == viewer().resting) return;
    if (pan->state() == pf::GestureState::Changed) {
        pf::View* parent = pic->superview();
        const pf::Point t = pan->translationInView(parent);
        const pf::Point c = pic->center();
        pic->setCenter({c.x + t.x, c.y + t.y});
        // Zeroing the translation makes each event carry only the movement since the last one.
        // Without it, a drag reported as 10 and then 15 would move the picture by 25.
        pan->setTranslation({0, 0}, parent);
    }
}

// Tests start without the shared state.
namespace {
[[maybe_unused]] const bool kQRBImageAvatarBrowserReset = pf::TestResets::add([] { ::QRBImageAvatarBrowser::resetForTesting(); });
}  // namespace
