#pragma once
// "收不到短信" of the registration flow: four titled checks (the number the code went to,
// security software, querying the exam report instead, the hotline) and two buttons:
// "查询体检报告" opens the report-query registration, the hotline's number dials it
// ("tel://" and its digits). Reads only SignedInAccount::kMobileKey; calls no service.
#include <memory>

#include "screens/BasesViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class NoMessageViewController : public BasesViewController {
public:
    NoMessageViewController() : BasesViewController(ScreenBar{.title = "收不到短信"}) {}
    std::string className() const override { return "NoMessageViewController"; }

    void CreateScrollView();
    void addTitleAndContentTextView();
    void addSeachReportAndZixunButton();
    void checkRegisterFinished(pf::Button& sender);

    std::shared_ptr<pf::ScrollView> totalScrollView() const { return totalScrollView_; }
    double betweenHeight() const { return betweenHeight_; }

    // Tags of the two buttons.
    static constexpr int kQueryReportTag = 5055;
    static constexpr int kHotlineTag = 6055;

    // The hotline as shown and as dialled, shared with the reset flow's page.
    static std::string hotline();
    static void dialHotline();
    // A button of these pages: white 13-point title on "MyBtnSelect.png".
    static std::shared_ptr<pf::Button> pageButton(pf::Rect frame, const std::string& title, int tag);

private:
    void buildViews() override;
    std::shared_ptr<pf::ScrollView> totalScrollView_;
    double betweenHeight_ = 10;
};
