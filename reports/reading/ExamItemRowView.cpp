/*
 * Draws one row of exam results: the name with its range below it on the left, then the result,
 * the flag and an arrow towards the right. show() keeps a copy of the row and sets texts and
 * colours; layoutSubviews and the tap read that copy later, so they follow the row shown last. A
 * tap reaches onTap only if the row opens an interpretation.
 */
#include "reports/reading/ExamItemRowView.h"

#include "screens/Theme.h"
#include "platform/ui/GestureRecognizer.h"
#include "reports/reading/ReadingCardView.h"

namespace {
constexpr double kSide = 12, kFlagWidth = 34, kChevronWidth = 14;
}

ExamItemRowView::ExamItemRowView() {
    name_ = ReadingCardView::textLabel("", 15, theme::kDarkText);
    name_->setNumberOfLines(1);
    range_ = ReadingCardView::textLabel("", 11, pf::Color::rgb(150, 150, 150));
    range_->setNumberOfLines(1);
    result_ = ReadingCardView::textLabel("", 15, theme::kDarkText);
    result_->setNumberOfLines(1);
    result_->setTextAlignment(pf::TextAlignment::Right);
    result_->setAdjustsFontSizeToFitWidth(true);
    result_->setMinimumScaleFactor(0.6);
    flag_ = ReadingCardView::textLabel("", 13, abnormalRed());
    flag_->setFont(pf::Font::boldSystemFont(13));
    flag_->setNumberOfLines(1);
    flag_->setTextAlignment(pf::TextAlignment::Center);
    chevron_ = ReadingCardView::textLabel(">", 15, pf::Color::rgb(190, 190, 190));
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(pf::Color::rgb(230, 230, 230));
    for (auto v : std::initializer_list<std::shared_ptr<pf::View>>{name_, range_, result_, flag_, chevron_, line_})
        addSubview(v);
    addGestureRecognizer(std::make_shared<pf::TapGestureRecognizer>([this](pf::GestureRecognizer&) {
        if (row_.opensInterpretation && onTap) onTap(row_);
    }));
}

void ExamItemRowView::show(const Row& row) {
    row_ = row;
    name_->setText(row.name);
    range_->setText(row.range);
    result_->setText(row.result);
    const bool abnormal = row.flag != ExamItemFlag::Normal;
    // Low is blue and the other flags red; a normal row keeps its result dark, whatever colour is
    // picked here.
    const pf::Color markColour = row.flag == ExamItemFlag::Low ? lowBlue() : abnormalRed();
    result_->setTextColor(abnormal ? markColour : theme::kDarkText);
    flag_->setTextColor(markColour);
    // A short-lived item carrying just the flag, made to get at flagText().
    ExamItem item;
    item.flag = row.flag;
    flag_->setText(item.flagText());
    flag_->setFont(pf::Font::boldSystemFont(row.flag == ExamItemFlag::Abnormal ? 11 : 15));
    chevron_->setHidden(!row.opensInterpretation);
    setBackgroundColor(abnormal ? pf::Color::rgb(255, 244, 244) : pf::Color::whiteColor());
    setNeedsLayout();
}

void ExamItemRowView::layoutSubviews() {
    View::layoutSubviews();
    const double w = bounds().width(), h = bounds().height();
    const double nameWidth = w * 0.5;
    // Without a range the name takes the full height; with one, the name ends at 28 and the range
    // begins there. The choice depends on the row, which is why show() has to ask for a new
    // layout.
    if (row_.range.empty()) {
        name_->setFrame(pf::Rect(kSide, 0, nameWidth, h));
        range_->setFrame(pf::Rect(kSide, h, nameWidth, 0));
    } else {
        name_->setFrame(pf::Rect(kSide, 6, nameWidth, 22));
        range_->setFrame(pf::Rect(kSide, 28, nameWidth, 16));
    }
    // Worked out from the right edge inwards: at a width of 320 the arrow starts at 294 and the
    // flag at 260, and the result fills what is left, from 176 to 260.
    const double right = w - kSide - kChevronWidth;
    chevron_->setFrame(pf::Rect(right, 0, kChevronWidth, h));
    flag_->setFrame(pf::Rect(right - kFlagWidth, 0, kFlagWidth, h));
    result_->setFrame(pf::Rect(kSide + nameWidth + 4, 0, right - kFlagWidth - (kSide + nameWidth + 4), h));
    line_->setFrame(pf::Rect(kSide, h - 0.5, w - kSide, 0.5));
}
