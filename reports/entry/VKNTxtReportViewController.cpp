/*
 * Shows a report's 13 stored values as labels in the lines of a grid below the report's header.
 * buildViews makes the labels, places the header and shows what the report holds, and asks for the
 * values only if there are none. The answer is written into the report, stored, and shown through
 * showValues, which setReportInfo also uses when another report comes in.
 */
#include "reports/entry/VKNTxtReportViewController.h"

#include "foundation/SignedInAccount.h"
#include "platform/core/Text.h"
#include "reports/entry/VKNExcelView.h"
#include "reports/entry/VKNInfoHeaderView.h"
#include "reports/entry/EntryCalls.h"

namespace {

// A list of 13 empty texts counts as no values, just as a missing one does; a single filled item
// is enough for true.
bool holdsValues(const PersonPhysicalReportInfo& report) {
    const auto& txt = report.txtReport();
    if (!txt) return false;
    for (std::size_t i = 0; i < PhysicalTxtInfo::kItemCount; ++i)
        if (!txt->item(i).value_or("").empty()) return true;
    return false;
}

}  // namespace

void VKNTxtReportViewController::buildViews() {
    scroll_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    scroll_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(scroll_);
    excelView_ = VKNExcelView::initWithFrame(pf::Rect(), 13);
    const pf::Rect cell = excelView_->firstEditRect();
    for (int i = 0; i < 13; ++i) {
        auto value = std::make_shared<pf::Label>(pf::Rect(cell.minX(), 0, cell.width(), VKNExcelView::kLineHeight));
        value->setFont(pf::Font::fontWithName("Helvetica", 14));
        value->setTextColor(pf::Color::rgb(210, 166, 1));
        value->setTextAlignment(pf::TextAlignment::Center);
        // The label joins values_ even if no line is found, so place i keeps matching item i.
        if (pf::View* line = excelView_->viewWithTag(VKNExcelView::kLineTag + i)) line->addSubview(value);
        values_.push_back(value);
    }
    scroll_->addSubview(excelView_);
    placeHeader();
    showValues();
    if (reportInfo() && !holdsValues(*reportInfo())) fetchValues();
}

// Does nothing before buildViews has made the scroll view; buildViews calls it again once the grid
// exists.
void VKNTxtReportViewController::placeHeader() {
    if (!scroll_ || !headerView()) return;
    scroll_->addSubview(headerView());
    pf::Rect grid = excelView_->frame();
    grid.origin.y = headerView()->frame().maxY() + 5;
    excelView_->setFrame(grid);
    scroll_->setContentSize(pf::Size{contentView()->bounds().width(), grid.maxY() + 20});
}

// The base goes first because it makes the new header that placeHeader then puts in.
void VKNTxtReportViewController::setReportInfo(std::shared_ptr<PersonPhysicalReportInfo> report) {
    VKNReportBaseViewController::setReportInfo(std::move(report));
    placeHeader();
    showValues();
}

std::string VKNTxtReportViewController::valueText(std::size_t i) const {
    return i < values_.size() ? values_[i]->text() : "";
}

void VKNTxtReportViewController::showValues() {
    const auto txt = reportInfo() ? reportInfo()->txtReport() : nullptr;
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i]->setText(txt ? txt->item(i).value_or("") : "");
}

// Needs a report; buildViews checks for one before calling. The demo report is filled on the spot,
// without a request.
void VKNTxtReportViewController::fetchValues() {
    auto report = reportInfo();
    if (report->reportId() == VKNInfoHeaderView::kDemoTypedReport) {
        report->setTxtReport(entry_calls::sampleTypedValues(VKNInfoHeaderView::kDemoTypedReport));
        return showValues();
    }
    const auto account = report->reportHYBH() ? report->reportHYBH() : SignedInAccount::memberNumber();
    showBusy();
    // The handler holds the report that was asked for, so the answer goes into that one even if
    // the screen has been given another by then.
    entry_calls::typedValues(
        account, report->reportId(),
        handles_.bind([this, report, account](ServiceResult<std::shared_ptr<PhysicalTxtInfo>> result) {
            hideBusy();
            if (!result) return toast(kNetworkFailure);
            report->setTxtReport(*result.value());
            if (!report->reportHYBH()) report->setReportHYBH(account);
            // Added with its items (the head that came with the report list has none).
            PhysicalReportManager::sharedManager().addPhysicalReportInfo(report);
            showValues();
        }));
}
