/*
 * Runs an editing screen of 13 text fields set into the lines of a grid, below a header form, in
 * one scroll view. buildViews makes the form and the grid, layoutView then adds the fields, and
 * refreshReportData fills them from the old report; each step needs the one before. Place i in
 * editList_ stands for item i both when filling and when saving. Saving puts the texts into a new
 * report and hands it to the base.
 */
#include "reports/entry/VKNTxtEditReportViewController.h"

#include "foundation/ui/TypedTextLimits.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "reports/entry/VKNExcelView.h"
#include "doors/ReadingDoors.h"

namespace {
constexpr const char* kExamReport = "体检报告";
}

void VKNTxtEditReportViewController::buildViews() {
    VKNEditReportBaseViewController::buildViews();
    if (auto analytics = pf::Analytics::shared()) analytics->event("TableInformeDetail", pf::Dict{{"EditCount", "录入"}});
    const double W = contentView()->bounds().width();
    custView_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    custView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    custView_->setBackgroundColor(pf::Color::clear());
    contentView()->addSubview(custView_);
    // The editor's own header form: the member, the kind, the date and the institution.
    auto form = ExpandReportHeadView::initWithName("录入");
    form->setFrame(pf::Rect(0, 0, W, ExpandReportHeadView::kHeight));
    form->setType(std::string(kExamReport));
    setHeaderView(form);
    excelView_ = VKNExcelView::initWithFrame(pf::Rect(), 13);
    pf::Rect grid = excelView_->frame();
    grid.origin.y = form->frame().maxY() + 5;
    excelView_->setFrame(grid);
    // The white backing is 40 taller than the grid: 5 show above the grid and 35 below. It is
    // added before the grid, so it lies behind it, and its lower edge sets the scrollable height.
    auto backing = std::make_shared<pf::View>(pf::Rect(2, form->frame().maxY(), W - 4, grid.height() + 40));
    backing->setBackgroundColor(pf::Color::whiteColor());
    excelView_->addTarget(this, [this](pf::Control&) {
        if (actionTextField_) actionTextField_->resignFirstResponder();
    }, pf::ControlEvents::TouchDown);
    custView_->addSubview(form);
    custView_->addSubview(backing);
    custView_->addSubview(excelView_);
    custView_->setContentSize(pf::Size{W, backing->frame().maxY()});
    layoutView();
    refreshReportData();
}

void VKNTxtEditReportViewController::layoutView() {
    editList_.clear();
    const pf::Rect cell = excelView_->firstEditRect();
    for (int i = 0; i < 13; ++i) {
        auto field = std::make_shared<pf::TextField>(pf::Rect(cell.minX(), 0, cell.width(), VKNExcelView::kLineHeight));
        field->setPlaceholder("点击输入");
        field->setTextLimit(typed_limits::kReportValue);
        field->setFont(pf::Font::fontWithName("Helvetica", 14));
        field->setTextColor(pf::Color::rgb(210, 166, 1));
        field->setBorderStyle(pf::TextBorderStyle::None);
        field->setReturnKeyType(pf::ReturnKeyType::Done);
        field->setTextAlignment(pf::TextAlignment::Center);
        field->setKeyboardType(pf::KeyboardType::DecimalPad);
        field->setDelegate(this);
        pf::View* line = excelView_->viewWithTag(VKNExcelView::kLineTag + i);
        if (!line) continue;
        line->addSubview(field);
        editList_.push_back(field);
        const int tag = line->tag();
        line->addGestureRecognizer(
            std::make_shared<pf::TapGestureRecognizer>([this, tag](pf::GestureRecognizer&) { labelTap(tag); }));
    }
}

void VKNTxtEditReportViewController::refreshReportData() {
    VKNEditReportBaseViewController::refreshReportData();
    if (headerView()) headerView()->setType(std::string(kExamReport));
    const auto& old = oldReportInfo();
    const auto txt = old ? old->txtReport() : nullptr;
    for (std::size_t i = 0; i < editList_.size(); ++i) editList_[i]->setText(txt ? txt->item(i).value_or("") : "");
}

// Builds a new report and leaves the old one untouched. The edit report must be set before the
// base's save is called, since that call is given no report. An empty field is stored as an empty
// text.
void VKNTxtEditReportViewController::doSaveButtionClik() {
    auto report = std::make_shared<PersonPhysicalReportInfo>();
    report->setReportType(1);
    auto txt = std::make_shared<PhysicalTxtInfo>();
    for (std::size_t i = 0; i < editList_.size() && i < PhysicalTxtInfo::kItemCount; ++i)
        txt->setItem(i, editList_[i]->text());
    report->setTxtReport(txt);
    setEditReportInfo(report);
    VKNEditReportBaseViewController::doSaveButtionClik();
}

// The name label carries a tag 200 below its line's: the line tagged kLineTag + 3 leads to the
// label tagged kLineTag + 3 - 200. If that view is missing or is not a label, the tap has no
// effect.
void VKNTxtEditReportViewController::labelTap(int lineTag) {
    pf::View* label = excelView_->viewWithTag(lineTag - 200);
    auto* name = dynamic_cast<pf::Label*>(label);
    if (!name) return;
    if (auto* nav = navigationController()) reading_doors::installed().openInterpretation(*nav, name->text());
}

void VKNTxtEditReportViewController::textFieldDidBeginEditing(pf::TextField& field) {
    actionTextField_ = &field;
    animateTextField(field, true);
}

void VKNTxtEditReportViewController::textFieldDidEndEditing(pf::TextField& field) {
    animateTextField(field, false);
    // Cleared only while it still points to this field, so that a field which has begun editing
    // meanwhile is not forgotten.
    if (actionTextField_ == &field) actionTextField_ = nullptr;
}

bool VKNTxtEditReportViewController::textFieldShouldReturn(pf::TextField& field) {
    field.resignFirstResponder();
    return true;
}

// Needs one call with up false for each with up true: the content height grows by kKeyboardLift at
// the start and loses the same at the end. The offset is not moved back at the end.
void VKNTxtEditReportViewController::animateTextField(pf::TextField& field, bool up) {
    pf::Point offset = custView_->contentOffset();
    const double h = custView_->contentSize().height;
    if (up) {
        const double f = field.convertRect_toView(field.bounds(), view().get()).minY();
        // In a view 568 high, a field at 400 leaves 568 - 440 = 128 below it; that is within 226,
        // so the content moves up by 98 and the 40 reserved for the field end at 342, right at the
        // lift. A field at 5 takes the other branch and moves down to 10.
        const double space = view()->bounds().height() - (f + 40);
        if (space <= kKeyboardLift)
            offset.y += kKeyboardLift - space;
        else if (f <= 10)
            offset.y += f - 10;
        custView_->setContentOffset(offset);
    }
    custView_->setContentSize(pf::Size{custView_->contentSize().width, up ? h + kKeyboardLift : h - kKeyboardLift});
}
