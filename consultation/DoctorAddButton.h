#pragma once
// A row of the doctor page's menu: an icon at the left and a white title centred over the
// row. label() and imgView() let the owner change the title and the icon later.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class DoctorAddButton : public pf::Button {
public:
    DoctorAddButton() = default;
    std::string className() const override { return "DoctorAddButton"; }
    void layoutSubviews() override;

    void createCustomButton(const std::string& title, const std::string& imageName);
    pf::Label* label() const { return label_.get(); }
    pf::ImageView* imgView() const { return imgView_.get(); }

private:
    std::shared_ptr<pf::Label> label_;
    std::shared_ptr<pf::ImageView> imgView_;
};
