/*
 * Splits a member's blood-sugar readings over two charts and lets a row's kind be changed or the
 * reading voided. Labels and values are both drawn from chartReadings, so they match by position.
 * An edit runs in a fixed order: snapshot the reading, open the shared pop-up, receive the choice
 * in updateBloodSugarCell, then hand the reading and its earlier state to changeReading.
 */
#include "monitoring/BloodSugarHistoryDataVC.h"

#include "records/BloodLevelRules.h"

void BloodSugarHistoryDataVC::setUpCharts(KUVChart& first, KUVChart& second) {
    first.setTitle("空腹");
    second.setTitle("餐后2小时");
    for (KUVChart* c : {&first, &second}) {
        c->setYLabelUnit("mmol/L");
        c->setNumberOfLabelsForY(7);
    }
}

// Keeps a reading when "its kind is 0" equals "this is the first chart". Kind 2 gives false, so it
// is dropped from the first chart and kept in the second. A chart that is neither gets an empty
// list.
std::vector<BloodSugarHistoryDataVC::Reading> BloodSugarHistoryDataVC::chartReadings(KUVChart& chart) const {
    if (&chart != firstChart() && &chart != secondChart()) return {};
    const bool fasting = &chart == firstChart();
    return months().validOldestFirst([fasting](const BloodSugarModel& r) {
        return (BloodLevelRules::wholeNumber(r.measureTime()) == 0) == fasting;
    });
}

std::vector<std::string> BloodSugarHistoryDataVC::KUVChart_xLableArray(KUVChart& chart) {
    std::vector<std::string> labels;
    for (const auto& r : chartReadings(chart)) labels.push_back(ReadingCalendar::of(r->checkTime()).chartLabel());
    return labels;
}

std::vector<pf::Array> BloodSugarHistoryDataVC::KUVChart_yValueArray(KUVChart& chart) {
    if (&chart != firstChart() && &chart != secondChart()) return {};
    pf::Array values;
    for (const auto& r : chartReadings(chart)) values.push_back(pf::Value(r->measure().value_or("")));
    return {values};
}

// The upper limit comes first in Range.
std::optional<Range> BloodSugarHistoryDataVC::KUVChartMarkRangeInLineChart(KUVChart& chart) {
    if (&chart == firstChart()) return Range{6.1, 3.9};
    if (&chart == secondChart()) return Range{7.8, 5.6};
    return Range{0, 0};
}

std::optional<std::vector<pf::Color>> BloodSugarHistoryDataVC::KUVChart_ColorArray(KUVChart&) {
    return std::vector<pf::Color>{pf::Color::rgb(239, 255, 223)};
}

void BloodSugarHistoryDataVC::editViewClickOnBloodRecordCell(BloodRecordCell& cell, pf::Button&) {
    if (!cell.BSModel()) return;
    // Must come before the pop-up opens, because the pop-up writes the choice straight into this
    // same model.
    before_ = ReadingChange<BloodSugarSyncKind>::snapshot(*cell.BSModel());
    // Only marks a position: the pop-up takes its frame and picture from this view, 225 wide and
    // ending 38 points before the row's right edge. It has to be inside the cell for the
    // conversion to window coordinates and is removed once the pop-up is up.
    auto place = std::make_shared<BloodSugarPopView>(pf::Rect(cell.bounds().width() - 263, 0, 225, 60));
    place->popBackImgView();
    cell.addSubview(place);
    auto& pop = BloodSugarPop::sharedBloodSugarPop();
    // The pop-up is shared, so the screen that opens it has to make itself the delegate each time.
    pop.setDelegate(this);
    // Turns the stored kind into the pop-up's button number: kind 0 selects button 1, any other
    // kind button 2.
    const std::int64_t selected = BloodLevelRules::wholeNumber(cell.BSModel()->measureTime()) != 0 ? 2 : 1;
    pop.popViewForBloodSugarCell(cell, selected, *place);
    place->removeFromSuperview();
    if (backTopView()) backTopView()->setHidden(true);
}

void BloodSugarHistoryDataVC::updateBloodSugarCell(BloodRecordCell& cell, std::int64_t indexNumber) {
    changeMeasureTimeWithCell(cell, indexNumber);
}

void BloodSugarHistoryDataVC::changeMeasureTimeWithCell(BloodRecordCell& cell, std::int64_t selecterIndex) {
    auto reading = cell.BSModel();
    if (!reading) return;
    // Without a snapshot from the pop-up, the reading's present state serves as the earlier one.
    // The snapshot is then cleared so that it cannot be used for another reading.
    const auto before = before_.value_or(ReadingChange<BloodSugarSyncKind>::snapshot(*reading));
    before_.reset();
    changeReading(reading, selecterIndex, before);
}
