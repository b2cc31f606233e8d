#pragma once
// The feedback conversation (建议反馈): the member's messages to the operator and its replies.
//
// Stand-in until the favourites and feedback are built: the right title, an empty page and
// a line saying the feature is not built yet.
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class MyFeedbackViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "建议反馈";
    MyFeedbackViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) { setTitle(std::string(kTitle)); }
    std::string className() const override { return "MyFeedbackViewController"; }
    void buildViews() override;
};
