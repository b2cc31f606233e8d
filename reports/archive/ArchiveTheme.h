#pragma once
// The sizes shared by the report home, its cells and the find screens, and the names they
// give the theme's colours.
#include "screens/Theme.h"

namespace archive_theme {
inline const pf::Color& kTimeline = theme::kAccent;      // the timeline line, the popup title
inline const pf::Color& kBrand = theme::kBrand;          // title bars, explanations
inline const pf::Color& kScreen = theme::kScreenBackground;
inline const pf::Color& kText = theme::kBodyText;        // card texts
inline const pf::Color& kFaint = theme::kFaintText;      // numbers and times
inline const pf::Color& kHospitalGreen = theme::kHospitalGreen;
inline constexpr double kReportRowHeight = 80;
inline constexpr double kReadingRowHeight = 70;
inline constexpr double kTimelineX = 30;
inline constexpr double kCardLeft = 60;
inline constexpr double kCardTop = 6;
inline constexpr double kCardRightInset = 5;
inline constexpr double kCardCornerRadius = 5;
}  // namespace archive_theme
