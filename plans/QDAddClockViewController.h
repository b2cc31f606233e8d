#pragma once
// The clock editor. Opened from a plan's add card it adds a clock to that plan (the plan's
// title on the bar); opened from a clock card's "编辑" it changes that clock ("编辑闹钟",
// the wheel and the form showing the stored clock). Under the bar: the time wheel and the
// settings form (repeat days, label, ring, switch), scrolled 60 up while the label is typed.
//
// "完成" refuses a time another clock already has ("您已有07:00的闹钟了"; an edited clock
// never collides with itself), stores the clock, replaces its reminders (withdrawn, then
// scheduled again when it is switched on) and goes back to the plan, which shows it. A
// store that refuses the clock keeps the screen and the reminders as they were, with
// "保存失败，请稍后再试". The back button leaves at once when nothing was touched and
// otherwise asks "是否保存闹钟": "退出" leaves without storing, "保存" saves as "完成".
#include <memory>
#include <string>

#include "plans/MyHealthPlanDatePickerView.h"
#include "plans/MyHealthPlanSetView.h"
#include "plans/QRBHealthySelfTestModle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "screens/QRBCustomNavigationViewController.h"

class QDAddClockViewController : public QRBCustomNavigationViewController,
                                 public SetClockDelegate,
                                 public pf::AlertViewDelegate {
public:
    static constexpr const char* kEditTitle = "编辑闹钟";
    // How far the form scrolls up while its label is typed.
    static constexpr double kTagEditingOffset = 60;

    QDAddClockViewController() : QRBCustomNavigationViewController(ScreenBar{}) {}
    std::string className() const override { return "QDAddClockViewController"; }

    // Add mode: the plan that gets the clock. Edit mode: the clock's record.
    const std::shared_ptr<QRBHealthySelfTestModle>& model() const { return model_; }
    void setModel(std::shared_ptr<QRBHealthySelfTestModle> m) { model_ = std::move(m); }
    bool isEdit() const { return isEdit_; }
    void setIsEdit(bool e) { isEdit_ = e; }

    const std::shared_ptr<MyHealthPlanDatePickerView>& picker() const { return picker_; }
    const std::shared_ptr<MyHealthPlanSetView>& setView() const { return setView_; }
    const std::shared_ptr<pf::ScrollView>& mainScrollView() const { return mainScrollView_; }

    // The save of "完成" and of the question's "保存".
    void rightBtnClick();
    void leftBarButtonClick(pf::Button& button) override;
    void clickedButtonAtIndex(pf::AlertView&, int buttonIndex) override;
    void changeTagState(bool editing) override;

protected:
    void buildViews() override;

private:
    void createSubViews();
    void loadOldDataWithMode(const QRBHealthySelfTestModle& clock);
    std::string editedClockId() const;
    void close();

    std::shared_ptr<QRBHealthySelfTestModle> model_;
    bool isEdit_ = false;
    std::shared_ptr<pf::ScrollView> mainScrollView_;
    std::shared_ptr<pf::View> containView_;
    std::shared_ptr<MyHealthPlanDatePickerView> picker_;
    std::shared_ptr<MyHealthPlanSetView> setView_;
};
