/*
 * Shows an image in a view, placed by the view's content mode. Drawing and sizing both ask
 * displayedImage() which image counts, and contentRect() turns the mode, image size and bounds
 * into the rectangle to draw in.
 */
#include "platform/ui/ImageView.h"

#include <algorithm>

#include "platform/gfx/GraphicsContext.h"

namespace pf {

ImageView::ImageView() {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

ImageView::ImageView(Rect frame) : ImageView() { setFrame(frame); }

// A null image leaves the frame as the default constructor made it.
ImageView::ImageView(std::shared_ptr<Image> image) : ImageView() {
    image_ = std::move(image);
    if (image_) setFrame(Rect(0, 0, image_->size().width, image_->size().height));
}

// Highlighting without a highlighted image falls back to the normal one.
std::shared_ptr<Image> ImageView::displayedImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

Size ImageView::sizeThatFits(Size size) const {
    auto img = displayedImage();
    return img ? img->size() : View::sizeThatFits(size);
}

Rect ImageView::contentRect(ContentMode mode, Size c, Rect b) {
    double w = c.width, h = c.height;
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return b;
        case ContentMode::AspectFit:
        case ContentMode::AspectFill: {
            // An image with no area has no aspect ratio, and the divisions below would fail.
            if (w <= 0 || h <= 0) return b;
            double sx = b.width() / w, sy = b.height() / h;
            // A 200 by 100 image in 100 by 100 bounds has factors 0.5 and 1: fit gives 100 by 50
            // at (0, 25), fill gives 200 by 100 at (-50, 0).
            double s = mode == ContentMode::AspectFit ? std::min(sx, sy) : std::max(sx, sy);
            return Rect(b.midX() - w * s / 2, b.midY() - h * s / 2, w * s, h * s);
        }
        // From here on the image keeps its own size and may reach beyond the bounds.
        case ContentMode::Center: return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
        case ContentMode::Top: return Rect(b.midX() - w / 2, b.minY(), w, h);
        case ContentMode::Bottom: return Rect(b.midX() - w / 2, b.maxY() - h, w, h);
        case ContentMode::Left: return Rect(b.minX(), b.midY() - h / 2, w, h);
        case ContentMode::Right: return Rect(b.maxX() - w, b.midY() - h / 2, w, h);
        case ContentMode::TopLeft: return Rect(b.minX(), b.minY(), w, h);
        case ContentMode::TopRight: return Rect(b.maxX() - w, b.minY(), w, h);
        case ContentMode::BottomLeft: return Rect(b.minX(), b.maxY() - h, w, h);
        case ContentMode::BottomRight: return Rect(b.maxX() - w, b.maxY() - h, w, h);
    }
    return b;
}

void ImageView::drawContent(GraphicsContext& ctx) {
    View::drawContent(ctx);
    auto img = displayedImage();
    if (!img) return;
    ctx.drawImage(*img, contentRect(contentMode(), img->size(), bounds()));
}

}  // namespace pf
