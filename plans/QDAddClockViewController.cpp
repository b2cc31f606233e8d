/*
 * Shows a time picker above a settings form and saves the two as a new clock or over an existing
 * one, as isEdit_ decides. The bar button and the alert's save answer both lead to rightBtnClick,
 * which checks the time, writes to the store, replaces the reminders and closes, in that order. A
 * refusal shows a toast and leaves the screen open.
 */
#include "plans/QDAddClockViewController.h"

#include "plans/MyhealthDataBase.h"
#include "plans/PlanFormParts.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr double kPickerHeight = 160, kFormGap = 2, kFormHeight = 160, kBottomSpace = 20;
}  // namespace

void QDAddClockViewController::buildViews() {
    const std::string title = isEdit_ ? kEditTitle : (model_ ? model_->hplanTitle : std::string());
    setTitle(title);
    setBarTitle(title);
    plan_form::addDoneButton(*this, [this] { rightBtnClick(); });
    createSubViews();
    // Must follow createSubViews, because it fills the picker and the form made there.
    if (isEdit_ && model_) loadOldDataWithMode(*model_);
}

void QDAddClockViewController::createSubViews() {
    const pf::Rect area = contentView()->bounds();
    mainScrollView_ = std::make_shared<pf::ScrollView>(area);
    mainScrollView_->setBackgroundColor(pf::Color::whiteColor());
    mainScrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(mainScrollView_);
    const double w = area.width();
    picker_ = std::make_shared<MyHealthPlanDatePickerView>();
    picker_->setFrame(pf::Rect(0, 0, w, kPickerHeight));
    setView_ = std::make_shared<MyHealthPlanSetView>();
    setView_->setFrame(pf::Rect(0, picker_->frame().maxY() + kFormGap, w, kFormHeight));
    setView_->setDelegate(this);
    // The picker ends at 160, the form runs from 162 to 322, and the bottom space makes the
    // container 342 high, which becomes the scrollable height.
    containView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, setView_->frame().maxY() + kBottomSpace));
    containView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    containView_->addSubview(picker_);
    containView_->addSubview(setView_);
    mainScrollView_->addSubview(containView_);
    mainScrollView_->setContentSize(containView_->bounds().size);
}

void QDAddClockViewController::loadOldDataWithMode(const QRBHealthySelfTestModle& clock) {
    const QRBClockModel& c = *clock.hclockModel;
    // Without a clock there is no index 0 to read, and the controls keep their initial values.
    if (c.count() == 0) return;
    picker_->setOldData(c.clockTimeArr[0]);
    setView_->loadOldDataWithRepeatStr(c.clockMArr[0], c.clockRingArr[0], c.clockTypeArr[0], c.clockTagArr[0]);
}

void QDAddClockViewController::changeTagState(bool editing) {
    mainScrollView_->setContentOffset(pf::Point{0, editing ? kTagEditingOffset : 0});
}

std::string QDAddClockViewController::editedClockId() const {
    // The empty result means no clock is left out when timeIsTaken searches.
    return model_ && model_->hclockModel->count() > 0 ? model_->hclockModel->clockIdArr[0] : std::string();
}

void QDAddClockViewController::rightBtnClick() {
    view()->endEditing(true);
    if (!model_) return;
    const std::string time = plan_form::timeText(picker_->selectedHour(), picker_->selectedMinute());
    // Leaving out the edited clock lets it keep its own time: clock 5 at "07:00" can be saved
    // again at "07:00", while another clock at that time refuses it.
    if (plan_form::timeIsTaken(time, isEdit_ ? editedClockId() : std::string()))
        return toast(plan_form::takenTimeMessage(time));
    const MyHealthPlanSetView& form = *setView_;
    MyhealthDataBase& store = MyhealthDataBase::shareDataBase();
    std::string clockId;
    if (isEdit_) {
        clockId = editedClockId();
        // The reminders change only with the stored clock: a refused update keeps both.
        if (!store.updateClockMessageWithPlan(clockId, form.ringStr(), form.typeStr(), time, form.repeatStateString(),
                                              form.tagStr()))
            return toast(plan_form::kSaveFailed);
    } else {
        // This addPlan overload stores a clock under an existing plan. Its arguments are all
        // strings, so the compiler will not catch a wrong order.
        const auto added = store.addPlan(model_->hplanId, form.ringStr(), form.typeStr(), time,
                                         form.repeatStateString(), form.tagStr());
        if (!added) return toast(plan_form::kSaveFailed);
        clockId = std::to_string(added.clockId);
    }
    // Reached only after a successful write, with the edited clock's number or the one just
    // assigned.
    plan_form::replaceReminders(clockId, time, form);
    close();
}

void QDAddClockViewController::close() {
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QDAddClockViewController::leftBarButtonClick(pf::Button& button) {
    // Ending the label's editing first lets an edited label count.
    view()->endEditing(true);
    if (!setView_->isChanged() && !picker_->isChanged()) return QRBCustomNavigationViewController::leftBarButtonClick(button);
    // This shared_ptr points at the delegate base but shares the screen's own ownership, so the
    // weak reference held by the alert lasts exactly as long as the screen.
    plan_form::askToSave(
        std::shared_ptr<pf::AlertViewDelegate>(shared_from_this(), static_cast<pf::AlertViewDelegate*>(this)));
}

void QDAddClockViewController::clickedButtonAtIndex(pf::AlertView&, int buttonIndex) {
    // Saving may still be refused, for example for a taken time, and then the screen stays open; 0
    // leaves without storing.
    if (buttonIndex == 1) rightBtnClick();
    else if (buttonIndex == 0) close();
}
