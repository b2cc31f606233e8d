#pragma once
// The doctor consultation menu. The opener sets messageCount before pushing it; the
// blood-pressure and blood-sugar pages mark that they opened it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class QRBDoctorConsultViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "医生咨询";
    QRBDoctorConsultViewController() { setTitle(std::string(kTitle)); }
    std::string className() const override { return "QRBDoctorConsultViewController"; }
    void viewDidLoad() override;

    int messageCount() const { return messageCount_; }
    void setMessageCount(int v) { messageCount_ = v; }
    bool isFromBloodPressure() const { return isFromBloodPressure_; }
    void setIsFromBloodPressure(bool v) { isFromBloodPressure_ = v; }

private:
    int messageCount_ = 0;
    bool isFromBloodPressure_ = false;
};
