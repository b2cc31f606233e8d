#pragma once
// The link "查看更多医院" under the postal-area hospital list: a white strip with a small
// picture and the title centred together; a tap anywhere reaches the delegate.
#include <memory>
#include <string>

#include "screens/OBView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class OBMoreHospView : public OBView {
public:
    OBMoreHospView(pf::Rect frame, const std::string& title, const std::string& imageName);
    std::string className() const override { return "OBMoreHospView"; }
    pf::Label* titleLabel() const { return titleLabel_.get(); }

private:
    std::shared_ptr<pf::ImageView> imageView_;
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::Button> button_;
};
