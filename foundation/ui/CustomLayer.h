#pragma once
// The drawing of the loading circle: a white upper half and a green lower half of a
// circle inside ovalRect, stroked lineWidth wide.
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Layer.h"

class CustomLayer : public pf::Layer {
public:
    pf::Rect ovalRect() const;
    void setOvalRect(pf::Rect rect);
    std::int32_t lineWidth() const { return lineWidth_; }
    void setLineWidth(std::int32_t width) { lineWidth_ = width; }
    // Kept for callers; the drawing uses its own two colours.
    std::optional<pf::Color> colorLine() const { return colorLine_; }
    void setColorLine(std::optional<pf::Color> color) { colorLine_ = color; }

    // The two half circles about the oval's centre with half its width as radius.
    void drawInContext(pf::GraphicsContext& ctx);
    void renderContent(pf::GraphicsContext& ctx) override;

private:
    mutable std::mutex ovalMutex_;
    pf::Rect ovalRect_;
    std::int32_t lineWidth_ = 0;
    std::optional<pf::Color> colorLine_;
};
