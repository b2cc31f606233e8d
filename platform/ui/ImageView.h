#pragma once
// A view that shows an image placed by its content mode.
#include <memory>

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace pf {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(Rect frame);
    // Sized to the image.
    explicit ImageView(std::shared_ptr<Image> image);
    std::string className() const override { return "ImageView"; }

    std::shared_ptr<Image> image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); setNeedsDisplay(); }
    std::shared_ptr<Image> highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; setNeedsDisplay(); }
    // The image now shown (the highlighted one while highlighted, when set).
    std::shared_ptr<Image> displayedImage() const;

    Size sizeThatFits(Size size) const override;

    // Where content of a size goes in a rectangle under a content mode.
    static Rect contentRect(ContentMode mode, Size content, Rect bounds);

protected:
    void drawContent(GraphicsContext& ctx) override;

private:
    std::shared_ptr<Image> image_, highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace pf
