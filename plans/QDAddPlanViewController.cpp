/*
 * Builds the form for a new plan as one scrolling column and turns its contents into a stored plan
 * with a first clock. The text delegates copy typed text into mainStr_ and contentStr_ when
 * editing ends; the back button looks at these copies, the wheel and the settings form to see
 * whether anything was entered, while saving reads the fields themselves. Saving closes the
 * keyboard, checks title and time, stores, and only then sets reminders and leaves, so a refusal
 * at any step returns with the screen still open.
 */
#include "plans/QDAddPlanViewController.h"

#include "foundation/ui/TypedTextLimits.h"
#include "plans/MyhealthDataBase.h"
#include "plans/PlanFormParts.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr double kSide = 10, kCaptionHeight = 30, kTitleHeight = 40, kContentHeight = 80;
constexpr double kAddPlanPickerHeight = 160, kAddPlanFormGap = 2, kAddPlanFormHeight = 160, kAddPlanBottomSpace = 20;
}  // namespace

void QDAddPlanViewController::buildViews() {
    plan_form::addDoneButton(*this, [this] { rightBtnClick(); });
    createSubViews();
}

void QDAddPlanViewController::createSubViews() {
    const pf::Rect area = contentView()->bounds();
    const double w = area.width();
    mainScrollView_ = std::make_shared<pf::ScrollView>(area);
    mainScrollView_->setBackgroundColor(pf::Color::whiteColor());
    mainScrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth);
    contentView()->addSubview(mainScrollView_);
    containView_ = std::make_shared<pf::View>(pf::Rect(0, 0, w, 0));
    mainScrollView_->addSubview(containView_);

    double y = kSide;
    // Puts a view at the running y and moves y down by its height, so the order of the calls below
    // is the order on screen. The title field comes to stand at 70, the content at 140, the wheel
    // at 250 and the settings form at 412.
    auto place = [&](const std::shared_ptr<pf::View>& v, double height, double x, double width) {
        v->setFrame(pf::Rect(x, y, width, height));
        containView_->addSubview(v);
        y += height;
    };
    const auto row = [&](const std::shared_ptr<pf::View>& v, double height) { place(v, height, kSide, w - 2 * kSide); };
    row(plan_form::caption("我的地盘听我的,健康计划自己做主"), kCaptionHeight);
    row(plan_form::caption("计划主题"), kCaptionHeight);
    mainTextField_ = std::make_shared<pf::TextField>();
    plan_form::styleInput(*mainTextField_);
    mainTextField_->setDelegate(this);
    mainTextField_->setTextLimit(typed_limits::kPlanTitle);
    row(mainTextField_, kTitleHeight);
    row(plan_form::caption("计划内容"), kCaptionHeight);
    contentTextField_ = std::make_shared<pf::TextView>();
    plan_form::styleInput(*contentTextField_);
    contentTextField_->setDelegate(this);
    contentTextField_->setTextLimit(typed_limits::kPlanContent);
    contentTextField_->setInputAccessoryView(plan_form::doneToolbar(w, [this] { ClickCloseTextViewKeyboard(); }));
    row(contentTextField_, kContentHeight);
    row(plan_form::caption("闹钟提醒"), kCaptionHeight);
    picker_ = std::make_shared<MyHealthPlanDatePickerView>();
    place(picker_, kAddPlanPickerHeight, 0, w);
    y += kAddPlanFormGap;
    setView_ = std::make_shared<MyHealthPlanSetView>();
    setView_->setDelegate(this);
    place(setView_, kAddPlanFormHeight, 0, w);
    // The container started with no height; now that y is known it gets 572 + 20 = 592, and the
    // scroll view takes the same size as its scrolling range.
    containView_->setFrame(pf::Rect(0, 0, w, y + kAddPlanBottomSpace));
    mainScrollView_->setContentSize(containView_->bounds().size);
}

// Shortens the scroll view from below and leaves its top in place: on a 600-high area an inset of
// 216 gives a height of 384, and 0 restores the full area.
void QDAddPlanViewController::setScrollBottomInset(double inset) {
    const pf::Rect area = contentView()->bounds();
    mainScrollView_->setFrame(pf::Rect(area.x(), area.y(), area.width(), area.height() - inset));
}

void QDAddPlanViewController::ClickCloseTextViewKeyboard() { view()->endEditing(true); }

bool QDAddPlanViewController::textFieldShouldReturn(pf::TextField&) {
    view()->endEditing(true);
    return true;
}

void QDAddPlanViewController::textFieldDidEndEditing(pf::TextField& field) {
    if (&field == mainTextField_.get()) mainStr_ = field.text();
    setScrollBottomInset(0);
}

void QDAddPlanViewController::textViewDidBeginEditing(pf::TextView& view) {
    // Scrolling by 60 lifts the content field from 140 to 80 below the top of the scroll view.
    if (&view == contentTextField_.get()) mainScrollView_->setContentOffset(pf::Point{0, kContentEditingOffset});
}

void QDAddPlanViewController::textViewDidEndEditing(pf::TextView& view) {
    if (&view == contentTextField_.get()) contentStr_ = view.text();
}

void QDAddPlanViewController::changeTagState(bool editing) {
    // The frame shrinks before the scroll. With offset 400 the settings form, which starts at 412,
    // stands 12 below the top edge.
    setScrollBottomInset(editing ? kKeyboardHeight : 0);
    if (editing) mainScrollView_->setContentOffset(pf::Point{0, kTagEditingOffset});
}

void QDAddPlanViewController::rightBtnClick() {
    view()->endEditing(true);
    const std::string title = mainTextField_->text();
    if (plan_form::isBlank(title)) return toast(plan_form::kEmptyTitle);
    const std::string time = plan_form::timeText(picker_->selectedHour(), picker_->selectedMinute());
    // The clock is checked before anything is written, so a taken time leaves no plan without a
    // clock behind.
    if (plan_form::timeIsTaken(time)) return toast(plan_form::takenTimeMessage(time));
    // Only a truly empty content gets the placeholder; one made of spaces is stored as typed.
    const std::string content = contentTextField_->text().empty() ? std::string(kNoContent) : contentTextField_->text();
    const MyHealthPlanSetView& form = *setView_;
    const auto added = MyhealthDataBase::shareDataBase().addPlan(std::to_string(planID_), kPicture, title, form.tagStr(),
                                                                 content, form.ringStr(), form.typeStr(), time,
                                                                 form.repeatStateString());
    // Reminders go only under the number the store gave this clock.
    if (!added) return toast(plan_form::kSaveFailed);
    plan_form::replaceReminders(std::to_string(added.clockId), time, form);
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QDAddPlanViewController::leftBarButtonClick(pf::Button& button) {
    // Ending the editing first lets the delegates copy a field still being typed; otherwise its
    // text would be missing from the test below.
    view()->endEditing(true);
    isChange_ = setView_->isChanged() || picker_->isChanged() || !mainStr_.empty() || !contentStr_.empty();
    if (!isChange_) return QRBCustomNavigationViewController::leftBarButtonClick(button);
    // The pointer handed over shares ownership of this screen but points to its AlertViewDelegate
    // part, so whoever holds it keeps the screen alive until the answer comes.
    plan_form::askToSave(
        std::shared_ptr<pf::AlertViewDelegate>(shared_from_this(), static_cast<pf::AlertViewDelegate*>(this)));
}

void QDAddPlanViewController::clickedButtonAtIndex(pf::AlertView&, int buttonIndex) {
    // Saving through the question runs the same checks as the bar button, so a refused title or
    // time leaves the member on the form.
    if (buttonIndex == 1) {
        rightBtnClick();
    } else if (buttonIndex == 0) {
        if (auto* nav = navigationController()) nav->popViewControllerAnimated(false);
    }
}
