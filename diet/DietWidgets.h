#pragma once
// Three small views of the diet pages, laid out with constraints against their own edges:
//   - EfficacyButton: an efficacy keyword's button, a background picture filling it and the
//     selection marker "gx" (20 x 20, hidden when made) in its bottom-right corner; the
//     efficacy page shows and hides the marker;
//   - GjzView: a common keyword's cell, the keyword centred in dark grey 12-point type,
//     with a dashed divider along its right edge when asked for;
//   - SuitableDetailView: one group of a food material's "适宜与禁忌" panel: a 24 x 24 icon,
//     the bold 15-point title in the owner's colour, a hairline under the title, the grey
//     12-point text that sets the view's height, and a hairline under the text.
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class LineOfDashesView;

namespace diet {
// A light-grey view for the pages' hairlines; the caller sizes it.
std::shared_ptr<pf::View> hairline();
}  // namespace diet

class EfficacyButton : public pf::Button {
public:
    static constexpr double kMarkerSize = 20;
    EfficacyButton();
    std::string className() const override { return "EfficacyButton"; }
    const std::shared_ptr<pf::ImageView>& backGroundImageView() const { return backGroundImageView_; }
    const std::shared_ptr<pf::ImageView>& identfierImageView() const { return identfierImageView_; }

private:
    std::shared_ptr<pf::ImageView> backGroundImageView_, identfierImageView_;
};

class GjzView : public pf::View {
public:
    explicit GjzView(bool withLineView);
    std::string className() const override { return "GjzView"; }
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::shared_ptr<pf::Label>& label() const { return label_; }
    // The dashed divider; null when made without one.
    const std::shared_ptr<LineOfDashesView>& lineView() const { return lineView_; }

private:
    std::string text_;
    std::shared_ptr<pf::Label> label_;
    std::shared_ptr<LineOfDashesView> lineView_;
};

class SuitableDetailView : public pf::View {
public:
    static constexpr double kIconSize = 24, kTitleHeight = 40;
    SuitableDetailView() = default;
    std::string className() const override { return "SuitableDetailView"; }
    void createViewWithString(const std::string& text, const pf::Color& color, const std::string& imageName,
                              const std::string& title);
    const std::shared_ptr<pf::ImageView>& imgView() const { return imgView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<pf::View>& topLine() const { return topLine_; }
    const std::shared_ptr<pf::View>& bottomLine() const { return bottomLine_; }

private:
    std::shared_ptr<pf::ImageView> imgView_;
    std::shared_ptr<pf::Label> titleLabel_, contentLabel_;
    std::shared_ptr<pf::View> topLine_, bottomLine_;
};
