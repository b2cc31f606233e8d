#pragma once
// A loading circle that turns for as long as the view lives: a white and green ring
// (CustomLayer) and, at the middle of the screen, the loading picture.
#include <memory>

#include "foundation/ui/CustomLayer.h"
#include "platform/ui/View.h"

class MZLoadingCricleView : public pf::View {
public:
    // Builds the ring and the picture and starts the turn.
    explicit MZLoadingCricleView(pf::Rect frame);
    std::string className() const override { return "MZLoadingCricleView"; }

    std::shared_ptr<CustomLayer> customLayer() const { return customLayer_; }
    void setCustomLayer(std::shared_ptr<CustomLayer> layer) { customLayer_ = std::move(layer); }

    // The key of the endless rotation on the ring's layer.
    static constexpr const char* kRotationKey = "rotation";

private:
    std::shared_ptr<CustomLayer> customLayer_;
};
