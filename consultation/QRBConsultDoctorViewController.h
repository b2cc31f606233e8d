#pragma once
// The conversation of the open web picture-text consultation (its number under "Doctor_ZXBH").
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class QRBConsultDoctorViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "图文咨询";
    QRBConsultDoctorViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "QRBConsultDoctorViewController"; }
    void buildViews() override;
};
