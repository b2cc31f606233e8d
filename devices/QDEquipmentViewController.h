#pragma once
// The catalogue of supported measuring devices, from which a device is bound to family
// members. Openers create it with nothing set and push it.
//
// Stand-in until its subsystem is built: the right title, an empty page and a line saying
// the feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class QDEquipmentViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "设备";
    QDEquipmentViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "QDEquipmentViewController"; }
    void viewDidLoad() override;
};
