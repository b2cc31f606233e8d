#include "records/BloodLevelRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Every grade boundary on both sides, and a high value on one side outranking a low one
// on the other.
TEST(BloodLevelRulesTest, BloodPressureGradesAtEveryBoundary) {
    const struct { std::int64_t systolic, diastolic, grade; } cases[] = {
        {180, 70, 6}, {179, 70, 5}, {100, 110, 6}, {100, 109, 5},  // grade 6 by either side
        {160, 70, 5}, {159, 70, 4}, {100, 100, 5}, {100, 99, 4},   // grade 5
        {140, 70, 4}, {139, 70, 3}, {100, 90, 4}, {100, 89, 3},    // grade 4
        {120, 79, 3}, {119, 80, 3}, {119, 79, 2},                  // grade 3
        {90, 60, 2}, {89, 70, 1}, {95, 59, 1}, {89, 59, 1},        // grade 1 below either bound
        {180, 50, 6}, {85, 95, 4}, {60, 100, 5},                   // high outranks low
        {0, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BloodLevelRules::judgeBloodPressureStateWithSystolic(c.systolic, c.diastolic), c.grade)
            << c.systolic << "/" << c.diastolic;
    }
    EXPECT_EQ(BloodLevelRules::bloodPressureGradeText(1), "低血压");
    EXPECT_EQ(BloodLevelRules::bloodPressureGradeText(3), "正常高值");
    EXPECT_EQ(BloodLevelRules::bloodPressureGradeText(6), "重度高血压");
    EXPECT_EQ(BloodLevelRules::bloodPressureGradeText(7), "");
}

// Values are read from their text at single precision, as every caller reads them, so a
// value written exactly as a bound is inside the normal range.
TEST(BloodLevelRulesTest, BloodSugarLevelsAtEveryBoundaryFromTheValueText) {
    const struct { std::int64_t kind; const char* value; const char* level; } cases[] = {
        {0, "3.8", "偏低"}, {0, "3.89", "偏低"}, {0, "3.9", "正常"}, {0, "6.1", "正常"}, {0, "6.11", "偏高"},
        {0, "0", "偏低"},
        {1, "5.59", "偏低"}, {1, "5.6", "正常"}, {1, "7.8", "正常"}, {1, "7.81", "偏高"},
        {2, "5.59", "偏低"}, {2, "5.6", "正常"}, {2, "7.8", "正常"}, {2, "7.81", "偏高"},
        {3, "5.59", "偏低"}, {3, "5.6", "正常"}, {3, "7.8", "正常"}, {3, "7.81", "偏高"},
        {2, "3.9", "偏低"}, {0, "7.0", "偏高"},  // the bounds belong to the kind
    };
    for (const auto& c : cases) {
        const double v = BloodLevelRules::measureValue(std::string(c.value));
        EXPECT_EQ(BloodLevelRules::judgeBloodSugarStateWithMeasureTime(c.kind, v), c.level)
            << "kind " << c.kind << " value " << c.value;
    }
    // A value that reaches the rule at double precision is judged like its text.
    const struct { std::int64_t kind; double value; const char* level; } parsed[] = {
        {0, 3.9, "正常"}, {0, 6.1, "正常"}, {2, 5.6, "正常"}, {2, 7.8, "正常"}, {0, 3.89, "偏低"}, {2, 7.81, "偏高"},
    };
    for (const auto& c : parsed) {
        EXPECT_EQ(BloodLevelRules::judgeBloodSugarStateWithMeasureTime(c.kind, c.value), c.level)
            << "kind " << c.kind << " value " << c.value;
    }
    EXPECT_NEAR(BloodLevelRules::turnAngleWithMeasureTime(0, 3.9), 30, 1e-12);
    EXPECT_EQ(BloodLevelRules::judgeBloodSugarStateWithMeasureTime(0, std::nan("")), "偏高");
    EXPECT_EQ(BloodLevelRules::judgeBloodSugarStateWithMeasureTime(2, std::nan("")), "偏高");
}

TEST(BloodLevelRulesTest, GaugeAngleFillsTheThreeBands) {
    auto angle = [](std::int64_t kind, const char* value) {
        return BloodLevelRules::turnAngleWithMeasureTime(kind, BloodLevelRules::measureValue(std::string(value)));
    };
    const struct { std::int64_t kind; const char* value; double degrees; double tolerance; } cases[] = {
        {0, "0", 0, 1e-12},
        {0, "1.95", 15, 1e-4},                               // half of the low band
        {0, "3.9", 30, 1e-12},  {0, "6.1", 150, 1e-4},       // the normal band's ends
        {0, "5.0", (5.0 - 3.9) / 2.2 * 120 + 30, 1e-3},      // about 90
        {0, "29.9", 180, 1e-4},
        {2, "5.6", 30, 1e-12},  {2, "7.8", 150, 1e-4},  {2, "29.9", 180, 1e-4},
        {1, "5.59", 5.59 / 5.6 * 30, 1e-4},
        {0, "35", (35.0 - 6.1) / 23.799999237060547 * 30 + 150, 1e-4},  // past the end: not clamped
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(angle(c.kind, c.value), c.degrees, c.tolerance) << "kind " << c.kind << " value " << c.value;
    }
    // Just past each bound the angle moves into the next band; nothing is clamped.
    EXPECT_LT(angle(0, "3.89"), 30);
    EXPECT_GT(angle(0, "6.11"), 150);
    EXPECT_GT(angle(2, "35"), 180);
    EXPECT_LT(BloodLevelRules::turnAngleWithMeasureTime(0, -1), 0);
}

}  // namespace
