/*
 * Feeds two charts from the loaded months and voids single readings. The label and value callbacks
 * walk the same oldest-first list, so entry i of one belongs to entry i of the other; the chart
 * being asked about is recognised by its address. Both ways of voiding take the reading from its
 * cell and end in changeReading with the value 3, one after a confirming sheet and the other at
 * once.
 */
#include "monitoring/HistoryRecordListVC.h"

#include "foundation/ui/QRBTools.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/AlertController.h"

void HistoryRecordListVC::setUpCharts(KUVChart& first, KUVChart& second) {
    first.setTitle("血压");
    first.setYLabelUnit("mmHg");
    second.setTitle("心率");
    second.setYLabelUnit("次/分钟");
}

// The filter accepts every reading that validOldestFirst offers. It must stay the same as the one
// in KUVChart_yValueArray, or the labels would slide against the points.
std::vector<std::string> HistoryRecordListVC::KUVChart_xLableArray(KUVChart&) {
    std::vector<std::string> labels;
    for (const auto& r : months().validOldestFirst([](const BloodpressureModel&) { return true; })) {
        labels.push_back(ReadingCalendar::of(r->checkTime()).chartLabel());
    }
    return labels;
}

std::vector<pf::Array> HistoryRecordListVC::KUVChart_yValueArray(KUVChart& chart) {
    const auto readings = months().validOldestFirst([](const BloodpressureModel&) { return true; });
    pf::Array systolic, diastolic, heart;
    for (const auto& r : readings) {
        // A missing value goes in as an empty string instead of being skipped, so the three arrays
        // keep one entry per reading and stay aligned with the labels.
        systolic.push_back(pf::Value(r->systolic().value_or("")));
        diastolic.push_back(pf::Value(r->diastolic().value_or("")));
        heart.push_back(pf::Value(r->heartrate().value_or("")));
    }
    // The pressure chart gets two lines in a fixed order, systolic then diastolic; a chart that is
    // neither of the two gets no lines.
    if (&chart == bloodChartView()) return {systolic, diastolic};
    if (&chart == heartRateView()) return {heart};
    return {};
}

// The upper end comes first in Range: {240, 0} runs from 0 to 240. An unknown chart gets the empty
// range {0, 0}.
std::optional<Range> HistoryRecordListVC::KUVChartChooseRangeInLineChart(KUVChart& chart) {
    if (&chart == bloodChartView()) return Range{240, 0};
    if (&chart == heartRateView()) return Range{160, 0};
    return Range{0, 0};
}

// One colour for each marked band: two for the pressure chart, whose group range has two bands,
// and one for heart rate.
std::optional<std::vector<pf::Color>> HistoryRecordListVC::KUVChart_ColorArray(KUVChart& chart) {
    if (&chart == bloodChartView()) return std::vector<pf::Color>{pf::Color::rgb(229, 255, 231), pf::Color::rgb(229, 247, 255)};
    if (&chart == heartRateView()) return std::vector<pf::Color>{pf::Color::rgb(255, 253, 223)};
    return std::nullopt;
}

pf::AttributedString HistoryRecordListVC::changeTitleColorAndAlignmentMainString(const std::string& main,
                                                                                 const std::string& contain) {
    const double W = pf::Screen::main().size().width;
    const pf::Color grey = pf::Color::rgb(190, 190, 190);
    pf::AttributedString title;
    pf::TextAttributes first;
    first.foregroundColor = grey;
    first.paragraphStyle = pf::ParagraphStyle{0, pf::TextAlignment::Left, std::nullopt};
    // The gap between the two texts depends on the screen: a width of 375 gives a kern of 135
    // points. The two texts share one line, so the spacing, not the alignment alone, separates
    // them.
    first.kern = W - 240;
    title.append(main, first);
    pf::TextAttributes second;
    second.font = pf::Font::systemFont(14);
    second.foregroundColor = grey;
    second.paragraphStyle = pf::ParagraphStyle{0, pf::TextAlignment::Right, std::nullopt};
    title.append(contain, second);
    pf::TextAttributes end;
    end.font = pf::Font::systemFont(5);
    title.append("\n", end);
    return title;
}

void HistoryRecordListVC::editViewClickOnBloodRecordCell(BloodRecordCell& cell, pf::Button&) {
    // This happens before the check for a reading, so the view is hidden even when the cell has
    // none and no sheet appears.
    if (backTopView()) backTopView()->setHidden(true);
    auto reading = cell.BPModel();
    if (!reading) return;
    // The time is formatted once, so the plain title and the attributed title that is set over it
    // show the same moment.
    const std::string T = QRBTools::setNomalDate()->stringFromDate(pf::Date::now());
    auto sheet = pf::AlertController::alertControllerWithTitle(std::string(kVoidTitle) + T + "\n", std::nullopt,
                                                               pf::AlertControllerStyle::ActionSheet);
    sheet->setAttributedTitle(changeTitleColorAndAlignmentMainString(kVoidTitle, T));
    pf::TextAttributes message;
    message.font = pf::Font::systemFont(14);
    message.foregroundColor = pf::Color::rgb(180, 180, 180);
    message.paragraphStyle = pf::ParagraphStyle{2, pf::TextAlignment::Left, std::nullopt};
    pf::AttributedString text;
    text.append(kVoidMessage, message);
    sheet->setAttributedMessage(text);
    sheet->setActionTintColor(pf::Color::rgb(58, 162, 203));
    sheet->addAction({"取消", pf::AlertActionStyle::Cancel, nullptr});
    // The action captures the reading itself and not the cell, so it voids the tapped reading even
    // if the cell shows another by then. The snapshot is taken when 作废 is chosen, not when the
    // sheet opens, and before changeReading starts.
    sheet->addAction({"作废", pf::AlertActionStyle::Default, handles_.bind([this, reading](const pf::AlertAction&) {
                          changeReading(reading, 3, ReadingChange<BloodPressureSyncKind>::snapshot(*reading));
                      })});
    presentViewController(sheet, true);
}

// Voids without asking; a cell without a reading is ignored.
void HistoryRecordListVC::delteCellDataWithCell(BloodRecordCell& cell) {
    if (auto reading = cell.BPModel()) changeReading(reading, 3, ReadingChange<BloodPressureSyncKind>::snapshot(*reading));
}
