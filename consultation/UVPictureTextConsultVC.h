#pragma once
// The entry of a free picture-text consultation: the member writes the first question (a
// text or a picture) to the doctors' desk.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class UVPictureTextConsultVC : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "免费咨询";
    UVPictureTextConsultVC() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "UVPictureTextConsultVC"; }
    void buildViews() override;
};
