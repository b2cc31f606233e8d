#pragma once
// 填写姓名: a signed-in member types the name he gave at his physical exam and taps 下一步.
// The operator's service looks up the exam reports published under that name and the
// account's mobile number; reports held by an outside report service are then asked of
// that service (each address once). Every report found is stored under the account, and
// the screen goes back to the report home.
//
// Nothing found: when a report message led here, the alert "没有查询到报告" with 哦 and
// 咋回事 (the help page); otherwise the find-by-hospital-account screen is pushed on top.
// Network trouble and refusals are told in alerts or toasts and the screen stays; reports
// stored before a later step failed stay stored. A lost sign-in signs the member out once,
// told once with a toast and no alert.
//
// Also the base of the find-by-name screens of the other report kinds, which replace
// addNavBarBelowView and checkLoginOrRegister.
#include <memory>
#include <optional>
#include <string>

#include "screens/QRBCustomNavigationViewController.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class HealthCheckNameViewController : public QRBCustomNavigationViewController {
public:
    HealthCheckNameViewController() : QRBCustomNavigationViewController(ScreenBar{.title = "填写姓名", .stackBar = ScreenBar::StackBar::Hidden}) {}
    std::string className() const override { return "HealthCheckNameViewController"; }
    void buildViews() override;
    void viewWillAppear(bool animated) override;
    void leftBarButtonClick(pf::Button& button) override;

    virtual void addNavBarBelowView();
    virtual void checkLoginOrRegister();
    void help();
    // Percent-escapes every character outside the unreserved set, UTF-8.
    static std::string encodeURL(const std::string& text);

    const std::string& lableStr() const { return lableStr_; }
    void setLableStr(std::string s) { lableStr_ = std::move(s); }
    const std::shared_ptr<pf::Button>& nextBtn() const { return nextBtn_; }
    const std::shared_ptr<OBTextField>& nameTextField() const { return nameTextField_; }
    void setNameTextField(std::shared_ptr<OBTextField> f) { nameTextField_ = std::move(f); }
    const std::shared_ptr<pf::Label>& desLable() const { return desLable_; }
    const std::optional<std::string>& pushTag() const { return pushTag_; }
    void setPushTag(std::optional<std::string> t) { pushTag_ = std::move(t); }
    const std::shared_ptr<pf::Button>& selectbut() const { return selectbut_; }

protected:
    void alert(const std::string& title, const std::string& message);
    bool isPushed() const { return pushTag_ == std::optional<std::string>("push"); }

private:
    std::string lableStr_;
    std::shared_ptr<pf::Button> nextBtn_, selectbut_;
    std::shared_ptr<OBTextField> nameTextField_;
    std::shared_ptr<pf::Label> desLable_;
    std::optional<std::string> pushTag_;
    std::shared_ptr<pf::AlertView> alert_;
    pf::WeakHandles handles_{this};
};
