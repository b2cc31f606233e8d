#pragma once
// The base of the report-entry and report-reading screens of typed-in and photographed
// reports: the custom blue bar with a title, the back button and a right view. The stack's
// own bar is hidden each time the screen comes into view (the picture gallery opened from
// these screens shows it). The back button goes back one screen when my_Retrun_Type is 1
// and to the root of the stack otherwise (the default), animated.
#include <memory>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"

class VKNNaviBaseViewController : public QRBCustomNavigationViewController {
public:
    explicit VKNNaviBaseViewController(ScreenBar bar) : QRBCustomNavigationViewController(hidingStackBar(std::move(bar))) {}
    std::string className() const override { return "VKNNaviBaseViewController"; }

    unsigned my_Retrun_Type() const { return my_Retrun_Type_; }
    void setMy_Retrun_Type(unsigned v) { my_Retrun_Type_ = v; }
    const std::string& textTitle() const { return textTitle_; }
    void setTextTitle(const std::string& title);

    // The back button: one screen (my_Retrun_Type 1) or the root.
    virtual void barButtonClik();
    void leftBarButtonClick(pf::Button& button) override;

private:
    static ScreenBar hidingStackBar(ScreenBar bar) {
        bar.stackBar = ScreenBar::StackBar::Hidden;
        return bar;
    }
    unsigned my_Retrun_Type_ = 0;
    std::string textTitle_;
};
