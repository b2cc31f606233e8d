#pragma once
// "收不到短信" of the password-reset flow: three titled checks and one button that dials
// the hotline.
#include <memory>

#include "screens/BasesViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class NoMes2ViewController : public BasesViewController {
public:
    NoMes2ViewController() : BasesViewController(ScreenBar{.title = "收不到短信"}) {}
    std::string className() const override { return "NoMes2ViewController"; }

    void CreateScrollView();
    void addTitleAndContentTextView();
    void addSeachReportAndZixunButton();
    // Dials the hotline whatever the button.
    void checkRegisterFinished(pf::Button& sender);

    std::shared_ptr<pf::ScrollView> totalScrollView() const { return totalScrollView_; }

private:
    void buildViews() override;
    std::shared_ptr<pf::ScrollView> totalScrollView_;
};
