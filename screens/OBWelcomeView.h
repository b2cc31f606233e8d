#pragma once
// A full-screen picture with one 87 x 27 button centred near the bottom; the button's tap
// reaches the delegate as OBView_index_model(view, 0, model).
#include <memory>
#include <string>

#include "screens/OBView.h"
#include "platform/ui/Button.h"

class OBWelcomeView : public OBView {
public:
    static constexpr double kButtonWidth = 87, kButtonHeight = 27;
    OBWelcomeView(pf::Rect frame, const std::string& imageName);
    static std::shared_ptr<OBWelcomeView> initWithFrame(pf::Rect frame, const std::string& imageName) {
        return std::make_shared<OBWelcomeView>(frame, imageName);
    }
    std::string className() const override { return "OBWelcomeView"; }
    pf::Button* button() const { return button_.get(); }

private:
    std::shared_ptr<pf::Button> button_;
};
