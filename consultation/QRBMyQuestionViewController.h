#pragma once
// The consultations of the signed-in member: the free web consultations, the instant-message
// dialogues and the phone consultations.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class QRBMyQuestionViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "我的咨询";
    QRBMyQuestionViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "QRBMyQuestionViewController"; }
    void buildViews() override;
};
