#pragma once
// One report on the report home's timeline: a white card right of the timeline line with
// the hospital (or, for typed-in and photographed reports, the department), the member's
// name (in red) and sex, the report kind, the report number and the exam date, a round
// badge telling how the report came in, and the kind icon on the line.
//
// A tap on the kind icon sends the owner changeReportType with the kind the row is filed
// under; a long press (once, when it begins, and only while a member is signed in) sends
// deleteHealthReportWithModel with the row. Every fill sets every part again, so a reused
// cell keeps nothing of its previous row.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "reports/archive/QDDeleteReportDelegate.h"
#include "reports/archive/ReportHomeModel.h"

class ReportTableViewCell : public pf::TableViewCell {
public:
    ReportTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "ReportTableViewCell"; }

    QDDeleteReportDelegate* delegate() const { return delegate_; }
    void setDelegate(QDDeleteReportDelegate* d) { delegate_ = d; }
    const ReportHomeRow& reportModel() const { return reportModel_; }
    void setReportModel(ReportHomeRow row) { reportModel_ = std::move(row); }
    const std::string& reportType() const { return reportType_; }
    void setReportType(std::string t) { reportType_ = std::move(t); }

    // Fills the cell; the last row's timeline runs on to the bottom of the screen.
    void loadDataWithRow(const ReportHomeRow& row, bool isLastItem);
    // Sets the kind icon and reportType from the row.
    void selectHeadImage(const ReportHomeRow& row);
    // The kind icon's action and the long press's action.
    void changeReport();
    void deleteReport(pf::GestureState state);

    pf::View* lineView() const { return lineView_.get(); }
    pf::Button* typeButton() const { return typeButton_.get(); }
    pf::View* rightView() const { return rightView_.get(); }
    pf::Label* hospitalLabel() const { return hospitalLabel_.get(); }
    pf::ImageView* typeImageView() const { return typeImageView_.get(); }
    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::Label* typeLabel() const { return typeLabel_.get(); }
    pf::Label* reportIDLabel() const { return reportIDLabel_.get(); }
    pf::Label* timeLabel() const { return timeLabel_.get(); }
    // The image names last set on the kind icon and the badge ("" for none).
    const std::string& typeImageName() const { return typeImageName_; }
    const std::string& badgeImageName() const { return badgeImageName_; }
    bool isLastItem() const { return lastItem_; }

    void layoutSubviews() override;

private:
    QDDeleteReportDelegate* delegate_ = nullptr;
    ReportHomeRow reportModel_;
    std::string reportType_, typeImageName_, badgeImageName_;
    bool lastItem_ = false;
    std::shared_ptr<pf::View> lineView_, rightView_;
    std::shared_ptr<pf::Button> typeButton_;
    std::shared_ptr<pf::Label> hospitalLabel_, nameLabel_, typeLabel_, reportIDLabel_, timeLabel_;
    std::shared_ptr<pf::ImageView> typeImageView_;
};
