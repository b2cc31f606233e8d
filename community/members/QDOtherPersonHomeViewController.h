#pragma once
// Another member's community home page; the opener hands it that member's community user id.
//
// Stand-in until its subsystem is built: the title, the id it was handed, and a line saying
// the feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class QDOtherPersonHomeViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "个人主页";
    QDOtherPersonHomeViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "QDOtherPersonHomeViewController"; }
    void buildViews() override;

    const std::string& userID() const { return userID_; }
    void setUserID(std::string v) { userID_ = std::move(v); }

private:
    std::string userID_;
};
