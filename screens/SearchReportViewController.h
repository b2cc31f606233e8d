#pragma once
// 通过医院查看报告: the member chooses the hospital of his exam, types the query account and
// password the hospital gave him and taps 下一步. A hospital that runs its own report service
// (its entry carries a BGCXWZ address) is asked there; any other is asked through the
// operator's service. Every report found is stored under the signed-in account and the
// screen goes back to the report home; nothing found, a refusal or network trouble is told
// and the screen stays. A lost sign-in signs the member out once, told once with a toast
// and no alert.
//
// The chosen hospital arrives through the user default "User_Selected_Hospital", written by
// the hospital pickers; the screen clears it when it is made and reads it each time it
// appears. Also the base of the find-by-account screens of the other report kinds.
#include <memory>
#include <optional>
#include <string>

#include "screens/BasesViewController.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/core/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

class SearchReportViewController : public BasesViewController {
public:
    SearchReportViewController() : BasesViewController(ScreenBar{.title = "通过医院查看报告", .stackBar = ScreenBar::StackBar::Shown}) {}
    std::string className() const override { return "SearchReportViewController"; }
    void viewWillAppear(bool animated) override;

    // The 下一步 button's action: the exam-report search.
    virtual void checkLoginOrRegister();
    // The hospital button's action: the picker near the member's postal area, or by province.
    void clickPopUserSlectHospital();
    // Moves the view back into place after the keyboard.
    void resumeViews();

    const std::shared_ptr<pf::TextField>& selectHospTextField() const { return selectHospTextField_; }
    const std::shared_ptr<pf::Button>& selectHospBtn() const { return selectHospBtn_; }
    const std::shared_ptr<OBTextField>& userName() const { return userName_; }
    const std::shared_ptr<OBTextField>& passWord() const { return passWord_; }
    const std::shared_ptr<pf::Button>& nextButton() const { return nextButton_; }
    const std::optional<std::string>& userSelectYYBH() const { return userSelectYYBH_; }
    const std::optional<pf::Value>& selectedHospital() const { return selectedHospital_; }

protected:
    void alert(const std::string& message);
    // The report service address of the chosen hospital, when it runs one.
    std::optional<std::string> hospitalService() const;

private:
    void buildViews() override;
    bool storeFound(const pf::Array& records, const std::optional<std::string>& service);

    std::shared_ptr<pf::TextField> selectHospTextField_;
    std::shared_ptr<pf::Button> selectHospBtn_, nextButton_;
    std::shared_ptr<OBTextField> userName_, passWord_;
    std::optional<std::string> userSelectYYBH_;
    std::optional<pf::Value> selectedHospital_;
    std::shared_ptr<pf::AlertView> alert_;
};
