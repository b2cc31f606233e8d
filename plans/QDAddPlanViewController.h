#pragma once
// "自定义计划": a plan of the member's own with its first clock, under the plan number the
// opener gives (planID: the highest existing number plus one). From the top: the line
// "我的地盘听我的,健康计划自己做主", the title field ("计划主题"), the content ("计划内容"),
// then "闹钟提醒" with the time wheel and the clock's settings form; the form scrolls so
// that the field being typed stays above the keyboard.
//
// "完成" refuses a blank title ("主题不能为空") and a time another clock already has
// ("您已有07:00的闹钟了"), then stores the plan (picture "plan_09", the clock's label as its
// tag, "暂无" for an empty content) and its clock together, schedules the clock's reminders
// when it is switched on and goes back to the list. A store that refuses them keeps the
// screen, with "保存失败，请稍后再试". The back button asks "是否保存闹钟" once anything was
// typed, turned or set: "退出" leaves without storing, "保存" saves as "完成".
#include <memory>
#include <string>

#include "plans/MyHealthPlanDatePickerView.h"
#include "plans/MyHealthPlanSetView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDAddPlanViewController : public QRBCustomNavigationViewController,
                                public SetClockDelegate,
                                public pf::TextFieldDelegate,
                                public pf::TextViewDelegate,
                                public pf::AlertViewDelegate {
public:
    static constexpr const char* kTitle = "自定义计划";
    static constexpr const char* kPicture = "plan_09";
    static constexpr const char* kNoContent = "暂无";
    // The keyboard's height, and where the form scrolls while a field is typed.
    static constexpr double kKeyboardHeight = 216, kContentEditingOffset = 60, kTagEditingOffset = 400;

    QDAddPlanViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "QDAddPlanViewController"; }

    int planID() const { return planID_; }
    void setPlanID(int id) { planID_ = id; }

    const std::shared_ptr<pf::ScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::shared_ptr<pf::TextField>& mainTextField() const { return mainTextField_; }
    const std::shared_ptr<pf::TextView>& contentTextField() const { return contentTextField_; }
    const std::shared_ptr<MyHealthPlanDatePickerView>& picker() const { return picker_; }
    const std::shared_ptr<MyHealthPlanSetView>& setView() const { return setView_; }
    const std::string& mainStr() const { return mainStr_; }
    const std::string& contentStr() const { return contentStr_; }

    void rightBtnClick();
    void leftBarButtonClick(pf::Button& button) override;
    void clickedButtonAtIndex(pf::AlertView&, int buttonIndex) override;
    void changeTagState(bool editing) override;

    bool textFieldShouldReturn(pf::TextField&) override;
    void textFieldDidEndEditing(pf::TextField& field) override;
    void textViewDidBeginEditing(pf::TextView& view) override;
    void textViewDidEndEditing(pf::TextView& view) override;

protected:
    void buildViews() override;

private:
    void createSubViews();
    void ClickCloseTextViewKeyboard();
    // Sets the bottom of the scrolling form that far above the foot of the screen.
    void setScrollBottomInset(double inset);

    int planID_ = 0;
    std::shared_ptr<pf::ScrollView> mainScrollView_;
    std::shared_ptr<pf::View> containView_;
    std::shared_ptr<pf::TextField> mainTextField_;
    std::shared_ptr<pf::TextView> contentTextField_;
    std::shared_ptr<MyHealthPlanDatePickerView> picker_;
    std::shared_ptr<MyHealthPlanSetView> setView_;
    std::string mainStr_, contentStr_;
    bool isChange_ = false;
};
