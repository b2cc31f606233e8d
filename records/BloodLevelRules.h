#pragma once
// The fixed level rules of the readings, pure functions shared by the gauge, the dial,
// the record cells, the typed entry, the kind changes and the report home:
//   - blood-pressure grade 1 to 6 from systolic and diastolic pressure (mmHg), the higher
//     grades tested first so that a high value on either side outranks a low one;
//   - blood-sugar level "偏低", "正常" or "偏高" from the measuring kind (0 fasting, any
//     other kind after a meal) and the value in mmol/L;
//   - the angle (degrees, 0 at the gauge's left end, 180 at its right end) at which the
//     blood-sugar gauge shows a value; not clamped.
// The blood-sugar bounds are single-precision constants compared as doubles, and callers
// read a value's text at single precision too (measureValue), so a value written exactly
// as a bound compares equal to it. The two blood-sugar rules also take a value given at
// double precision at single precision first, so 3.9 and 6.1 are fasting bounds however
// the caller parsed them.
#include <cstdint>
#include <optional>
#include <string>

class BloodLevelRules {
public:
    static std::int64_t judgeBloodPressureStateWithSystolic(std::int64_t systolic, std::int64_t diastolic);
    static std::string judgeBloodSugarStateWithMeasureTime(std::int64_t measureTime, double measure);
    static double turnAngleWithMeasureTime(std::int64_t measureTime, double measure);

    // The name of a grade: 1 "低血压" ... 6 "重度高血压"; empty for any other number.
    static std::string bloodPressureGradeText(std::int64_t grade);

    // A reading's value text as the rules take it: read at single precision, widened.
    static double measureValue(const std::optional<std::string>& text);
    // A reading's whole-number text (kind, pressures); 0 when absent.
    static std::int64_t wholeNumber(const std::optional<std::string>& text);
};
