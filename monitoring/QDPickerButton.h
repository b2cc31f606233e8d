#pragma once
// The labelled row button of the typed-entry forms. As a row (createSelectedView) it shows
// a name on its left half (#656565, 18 pt) and the chosen value on its right half (light
// grey, 15 pt, centred); the screens read the value back from inputLabel when they save.
// As a switch (createSwitchStomachButtonWithTitle) it shows a 13 x 13 mark image at its
// left edge and a 15 pt title beside it; the screen sets the image and the title colour.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QDPickerButton : public pf::Button {
public:
    QDPickerButton();
    std::string className() const override { return "QDPickerButton"; }

    void createSelectedView(const std::string& name, const std::string& input);
    void createSwitchStomachButtonWithTitle(const std::string& title);

    pf::ImageView& imageV() { return *imageV_; }
    pf::Label& nameLabel() { return *nameLabel_; }
    pf::Label& inputLabel() { return *inputLabel_; }

    void layoutSubviews() override;

private:
    enum class Layout { None, Row, Switch };
    Layout layout_ = Layout::None;
    std::shared_ptr<pf::ImageView> imageV_;
    std::shared_ptr<pf::Label> nameLabel_, inputLabel_;
};
