#include "records/BloodLevelRules.h"

#include <array>

#include "platform/core/Text.h"

namespace {

// Single-precision bounds, widened: the low and high bound of the normal range and the
// span of the top band up to 29.9 mmol/L, the largest value the picker offers.
struct SugarBounds {
    double low, high, topSpan;
};

SugarBounds boundsFor(std::int64_t measureTime) {
    if (measureTime == 0) return {double(3.9f), double(6.1f), double(29.9f - 6.1f)};
    return {double(5.6f), double(7.8f), double(29.9f - 7.8f)};
}

constexpr double kNormalSpan = double(2.2f);

// A value as the callers read a reading's text: at single precision, widened. A value
// that reaches the rule at double precision (3.9 parsed as a double lies just below the
// single-precision bound) is judged like the text it came from.
double asRead(double measure) { return double(float(measure)); }

}  // namespace

std::int64_t BloodLevelRules::judgeBloodPressureStateWithSystolic(std::int64_t systolic, std::int64_t diastolic) {
    if (systolic >= 180 || diastolic >= 110) return 6;
    if (systolic >= 160 || diastolic >= 100) return 5;
    if (systolic >= 140 || diastolic >= 90) return 4;
    if (systolic >= 120 || diastolic >= 80) return 3;
    if (systolic < 90 || diastolic < 60) return 1;
    return 2;
}

std::string BloodLevelRules::judgeBloodSugarStateWithMeasureTime(std::int64_t measureTime, double measure) {
    const SugarBounds b = boundsFor(measureTime);
    measure = asRead(measure);
    if (measure < b.low) return "偏低";
    if (measure <= b.high) return "正常";
    return "偏高";  // also for a value that is not a number
}

double BloodLevelRules::turnAngleWithMeasureTime(std::int64_t measureTime, double measure) {
    const SugarBounds b = boundsFor(measureTime);
    measure = asRead(measure);
    if (measure < b.low) return measure / b.low * 30;
    if (measure <= b.high) return (measure - b.low) / kNormalSpan * 120 + 30;
    return (measure - b.high) / b.topSpan * 30 + 150;
}

std::string BloodLevelRules::bloodPressureGradeText(std::int64_t grade) {
    static const std::array<const char*, 6> names = {"低血压", "正常", "正常高值", "轻度高血压", "中度高血压",
                                                     "重度高血压"};
    if (grade < 1 || grade > 6) return {};
    return names[std::size_t(grade - 1)];
}

double BloodLevelRules::measureValue(const std::optional<std::string>& text) {
    return double(pf::Text::floatValue(text.value_or("")));
}

std::int64_t BloodLevelRules::wholeNumber(const std::optional<std::string>& text) {
    return pf::Text::integerValue(text.value_or(""));
}
