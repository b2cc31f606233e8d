/*
 * Shows one report on the timeline and passes touches on to the delegate. loadDataWithRow fills
 * the labels and keeps a copy of the row, and selectHeadImage keeps the kind the icon stands for;
 * a later tap or long press sends just these kept values. The views are built once in the
 * constructor, so each load has to overwrite everything the previous row left, and layoutSubviews
 * then places them by the width of the card.
 */
#include "reports/archive/ReportTableViewCell.h"

#include <utility>

#include "doors/AccountDoors.h"
#include "foundation/ui/UILabel_Attribute.h"
#include "platform/core/Text.h"
#include "platform/gfx/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "screens/ArchiveTheme.h"
#include "reports/archive/ReportKinds.h"
#include "screens/Theme.h"
#include "records/ReportRow.h"
#include "reports/archive/ReportHomeModel.h"
#include "reports/archive/TimelineParts.h"

ReportTableViewCell::ReportTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : pf::TableViewCell(style, std::move(reuseIdentifier)) {
    // Comes first because the labels and the badge below are added to rightView_, which is handed
    // over here to be set up.
    timeline_parts::build(*this, lineView_, rightView_);
    auto* content = contentView();
    using timeline_parts::label;

    hospitalLabel_ = label(14, theme::kBodyText, pf::TextAlignment::Left);
    nameLabel_ = label(13, theme::kBodyText, pf::TextAlignment::Left);
    typeLabel_ = label(13, theme::kBodyText, pf::TextAlignment::Right);
    reportIDLabel_ = label(12, theme::kFaintText, pf::TextAlignment::Left);
    timeLabel_ = label(11, theme::kFaintText, pf::TextAlignment::Right);
    for (const auto& label : {hospitalLabel_, nameLabel_, typeLabel_, reportIDLabel_, timeLabel_})
        rightView_->addSubview(label);

    typeImageView_ = std::make_shared<pf::ImageView>();
    typeImageView_->layer().setCornerRadius(10);
    typeImageView_->setClipsToBounds(true);
    rightView_->addSubview(typeImageView_);

    typeButton_ = std::make_shared<pf::Button>();
    // The handler reads reportType_ when the tap comes, so a reused cell needs no new target for
    // its next row.
    typeButton_->addTarget(this, [this](pf::Control&) { changeReport(); }, pf::ControlEvents::TouchUpInside);
    // Added to the content view, not the card: its frame is counted from the cell's edge, to the
    // left of the report's texts.
    content->addSubview(typeButton_);

    auto press = std::make_shared<pf::LongPressGestureRecognizer>();
    press->addTarget(this, [this](pf::GestureRecognizer& g) { deleteReport(g.state()); });
    content->addGestureRecognizer(press);
}

void ReportTableViewCell::loadDataWithRow(const ReportHomeRow& row, bool isLastItem) {
    const auto text = [&row](std::string_view name) { return std::string(row.text(name)); };
    lastItem_ = isLastItem;
    // A copy, so a long press still has its report if the list has been rebuilt in the meantime.
    reportModel_ = row;

    const std::string date = text("TJRQ");
    // Only a date with something after the day is cut: "2023-05-06 08:30" becomes "2023-05-06",
    // while ten units or fewer stay as they are.
    timeLabel_->setText(pf::Text::utf16Length(date) >= 11 ? pf::Text::utf16SubstringTo(date, 10) : date);
    reportIDLabel_->setText("编号:" + text("BGBH"));

    const std::string kind = text("YLZD4");
    const ReportKind& kindRow = ReportKinds::of(kind);
    std::string firstLine;
    // Typed-in exam reports, "化验单" and photographs prefer the entered place. When it is empty they
    // fall back to the hospital name like the other kinds, and then to the fixed text, so the line
    // is never blank.
    if (kindRow.enteredPlace) firstLine = text("TJDW");
    badgeImageName_ = std::string(kindRow.badge);
    if (firstLine.empty()) firstLine = text("YYMC");
    if (firstLine.empty()) firstLine = "未填写医院";
    hospitalLabel_->setText(firstLine);
    typeImageView_->setImage(pf::Image::imageNamed(badgeImageName_));

    // A name from outside is shown as written: a direction control would show it as another.
    const std::string name = pf::Text::removingBidiControls(text("XM"));
    // The name goes in twice, within the whole line and alone beside its colour; both must be the
    // same cleaned string.
    UILabel_Attribute::setAttribute(*nameLabel_, name + "   " + text("XB"), name, pf::Color::red());

    // Shows the chosen kind as it was written, so a photograph may read "化验单" here while its icon
    // filters by "检验单".
    std::string shownKind = kind == "图片报告" ? text("CXMM") : kind;
    if (report_row::isBlankKind(shownKind)) shownKind = "体检报告";
    typeLabel_->setText(shownKind);

    selectHeadImage(row);
    // lastItem_ may have changed, and it takes effect only in layoutSubviews.
    setNeedsLayout();
}

void ReportTableViewCell::selectHeadImage(const ReportHomeRow& row) {
    // Icon and filter kind come from one call, so a tap filters by what the icon shows.
    auto [image, type] = ReportKinds::iconOf(row);
    typeImageName_ = image;
    reportType_ = type;
    // A kind without an icon sets null, which clears the picture left by the row this cell showed
    // before.
    typeButton_->setBackgroundImage(image.empty() ? nullptr : pf::Image::imageNamed(image), pf::ControlState::Normal);
}

void ReportTableViewCell::changeReport() {
    if (delegate_) delegate_->changeReportType(reportType_);
}

void ReportTableViewCell::deleteReport(pf::GestureState state) {
    // A long press passes through several states; answering only the first asks for the deletion
    // once per press.
    if (state != pf::GestureState::Began || !delegate_) return;
    if (!AccountDoors::installed().isSignedIn()) return;
    delegate_->deleteHealthReportWithModel(reportModel_);
}

void ReportTableViewCell::layoutSubviews() {
    pf::TableViewCell::layoutSubviews();
    // The base layout has to run before this, as the card is placed in the cell it arranges. With
    // a card 300 wide the hospital name spans 5 to 270 and the badge 275 to 295; below, the name
    // ends at 210 and the kind starts at 215.
    const double cardWidth = timeline_parts::place(*this, *lineView_, *rightView_, lastItem_).width;
    typeButton_->setFrame(pf::Rect(10, 23, 40, 40));
    hospitalLabel_->setFrame(pf::Rect(5, 7, cardWidth - 35, 20));
    typeImageView_->setFrame(pf::Rect(cardWidth - 25, 5, 20, 20));
    nameLabel_->setFrame(pf::Rect(5, 30, cardWidth - 95, 20));
    typeLabel_->setFrame(pf::Rect(cardWidth - 85, 30, 80, 20));
    reportIDLabel_->setFrame(pf::Rect(5, 50, cardWidth - 90, 20));
    timeLabel_->setFrame(pf::Rect(cardWidth - 80, 50, 75, 20));
}
