#pragma once
// The message-centre list of one kind of pushed message. The opener sets the kind (setMessgaeType: "体检报告" or "通知") before pushing it.
//
// Stand-in until its subsystem is built: the right title and the properties the openers set, an
// empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class MessgeCoverpageViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "消息";
    MessgeCoverpageViewController()
        : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "MessgeCoverpageViewController"; }
    void buildViews() override;

    const std::string& messgaeType() const { return messgaeType_; }
    void setMessgaeType(std::string v) { messgaeType_ = std::move(v); }

private:
    std::string messgaeType_;
};
