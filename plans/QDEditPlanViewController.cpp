/*
 * Edits the texts of an existing plan on a form that is moved as a whole instead of scrolled.
 * buildViews fills the fields from the model and seeds mainStr_ and contentStr_ from them; the
 * delegates refresh these copies when editing ends, and saving writes the copies to the store.
 * placeForm sets every row from one top value, so moving the form up or down is just another call
 * with a different top.
 */
#include "plans/QDEditPlanViewController.h"

#include "foundation/ui/TypedTextLimits.h"
#include "plans/MyhealthDataBase.h"
#include "plans/PlanFormParts.h"
#include "plans/QDAddPlanViewController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr double kEditPlanSide = 10, kEditPlanCaptionHeight = 30, kEditPlanTitleHeight = 40, kEditPlanContentHeight = 80;
}  // namespace

void QDEditPlanViewController::buildViews() {
    const std::string title = model_ ? model_->hplanTitle : std::string();
    setTitle(title);
    setBarTitle(title);
    view()->setBackgroundColor(pf::Color::whiteColor());
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    // The form moves up under the bar while the content is typed, never over it.
    contentView()->setClipsToBounds(true);
    plan_form::addDoneButton(*this, [this] { rightBtnClick(); });
    // A tap beside the fields closes the keyboard; the fields lie above it and take their own.
    auto ground = std::make_shared<pf::View>(contentView()->bounds());
    ground->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    ground->addGestureRecognizer(
        std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) { closeKeyBoard(); }));
    contentView()->addSubview(ground);

    topLabel_ = plan_form::caption("我的地盘听我的,健康计划自己做主");
    titleCaption_ = plan_form::caption("计划主题");
    mainTextField_ = std::make_shared<pf::TextField>();
    plan_form::styleInput(*mainTextField_);
    mainTextField_->setDelegate(this);
    mainTextField_->setTextLimit(typed_limits::kPlanTitle);
    mainTextField_->setText(title);
    // Seeds the copy with what the field holds. A title that is never touched gets no end of
    // editing, and without this line saving would store an empty one.
    mainStr_ = mainTextField_->text();
    contentCaption_ = plan_form::caption("计划内容");
    contentTextField_ = std::make_shared<pf::TextView>();
    plan_form::styleInput(*contentTextField_);
    contentTextField_->setDelegate(this);
    contentTextField_->setTextLimit(typed_limits::kPlanContent);
    contentTextField_->setText(model_ ? model_->hplanInfo : std::string());
    contentStr_ = contentTextField_->text();
    contentTextField_->setInputAccessoryView(
        plan_form::doneToolbar(contentView()->bounds().width(), [this] { closeKeyBoard(); }));
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::View>>{
             topLabel_, titleCaption_, mainTextField_, contentCaption_, contentTextField_})
        contentView()->addSubview(v);
    // The rows have no useful frames until this call, which needs all five views to exist.
    placeForm(kFormTop);
}

// Stacks the five rows downward from top. With top 10 the title field stands at 70 and the content
// at 140; with top -60 both captions above the title are clipped, the title field touches the
// upper edge at 0 and the content stands at 70.
void QDEditPlanViewController::placeForm(double top) {
    const double width = contentView()->bounds().width() - 2 * kEditPlanSide;
    double y = top;
    for (const auto& [v, height] : std::initializer_list<std::pair<pf::View*, double>>{
             {topLabel_.get(), kEditPlanCaptionHeight},
             {titleCaption_.get(), kEditPlanCaptionHeight},
             {mainTextField_.get(), kEditPlanTitleHeight},
             {contentCaption_.get(), kEditPlanCaptionHeight},
             {contentTextField_.get(), kEditPlanContentHeight}}) {
        v->setFrame(pf::Rect(kEditPlanSide, y, width, height));
        y += height;
    }
}

void QDEditPlanViewController::closeKeyBoard() { view()->endEditing(true); }

bool QDEditPlanViewController::textFieldShouldReturn(pf::TextField&) {
    closeKeyBoard();
    return true;
}

void QDEditPlanViewController::textFieldDidEndEditing(pf::TextField& field) {
    if (&field == mainTextField_.get()) mainStr_ = field.text();
    placeForm(kFormTop);
}

void QDEditPlanViewController::textViewDidBeginEditing(pf::TextView& view) {
    if (&view == contentTextField_.get()) placeForm(kFormTopWhileContent);
}

void QDEditPlanViewController::textViewDidEndEditing(pf::TextView& view) {
    // The form stays up until the title's editing ends or the screen is left.
    if (&view == contentTextField_.get()) contentStr_ = view.text();
}

void QDEditPlanViewController::rightBtnClick() {
    // Must come first: closing the keyboard ends the editing, and that is what brings the last
    // typed text into mainStr_ and contentStr_, which are stored below.
    closeKeyBoard();
    // Without a plan there is no id to update, so the button then does no more than close the
    // keyboard.
    if (!model_) return;
    if (plan_form::isBlank(mainTextField_->text())) return toast(plan_form::kEmptyTitle);
    // The placeholder goes into the copy, not into the field, so the member still sees an empty
    // content if the store refuses.
    if (contentStr_.empty()) contentStr_ = QDAddPlanViewController::kNoContent;
    // A refused change keeps the screen open as it is.
    if (!MyhealthDataBase::shareDataBase().updatePlanMessageWithPlanID(model_->hplanId, mainStr_, contentStr_)) return;
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}
